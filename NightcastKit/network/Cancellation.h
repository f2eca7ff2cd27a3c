#pragma once

#include <exception>

namespace NightcastKit {

// Thrown by an asynchronous operation whose caller asked it to stop (through the std::stop_token it was
// given). Callers treat it as silence, never as a failure to report.
class Cancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "cancelled"; }
};

} // namespace NightcastKit

#pragma once

#include <string>
#include <sys/types.h>

namespace NightcastTest {

// An X server of the test's own, on a display number it picks itself (-displayfd), gone when the test
// ends. Started before the QApplication, which connects to it through DISPLAY.
class XvfbServer
{
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    // Waits until the server accepts connections; false when it could not start.
    bool start();
    // ":N".
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace NightcastTest

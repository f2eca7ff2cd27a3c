#pragma once

#include <QString>

namespace NightcastSupport {

// Held while the GUI application object is constructed. Qt ends a process it cannot open a display for
// with an abort and a plea to reinstall; while this is held, that fatal message instead prints
// `message` alone to standard error and exits with status 1, as a command-line program says it cannot
// do its work. The toolkit's other messages of that moment are held back, and passed on unchanged when
// the application object is made after all.
class DisplayGuard
{
public:
    // `message` is the whole line, program name first; it is made before the application object exists,
    // so it can already be in the user's language.
    explicit DisplayGuard(QString message);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    static constexpr int exitCode = 1;
};

} // namespace NightcastSupport

#pragma once

// Programs a test starts that end with the test, however it ends (library NightcastTestSupport).
//
// A test killed half way (QtTest's watchdog, a failed sanitizer check, a crash, ctest's timeout) used to
// leave what it had started running: an X server, a window manager, the application, the chart server,
// some holding ctest's output pipe open, so that ctest waited on it for ever. A child started with
// startChild():
//
//  - gets SIGKILL from the kernel the moment the test process dies, whatever kills it, SIGKILL included
//    (PR_SET_PDEATHSIG; for the child itself, not for what it starts in turn);
//  - runs in a process group of its own, which the test kills whole (the child and whatever it started)
//    on a fatal message (qFatal, which is what QtTest's watchdog calls), a fatal signal, a sanitizer's
//    report and at the end of the process;
//  - takes its group with it when it ends (what it started and left behind is killed);
//  - is ended by stopChild().
//
// Start every child from the thread that stays for the whole test (the kernel's parent is the thread
// that forked), which for QtTest is the main thread.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace NightcastTest {

// Starts `program` in `process` as above. Check process.waitForStarted() as usual.
void startChild(QProcess& process, const QString& program, const QStringList& arguments = {});

// Asks the child to end (SIGTERM), after `graceMs` kills it (SIGKILL); its group goes with it. Nothing
// happens when it is not running.
void stopChild(QProcess* process, int graceMs = 5000);

// Kills every group of a child started with startChild() that has not been stopped. Async-signal-safe.
void killChildGroups();

} // namespace NightcastTest

#include "tests/support/ChildProcesses.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace NightcastTest {

namespace {

// The groups of the children not stopped yet; 0 is a free slot. Read from signal handlers, so no locks.
std::array<std::atomic<pid_t>, 256> s_groups{};

void remember(pid_t group)
{
    for (auto& slot : s_groups) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, group))
            return;
    }
    qFatal("more than %zu child process groups at once", s_groups.size());
}

void forget(pid_t group)
{
    for (auto& slot : s_groups) {
        pid_t expected = group;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

// A sanitizer's runtime calls its death callback once it has printed a report, before the process exits
// without a signal. GCC links AddressSanitizer and UndefinedBehaviorSanitizer as two libraries, each with a
// callback of its own, so each loaded library that has one is given it.
void setSanitizerDeathCallbacks()
{
    using Setter = void (*)(void (*)());
    std::vector<Setter> setters;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            void* library = dlopen(info->dlpi_name && *info->dlpi_name ? info->dlpi_name : nullptr,
                                   RTLD_LAZY | RTLD_NOLOAD);
            if (!library)
                return 0;
            auto* setter = reinterpret_cast<Setter>(dlsym(library, "__sanitizer_set_death_callback"));
            auto& found = *static_cast<std::vector<Setter>*>(data);
            if (setter && std::find(found.begin(), found.end(), setter) == found.end())
                found.push_back(setter);
            dlclose(library);
            return 0;
        },
        &setters);
    for (const Setter setter : setters)
        setter(killChildGroups);
}

// Messages come from any thread (QtTest's watchdog has its own), from the moment the handler is installed,
// which is before qInstallMessageHandler has returned the handler it replaced: the lock makes a message
// wait for that.
std::mutex s_handlerLock;
QtMessageHandler s_previousHandler = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // QtTest's watchdog ends a test function that runs too long with qFatal, which aborts.
    if (type == QtFatalMsg)
        killChildGroups();
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(s_handlerLock);
        previous = s_previousHandler;
    }
    if (previous)
        previous(type, context, message);
}

constexpr std::array fatalSignals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
std::array<struct sigaction, fatalSignals.size()> s_previousActions{};

void onFatalSignal(int signal, siginfo_t* info, void* context)
{
    killChildGroups();
    // Then whatever handled the signal before (QtTest's crash report, a sanitizer's), or the default.
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        if (fatalSignals[i] != signal)
            continue;
        const struct sigaction previous = s_previousActions[i];
        sigaction(signal, &previous, nullptr);
        if (previous.sa_flags & SA_SIGINFO) {
            if (previous.sa_sigaction)
                previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler == SIG_DFL) {
            // Delivered once this handler returns; a fault raises itself again on its own.
            raise(signal);
        } else if (previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        }
        return;
    }
}

void installHooks()
{
    static std::once_flag once;
    std::call_once(once, [] {
        {
            const std::lock_guard lock(s_handlerLock);
            s_previousHandler = qInstallMessageHandler(onMessage);
        }
        struct sigaction action = {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < fatalSignals.size(); ++i)
            sigaction(fatalSignals[i], &action, &s_previousActions[i]);
        setSanitizerDeathCallbacks();
        std::atexit(killChildGroups);
    });
}

} // namespace

void killChildGroups()
{
    for (auto& slot : s_groups)
        if (const pid_t group = slot.exchange(0); group > 0)
            ::kill(-group, SIGKILL);
}

void startChild(QProcess& process, const QString& program, const QStringList& arguments)
{
    installHooks();
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        // Between fork and exec: only async-signal-safe calls.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test died before the line above took effect.
        if (::getppid() != parent)
            ::_exit(127);
    });
    process.start(program, arguments);
    const pid_t pid = pid_t(process.processId());
    if (pid <= 0)
        return;
    // Also from this side, so that a kill of the group right away finds it.
    ::setpgid(pid, pid);
    remember(pid);
    // Once the child has ended, what it started and left behind goes too, at once: its group's number
    // stays taken while any of them lives, so the kill reaches no one else's group.
    QObject::connect(
        &process, &QProcess::finished, &process,
        [pid] {
            ::kill(-pid, SIGKILL);
            forget(pid);
        },
        Qt::SingleShotConnection);
    QObject::connect(&process, &QObject::destroyed, [pid] { forget(pid); });
}

void stopChild(QProcess* process, int graceMs)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(graceMs)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

} // namespace NightcastTest

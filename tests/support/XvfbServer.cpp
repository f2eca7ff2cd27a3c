/*
 * Runs a private Xvfb as a child process: start() forks it and reads its display number from a
 * pipe, and the destructor terminates and reaps it.
 */
#include "tests/support/XvfbServer.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace NightcastTest {

bool XvfbServer::start()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1600x1000x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // If the parent kept this write end open, the read below would never see end of file when Xvfb
    // exits early.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        return false;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return false;
    m_display = ":" + number;
    return true;
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

} // namespace NightcastTest

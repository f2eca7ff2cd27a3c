// startup-poller: starts a program and tells how long after exec its windows were mapped and its chart was
// on screen, grabbing the mapped windows every millisecond through MIT-SHM; or, with --until-exit, how long
// the program ran. Prints one line of key=value fields, times in milliseconds (cpu_ms: the CPU time it had
// used when its chart showed), peak RSS in KiB.
#include "bench/startup/ChartDetector.h"

#include <QImage>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

using StartupBench::ChartSignature;

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Sleeps to an absolute time on nowMs's clock, so a sleep cut short by a signal is simply resumed
// without adding delay. For 1234.5 ms, tv_sec is 1 and tv_nsec is 234500000.
void sleepUntil(double ms)
{
    timespec at{};
    at.tv_sec = time_t(ms / 1e3);
    at.tv_nsec = long((ms - double(at.tv_sec) * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

// What parse leaves here is ready for use: windows is at least 1, timeoutMs at least 1, and
// command holds the program, its arguments and a closing null pointer for execvp. The command's
// pointers are those of argv, not copies.
struct Options
{
    std::string chart;
    int windows = 1;
    double timeoutMs = 30000;
    bool untilExit = false;
    bool close = false;
    std::vector<char*> command;
};

[[noreturn]] void usage(const char* message)
{
    std::fprintf(
        stderr,
        "startup-poller: %s\n"
        "usage: startup-poller --chart PNG [--windows N] [--timeout-ms T] [--close] -- PROGRAM ARGS...\n"
        "       startup-poller --until-exit [--timeout-ms T] -- PROGRAM ARGS...\n",
        message);
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    // The index outlives the option loop, because what follows "--" is the command and is taken
    // over untouched, even where it looks like one of the poller's own options.
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps the shared index past the value, so the loop goes on with the next option.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage("an option needs a value");
            return argv[++i];
        };
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--chart")
            options.chart = value();
        else if (arg == "--windows")
            options.windows = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--timeout-ms")
            options.timeoutMs = std::max(1.0, std::atof(value().c_str()));
        else if (arg == "--until-exit")
            options.untilExit = true;
        else if (arg == "--close")
            options.close = true;
        else
            usage("unknown option");
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    // Must be tested before the closing null is appended, after which the list is no longer empty.
    if (options.command.empty())
        usage("no program given");
    if (!options.untilExit && options.chart.empty())
        usage("--chart is needed to recognise the chart");
    options.command.push_back(nullptr);
    return options;
}

// Forks and runs the command, giving the child's pid to the parent. A failed exec is not reported
// through the return value: the child ends with status 127, and the caller sees that as an
// ordinary exit.
pid_t launch(const Options& options)
{
    const pid_t child = fork();
    if (child == 0) {
        execvp(options.command[0], options.command.data());
        std::fprintf(stderr, "startup-poller: cannot run %s: %s\n", options.command[0], std::strerror(errno));
        // _exit rather than exit, so the child neither runs the exit handlers nor flushes the
        // stdio buffers it inherited from the poller.
        _exit(127);
    }
    if (child < 0) {
        std::perror("startup-poller: fork");
        std::exit(1);
    }
    return child;
}

// Waits for the child, at most `limitMs`; SIGKILL after that. Gives the peak RSS in KiB and the status.
std::pair<long, int> reap(pid_t child, double limitMs)
{
    const double deadline = nowMs() + limitMs;
    rusage usage{};
    int status = 0;
    for (;;) {
        // With WNOHANG the call gives 0 while the child still runs. The child is polled every 2
        // ms, so an exit time taken after reap can be late by about that much.
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            return {usage.ru_maxrss, status};
        // There is no such child to wait for, for instance because it was already reaped; neither
        // figure is known then.
        if (done < 0)
            return {-1, -1};
        if (nowMs() > deadline) {
            kill(child, SIGKILL);
            // SIGKILL cannot be caught or ignored, so this wait may block. It also collects the
            // child, leaving no zombie, and fills in the usage.
            wait4(child, &status, 0, &usage);
            return {usage.ru_maxrss, status};
        }
        sleepUntil(nowMs() + 2);
    }
}

// CPU time (user and system) the process has used so far, in milliseconds, from /proc/<pid>/stat; none
// when it cannot be read.
std::optional<double> cpuMs(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return std::nullopt;
    char buffer[1024];
    // One byte is kept back for the terminator that strrchr and sscanf rely on.
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[read] = 0;
    // The command name may hold spaces and parentheses: the fields start after the last ')'.
    const char* rest = std::strrchr(buffer, ')');
    if (!rest)
        return std::nullopt;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // Fields 3 to 13 come first; utime and stime are fields 14 and 15.
    if (std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return std::nullopt;
    // The kernel counts in clock ticks: at 100 ticks a second, 25 user and 5 system ticks make 300
    // ms.
    return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Gives the exit code as a plain number, or "signal9" for a process ended by signal 9. The -1 that
// reap gives when it has no status matches neither case and becomes "?".
std::string exitText(int status)
{
    if (WIFEXITED(status))
        return std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal" + std::to_string(WTERMSIG(status));
    return "?";
}

// The clock starts before the fork, so the time includes starting the process. "ok" in the output
// means that the program ended by itself, whatever its exit code; only the return value also asks
// for code 0.
int runUntilExit(const Options& options)
{
    const double start = nowMs();
    const pid_t child = launch(options);
    const auto [rss, status] = reap(child, options.timeoutMs);
    const double exited = nowMs() - start;
    std::printf("status=%s exit_ms=%.1f rss_kib=%ld\n", WIFEXITED(status) ? "ok" : "killed", exited, rss);
    std::fprintf(stderr, "startup-poller: exit status %s\n", exitText(status).c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// A window's outer rectangle in root coordinates, borders included. X places a window by the outer
// corner of its border, so x and y need no correction, while width and height gain two borders:
// 800 wide with a border of 2 is 804.
struct Tracked
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Holds the X connection and one shared memory segment into which the server writes the grabs. It
// must exist before the program is launched, because the constructor is what subscribes to the
// root window's map events. Failures during set-up end the process.
class Display
{
public:
    Display()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            fail("cannot connect to the X display");
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        // countPixels reads each pixel as one 32-bit word with the colour in the low 24 bits,
        // which is how such a screen is expected to deliver them.
        if (m_screen->root_depth != 24)
            fail("the screen must have depth 24");
        std::unique_ptr<xcb_shm_query_version_reply_t, decltype(&std::free)> version(
            xcb_shm_query_version_reply(m_connection, xcb_shm_query_version(m_connection), nullptr),
            &std::free);
        if (!version)
            fail("the X server has no MIT-SHM");

        // Room for the whole screen, so a grab clipped to the screen fits: 1920 by 1080 takes
        // 8294400 bytes.
        const std::size_t bytes = std::size_t(m_screen->width_in_pixels) * m_screen->height_in_pixels * 4;
        m_shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (m_shmId < 0)
            fail("shmget failed");
        // Read-only on this side, since the server does the writing; the server's own attach below
        // passes 0 for read_only.
        m_pixels = static_cast<std::uint32_t*>(shmat(m_shmId, nullptr, SHM_RDONLY));
        m_segment = xcb_generate_id(m_connection);
        // The checked request waits for the server's answer, so its attach has succeeded or failed
        // before the segment is marked for removal. The error is looked at only after the marking,
        // so the failing path leaves no segment behind either.
        xcb_generic_error_t* error =
            xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, m_segment, m_shmId, 0));
        // Marked for removal at once: it goes when both sides have detached, however this process ends.
        shmctl(m_shmId, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            fail("the X server cannot attach the shared memory");
        }

        // On the root window this mask reports mapping, moving, resizing, unmapping and
        // destruction of its direct children, the events runOnScreen follows.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root(), XCB_CW_EVENT_MASK, &mask);
        // A round trip, so no map of the child's windows can come before the selection is in place.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    ~Display()
    {
        xcb_shm_detach(m_connection, m_segment);
        xcb_disconnect(m_connection);
        shmdt(m_pixels);
    }

    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_screen->root; }

    // Asks the server, which costs a round trip. There is no reply when the window has gone since
    // its event was sent, and the caller then leaves it out.
    std::optional<Tracked> geometry(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
            &std::free);
        if (!reply)
            return std::nullopt;
        return Tracked{reply->x, reply->y, reply->width + 2 * reply->border_width,
                       reply->height + 2 * reply->border_width};
    }

    // The screen under the window, clipped to the screen; whatever covers the window is what shows.
    bool showsChart(const Tracked& window, const ChartSignature& signature)
    {
        // X refuses to read an area reaching outside the screen, so the clipping is required. A
        // window at x -10 that is 800 wide is read from 0 to 790.
        const int left = std::max(0, window.x);
        const int top = std::max(0, window.y);
        const int right = std::min<int>(m_screen->width_in_pixels, window.x + window.width);
        const int bottom = std::min<int>(m_screen->height_in_pixels, window.y + window.height);
        if (right <= left || bottom <= top)
            return false;
        // Reading the root window gives what is visible at that place. The reply arrives after the
        // server has filled the segment, so the pixels may be counted as soon as it is here.
        std::unique_ptr<xcb_shm_get_image_reply_t, decltype(&std::free)> reply(
            xcb_shm_get_image_reply(m_connection,
                                    xcb_shm_get_image(m_connection, root(), std::int16_t(left),
                                                      std::int16_t(top), std::uint16_t(right - left),
                                                      std::uint16_t(bottom - top), ~0u,
                                                      XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0),
                                    nullptr),
            &std::free);
        if (!reply)
            return false;
        const auto counts =
            StartupBench::countPixels(m_pixels, right - left, bottom - top, right - left, signature);
        return StartupBench::showsChart(counts, signature);
    }

    // The 0 for only_if_exists makes the server create an unknown name, so XCB_ATOM_NONE comes
    // back only when the request itself fails.
    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Asks every window the window manager lists to close, as its close button would.
    void closeClients()
    {
        const xcb_atom_t list = atom("_NET_CLIENT_LIST");
        const xcb_atom_t protocols = atom("WM_PROTOCOLS");
        const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, root(), list, XCB_ATOM_WINDOW, 0, 4096),
                                   nullptr),
            &std::free);
        if (!reply)
            return;
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_window_t));
        for (int i = 0; i < count; ++i) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = windows[i];
            message.type = protocols;
            message.data.data32[0] = deleteWindow;
            message.data.data32[1] = XCB_CURRENT_TIME;
            // With an empty event mask the server delivers the message to the client that created
            // the window.
            xcb_send_event(m_connection, 0, windows[i], XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&message));
        }
        // xcb buffers requests; without the flush the messages could stay here while the caller
        // waits for the program to end.
        xcb_flush(m_connection);
    }

private:
    [[noreturn]] static void fail(const char* message)
    {
        std::fprintf(stderr, "startup-poller: %s\n", message);
        std::exit(1);
    }

    xcb_connection_t* m_connection = nullptr;
    // Points into the connection's set-up data, so it is valid only until xcb_disconnect.
    xcb_screen_t* m_screen = nullptr;
    int m_shmId = -1;
    std::uint32_t* m_pixels = nullptr;
    xcb_shm_seg_t m_segment = 0;
};

// Launches the program and, about once a millisecond, takes in window events, grabs the tracked
// windows until one shows the chart, and checks whether the program has ended. It stops when both
// times are known, at the deadline, on a lost X connection or on an early exit. The reference
// chart is studied and the display opened before the clock starts, so neither counts towards the
// times.
int runOnScreen(const Options& options)
{
    const QImage chart(QString::fromLocal8Bit(options.chart.c_str()));
    if (chart.isNull())
        usage("the chart image cannot be read");
    const ChartSignature signature = ChartSignature::fromChart(chart);
    Display display;

    const double start = nowMs();
    const pid_t child = launch(options);
    const double deadline = start + options.timeoutMs;

    std::map<xcb_window_t, Tracked> mapped;
    // Counts map events, not distinct windows: one that is unmapped and mapped again counts twice.
    int mapsSeen = 0;
    std::optional<double> allMapped;
    std::optional<double> chartShown;
    std::optional<double> chartCpu;
    std::optional<int> earlyExit;
    for (double tick = nowMs(); tick < deadline; tick += 1.0) {
        // The queue is emptied before the grab, so the rectangles are as recent as the events
        // received.
        while (xcb_generic_event_t* event = xcb_poll_for_event(display.connection())) {
            // The top bit only marks events sent by another client; masking it leaves the event
            // type.
            switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // Menus and tooltips bypass the window manager; they are not the program's windows.
                if (map->event == display.root() && !map->override_redirect) {
                    if (const auto geometry = display.geometry(map->window)) {
                        mapped[map->window] = *geometry;
                        // The counter only grows, so equality holds once and later windows do not
                        // move the time.
                        if (++mapsSeen == options.windows)
                            allMapped = nowMs() - start;
                    }
                }
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                // Windows that were not accepted at their map event are ignored here, so a menu
                // does not enter the map by being moved.
                if (const auto it = mapped.find(configure->window); it != mapped.end())
                    it->second = {configure->x, configure->y, configure->width + 2 * configure->border_width,
                                  configure->height + 2 * configure->border_width};
                break;
            }
            case XCB_UNMAP_NOTIFY:
                mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
                break;
            case XCB_DESTROY_NOTIFY:
                mapped.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
                break;
            default:
                break;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(display.connection()))
            break;
        // The first window to show the chart settles the time for all; after that the grabs stop
        // and only the missing maps are awaited.
        if (!chartShown) {
            for (const auto& [window, where] : mapped) {
                if (display.showsChart(where, signature)) {
                    chartShown = nowMs() - start;
                    // Read right away, while the child has not been reaped and its /proc entry
                    // still exists.
                    chartCpu = cpuMs(child);
                    break;
                }
            }
        }
        // Tested before waitpid, so on success the child is left for reap, which also fetches its
        // peak memory.
        if (allMapped && chartShown)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            earlyExit = status;
            break;
        }
        // A slow grab is not made up for by a burst of grabs.
        const double now = nowMs();
        // If tick is 100 and the grab ends at 107.4, tick becomes 106.4: the sleep until 107.4
        // returns at once and the loop carries on from 107.4. A grab done by 100.3 just sleeps
        // until 101.
        if (now > tick + 1.0)
            tick = now - 1.0;
        sleepUntil(tick + 1.0);
    }

    const auto field = [](const std::optional<double>& ms) {
        return ms ? QString::number(*ms, 'f', 1).toStdString() : std::string("none");
    };
    // waitpid has already collected the child here, so it must not be signalled or reaped again,
    // and its peak memory is given as -1.
    if (earlyExit) {
        std::printf("status=exited mapped_ms=%s chart_ms=%s rss_kib=-1\n", field(allMapped).c_str(),
                    field(chartShown).c_str());
        std::fprintf(stderr, "startup-poller: the program ended early, exit status %s\n",
                     exitText(*earlyExit).c_str());
        return 1;
    }
    // Closing through the windows is used only after a complete measurement; otherwise the program
    // gets SIGTERM, even with --close.
    if (options.close && allMapped && chartShown)
        display.closeClients();
    else
        kill(child, SIGTERM);
    // A program asked to close gets 20 s to finish its own shutdown, otherwise 5 s; reap kills it
    // after that.
    const auto [rss, status] = reap(child, options.close ? 20000 : 5000);
    const bool complete = allMapped && chartShown;
    std::printf("status=%s mapped_ms=%s chart_ms=%s cpu_ms=%s rss_kib=%ld\n", complete ? "ok" : "timeout",
                field(allMapped).c_str(), field(chartShown).c_str(), field(chartCpu).c_str(), rss);
    // An unclean close is only told on stderr. The printed status and the return value depend on
    // the measurement alone.
    if (options.close && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
        std::fprintf(stderr, "startup-poller: the program did not close cleanly, exit status %s\n",
                     exitText(status).c_str());
    return complete ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    // With --until-exit no X display is opened, so that mode also works without one.
    return options.untilExit ? runUntilExit(options) : runOnScreen(options);
}

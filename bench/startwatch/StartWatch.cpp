// bidtally_startwatch: starts a program on the X display in $DISPLAY and reports, from outside the program,
//   - the time from its exec to the mapping of its first (and, with --maps 2, its second) top-level window,
//     taken from the MapNotify events that the X server sends to a client listening on the root window;
//   - its resident memory (VmRSS) a settle time after the first and after the last of those maps;
//   - the CPU time it used (utime + stime of /proc/<pid>/stat, and the finer sum of its threads' schedstat run
//     times) within a window of wall time counted from the first map, and (schedstat) up to each map.
// Without a window manager every top-level window is a child of the root window, so SubstructureNotify on the
// root sees its MapNotify the moment the server handles the map request; poll() wakes the watcher at once.
//
// Usage: bidtally_startwatch [--maps N] [--settle-ms MS] [--cpu-from-ms MS] [--cpu-to-ms MS] [--timeout-ms MS]
//                            [--smaps-prefix PATH] [--within NAME] [--drawn-still-ms MS] -- program [args...]
// With --smaps-prefix the smaps of the process are copied to PATH.first and PATH.last when its memory is read.
// With --within the top-level windows are the children of the root's child window whose name contains NAME:
// Wine's virtual desktop ("Wine desktop"), in which Wine makes an X window for each top-level window of a Windows
// program. The program is then whatever process owns the first window mapped there (Wine's loader may hand the
// Windows program to a process of its own), other than the desktop's.
// With --drawn-still-ms the watcher also follows what is drawn into the program's windows (the X DAMAGE
// extension, on every window made there from the start) and reports when the first window mapped was first
// drawn into (draw1_first_ms) and when it was last drawn into before it stayed unchanged for MS (drawn1_ms): the
// window drawn, frame and contents, as a person sees it.
// Prints key=value lines (times in milliseconds, memory in KiB); exits non-zero when a map never came.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Options {
    int maps = 1;
    int settleMs = 2000;
    int cpuFromMs = 500;
    int cpuToMs = 4500;
    int timeoutMs = 20000;
    int drawnStillMs = 0; // 0: draws are not followed
    std::string smapsPrefix;
    std::string within;
    bool trace = false;
    std::vector<char *> command;
};

std::optional<Options> parseOptions(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        if (arg == "--smaps-prefix") {
            options.smapsPrefix = argv[++i];
            continue;
        }
        if (arg == "--trace") {
            options.trace = true;
            continue;
        }
        if (arg == "--within") {
            options.within = argv[++i];
            continue;
        }
        const int value = std::atoi(argv[++i]);
        if (arg == "--maps")
            options.maps = value;
        else if (arg == "--settle-ms")
            options.settleMs = value;
        else if (arg == "--cpu-from-ms")
            options.cpuFromMs = value;
        else if (arg == "--cpu-to-ms")
            options.cpuToMs = value;
        else if (arg == "--timeout-ms")
            options.timeoutMs = value;
        else if (arg == "--drawn-still-ms")
            options.drawnStillMs = value;
        else
            return std::nullopt;
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    if (options.command.size() < 2 || options.maps < 1 || options.cpuFromMs >= options.cpuToMs ||
        options.drawnStillMs < 0)
        return std::nullopt;
    return options;
}

// utime + stime of the whole process, in clock ticks.
long long statTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto close = line.rfind(')'); // the command name may hold blanks
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // Fields after the name start at 3 (state); utime is 14 and stime 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stoll(field);
        else if (n == 15)
            stime = std::stoll(field);
    }
    return utime + stime;
}

// Time on the CPU of every thread of the process, in nanoseconds (first field of each task's schedstat).
long long schedNanoseconds(pid_t pid)
{
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(taskDir.c_str()), closedir);
    if (!dir)
        return -1;
    long long total = 0;
    while (dirent *entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream in(taskDir + "/" + entry->d_name + "/schedstat");
        long long runNs = 0;
        if (in >> runNs)
            total += runNs;
    }
    return total;
}

// VmRSS and its parts (RssAnon, RssFile, RssShmem) in KiB; optionally a copy of the process's smaps, so that a
// difference can be traced to the mappings it lies in.
struct Memory {
    long long rss = -1, anon = -1, file = -1, shmem = -1;
};

Memory readMemory(pid_t pid, const std::string &smapsCopy)
{
    Memory memory;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        long long *field = key == "VmRSS"      ? &memory.rss
                           : key == "RssAnon"  ? &memory.anon
                           : key == "RssFile"  ? &memory.file
                           : key == "RssShmem" ? &memory.shmem
                                               : nullptr;
        if (field)
            *field = std::stoll(line.substr(colon + 1));
    }
    if (!smapsCopy.empty()) {
        std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
        std::ofstream out(smapsCopy);
        out << smaps.rdbuf();
    }
    return memory;
}

void printMemory(const char *name, const Memory &memory)
{
    if (memory.rss < 0)
        return;
    std::printf("%s_kib=%lld\n%s_anon_kib=%lld\n%s_file_kib=%lld\n%s_shmem_kib=%lld\n", name, memory.rss, name,
                memory.anon, name, memory.file, name, memory.shmem);
}

struct CpuSample {
    Clock::time_point at;
    long long ticks = 0;
    long long nanoseconds = 0;
};

CpuSample sampleCpu(pid_t pid)
{
    return {Clock::now(), statTicks(pid), schedNanoseconds(pid)};
}

// The _NET_WM_PID of a window, or 0 when it has none.
pid_t windowPid(xcb_connection_t *connection, xcb_atom_t pidAtom, xcb_window_t window)
{
    auto cookie = xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return static_cast<pid_t>(*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
}

// Ends a process that is not this one's child (SIGTERM) and waits until it has gone: a pidfd becomes readable
// when the process ends.
void endAndWait(pid_t process)
{
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (kill(process, SIGTERM) != 0 || pidfd < 0) {
        if (pidfd >= 0)
            close(pidfd);
        return;
    }
    pollfd gone{pidfd, POLLIN, 0};
    if (poll(&gone, 1, 10000) == 0)
        kill(process, SIGKILL);
    close(pidfd);
}

// The child of the root window whose name (WM_NAME) contains text, or 0 when there is none.
xcb_window_t childNamed(xcb_connection_t *connection, xcb_window_t root, const std::string &text)
{
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return 0;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto cookie =
            xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (!reply)
            continue;
        const std::string name(static_cast<const char *>(xcb_get_property_value(reply.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        if (name.find(text) != std::string::npos)
            return children[i];
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> parsed = parseOptions(argc, argv);
    if (!parsed) {
        std::fprintf(stderr,
                     "usage: %s [--maps N] [--settle-ms MS] [--cpu-from-ms MS] [--cpu-to-ms MS] "
                     "[--timeout-ms MS] [--smaps-prefix PATH] -- program [args...]\n",
                     argv[0]);
        return 2;
    }
    const Options &options = *parsed;

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startwatch: cannot connect to the X display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int s = 0; s < screenNumber; ++s)
        xcb_screen_next(&screens);
    xcb_window_t root = screens.data->root;
    if (!options.within.empty()) {
        root = childNamed(connection, root, options.within);
        if (!root) {
            std::fprintf(stderr, "startwatch: no window named \"%s\" on the X display\n", options.within.c_str());
            return 2;
        }
    }
    const bool drawn = options.drawnStillMs > 0;
    uint8_t damageEvent = 0;
    if (drawn) {
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
        std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
            damage && damage->present
                ? xcb_damage_query_version_reply(
                      connection,
                      xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr)
                : nullptr,
            &std::free);
        if (!version) {
            std::fprintf(stderr, "startwatch: the X server has no DAMAGE extension\n");
            return 2;
        }
        damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    auto atomCookie = xcb_intern_atom(connection, 0, 11, "_NET_WM_PID");
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atomReply(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (!atomReply) {
        std::fprintf(stderr, "startwatch: the X server did not answer\n");
        return 2;
    }
    const xcb_atom_t pidAtom = atomReply->atom; // the reply also proves the event mask is in force
    // Within a window, the windows of whoever made that window are not the program's.
    const pid_t parentPid = options.within.empty() ? -1 : windowPid(connection, pidAtom, root);

    const Clock::time_point started = Clock::now();
    // The spawn time, for a program that wants to time its own steps from its exec on the same clock.
    const auto spawnNs = std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    setenv("STARTWATCH_SPAWN_NS", std::to_string(spawnNs).c_str(), 1);
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, options.command[0], nullptr, nullptr, options.command.data(), environ)) {
        std::fprintf(stderr, "startwatch: cannot start %s: %s\n", options.command[0], std::strerror(error));
        return 2;
    }

    // The process whose windows count and whose memory and CPU time are read: the one started, or within a window
    // the owner of the first window mapped there.
    pid_t watched = pid;
    const bool anyOwner = !options.within.empty();

    std::vector<Clock::time_point> maps;
    xcb_window_t firstWindow = 0;
    std::map<xcb_window_t, xcb_damage_damage_t> damages; // every window made from the start, when draws count
    std::optional<Clock::time_point> firstDraw, lastDraw;
    bool drawnStill = false;          // the first window has stayed unchanged for --drawn-still-ms after its last draw
    std::vector<CpuSample> cpuAtMaps; // the CPU time used when each map was seen
    std::optional<CpuSample> cpuFrom, cpuTo;
    Memory rssFirst, rssLast;
    bool cpuWindowHadMap = false; // a later map fell inside the CPU window
    bool failed = false;
    const int fd = xcb_get_file_descriptor(connection);

    while (true) {
        const Clock::time_point now = Clock::now();
        // Everything still to do, as deadlines; the loop sleeps in poll() until the nearest one or an X event.
        std::optional<Clock::time_point> next;
        auto consider = [&next](Clock::time_point at) {
            if (!next || at < *next)
                next = at;
        };
        bool done = false;
        if (maps.empty()) {
            consider(started + std::chrono::milliseconds(options.timeoutMs));
        } else {
            const Clock::time_point first = maps.front();
            if (!cpuFrom)
                consider(first + std::chrono::milliseconds(options.cpuFromMs));
            else if (!cpuTo)
                consider(first + std::chrono::milliseconds(options.cpuToMs));
            if (rssFirst.rss < 0)
                consider(first + std::chrono::milliseconds(options.settleMs));
            if (static_cast<int>(maps.size()) < options.maps)
                consider(started + std::chrono::milliseconds(options.timeoutMs));
            else if (options.maps > 1 && rssLast.rss < 0)
                consider(maps.back() + std::chrono::milliseconds(options.settleMs));
            if (drawn && !lastDraw)
                consider(started + std::chrono::milliseconds(options.timeoutMs));
            else if (drawn && !drawnStill)
                consider(*lastDraw + std::chrono::milliseconds(options.drawnStillMs));
            done = !next;
        }
        if (done)
            break;

        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*next - now).count();
        pollfd pfd{fd, POLLIN, 0};
        if (wait > 0)
            poll(&pfd, 1, static_cast<int>(wait) + 1);

        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const Clock::time_point at = Clock::now();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                const pid_t owner = map->event == root ? windowPid(connection, pidAtom, map->window) : -1;
                const bool ours = anyOwner ? owner > 0 && owner != parentPid && (maps.empty() || owner == watched)
                                           : owner == pid || owner == 0;
                if (options.trace)
                    std::fprintf(stderr, "%9.3f map 0x%x pid %d%s\n", msBetween(started, at), map->window, owner,
                                 ours ? "" : " (not the program's)");
                if (ours && static_cast<int>(maps.size()) < options.maps) {
                    if (maps.empty()) {
                        firstWindow = map->window;
                        if (anyOwner && owner > 0)
                            watched = owner;
                    }
                    maps.push_back(at);
                    cpuAtMaps.push_back(sampleCpu(watched));
                    if (maps.size() > 1 && cpuFrom && !cpuTo)
                        cpuWindowHadMap = true;
                }
            } else if (type == XCB_CREATE_NOTIFY && drawn) {
                // Followed from its making, before anything can be drawn into it.
                const auto *create = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (options.trace)
                    std::fprintf(stderr, "%9.3f create 0x%x %ux%u%+d%+d\n", msBetween(started, at), create->window,
                                 create->width, create->height, create->x, create->y);
                if (create->parent == root && !damages.count(create->window)) {
                    const xcb_damage_damage_t damage = xcb_generate_id(connection);
                    xcb_damage_create(connection, damage, create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    damages[create->window] = damage;
                }
            } else if (type == damageEvent && drawn) {
                const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (options.trace)
                    std::fprintf(stderr, "%9.3f draw 0x%x %ux%u%+d%+d\n", msBetween(started, at), notify->drawable,
                                 notify->area.width, notify->area.height, notify->area.x, notify->area.y);
                // Taken off, so that the next draw is reported again.
                xcb_damage_subtract(connection, notify->damage, XCB_NONE, XCB_NONE);
                if (notify->drawable == firstWindow && firstWindow && !drawnStill) {
                    if (!firstDraw)
                        firstDraw = at;
                    lastDraw = at;
                }
            }
            std::free(event);
        }
        xcb_flush(connection);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "startwatch: lost the X display\n");
            failed = true;
            break;
        }
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            // Within a window the process started may hand the program to another and end.
            if (!anyOwner || watched <= 0 || (kill(watched, 0) != 0 && errno == ESRCH)) {
                std::fprintf(stderr, "startwatch: %s ended early\n", options.command[0]);
                failed = true;
                break;
            }
        }
        if (pid == 0 && watched > 0 && kill(watched, 0) != 0 && errno == ESRCH) {
            std::fprintf(stderr, "startwatch: %s ended early\n", options.command[0]);
            failed = true;
            break;
        }

        const Clock::time_point after = Clock::now();
        if (maps.empty()) {
            if (after >= started + std::chrono::milliseconds(options.timeoutMs)) {
                std::fprintf(stderr, "startwatch: no window was mapped\n");
                failed = true;
                break;
            }
            continue;
        }
        const Clock::time_point first = maps.front();
        if (!cpuFrom && after >= first + std::chrono::milliseconds(options.cpuFromMs))
            cpuFrom = sampleCpu(watched);
        else if (cpuFrom && !cpuTo && after >= first + std::chrono::milliseconds(options.cpuToMs))
            cpuTo = sampleCpu(watched);
        if (rssFirst.rss < 0 && after >= first + std::chrono::milliseconds(options.settleMs))
            rssFirst = readMemory(watched, options.smapsPrefix.empty() ? "" : options.smapsPrefix + ".first");
        if (drawn && !lastDraw && after >= started + std::chrono::milliseconds(options.timeoutMs)) {
            std::fprintf(stderr, "startwatch: nothing was drawn into the first window\n");
            failed = true;
            break;
        }
        if (drawn && lastDraw && !drawnStill && after >= *lastDraw + std::chrono::milliseconds(options.drawnStillMs))
            drawnStill = true;
        if (static_cast<int>(maps.size()) < options.maps) {
            if (after >= started + std::chrono::milliseconds(options.timeoutMs)) {
                std::fprintf(stderr, "startwatch: only %zu of %d windows were mapped\n", maps.size(), options.maps);
                failed = true;
                break;
            }
        } else if (options.maps > 1 && rssLast.rss < 0 &&
                   after >= maps.back() + std::chrono::milliseconds(options.settleMs)) {
            rssLast = readMemory(watched, options.smapsPrefix.empty() ? "" : options.smapsPrefix + ".last");
        }
    }

    if (watched > 0 && watched != pid)
        endAndWait(watched);
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    xcb_disconnect(connection);

    for (std::size_t i = 0; i < maps.size(); ++i) {
        std::printf("map%zu_ms=%.3f\n", i + 1, msBetween(started, maps[i]));
        std::printf("map%zu_cpu_sched_ms=%.3f\n", i + 1, static_cast<double>(cpuAtMaps[i].nanoseconds) / 1e6);
    }
    if (firstDraw && drawnStill) {
        std::printf("draw1_first_ms=%.3f\n", msBetween(started, *firstDraw));
        std::printf("drawn1_ms=%.3f\n", msBetween(started, *lastDraw));
    }
    printMemory("rss_first", rssFirst);
    printMemory("rss_last", rssLast);
    if (cpuFrom && cpuTo) {
        const double ticksPerMs = static_cast<double>(sysconf(_SC_CLK_TCK)) / 1000.0;
        std::printf("cpu_wall_ms=%.3f\n", msBetween(cpuFrom->at, cpuTo->at));
        std::printf("cpu_stat_ms=%.3f\n", static_cast<double>(cpuTo->ticks - cpuFrom->ticks) / ticksPerMs);
        std::printf("cpu_sched_ms=%.3f\n", static_cast<double>(cpuTo->nanoseconds - cpuFrom->nanoseconds) / 1e6);
        std::printf("cpu_window_had_map=%d\n", cpuWindowHadMap ? 1 : 0);
    }
    return failed ? 1 : 0;
}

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
//                            [--smaps-prefix PATH] -- program [args...]
// With --smaps-prefix the smaps of the process are copied to PATH.first and PATH.last when its memory is read.
// Prints key=value lines (times in milliseconds, memory in KiB); exits non-zero when a map never came.

#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
    std::string smapsPrefix;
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
        else
            return std::nullopt;
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    if (options.command.size() < 2 || options.maps < 1 || options.cpuFromMs >= options.cpuToMs)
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
    const xcb_window_t root = screens.data->root;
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

    const Clock::time_point started = Clock::now();
    // The spawn time, for a program that wants to time its own steps from its exec on the same clock.
    const auto spawnNs = std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    setenv("STARTWATCH_SPAWN_NS", std::to_string(spawnNs).c_str(), 1);
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, options.command[0], nullptr, nullptr, options.command.data(), environ)) {
        std::fprintf(stderr, "startwatch: cannot start %s: %s\n", options.command[0], std::strerror(error));
        return 2;
    }

    std::vector<Clock::time_point> maps;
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
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                const pid_t owner = map->event == root ? windowPid(connection, pidAtom, map->window) : -1;
                if ((owner == pid || owner == 0) && static_cast<int>(maps.size()) < options.maps) {
                    maps.push_back(at);
                    cpuAtMaps.push_back(sampleCpu(pid));
                    if (maps.size() > 1 && cpuFrom && !cpuTo)
                        cpuWindowHadMap = true;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "startwatch: lost the X display\n");
            failed = true;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startwatch: %s ended early\n", options.command[0]);
            pid = 0;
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
            cpuFrom = sampleCpu(pid);
        else if (cpuFrom && !cpuTo && after >= first + std::chrono::milliseconds(options.cpuToMs))
            cpuTo = sampleCpu(pid);
        if (rssFirst.rss < 0 && after >= first + std::chrono::milliseconds(options.settleMs))
            rssFirst = readMemory(pid, options.smapsPrefix.empty() ? "" : options.smapsPrefix + ".first");
        if (static_cast<int>(maps.size()) < options.maps) {
            if (after >= started + std::chrono::milliseconds(options.timeoutMs)) {
                std::fprintf(stderr, "startwatch: only %zu of %d windows were mapped\n", maps.size(), options.maps);
                failed = true;
                break;
            }
        } else if (options.maps > 1 && rssLast.rss < 0 &&
                   after >= maps.back() + std::chrono::milliseconds(options.settleMs)) {
            rssLast = readMemory(pid, options.smapsPrefix.empty() ? "" : options.smapsPrefix + ".last");
        }
    }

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

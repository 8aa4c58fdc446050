// Start-up, memory and idle CPU of the game against two floors, under one X server, in turn: the
// floor with text (a bare Qt window showing the same kinds of things as the game: a menu bar, the
// twelve icon buttons with the card back decoded from its file, two text lines and two captioned
// buttons in the game's bold fonts) and the plain window (a menu, twelve icon buttons painted in
// memory and two labels in the default font). The floor without text is measured for scale.
//
// For each launch it watches the X server itself: SubstructureNotify on the root window gives the
// top-level window's MapNotify, and a DAMAGE object on the root (raw rectangles) reports every
// drawing into that window. The first paint is the moment every pixel of the window has been
// drawn at least once: Qt windows have no server-painted background, so until then part of the
// window shows nothing of the program. Times are taken on this side's monotonic clock from just
// before fork() to the receipt of each event. Then it reads the process's CPU clock (all
// threads, nanoseconds) 5 s and 15 s after the window was mapped, and its peak resident size
// (VmHWM, what `time -v` reports as maximum resident set size) just before it is ended with
// SIGTERM.
//
// Usage: bench-startup [--runs N] [--no-rest] [--log FILE] FLOOR_PROGRAM PLAIN_PROGRAM GAME_PROGRAM
// FLOOR_PROGRAM is run as it is and with --no-text; --no-rest skips the rest window (and so the
// CPU figures) for a quicker look at start-up alone.
// DISPLAY and the rest of the children's environment come from the caller.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr auto RestFrom = std::chrono::seconds(5);
constexpr auto RestTo = std::chrono::seconds(15);
constexpr auto MapDeadline = std::chrono::seconds(30);

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Which pixels of a window have been drawn into since it was mapped.
class Coverage {
public:
    explicit Coverage(const Rect& window)
        : window_(window), drawn_(static_cast<size_t>(window.width * window.height)) {}

    // Marks the part of a damaged screen rectangle that lies in the window.
    void Add(int x, int y, int width, int height) {
        const int left = std::max(x, window_.x) - window_.x;
        const int right = std::min(x + width, window_.x + window_.width) - window_.x;
        const int top = std::max(y, window_.y) - window_.y;
        const int bottom = std::min(y + height, window_.y + window_.height) - window_.y;
        for (int row = top; row < bottom; ++row) {
            for (int col = left; col < right; ++col) {
                const auto i = static_cast<size_t>(row * window_.width + col);
                missing_ -= drawn_[i] ? 0 : 1;
                drawn_[i] = true;
            }
        }
    }
    bool Complete() const { return missing_ == 0; }

private:
    Rect window_;
    std::vector<bool> drawn_;
    size_t missing_ = drawn_.size();
};

struct Sample {
    double mapMs = 0;
    double paintMs = 0;
    double startCpuMs = 0; // CPU clock of the process from launch to the rest window
    double cpuMs = 0;      // CPU clock of the process over the rest window
    double cpuTickMs = 0;  // utime+stime from /proc/<pid>/stat over the same window (10 ms steps)
    double hwmMiB = 0;
    Rect window;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench-startup: %s\n", what.c_str());
    std::exit(2);
}

// Everything after the command name in /proc/<pid>/stat; the name may hold spaces.
std::optional<double> StatCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return std::nullopt;
    }
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields from 3 (state) on; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            utime = std::stoull(field);
        } else if (index == 15) {
            stime = std::stoull(field);
        }
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<double> CpuClockMs(pid_t pid) {
    clockid_t clock{};
    timespec ts{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) {
        return std::nullopt;
    }
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::optional<double> PeakRssMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0; // the kernel reports kB
        }
    }
    return std::nullopt;
}

void EndChild(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// One connection to the X server that sees every top-level window's creation, geometry and
// mapping, and every drawing on the screen.
class ScreenWatch {
public:
    ScreenWatch() {
        int screenNumber = 0;
        conn_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(conn_)) {
            Fail("cannot connect to the X server (DISPLAY)");
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&it);
        }
        root_ = it.data->root;

        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn_, &xcb_damage_id);
        if (!ext || !ext->present) {
            Fail("the X server has no DAMAGE extension");
        }
        damageEvent_ = static_cast<uint8_t>(ext->first_event + XCB_DAMAGE_NOTIFY);
        free(xcb_damage_query_version_reply(
            conn_,
            xcb_damage_query_version(conn_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        // Damage on the root reports drawing into any window on the screen.
        damage_ = xcb_generate_id(conn_);
        xcb_damage_create(conn_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // A round trip, so both selections are in force before the program starts.
        free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
            free(event);
        }
    }
    ~ScreenWatch() {
        xcb_damage_destroy(conn_, damage_);
        xcb_disconnect(conn_);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Waits for the first top-level window to be mapped and then drawn into. Returns false when
    // the child ends or the deadline passes first.
    bool WaitForWindow(pid_t child, Clock::time_point start, Sample& sample, std::string& error) {
        std::map<xcb_window_t, Rect> geometry;
        xcb_window_t mapped = XCB_NONE;
        std::optional<Coverage> drawn;
        const int fd = xcb_get_file_descriptor(conn_);
        while (Clock::now() - start < MapDeadline) {
            pollfd pfd{fd, POLLIN, 0};
            poll(&pfd, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
                const Clock::time_point now = Clock::now();
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    geometry[e->window] = {e->x, e->y, e->width, e->height};
                } else if (type == XCB_CONFIGURE_NOTIFY) {
                    const auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                    geometry[e->window] = {e->x, e->y, e->width, e->height};
                    if (e->window == mapped) {
                        // Moved or resized once shown: only what is drawn from now on counts.
                        sample.window = geometry[mapped];
                        drawn.emplace(sample.window);
                    }
                } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE) {
                    const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (e->event == root_ && !e->override_redirect) {
                        mapped = e->window;
                        sample.mapMs = Ms(now - start).count();
                        sample.window = geometry[mapped];
                        drawn.emplace(sample.window);
                    }
                } else if (type == damageEvent_ && drawn) {
                    const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                    drawn->Add(e->area.x, e->area.y, e->area.width, e->area.height);
                    if (drawn->Complete()) {
                        sample.paintMs = Ms(now - start).count();
                        free(event);
                        return true;
                    }
                }
                free(event);
            }
            if (xcb_connection_has_error(conn_)) {
                error = "lost the X connection";
                return false;
            }
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                error = "the program ended before its window was drawn (status " +
                        std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
                return false;
            }
        }
        error = "no window drawn within 30 s";
        return false;
    }

private:
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
};

// Launches the program and measures it; with `rest` false it ends it as soon as it has painted.
std::optional<Sample> Measure(const std::vector<std::string>& command, int logFd, bool rest) {
    Sample sample;
    std::string error;
    ScreenWatch watch;

    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("fork failed");
    }
    if (pid == 0) {
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (!watch.WaitForWindow(pid, start, sample, error)) {
        std::fprintf(stderr, "bench-startup: %s: %s\n", command[0].c_str(), error.c_str());
        EndChild(pid);
        return std::nullopt;
    }

    if (rest) {
        // The window stands untouched, as when the player thinks; nothing should run.
        const Clock::time_point mapped =
            start + std::chrono::duration_cast<Clock::duration>(Ms(sample.mapMs));
        std::this_thread::sleep_until(mapped + RestFrom);
        const auto cpu0 = CpuClockMs(pid);
        const auto ticks0 = StatCpuMs(pid);
        std::this_thread::sleep_until(mapped + RestTo);
        const auto cpu1 = CpuClockMs(pid);
        const auto ticks1 = StatCpuMs(pid);
        if (!cpu0 || !cpu1 || !ticks0 || !ticks1) {
            std::fprintf(stderr, "bench-startup: %s ended while at rest\n", command[0].c_str());
            EndChild(pid);
            return std::nullopt;
        }
        sample.startCpuMs = *cpu0;
        sample.cpuMs = *cpu1 - *cpu0;
        sample.cpuTickMs = *ticks1 - *ticks0;
    }
    sample.hwmMiB = PeakRssMiB(pid).value_or(NAN);
    EndChild(pid);
    return sample;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PrintStat(const std::vector<Sample>& samples, double Sample::*field, const char* unit) {
    std::vector<double> v;
    for (const Sample& s : samples) {
        v.push_back(s.*field);
    }
    std::printf(" %8.1f %-3s (%6.1f..%6.1f)", Median(v), unit,
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
}

double MedianOf(const std::vector<Sample>& samples, double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : samples) {
        v.push_back(s.*field);
    }
    return Median(v);
}

double MaxOf(const std::vector<Sample>& samples, double Sample::*field) {
    double m = 0;
    for (const Sample& s : samples) {
        m = std::max(m, s.*field);
    }
    return m;
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 7;
    bool rest = true;
    std::string logPath = "/dev/null";
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--log" && i + 1 < argc) {
            logPath = argv[++i];
        } else if (arg == "--no-rest") {
            rest = false;
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() != 3) {
        Fail("usage: bench-startup [--runs N] [--no-rest] [--log FILE] FLOOR_PROGRAM PLAIN_PROGRAM "
             "GAME_PROGRAM");
    }
    const int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0) {
        Fail("cannot open " + logPath + ": " + std::strerror(errno));
    }

    // A first launch of each, not counted: it fills the page cache and the font cache, and the
    // game's window tells the floors its size.
    const auto warmGame = Measure({programs[2]}, logFd, false);
    if (!warmGame) {
        Fail("the game did not start");
    }
    const std::string size =
        std::to_string(warmGame->window.width) + "x" + std::to_string(warmGame->window.height);
    struct Program {
        const char* name;
        std::vector<std::string> command;
        std::vector<Sample> samples;
    };
    // The targets compare with the floor with text, which shows the same kinds of things as the
    // game at start, and with the plain window. The floor without text is for scale.
    std::vector<Program> lineup = {
        {"floor", {programs[0], "--size", size}, {}},
        {"no-text", {programs[0], "--no-text", "--size", size}, {}},
        {"plain", {programs[1], "--size", size}, {}},
        {"pairlume", {programs[2]}, {}},
    };
    for (size_t p = 0; p + 1 < lineup.size(); ++p) {
        if (!Measure(lineup[p].command, logFd, false)) {
            Fail(std::string(lineup[p].name) + " did not start");
        }
    }
    std::printf("Window size %s; %d runs each, in turn, each program first as often as the others",
                size.c_str(), runs);
    if (rest) {
        std::printf("; rest window %lld..%lld s after mapping\n",
                    static_cast<long long>(RestFrom.count()),
                    static_cast<long long>(RestTo.count()));
    } else {
        std::printf("; no rest window\n");
    }

    for (int round = 0; round < runs; ++round) {
        // Rotate which one goes first, so none always follows another.
        for (size_t k = 0; k < lineup.size(); ++k) {
            Program& program = lineup[(static_cast<size_t>(round) + k) % lineup.size()];
            const auto sample = Measure(program.command, logFd, rest);
            if (!sample) {
                Fail("a run failed; see the log");
            }
            program.samples.push_back(*sample);
            std::printf("  run %d %-8s mapped %6.1f ms  painted %6.1f ms  peak RSS %5.1f MiB  "
                        "CPU at rest %6.3f ms (stat %4.0f ms)  %dx%d\n",
                        round + 1, program.name, sample->mapMs, sample->paintMs, sample->hwmMiB,
                        sample->cpuMs, sample->cpuTickMs, sample->window.width,
                        sample->window.height);
            std::fflush(stdout);
        }
    }
    const std::vector<Sample>& floorSamples = lineup[0].samples;
    const std::vector<Sample>& bareSamples = lineup[1].samples;
    const std::vector<Sample>& plainSamples = lineup[2].samples;
    const std::vector<Sample>& gameSamples = lineup[3].samples;

    std::printf("\n%-23s %-29s %-29s %-29s %-29s %6s %6s %6s\n", "", "floor: median (min..max)",
                "floor without text", "plain window", "pairlume", "/floor", "/plain", "/bare");
    // A limit of 0 means the figure is there for scale only.
    struct Target {
        const char* name;
        const char* shortName;
        double Sample::*field;
        const char* unit;
        double maxToFloor;
        double maxToPlain;
    };
    const Target targets[] = {
        {"launch to window mapped", "mapped", &Sample::mapMs, "ms", 0.95, 1.15},
        {"launch to first paint", "painted", &Sample::paintMs, "ms", 1.2, 0},
        {"peak RSS (VmHWM)", "peak RSS", &Sample::hwmMiB, "MiB", 1.2, 0},
        {"CPU used by start-up", "start-up CPU", &Sample::startCpuMs, "ms", 0, 0},
    };
    std::vector<std::string> verdicts;
    for (const Target& t : targets) {
        if (!rest && t.field == &Sample::startCpuMs) {
            continue; // read at the start of the rest window
        }
        const double game = MedianOf(gameSamples, t.field);
        const double toFloor = game / MedianOf(floorSamples, t.field);
        const double toPlain = game / MedianOf(plainSamples, t.field);
        const double toBare = game / MedianOf(bareSamples, t.field);
        std::printf("%-23s", t.name);
        PrintStat(floorSamples, t.field, t.unit);
        PrintStat(bareSamples, t.field, t.unit);
        PrintStat(plainSamples, t.field, t.unit);
        PrintStat(gameSamples, t.field, t.unit);
        std::printf(" %6.2f %6.2f %6.2f\n", toFloor, toPlain, toBare);
        const auto judge = [&](const char* against, double ratio, double limit) {
            if (limit > 0) {
                char line[160];
                std::snprintf(line, sizeof line, "%-23s %.2fx the %-12s target <= %.2fx  %s",
                              t.name, ratio, against, limit, ratio <= limit ? "PASS" : "MISS");
                verdicts.emplace_back(line);
            }
        };
        judge("floor", toFloor, t.maxToFloor);
        judge("plain window", toPlain, t.maxToPlain);
    }
    // On a busy machine the launches of one round share its load: the median of the rounds'
    // own ratios says the same as the ratio of medians, with less of the noise between rounds.
    for (const auto& [against, samples] :
         {std::pair{"floor", &floorSamples}, std::pair{"plain window", &plainSamples}}) {
        std::printf("%-23s", (std::string("round by round, /") + against).c_str());
        for (const Target& t : targets) {
            if (!rest && t.field == &Sample::startCpuMs) {
                continue;
            }
            std::vector<double> ratios;
            for (size_t round = 0; round < gameSamples.size(); ++round) {
                ratios.push_back(gameSamples[round].*t.field / (*samples)[round].*t.field);
            }
            std::printf("  %s %.2f", t.shortName, Median(ratios));
        }
        std::printf("\n");
    }
    std::printf("\n");
    for (const std::string& verdict : verdicts) {
        std::printf("%s\n", verdict.c_str());
    }
    if (!rest) {
        return 0;
    }
    // Every run of the game must stay under the limit, not just the median.
    const double worstCpu = MaxOf(gameSamples, &Sample::cpuMs);
    std::printf("CPU at rest, 10 s: floor %.3f ms, floor without text %.3f ms, plain window %.3f "
                "ms, pairlume %.3f ms (max %.3f)  target < 5 ms  %s\n",
                MedianOf(floorSamples, &Sample::cpuMs), MedianOf(bareSamples, &Sample::cpuMs),
                MedianOf(plainSamples, &Sample::cpuMs), MedianOf(gameSamples, &Sample::cpuMs),
                worstCpu, worstCpu < 5.0 ? "PASS" : "MISS");
    std::printf("  (utime+stime, stat): floor %.0f ms, floor without text %.0f ms, plain window "
                "%.0f ms, pairlume %.0f ms (max %.0f)\n",
                MedianOf(floorSamples, &Sample::cpuTickMs),
                MedianOf(bareSamples, &Sample::cpuTickMs),
                MedianOf(plainSamples, &Sample::cpuTickMs),
                MedianOf(gameSamples, &Sample::cpuTickMs), MaxOf(gameSamples, &Sample::cpuTickMs));
    return 0;
}

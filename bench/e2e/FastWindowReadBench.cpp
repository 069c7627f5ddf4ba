// The window's Fast pace against the virtual board, in one run:
//   1. an AT28C64 read (8192 bytes) through the window (offscreen) with Tools > "Fast pace" on, from the
//      Read trigger on a board already connected until the operation is idle, bytes checked;
//   2. the same read by `fenro-cli --port P --type 5 --quiet read OUT`, the whole process timed, and the
//      ratio window / fenro-cli (target <= 1.2x); the processor time of each beside it, which a busy
//      machine disturbs less than the wall time;
//   3. the window's fast read against the 10 ms tick's nominal 8192 x 2 x 10 ms = 163.84 s (target >= 30x);
//   4. the window process's processor time (user + system, every thread) while a fast read waits for a
//      board that never answers it, until the time-out box, as a share of that wait (target < 1 % of a
//      core), and for comparison the same window connected and idle for as long. The board-sim runs in
//      its own process and is not counted.
// Every read gets a fresh board holding the same random image; the runs of a round go side by side.
//
// Usage: fenro_fast_window_bench [BOARD_SIM [FENRO_CLI [RUNS]]]
#include "SimProcess.h"
#include "TestDialog.h"

#include "app/CFenroApp.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenuBar>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace fenro::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRow = 5; // AT28C64
constexpr std::size_t kSize = 8192;
constexpr double kNominalSeconds = 2.0 * kSize * CFenroDlg::kTimerPeriodMs / 1000.0;
constexpr double kCliTarget = 1.2;
constexpr double kNominalTarget = 30.0;
constexpr double kCpuTarget = 1.0; // per cent of a core

struct Paths {
    std::string sim;
    std::string cli;
    fs::path dir;
    fs::path chip;
};

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// User + system seconds.
double ProcessorSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
double ProcessorSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return ProcessorSeconds(usage);
}

// Wall and processor seconds of a read; negative wall seconds when it went wrong.
struct Timed {
    double wall = -1;
    double cpu = 0;
};

// The window on a fresh board, connected (the hello is not timed), AT28C64 chosen, Fast pace on.
class FastWindow {
public:
    FastWindow(const Paths& paths, const std::vector<std::string>& boardArgs)
        : m_sim(paths.sim, (paths.dir / "sim.err").string()) {
        if (!m_sim.Start(boardArgs)) {
            std::fprintf(stderr, "the virtual board did not start: %s\n", m_sim.Stderr().c_str());
            return;
        }
        qputenv("FENRO_EXTRA_PORTS", QByteArray::fromStdString(m_sim.Port()));
        m_dialog.emplace(PortList());
        qunsetenv("FENRO_EXTRA_PORTS");
        TestDialog& dialog = *m_dialog;
        dialog.show();
        QAction* connect = MenuAction(dialog, CFenroDlg::ID_DEVICE_RUN_ADDRESS_COUNT);
        m_read = MenuAction(dialog, CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
        if (dialog.SelectedPortName() != m_sim.Port() || connect == nullptr || m_read == nullptr) {
            std::fprintf(stderr, "the window did not offer the board's port or the commands\n");
            return;
        }
        dialog.RomTypeSelector()->setCurrentIndex(kRow);
        if (!dialog.FastPaceAction()->isChecked()) {
            dialog.FastPaceAction()->trigger();
        }
        connect->trigger();
        if (!dialog.Session().Connection().IsConnected() || !dialog.messages.empty() ||
            !dialog.FastPaceAction()->isChecked() || dialog.RomTypeIndex() != kRow) {
            std::fprintf(stderr, "the board did not connect\n");
            return;
        }
        QElapsedTimer settle;
        settle.start();
        RunUntil([&settle] { return settle.elapsed() >= 100; }, 1000);
        m_ready = true;
    }
    ~FastWindow() {
        if (m_dialog) {
            m_dialog->close();
        }
        m_dialog.reset();
        m_sim.Stop();
    }
    FastWindow(const FastWindow&) = delete;
    FastWindow& operator=(const FastWindow&) = delete;

    bool Ready() const { return m_ready; }
    TestDialog& Dialog() { return *m_dialog; }

    // Read to buffer at Fast pace until the operation is over (its box shown, if any), timed with the
    // processor time of the window's process (every thread); negative wall seconds when it did not end.
    Timed Read(int deadlineMs) {
        const double cpuBefore = ProcessorSeconds();
        const auto start = Clock::now();
        m_read->trigger();
        if (!m_dialog->FastPaceActive() && m_dialog->Session().Engine().IsRunning()) {
            std::fprintf(stderr, "the read did not run at Fast pace\n");
            return {};
        }
        if (!RunUntil(
                [this] { return !m_dialog->Session().Engine().IsRunning() && !m_dialog->FastPaceActive(); },
                deadlineMs)) {
            return {};
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        return {took.count(), ProcessorSeconds() - cpuBefore};
    }

private:
    SimProcess m_sim;
    std::optional<TestDialog> m_dialog;
    QAction* m_read = nullptr;
    bool m_ready = false;
};

// 1. The window's fast read (processor time: the window's process, every thread).
Timed WindowRead(const Paths& paths, const std::vector<std::uint8_t>& chip) {
    FastWindow window(paths, {"--image", std::to_string(kRow) + "=" + paths.chip.string()});
    if (!window.Ready()) {
        return {};
    }
    const Timed read = window.Read(60000);
    TestDialog& dialog = window.Dialog();
    const auto& buffer = dialog.Session().Buffer().Bytes();
    if (read.wall < 0 || !dialog.messages.empty() || !std::equal(chip.begin(), chip.end(), buffer.begin())) {
        std::fprintf(stderr, "the window's read did not end with the chip's bytes%s\n",
                     dialog.messages.empty() ? "" : (": " + dialog.messages[0].text.toStdString()).c_str());
        return {};
    }
    return read;
}

// 2. fenro-cli's read of a fresh board with the same image, the whole process timed.
Timed CliRead(const Paths& paths, const std::vector<std::uint8_t>& chip) {
    SimProcess sim(paths.sim, (paths.dir / "sim.err").string());
    if (!sim.Start({"--image", std::to_string(kRow) + "=" + paths.chip.string()})) {
        std::fprintf(stderr, "the virtual board did not start: %s\n", sim.Stderr().c_str());
        return {};
    }
    const fs::path out = paths.dir / "cli.bin";
    const std::string err = (paths.dir / "cli.err").string();
    fs::remove(out);
    const std::string row = std::to_string(kRow);
    const std::string outPath = out.string();
    std::vector<const char*> argv{paths.cli.c_str(), "--port", sim.Port().c_str(), "--type", row.c_str(),
                                  "--quiet",         "read",   outPath.c_str(),    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, paths.cli.c_str(), &actions, nullptr,
                                    const_cast<char* const*>(argv.data()), environ);
    int status = -1;
    rusage usage{};
    if (spawned == 0) {
        while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    sim.Stop();
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || ReadFile(out) != chip) {
        std::fprintf(stderr, "fenro-cli's read did not give the chip's bytes (status %d): %s\n", status,
                     std::string(std::istreambuf_iterator<char>(std::ifstream(err).rdbuf()), {}).c_str());
        return {};
    }
    return {took.count(), ProcessorSeconds(usage)};
}

// 4. The window's processor time while a fast read waits for a board that answers the hello but never a
// read, until the time-out box; negative wall seconds when it went wrong.
Timed SilentWait(const Paths& paths) {
    FastWindow window(paths, {"--drop-read-at", "0"});
    if (!window.Ready()) {
        return {};
    }
    const Timed wait = window.Read(60000);
    TestDialog& dialog = window.Dialog();
    if (wait.wall < 0 || dialog.messages.size() != 1 || dialog.messages[0].caption != "Timeout" ||
        dialog.messages[0].text != "Operation terminated!!!") {
        std::fprintf(stderr, "the wait did not end with the time-out box%s\n",
                     dialog.messages.empty() ? "" : (": " + dialog.messages[0].text.toStdString()).c_str());
        return {};
    }
    return wait;
}

// For comparison: the processor time of the same window connected and idle (its 10 ms tick showing
// "Idle") over the same wall time, as a share of it in per cent; negative when it went wrong.
double IdleShare(const Paths& paths, double seconds) {
    FastWindow window(paths, {});
    if (!window.Ready()) {
        return -1;
    }
    const double cpuBefore = ProcessorSeconds();
    const auto start = Clock::now();
    const auto done = [&start, seconds] {
        return std::chrono::duration<double>(Clock::now() - start).count() >= seconds;
    };
    RunUntil(done, static_cast<int>(seconds * 1000) + 1000);
    const std::chrono::duration<double> took = Clock::now() - start;
    return 100.0 * (ProcessorSeconds() - cpuBefore) / took.count();
}

double Best(std::vector<double> values) {
    return *std::min_element(values.begin(), values.end());
}
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
const char* Met(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace
} // namespace fenro::test

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    namespace t = fenro::test;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    t::Paths paths;
    paths.sim = argc > 1 ? argv[1] : FENRO_BOARD_SIM_PATH;
    paths.cli = argc > 2 ? argv[2] : FENRO_CLI_PATH;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    paths.dir = fs::temp_directory_path() / ("fenro-fast-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(paths.dir);
    // Fast pace is remembered: keep the choice in a folder of our own, not the user's settings.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((paths.dir / "config").string()));
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString((paths.dir / "state").string()));
    int appArgc = 1;
    fenro::CFenroApp app(appArgc, argv);

    std::vector<std::uint8_t> chip(t::kSize);
    std::mt19937 random(8192);
    for (std::uint8_t& cell : chip) {
        cell = static_cast<std::uint8_t>(random());
    }
    paths.chip = paths.dir / "chip.bin";
    std::ofstream(paths.chip, std::ios::binary)
        .write(reinterpret_cast<const char*>(chip.data()), static_cast<std::streamsize>(chip.size()));

    int status = 0;
    std::printf("AT28C64 read (%zu bytes) from the virtual board: the window at Fast pace vs fenro-cli, "
                "%d rounds side by side\n",
                t::kSize, runs);
    std::vector<double> window;
    std::vector<double> cli;
    std::vector<double> windowCpu;
    std::vector<double> cliCpu;
    for (int run = 0; run < runs && status == 0; ++run) {
        // Each goes first in every other round, so neither always meets the machine's load first.
        t::Timed w;
        t::Timed c;
        if (run % 2 == 0) {
            w = t::WindowRead(paths, chip);
            c = w.wall < 0 ? t::Timed{} : t::CliRead(paths, chip);
        } else {
            c = t::CliRead(paths, chip);
            w = c.wall < 0 ? t::Timed{} : t::WindowRead(paths, chip);
        }
        if (w.wall < 0 || c.wall < 0) {
            status = 1;
            break;
        }
        window.push_back(w.wall);
        cli.push_back(c.wall);
        windowCpu.push_back(w.cpu);
        cliCpu.push_back(c.cpu);
        std::printf("  round %d  window %.3f s (%.3f s of processor time)  fenro-cli %.3f s (%.3f s)\n",
                    run + 1, w.wall, w.cpu, c.wall, c.cpu);
    }
    if (status == 0) {
        const double bestRatio = t::Best(window) / t::Best(cli);
        const double medianRatio = t::Median(window) / t::Median(cli);
        std::printf(
            "  window best %.3f s, median %.3f s (%.0f us a byte); fenro-cli best %.3f s, median %.3f s\n",
            t::Best(window), t::Median(window), t::Best(window) * 1e6 / t::kSize, t::Best(cli),
            t::Median(cli));
        std::printf("  window / fenro-cli: best %.2fx, median %.2fx (target <= %.1fx: %s)\n", bestRatio,
                    medianRatio, t::kCliTarget, t::Met(bestRatio <= t::kCliTarget));
        std::printf("  processor time, best: window %.3f s, fenro-cli %.3f s (%.2fx)\n", t::Best(windowCpu),
                    t::Best(cliCpu), t::Best(windowCpu) / t::Best(cliCpu));
        const double faster = t::kNominalSeconds / t::Best(window);
        std::printf(
            "  vs the 10 ms tick's nominal %.2f s: %.1fx faster (best; median %.1fx) (target >= %.0fx: %s)\n",
            t::kNominalSeconds, faster, t::kNominalSeconds / t::Median(window), t::kNominalTarget,
            t::Met(faster >= t::kNominalTarget));
    }

    if (status == 0) {
        std::printf(
            "Processor time of the window while a fast read waits for a board that never answers it\n");
        const auto [wall, cpu] = t::SilentWait(paths);
        if (wall < 0) {
            status = 1;
        } else {
            const double share = 100.0 * cpu / wall;
            std::printf("  %.2f s waited until the time-out box, %.3f s of processor time: %.2f %% of a core "
                        "(target < %.0f %%: %s)\n",
                        wall, cpu, share, t::kCpuTarget, t::Met(share < t::kCpuTarget));
            const double idle = t::IdleShare(paths, wall);
            if (idle < 0) {
                status = 1;
            } else {
                std::printf("  the same window connected and idle for as long: %.2f %% of a core\n", idle);
            }
        }
    }
    fs::remove_all(paths.dir);
    return status;
}

// Wall time of a whole K556RT4 read through the main window (offscreen) and its own 10 ms timer against
// the virtual board, against the nominal 512 ticks x 10 ms = 5.12 s. The clock starts when "Read to
// buffer" is picked on a board already connected, and stops when the operation is idle again.
//
// Usage: fenro_e2e_bench [BOARD_SIM [RUNS]]
#include "SimProcess.h"
#include "TestDialog.h"

#include "app/CFenroApp.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSize = 256;
constexpr double kNominalSeconds = 2.0 * kSize * CFenroDlg::kTimerPeriodMs / 1000.0;
constexpr double kTarget = 0.02;

// One read against a fresh board; the seconds it took, or a negative value when it went wrong.
// ticks: the timer's ticks from the start of the read to its end.
double OneRead(const std::string& simPath, const fs::path& dir, int run, long* ticks) {
    std::vector<std::uint8_t> chip(kSize);
    std::mt19937 random(static_cast<std::uint32_t>(run + 1));
    for (std::uint8_t& cell : chip) {
        cell = static_cast<std::uint8_t>(random() & 0x0F);
    }
    const fs::path chipPath = dir / "chip.bin";
    std::ofstream(chipPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(chip.data()), static_cast<std::streamsize>(chip.size()));

    SimProcess sim(simPath, (dir / "sim.err").string());
    if (!sim.Start({"--image", "0=" + chipPath.string()})) {
        std::fprintf(stderr, "the virtual board did not start: %s\n", sim.Stderr().c_str());
        return -1;
    }
    qputenv("FENRO_EXTRA_PORTS", QByteArray::fromStdString(sim.Port()));
    TestDialog dialog{PortList()};
    qunsetenv("FENRO_EXTRA_PORTS");
    // This measures the 10 ms tick: Fast pace off for this window only, the user's choice left alone.
    dialog.FastPaceAction()->setChecked(false);
    dialog.show();
    QAction* connect = MenuAction(dialog, CFenroDlg::ID_DEVICE_RUN_ADDRESS_COUNT);
    QAction* read = MenuAction(dialog, CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    if (dialog.SelectedPortName() != sim.Port() || connect == nullptr || read == nullptr) {
        std::fprintf(stderr, "the window did not offer the board's port or the commands\n");
        return -1;
    }

    // Connect first (the hello is not part of the read), then let the window settle on its ticks.
    connect->trigger();
    if (!dialog.Session().Connection().IsConnected() || !dialog.messages.empty()) {
        std::fprintf(stderr, "the board did not connect\n");
        return -1;
    }
    QElapsedTimer settle;
    settle.start();
    RunUntil([&settle] { return settle.elapsed() >= 100; }, 1000);

    long counted = 0;
    QObject::connect(&dialog.Timer(), &QTimer::timeout, &dialog, [&counted] { ++counted; });
    const auto start = std::chrono::steady_clock::now();
    read->trigger();
    const bool ended = RunUntil([&dialog] { return !dialog.Session().Engine().IsRunning(); }, 60000);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    *ticks = counted;

    const auto& buffer = dialog.Session().Buffer().Bytes();
    if (!ended || !dialog.messages.empty() || !std::equal(chip.begin(), chip.end(), buffer.begin())) {
        std::fprintf(stderr, "the read did not end with the chip's bytes%s\n",
                     dialog.messages.empty() ? "" : (": " + dialog.messages[0].text.toStdString()).c_str());
        return -1;
    }
    dialog.close();
    sim.Stop();
    return took.count();
}

} // namespace
} // namespace fenro::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::string simPath = argc > 1 ? argv[1] : FENRO_BOARD_SIM_PATH;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    int appArgc = 1;
    fenro::CFenroApp app(appArgc, argv);

    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fenro-e2e-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    std::printf(
        "Window read of a K556RT4 (256 bytes) from the virtual board at the %d ms tick; nominal %.3f s\n",
        fenro::CFenroDlg::kTimerPeriodMs, fenro::test::kNominalSeconds);
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        long ticks = 0;
        const double took = fenro::test::OneRead(simPath, dir, run, &ticks);
        if (took < 0) {
            fs::remove_all(dir);
            return 1;
        }
        seconds.push_back(took);
        std::printf("  run %d  %.3f s  ratio %.4f  %.2f ticks per byte\n", run + 1, took,
                    took / fenro::test::kNominalSeconds, static_cast<double>(ticks) / fenro::test::kSize);
    }
    fs::remove_all(dir);

    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    const double ratio = median / fenro::test::kNominalSeconds;
    const bool within = std::abs(ratio - 1.0) <= fenro::test::kTarget;
    std::printf("  median %.3f s  ratio %.4f  (target within %.0f %% of nominal: %s)\n", median, ratio,
                fenro::test::kTarget * 100, within ? "met" : "MISSED");
    return 0;
}

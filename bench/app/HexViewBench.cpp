#include "app/CFenroApp.h"
#include "app/CFenroDlg.h"

#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// The largest show: the whole 64 KiB buffer, 8,192 rows, into the visible window, with the model reset
// and the view's layout pass (and the paint it schedules) that follow it.
void ShowWholeBuffer(benchmark::State& state) {
    fenro::CFenroDlg dialog(fenro::PortList("/nonexistent/sys/class/tty", ""));
    dialog.show();
    QCoreApplication::processEvents();
    std::vector<std::uint8_t> bytes(65536);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    }
    for (auto _ : state) {
        dialog.ShowBuffer(bytes);
        dialog.BufferView()->doItemsLayout();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.BufferView()->model()->rowCount());
    }
    dialog.ClearBufferView();
    QCoreApplication::processEvents();
}
BENCHMARK(ShowWholeBuffer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    fenro::CFenroApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

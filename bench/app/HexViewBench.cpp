#include "app/CFenroApp.h"
#include "app/CFenroDlg.h"
#include "app/HexEditor.h"
#include "app/HexViewModel.h"

#include <QItemSelectionModel>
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
        dialog.Ui().ShowBuffer(bytes);
        dialog.Controls().BufferView()->doItemsLayout();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Controls().BufferView()->model()->rowCount());
    }
    dialog.Ui().ClearBufferView();
    QCoreApplication::processEvents();
}
BENCHMARK(ShowWholeBuffer)->Unit(benchmark::kMillisecond);

// The window showing the whole 64 KiB buffer, painted once.
struct ShownWindow {
    fenro::CFenroDlg dialog{fenro::PortList("/nonexistent/sys/class/tty", "")};
    ShownWindow() {
        dialog.show();
        auto bytes = dialog.Session().Buffer().Bytes();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
        }
        dialog.Ui().ShowBuffer(bytes);
        dialog.Controls().BufferView()->doItemsLayout();
        QCoreApplication::processEvents();
    }
};

// One typed byte stored and undone on the 65,536-byte view, with the repaint each schedules (one cell).
void EditAndUndoOneByte(benchmark::State& state) {
    ShownWindow window;
    fenro::ImageEditor& editor = window.dialog.HexView().Editor()->Editor();
    std::uint8_t value = 0;
    for (auto _ : state) {
        ++value;
        editor.Write(0x12, std::span(&value, 1));
        QCoreApplication::processEvents();
        editor.Undo();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(EditAndUndoOneByte)->Unit(benchmark::kMicrosecond);

// 64 KiB of hex text in the Copy format pasted over the whole view from its first cell.
void PasteWholeViewOfHexText(benchmark::State& state) {
    ShownWindow window;
    QString text;
    for (std::size_t row = 0; row < 8192; ++row) {
        text += QString::asprintf("%04zX", row * 8);
        for (int i = 0; i < 8; ++i) {
            text +=
                QString::asprintf(" %02X", static_cast<unsigned>((row + static_cast<std::size_t>(i)) & 0xFF));
        }
        text += QLatin1Char('\n');
    }
    fenro::HexEditor& editor = *window.dialog.HexView().Editor();
    for (auto _ : state) {
        window.dialog.Controls().BufferView()->selectionModel()->setCurrentIndex(
            window.dialog.Controls().BufferModel()->IndexOf(0), QItemSelectionModel::Clear);
        editor.PasteText(text);
        QCoreApplication::processEvents();
        state.PauseTiming();
        editor.Editor().Undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(PasteWholeViewOfHexText)->Unit(benchmark::kMillisecond);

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

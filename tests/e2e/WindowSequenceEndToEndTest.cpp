// "Auto program…", "List differences…" and "Verified read" in the offscreen window against the virtual
// board. The window's timer runs, and the test adds a tick whenever an answer is in (as a fast pace
// would), so that 8192-byte devices take seconds; answer windows still count only the timer's ticks.
#include "SimProcess.h"
#include "TestDialog.h"

#include "app/HexViewModel.h"
#include "buffer/Crc32.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <unistd.h>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

QString CrcOf(const Bytes& bytes) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(Crc32::Of(bytes)));
    return QString::fromLatin1(text);
}

class WindowSequences : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("fenro-window-seq-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        StopBoard();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string WriteFile(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    Bytes ReadFile(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Requests() const {
        std::ifstream in(Path("requests.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    void StartBoard(std::vector<std::string> args, int row) {
        args.insert(args.begin(), {"--log", Path("requests.log")});
        m_sim = std::make_unique<SimProcess>(FENRO_BOARD_SIM_PATH, Path("sim.err"));
        ASSERT_TRUE(m_sim->Start(args)) << m_sim->Stderr();
        qputenv("FENRO_EXTRA_PORTS", QByteArray::fromStdString(m_sim->Port()));
        dialog = std::make_unique<TestDialog>(PortList());
        qunsetenv("FENRO_EXTRA_PORTS");
        ASSERT_EQ(dialog->SelectedPortName(), m_sim->Port());
        dialog->RomTypeSelector()->setCurrentIndex(row);
        dialog->show();
    }
    // Stops the board so that its log and dumps are complete.
    void StopBoard() {
        if (dialog) {
            dialog->close();
            dialog.reset();
        }
        if (m_sim) {
            m_sim->Stop();
            m_sim.reset();
        }
    }

    void Command(int id) {
        QAction* action = MenuAction(*dialog, id);
        ASSERT_NE(action, nullptr) << "no menu item " << id;
        action->trigger();
    }

    // Runs the command to its end: the event loop (and so the window's timer), plus a tick whenever the
    // engine is about to send or its answer is in.
    void RunCommand(int id, const DeviceSequence& sequence) {
        Command(id);
        OperationEngine& engine = dialog->Session().Engine();
        const ReceiveRing& ring = dialog->Session().Ring();
        QElapsedTimer waited;
        waited.start();
        while (sequence.Running()) {
            ASSERT_LT(waited.elapsed(), 120000) << "the command never ended";
            if (engine.IsRunning() && (engine.Context().sendNext || ring.Count() > 0)) {
                dialog->OnTimer();
                continue;
            }
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        EXPECT_FALSE(engine.IsRunning());
    }

    std::unique_ptr<TestDialog> dialog;

private:
    fs::path m_dir;
    std::unique_ptr<SimProcess> m_sim;
};

TEST_F(WindowSequences, AutoProgramErasesBurnsAndVerifiesAnAT28C64) {
    const Bytes image = Pattern(8192);
    StartBoard({"--image", "5=" + WriteFile("old.bin", Bytes(8192, 0x00)), "--dump", "5=" + Path("dump.bin")},
               5);
    std::copy(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin());
    dialog->autoProgramAnswer = [](AutoProgramDialog& shown) {
        EXPECT_TRUE(shown.EraseBox()->isChecked());
        EXPECT_FALSE(shown.CheckBox()->isEnabled());
        return true;
    };
    RunCommand(CFenroDlg::ID_DEVICE_AUTO_PROGRAM, dialog->Session().AutoProgrammer());
    ASSERT_EQ(dialog->messages.size(), 1u) << dialog->messages[0].text.toStdString();
    EXPECT_EQ(dialog->messages[0].text, "Programmed and verified: 8192 bytes, CRC-32 " + CrcOf(image) + ".");
    EXPECT_EQ(dialog->messages[0].caption, "Auto program");
    EXPECT_EQ(dialog->messages[0].icon, QMessageBox::Information);
    StopBoard();
    EXPECT_EQ(ReadFile("dump.bin"), image);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u + 8192 + 8192);
    EXPECT_EQ(requests[1], "3A");
    EXPECT_EQ(requests[2], "38 00 00 03");
    EXPECT_EQ(requests[2 + 8192], "39 00 00");
}

TEST_F(WindowSequences, AutoProgramChecksBurnsAndVerifiesAnI2764) {
    const Bytes image = Pattern(8192);
    Bytes old(8192, 0xFF);
    std::copy_n(image.begin(), 300, old.begin()); // an earlier burn that stopped part way
    StartBoard({"--image", "3=" + WriteFile("old.bin", old), "--dump", "3=" + Path("dump.bin")}, 3);
    std::copy(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin());
    RunCommand(CFenroDlg::ID_DEVICE_AUTO_PROGRAM, dialog->Session().AutoProgrammer());
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text, "Programmed and verified: 8192 bytes, CRC-32 " + CrcOf(image) + ".");
    EXPECT_TRUE(dialog->differences.empty());
    StopBoard();
    EXPECT_EQ(ReadFile("dump.bin"), image);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u + 8192 + 8192 + 8192); // hello, check, burn, verify
    EXPECT_EQ(requests[1], "76 00 00");
    EXPECT_EQ(requests[1 + 8192], "75 00 00 03");
}

TEST_F(WindowSequences, ListDifferencesShowsEveryPlantedDifferenceMarkedInTheView) {
    Bytes device = Pattern(2048);
    device[0x0008] = 0xFF;
    device[0x0555] = 0x00;
    StartBoard({"--image", "2=" + WriteFile("device.bin", device)}, 2);
    const Bytes image = Pattern(2048);
    std::copy(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin());
    dialog->ShowBuffer(std::span(image));

    RunCommand(CFenroDlg::ID_DEVICE_LIST_DIFFERENCES, dialog->Session().Differences());
    ASSERT_EQ(dialog->differences.size(), 1u);
    const auto& shown = dialog->differences[0];
    EXPECT_EQ(shown.summary, "2 of 2048 bytes differ: 1 burnable, 1 needs erase");
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_EQ(shown.rows[1], QStringList({"0008", "3B", "FF", "burnable"}));
    EXPECT_EQ(shown.rows[2], QStringList({"0555", "56", "00", "needs erase"}));
    EXPECT_EQ(dialog->BufferModel()->Highlighted(), (std::vector<std::uint16_t>{0x0008, 0x0555}));
    EXPECT_TRUE(dialog->messages.empty());
}

TEST_F(WindowSequences, VerifiedReadFindsAFlickeringBit) {
    const Bytes image = Pattern(512);
    StartBoard({"--image", "1=" + WriteFile("device.bin", image), "--flaky-at", "0x0123"}, 1);
    RunCommand(CFenroDlg::ID_DEVICE_VERIFIED_READ, dialog->Session().VerifiedReader());
    ASSERT_EQ(dialog->differences.size(), 1u);
    EXPECT_EQ(dialog->differences[0].summary,
              "Reads differ at 1 addresses: check the chip's seating and contacts.");
    EXPECT_EQ(dialog->differences[0].rows[0],
              QStringList({"Address", "First", "Second", "Bits that changed"}));
    EXPECT_EQ(dialog->differences[0].rows[1], QStringList({"0123", "F8", "F9", "01"}));
    EXPECT_TRUE(dialog->messages.empty());
    // The first read is in the buffer and the view, its unstable cell marked.
    EXPECT_TRUE(std::equal(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin()));
    EXPECT_EQ(dialog->BufferModel()->ByteCount(), 512u);
    EXPECT_EQ(dialog->BufferModel()->Highlighted(), (std::vector<std::uint16_t>{0x0123}));

    // The cell goes on flickering: the next two reads differ as well.
    dialog->differences.clear();
    RunCommand(CFenroDlg::ID_DEVICE_VERIFIED_READ, dialog->Session().VerifiedReader());
    EXPECT_EQ(dialog->differences.size(), 1u);
}

TEST_F(WindowSequences, VerifiedReadOfASteadyChipEndsAsARead) {
    const Bytes image = Pattern(256);
    Bytes fourBits(256);
    std::transform(image.begin(), image.end(), fourBits.begin(), [](std::uint8_t b) { return b & 0x0F; });
    StartBoard({"--image", "0=" + WriteFile("device.bin", fourBits)}, 0);
    RunCommand(CFenroDlg::ID_DEVICE_VERIFIED_READ, dialog->Session().VerifiedReader());
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text,
              "Both reads agree: 256 bytes, low-nibble CRC-32 " + CrcOf(fourBits) + ".");
    EXPECT_EQ(dialog->messages[0].caption, "Verified read");
    EXPECT_TRUE(std::equal(fourBits.begin(), fourBits.end(), dialog->Session().Buffer().Bytes().begin()));
    EXPECT_EQ(dialog->BufferModel()->ByteCount(), 256u);
}

} // namespace
} // namespace fenro::test

// "Auto program…", "List differences…", "Verified read" and Burn from Buffer's check and verify in the
// offscreen window against the virtual board, and the operation log's line of every command. The
// window's timer runs, and the test adds a tick whenever an answer is in (as a fast pace would), so that
// 8192-byte devices take seconds; answer windows still count only the timer's ticks.
#include "SimProcess.h"
#include "TestDialog.h"

#include "app/HexViewModel.h"
#include "app/ImageSplitCommands.h"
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
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <unistd.h>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Byte i is the low eight bits of i * 7 + 3. Because 7 is odd, each 256-byte block holds every
// value once. For example, i = 5 gives 0x26, i = 0x1233 gives 32616 mod 256 = 0x68, i = 0x0123
// gives 0xF8 and i = 0x100 gives 0x03, which are the values the tests below expect.
Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

// Formats the CRC-32 as eight upper-case, zero-padded hex digits, the form the window's messages
// and log lines use. The 16-character buffer leaves room for the terminating null.
QString CrcOf(const Bytes& bytes) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(Crc32::Of(bytes)));
    return QString::fromLatin1(text);
}

class WindowSequences : public ::testing::Test {
protected:
    // Each test gets its own directory, named by process id and test name, so concurrent runs and
    // successive tests never share images, dumps or request logs.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("fenro-window-seq-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    // The board is stopped before the directory is removed, so the simulator has finished writing
    // its log and dumps. The error_code overload keeps a failed removal from throwing out of
    // TearDown.
    void TearDown() override {
        StopBoard();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // Returns the full path, so the caller can put it straight into a simulator argument such as
    // "5=<path>".
    std::string WriteFile(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    Bytes ReadFile(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // One entry per line of the simulator's request log. The counts the tests check assume one
    // line for the hello and one for each request sent.
    std::vector<std::string> Requests() const {
        std::ifstream in(Path("requests.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The simulator always logs to requests.log. Its port is offered through FENRO_EXTRA_PORTS
    // only while the TestDialog is being built, so the dialog must pick it up then, and the assert
    // checks that it was selected. row is the index chosen in the ROM type selector; the tests
    // pass the same number as the slot in --image and --dump.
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
        // Closing the window first ends its use of the port before the simulator goes away. Both
        // steps are guarded, so a test may call this and TearDown may call it again.
        if (dialog) {
            dialog->close();
            dialog.reset();
        }
        if (m_sim) {
            m_sim->Stop();
            m_sim.reset();
        }
    }

    // Finds the menu action by command id and triggers it. This only starts the command;
    // RunCommand and RunToEnd wait for it to finish.
    void Command(int id) {
        QAction* action = MenuAction(*dialog, id);
        ASSERT_NE(action, nullptr) << "no menu item " << id;
        action->trigger();
    }

    // Runs the command to its end: the event loop (and so the window's timer), plus a tick whenever the
    // engine is about to send or its answer is in.
    void RunCommand(int id) {
        Command(id);
        RunToEnd();
    }
    // Waits until the session is no longer busy, failing after 120 seconds. While the engine runs
    // and either has a request to send or received bytes wait in the ring, OnTimer is called at
    // once and the loop repeats without yielding. Otherwise events are processed so the real timer
    // and dialogs run, with a 50 µs sleep between rounds.
    void RunToEnd() {
        OperationEngine& engine = dialog->Session().Engine();
        const ReceiveRing& ring = dialog->Session().Ring();
        QElapsedTimer waited;
        waited.start();
        while (dialog->Session().Busy()) {
            ASSERT_LT(waited.elapsed(), 120000) << "the command never ended";
            if (engine.IsRunning() && (engine.Context().sendNext || ring.Count() > 0)) {
                dialog->OnTimer();
                continue;
            }
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        // Once the session is no longer busy, the engine must have stopped too.
        EXPECT_FALSE(engine.IsRunning());
    }

    // Public so tests can set its answers and read the messages and difference tables it recorded;
    // StopBoard empties it.
    std::unique_ptr<TestDialog> dialog;

private:
    fs::path m_dir;
    std::unique_ptr<SimProcess> m_sim;
};

TEST_F(WindowSequences, AutoProgramErasesBurnsAndVerifiesAnAT28C64) {
    const Bytes image = Pattern(8192);
    // Slot 5 starts all zero, so no byte of the image can be burned over it without an erase. The
    // dump file receives the device contents when the board stops.
    StartBoard({"--image", "5=" + WriteFile("old.bin", Bytes(8192, 0x00)), "--dump", "5=" + Path("dump.bin")},
               5);
    std::copy(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin());
    // Answers the Auto program dialog: with erase checked, the check box must be greyed, and
    // returning true confirms.
    dialog->autoProgramAnswer = [](AutoProgramDialog& shown) {
        EXPECT_TRUE(shown.EraseBox()->isChecked());
        EXPECT_FALSE(shown.CheckBox()->isEnabled());
        return true;
    };
    RunCommand(CFenroDlg::ID_DEVICE_AUTO_PROGRAM);
    ASSERT_EQ(dialog->messages.size(), 1u) << dialog->messages[0].text.toStdString();
    EXPECT_EQ(dialog->messages[0].text, "Programmed and verified: 8192 bytes, CRC-32 " + CrcOf(image) + ".");
    EXPECT_EQ(dialog->messages[0].caption, "Auto program");
    EXPECT_EQ(dialog->messages[0].icon, QMessageBox::Information);
    StopBoard();
    EXPECT_EQ(ReadFile("dump.bin"), image);
    const auto requests = Requests();
    // The count is the hello, the request at index 1, one burn per byte and one read-back per
    // byte. Index 2 carries address 0 with the image's first byte 0x03, and index 2 + 8192 starts
    // the read-back at address 0.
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
    RunCommand(CFenroDlg::ID_DEVICE_AUTO_PROGRAM);
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text, "Programmed and verified: 8192 bytes, CRC-32 " + CrcOf(image) + ".");
    EXPECT_TRUE(dialog->differences.empty());
    StopBoard();
    EXPECT_EQ(ReadFile("dump.bin"), image);
    const auto requests = Requests();
    // Here the check reads all 8192 bytes first and passes: the first 300 bytes already match, and
    // burning over 0xFF only clears bits.
    ASSERT_EQ(requests.size(), 1u + 8192 + 8192 + 8192); // hello, check, burn, verify
    EXPECT_EQ(requests[1], "76 00 00");
    // The first burn, of address 0 with byte 0x03, comes straight after the 8192 check reads.
    EXPECT_EQ(requests[1 + 8192], "75 00 00 03");
}

TEST_F(WindowSequences, ListDifferencesShowsEveryPlantedDifferenceMarkedInTheView) {
    Bytes device = Pattern(2048);
    // Over 0xFF, the buffer's 0x3B only needs bits cleared, so that cell is burnable. Over 0x00,
    // the buffer's 0x56 needs bits set, so it needs an erase.
    device[0x0008] = 0xFF;
    device[0x0555] = 0x00;
    StartBoard({"--image", "2=" + WriteFile("device.bin", device)}, 2);
    const Bytes image = Pattern(2048);
    std::copy(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin());
    // The view shows the buffer so the differing cells can be marked in it.
    dialog->ShowBuffer(std::span(image));

    RunCommand(CFenroDlg::ID_DEVICE_LIST_DIFFERENCES);
    ASSERT_EQ(dialog->differences.size(), 1u);
    const auto& shown = dialog->differences[0];
    EXPECT_EQ(shown.summary, "2 of 2048 bytes differ: 1 burnable, 1 needs erase");
    // Row 0 is the header, then one row per difference in address order: address, buffer byte,
    // device byte and verdict.
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_EQ(shown.rows[1], QStringList({"0008", "3B", "FF", "burnable"}));
    EXPECT_EQ(shown.rows[2], QStringList({"0555", "56", "00", "needs erase"}));
    EXPECT_EQ(dialog->BufferModel()->Highlighted(), (std::vector<std::uint16_t>{0x0008, 0x0555}));
    EXPECT_TRUE(dialog->messages.empty());
}

TEST_F(WindowSequences, VerifiedReadFindsAFlickeringBit) {
    const Bytes image = Pattern(512);
    // The simulator makes the byte at 0x0123 read differently between reads; Pattern puts 0xF8
    // there.
    StartBoard({"--image", "1=" + WriteFile("device.bin", image), "--flaky-at", "0x0123"}, 1);
    RunCommand(CFenroDlg::ID_DEVICE_VERIFIED_READ);
    ASSERT_EQ(dialog->differences.size(), 1u);
    EXPECT_EQ(dialog->differences[0].summary,
              "Reads differ at 1 addresses: check the chip's seating and contacts.");
    EXPECT_EQ(dialog->differences[0].rows[0],
              QStringList({"Address", "First", "Second", "Bits that changed"}));
    // The last column is the XOR of the two reads: 0xF8 ^ 0xF9 = 0x01.
    EXPECT_EQ(dialog->differences[0].rows[1], QStringList({"0123", "F8", "F9", "01"}));
    EXPECT_TRUE(dialog->messages.empty());
    // The first read is in the buffer and the view, its unstable cell marked.
    EXPECT_TRUE(std::equal(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin()));
    EXPECT_EQ(dialog->BufferModel()->ByteCount(), 512u);
    EXPECT_EQ(dialog->BufferModel()->Highlighted(), (std::vector<std::uint16_t>{0x0123}));

    // The cell goes on flickering: the next two reads differ as well.
    dialog->differences.clear();
    RunCommand(CFenroDlg::ID_DEVICE_VERIFIED_READ);
    EXPECT_EQ(dialog->differences.size(), 1u);
}

TEST_F(WindowSequences, VerifiedReadOfASteadyChipEndsAsARead) {
    const Bytes image = Pattern(256);
    Bytes fourBits(256);
    // Row 0's device keeps only the low nibble of each byte, so its image is Pattern masked with
    // 0x0F, and the message's CRC is taken over those bytes.
    std::transform(image.begin(), image.end(), fourBits.begin(), [](std::uint8_t b) { return b & 0x0F; });
    StartBoard({"--image", "0=" + WriteFile("device.bin", fourBits)}, 0);
    RunCommand(CFenroDlg::ID_DEVICE_VERIFIED_READ);
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text,
              "Both reads agree: 256 bytes, low-nibble CRC-32 " + CrcOf(fourBits) + ".");
    EXPECT_EQ(dialog->messages[0].caption, "Verified read");
    EXPECT_TRUE(std::equal(fourBits.begin(), fourBits.end(), dialog->Session().Buffer().Bytes().begin()));
    EXPECT_EQ(dialog->BufferModel()->ByteCount(), 256u);
}

// Burn from Buffer on an i2764 that already holds other data: the check reads the chip first, and where a
// byte cannot be burned over what it holds nothing at all is written; the table says which and why.
TEST_F(WindowSequences, BurnFromBufferIsRefusedBeforeAnythingIsWritten) {
    const Bytes image = Pattern(8192);
    Bytes old(8192, 0xFF);
    old[0x0005] = 0xF7; // over 0x26 only bits to clear: burnable
    old[0x1233] = 0x00; // under 0x68
    old[0x1234] = 0x0F; // under 0x6F
    StartBoard({"--image", "3=" + WriteFile("old.bin", old), "--dump", "3=" + Path("dump.bin")}, 3);
    std::copy(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin());
    // One Yes answers the confirmation question; the refusal comes after it, from the check.
    dialog->messageClicks = {QMessageBox::Yes};
    RunCommand(CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER);

    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text, "Do you want burn ROM device with current buffer content?");
    ASSERT_EQ(dialog->differences.size(), 1u);
    // 0x0005 is not listed because going from 0xF7 to 0x26 only clears bits. 0x1233 holds 0x00
    // under 0x68 and 0x1234 holds 0x0F under 0x6F, and both need bits set.
    EXPECT_EQ(dialog->differences[0].summary, "2 bytes cannot be burned over what the device holds.");
    EXPECT_EQ(dialog->differences[0].rows, (std::vector<QStringList>{{"Address", "Buffer", "Device", "Burn"},
                                                                     {"1233", "68", "00", "needs erase"},
                                                                     {"1234", "6F", "0F", "needs erase"}}));
    EXPECT_EQ(dialog->BufferModel()->Highlighted(), (std::vector<std::uint16_t>{0x1233, 0x1234}));
    ASSERT_FALSE(dialog->Log().Lines().empty());
    // Even a refused burn logs its line, with the command name, the chip and, at the end, the
    // buffer's CRC.
    EXPECT_NE(
        dialog->Log().Lines().back().find(" | Device: Burn from Buffer (check, burn, verify) | i2764 (UV "
                                          "12V) | "),
        std::string::npos)
        << dialog->Log().Lines().back();
    EXPECT_TRUE(dialog->Log().Lines().back().ends_with(" | CRC-32 " + CrcOf(image).toStdString()));
    StopBoard();
    // The dump still equals the old contents, and the log holds only the hello and the 8192 check
    // reads.
    EXPECT_EQ(ReadFile("dump.bin"), old);
    EXPECT_EQ(Requests().size(), 1u + 8192) << "the hello and the check's reads: not one burn";
}

// After the burn the chip is read back; with both Tools items off the burn is the plain one, the question
// and the burn alone.
TEST_F(WindowSequences, BurnFromBufferVerifiesWhatItBurnedUnlessSwitchedOff) {
    // Each case sets the two Tools items and any extra simulator arguments. It also gives the
    // message boxes expected after the Sure? question, plus the request count and last request the
    // board must log.
    struct Case {
        const char* name;
        bool check, verify;
        std::vector<std::string> board;
        QStringList boxes; // after the question
        std::size_t requests;
        const char* last; // the last request
    };
    const Bytes image = Pattern(512);
    const QString burned = "BURN|Burn process complete!";
    const QString verified = "Compapre ROM vs Buffer|Compare process complete! \n ROM content match Buffer.";
    // Addresses are sent low byte first, so "6D FF 01" reads 0x01FF and "6C FF 01 FC" burns
    // Pattern's 0xFC there. With --forget-burn-at 0x100 the verify stops at the failing address,
    // logging 0x101 reads (0x000 to 0x100) after 512 check reads and 512 burns.
    const std::vector<Case> cases{
        {"check and verify", true, true, {}, {burned, verified}, 1 + 3 * 512, "6D FF 01"},
        {"a cell that does not keep its byte",
         true,
         true,
         {"--forget-burn-at", "0x100"},
         {burned, "Compare ROM vs Buffer|Compare failed at address 0100: Buffer = 03 ROM = FF"},
         1 + 2 * 512 + 0x101,
         "6D 00 01"},
        {"verify only", false, true, {}, {burned, verified}, 1 + 2 * 512, "6D FF 01"},
        {"both off", false, false, {}, {burned}, 1 + 512, "6C FF 01 FC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so the count and last request belong to this case's board alone.
        std::filesystem::remove(Path("requests.log"));
        std::vector<std::string> args{"--dump", "1=" + Path("dump.bin")};
        args.insert(args.end(), c.board.begin(), c.board.end());
        StartBoard(args, 1);
        // Set after StartBoard, since each case builds a new window.
        dialog->CheckBeforeBurningAction()->setChecked(c.check);
        dialog->VerifyAfterBurningAction()->setChecked(c.verify);
        std::copy(image.begin(), image.end(), dialog->Session().Buffer().Bytes().begin());
        dialog->messageClicks = {QMessageBox::Yes};
        RunCommand(CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER);
        QStringList boxes;
        for (const auto& m : dialog->messages) {
            boxes << m.caption + "|" + m.text;
        }
        EXPECT_EQ(boxes,
                  QStringList{"Sure?|Do you want burn ROM device with current buffer content?"} + c.boxes);
        StopBoard();
        EXPECT_EQ(Requests().size(), c.requests);
        EXPECT_EQ(Requests().back(), c.last);
    }
}

// Every command of the File, Tools and Device menus that does something with the board, the buffer or
// files adds one line to the operation log, naming itself; the settings, the rescan, the log window and
// Stop (greyed while idle) add none.
TEST_F(WindowSequences, EveryCommandOfTheMenusAddsItsLineToTheLog) {
    // command is the log line's third field, or null when the item must add no line. crc says
    // whether the line has an eighth field starting with CRC-32. outcome, when given, must appear
    // in the sixth field.
    struct Expected {
        const char* command; // the line's command; nothing: no line
        bool crc;
        const char* outcome = nullptr; // in the line's outcome, when it matters
    };
    // Keyed by menu text: the loop asserts that each menu item is listed here, and the final check
    // asserts that every entry was seen.
    const std::map<QString, Expected> table{
        {"Read to Buffer", {"File: Read to Buffer", true}},
        {"Write from Buffer", {"File: Write from Buffer", false}},
        {"Compare to Buffer", {"File: Compare to Buffer", false}},
        {"Recent Files", {nullptr, false}},
        {"TEXT to BIN", {"Tools: TEXT to BIN", false}},
        {"BIN to TEXT", {"Tools: BIN to TEXT", false}},
        {"ReScan Serial Ports", {nullptr, false}},
        {QString::fromUtf8("Operation log…"), {nullptr, false}},
        {"Fast pace", {nullptr, false}},
        {"Check before burning", {nullptr, false}},
        {"Verify after burning", {nullptr, false}},
        {QString::fromUtf8("Split image…"), {"Tools: Split image", true, "Image split into "}},
        {QString::fromUtf8("Merge images…"), {"Tools: Merge images", true}},
        {"Burn from Buffer",
         {"Device: Burn from Buffer (check, burn, verify)", true, "Compare process complete! ROM content"}},
        {"Read to buffer", {"Device: Read to buffer", true}},
        {"Blank check", {"Device: Blank check", false, "Blank check failed"}},
        {"Compare to buffer", {"Device: Compare to buffer", true}},
        {"Erase", {"Device: Erase", false, "Unsupported Device!"}},
        {"Run Address Count", {"Device: Run Address Count", false}},
        {"Restart Programmator", {"Device: Restart Programmator", false}},
        {"Stop", {nullptr, false}},
        {QString::fromUtf8("List differences…"),
         {"Device: List differences", true, " of 512 bytes differ: "}},
        {QString::fromUtf8("Auto program…"),
         {"Device: Auto program (check, burn, verify)", true,
          " bytes cannot be burned over what the device holds."}},
        {"Verified read", {"Device: Verified read", true, "Both reads agree: 512 bytes, CRC-32 "}},
    };
    const Bytes image = Pattern(512);
    StartBoard({}, 1);
    // The rescan finds the board again.
    struct ExtraPorts {
        // Keeps FENRO_EXTRA_PORTS set for the whole test and clears it on any exit, so ReScan
        // Serial Ports finds the simulator's port again.
        explicit ExtraPorts(const std::string& port) {
            qputenv("FENRO_EXTRA_PORTS", QByteArray::fromStdString(port));
        }
        ~ExtraPorts() { qunsetenv("FENRO_EXTRA_PORTS"); }
    } extraPorts(dialog->SelectedPortName().value());
    WriteFile("image.bin", image);
    // conv.txt holds the hex text "01AB" that TEXT to BIN is given.
    WriteFile("conv.txt", {'0', '1', 'A', 'B'});
    // File dialog answers for the items that ask for a path, keyed by menu text; each one is set
    // just before its item runs.
    const std::map<QString, std::string> chosen{{"Read to Buffer", "image.bin"},
                                                {"Write from Buffer", "out.bin"},
                                                {"Compare to Buffer", "image.bin"},
                                                {"TEXT to BIN", "conv.txt"},
                                                {"BIN to TEXT", "conv.bin"}};
    // Whichever mode is asked, the answer is a nibble split over low.bin and high.bin.
    dialog->ImageSplit()->SetPrompt([this](SplitMergeDialog::Mode) {
        return std::optional<SplitMergeDialog::Request>({SplitKind::Nibbles,
                                                         QString::fromStdString(Path("low.bin")),
                                                         QString::fromStdString(Path("high.bin"))});
    });

    std::set<QString> seen;
    // Items run in menu order on one board and buffer, so each starts from the state the earlier
    // ones left.
    for (QAction* popup : dialog->MenuBar()->actions()) {
        for (QAction* action : popup->menu()->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            const QString text = action->text();
            SCOPED_TRACE(text.toStdString());
            const auto expected = table.find(text);
            ASSERT_NE(expected, table.end()) << "a command the table does not know";
            seen.insert(text);
            if (const auto file = chosen.find(text); file != chosen.end()) {
                dialog->chooserAnswer = [path = QString::fromStdString(Path(file->second))](QFileDialog&) {
                    return std::optional<QString>(path);
                };
            }
            // Yes is queued for any question the item asks, and cleared afterwards so no answer
            // carries into the next item.
            dialog->messageClicks = {QMessageBox::Yes};
            const std::size_t before = dialog->Log().Lines().size();
            action->trigger();
            RunToEnd();
            // Checkable items are settings, and triggering them again restores them, so Burn from
            // Buffer still runs with check and verify.
            if (action->isCheckable()) {
                action->trigger(); // a setting: back as it was
            }
            dialog->messageClicks.clear();
            const std::vector<std::string>& lines = dialog->Log().Lines();
            if (expected->second.command == nullptr) {
                EXPECT_EQ(lines.size(), before);
                continue;
            }
            ASSERT_EQ(lines.size(), before + 1);
            // A line has at least seven fields split on " | ": field 1 is the program name, field
            // 2 the command and field 5 the outcome. An eighth field, when present, holds the CRC.
            const QStringList fields = QString::fromStdString(lines.back()).split(" | ");
            ASSERT_GE(fields.size(), 7) << lines.back();
            EXPECT_EQ(fields[1], "Fenro");
            EXPECT_EQ(fields[2], expected->second.command);
            EXPECT_EQ(fields.size() == 8 && fields[7].startsWith("CRC-32 "), expected->second.crc)
                << lines.back();
            if (expected->second.outcome != nullptr) {
                EXPECT_TRUE(fields[5].contains(expected->second.outcome)) << lines.back();
            }
        }
    }
    // seen only holds table keys, so equal sizes mean every entry was found on a menu.
    EXPECT_EQ(seen.size(), table.size()) << "every command the table lists is on a menu";
}

} // namespace
} // namespace fenro::test

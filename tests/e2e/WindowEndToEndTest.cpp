// The whole program as a person uses it: the main window (offscreen) with its real serial link and its
// real 10 ms timer, against the virtual board on a pseudo-terminal. Commands are given through the menu;
// the Qt event loop runs until the operation ends. A K556RT4 read takes 512 ticks, about 5 s.
#include "SimProcess.h"
#include "TestDialog.h"

#include "app/HexViewMenu.h"
#include "app/HexViewModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fenro::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kK556RT4Size = 256;

QString Hex2(std::uint8_t byte) {
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString Hex4(std::size_t address) {
    return QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper();
}

// Four bits wide, no two neighbours equal, and not blank (0x00) anywhere but where a test wants it.
Bytes FourBitImage(int seed) {
    Bytes image(kK556RT4Size);
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(((i * 7 + static_cast<std::size_t>(seed)) % 15) + 1);
    }
    return image;
}

class WindowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("fenro-window-e2e-" + std::to_string(::getpid()) + "-" +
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

    static Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Starts the board and a fresh window that finds the board's port through FENRO_EXTRA_PORTS, the first
    // entry of its port list, so it is the selected port.
    void StartBoard(const std::vector<std::string>& args) {
        StopBoard();
        m_sim = std::make_unique<SimProcess>(FENRO_BOARD_SIM_PATH, Path("sim.err"));
        ASSERT_TRUE(m_sim->Start(args)) << m_sim->Stderr();
        qputenv("FENRO_EXTRA_PORTS", QByteArray::fromStdString(m_sim->Port()));
        dialog = std::make_unique<TestDialog>(PortList());
        qunsetenv("FENRO_EXTRA_PORTS");
        ASSERT_EQ(dialog->SelectedPortName(), m_sim->Port());
        ASSERT_TRUE(dialog->Timer().isActive());
        dialog->show();
    }

    void StopBoard() {
        if (dialog) {
            dialog->close(); // closes the serial link before the board goes away
            dialog.reset();
        }
        if (m_sim) {
            m_sim->Stop();
            m_sim.reset();
        }
    }

    // Picks the menu item as a person would; the window's handler runs at once.
    void Command(int id) {
        QAction* action = MenuAction(*dialog, id);
        ASSERT_NE(action, nullptr) << "no menu item " << id;
        action->trigger();
    }

    // Runs the command and the operation it starts to its end, as the window's own ticks drive it.
    void RunCommand(int id, int deadlineMs = 30000) {
        Command(id);
        ASSERT_TRUE(RunUntil([this] { return !dialog->Session().Engine().IsRunning(); }, deadlineMs))
            << "the operation never ended; status " << dialog->StatusLine()->text().toStdString();
    }

    // True once an idle tick has put "Idle" on the status line: the window's timer still runs.
    bool IdleTickArrives() {
        dialog->SetStatusText("waiting for a tick");
        return RunUntil([this] { return dialog->StatusLine()->text() == "Idle"; }, 5000);
    }

    const TestDialog::ShownMessage& LastMessage() const { return dialog->messages.back(); }

    Bytes BufferHead(std::size_t size) {
        const auto& bytes = dialog->Session().Buffer().Bytes();
        return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    }

    bool BufferBlankFrom(std::size_t from, std::uint8_t blank) {
        const auto& bytes = dialog->Session().Buffer().Bytes();
        return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                           [blank](std::uint8_t b) { return b == blank; });
    }

    // Every cell of the hex view against the bytes, eight a row after the row's address.
    void ExpectViewShows(const Bytes& bytes) {
        const HexViewModel* model = dialog->BufferModel();
        ASSERT_EQ(model->ByteCount(), bytes.size());
        ASSERT_EQ(model->rowCount(), static_cast<int>((bytes.size() + 7) / 8));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const int row = static_cast<int>(i / 8);
            if (i % 8 == 0) {
                ASSERT_EQ(model->data(model->index(row, 0)).toString(), Hex4(i));
            }
            ASSERT_EQ(model->data(model->index(row, 1 + static_cast<int>(i % 8))).toString(), Hex2(bytes[i]))
                << "at address " << i;
        }
    }

    std::unique_ptr<TestDialog> dialog;

private:
    fs::path m_dir;
    std::unique_ptr<SimProcess> m_sim;
};

// The board sends random upper four bits with every K556RT4 byte: the read keeps them, the view shows
// them, the rest of the buffer holds the blank value. A compare right afterwards masks the chip's byte but
// not the buffer's, so it fails at the first byte that came with noise.
TEST_F(WindowEndToEnd, ReadOfANoisyK556RT4KeepsTheUpperBitsAndCompareThenFails) {
    const Bytes image = FourBitImage(3);
    StartBoard({"--image", "0=" + WriteFile("chip.bin", image), "--nibble-noise"});
    dialog->Session().Buffer().Fill(0x77);

    RunCommand(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    EXPECT_TRUE(dialog->messages.empty()) << dialog->messages.front().text.toStdString();
    const Bytes read = BufferHead(kK556RT4Size);
    for (std::size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i] & 0x0F, image[i]) << "at address " << i;
    }
    const auto noisy = std::find_if(read.begin(), read.end(), [](std::uint8_t b) { return b > 0x0F; });
    ASSERT_NE(noisy, read.end()) << "the board sent no upper bits at all";
    EXPECT_TRUE(BufferBlankFrom(kK556RT4Size, 0x00));
    ExpectViewShows(read);
    EXPECT_TRUE(IdleTickArrives());
    EXPECT_EQ(dialog->ProgressBar()->value(), 0);

    RunCommand(CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER);
    ASSERT_EQ(dialog->messages.size(), 1u);
    const std::size_t address = static_cast<std::size_t>(noisy - read.begin());
    EXPECT_EQ(LastMessage().text, QStringLiteral("Compare failed at address %1: Buffer = %2 ROM = %3")
                                      .arg(Hex4(address), Hex2(read[address]), Hex2(image[address])));
    EXPECT_EQ(LastMessage().caption, "Compare ROM vs Buffer");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
    EXPECT_EQ(LastMessage().buttons, QMessageBox::Ok);
    EXPECT_EQ(BufferHead(kK556RT4Size), read); // compare leaves the buffer and the view alone
    ExpectViewShows(read);
}

// A file loaded through File > Read to Buffer matches the chip; one changed buffer byte then fails.
TEST_F(WindowEndToEnd, CompareWithALoadedFilePassesAndAChangedByteFails) {
    const Bytes image = FourBitImage(5);
    const std::string file = WriteFile("chip.bin", image);
    StartBoard({"--image", "0=" + file});
    dialog->chooserAnswer = [&file](QFileDialog&) { return QString::fromStdString(file); };
    Command(CFenroDlg::ID_FILE_READ_TO_BUFFER);
    ASSERT_EQ(BufferHead(kK556RT4Size), image);

    RunCommand(CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER);
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(LastMessage().text, "Compare process complete! \n ROM content match Buffer.");
    EXPECT_EQ(LastMessage().caption, "Compapre ROM vs Buffer");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Information);
    EXPECT_EQ(LastMessage().buttons, QMessageBox::Ok);
    EXPECT_EQ(dialog->ProgressBar()->value(), 0);

    dialog->Session().Buffer().Bytes()[0x21] = 0x00;
    RunCommand(CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER);
    ASSERT_EQ(dialog->messages.size(), 2u);
    EXPECT_EQ(LastMessage().text,
              QStringLiteral("Compare failed at address 0021: Buffer = 00 ROM = %1").arg(Hex2(image[0x21])));
    EXPECT_EQ(LastMessage().caption, "Compare ROM vs Buffer");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Critical);
}

// A blank K556RT4 passes even with noise on its floating upper bits; a written cell fails. Either way the
// buffer ends all blank and the view empty.
TEST_F(WindowEndToEnd, BlankCheckPassesOnABlankChipAndFailsOnAWrittenCell) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        QString text;
        QMessageBox::Icon icon;
    };
    Bytes written(kK556RT4Size, 0x00);
    written[0x05] = 0x0C;
    const std::string writtenFile = WriteFile("written.bin", written);
    const Case cases[] = {
        {"blank, noisy upper bits",
         {"--nibble-noise"},
         "Blank check process complete! \n ROM is empty.",
         QMessageBox::Information},
        {"a written cell",
         {"--image", "K556RT4=" + writtenFile},
         "Blank check failed at address 0x0005: Blank = 0x00 ROM = 0x0C",
         QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoard(c.args);
        dialog->Session().Buffer().Fill(0x5A);
        dialog->ShowBuffer(BufferHead(64));

        RunCommand(CFenroDlg::ID_DEVICE_BLANK_CHECK);
        ASSERT_EQ(dialog->messages.size(), 1u);
        EXPECT_EQ(LastMessage().text, c.text);
        EXPECT_EQ(LastMessage().caption, "Blank check ROM");
        EXPECT_EQ(LastMessage().icon, c.icon);
        EXPECT_EQ(LastMessage().buttons, QMessageBox::Ok);
        EXPECT_TRUE(BufferBlankFrom(0, 0x00));
        EXPECT_EQ(dialog->BufferModel()->ByteCount(), 0u);
        EXPECT_EQ(dialog->ProgressBar()->value(), 0);
    }
}

// A board that stops answering in the middle of a read: the time-out message after 500 ticks, and the
// window goes on as before. A board that never answers the hello is not found at all.
TEST_F(WindowEndToEnd, ABoardThatStopsAnsweringEndsTheReadByTimeOut) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::size_t answered; // addresses read before the board fell silent
    };
    const Bytes image = FourBitImage(9);
    const std::string chip = WriteFile("chip.bin", image);
    const Case cases[] = {
        {"a read gets no answer", {"--drop-read-at", "0x0030"}, 0x30},
        // The hello is the first complete request, so 40 requests answer 39 reads.
        {"the adapter is unplugged", {"--hang-up-after", "40"}, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--image", "0=" + chip};
        args.insert(args.end(), c.args.begin(), c.args.end());
        StartBoard(args);

        RunCommand(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
        ASSERT_EQ(dialog->messages.size(), 1u);
        EXPECT_EQ(LastMessage().text, "Operation terminated!!!");
        EXPECT_EQ(LastMessage().caption, "Timeout");
        EXPECT_EQ(LastMessage().icon, QMessageBox::Warning);
        EXPECT_EQ(dialog->ProgressBar()->value(), 0);
        // What was read stays in the buffer at its addresses; the view stays empty.
        Bytes expected(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.answered));
        expected.resize(kK556RT4Size, 0x00);
        EXPECT_EQ(BufferHead(kK556RT4Size), expected);
        EXPECT_EQ(dialog->BufferModel()->ByteCount(), 0u);

        // Still responsive: ticks arrive and show "Idle", and the bytes read so far can be saved.
        EXPECT_TRUE(IdleTickArrives());
        const std::string saved = Path("saved.bin");
        dialog->chooserAnswer = [&saved](QFileDialog&) { return QString::fromStdString(saved); };
        Command(CFenroDlg::ID_FILE_WRITE_FROM_BUFFER);
        EXPECT_EQ(LastMessage().text, "File write done!");
        EXPECT_EQ(ReadFile(saved), expected);
        fs::remove(saved);
    }

    StartBoard({"--silent"});
    RunCommand(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(LastMessage().text, "Board not found!");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Warning);
}

// The way a person programs a chip: load the image file, burn it (Yes to the question), read it back.
TEST_F(WindowEndToEnd, BurnAFileIntoABlankK556RT4AndReadItBack) {
    const Bytes image = FourBitImage(1);
    const std::string file = WriteFile("image.bin", image);
    const std::string dump = Path("dump.bin");
    StartBoard({"--dump", "0=" + dump});
    dialog->chooserAnswer = [&file](QFileDialog&) { return QString::fromStdString(file); };
    Command(CFenroDlg::ID_FILE_READ_TO_BUFFER);
    ASSERT_EQ(BufferHead(kK556RT4Size), image);

    // Without Tools > "Check before burning" and "Verify after burning": the burn as it always was.
    dialog->CheckBeforeBurningAction()->setChecked(false);
    dialog->VerifyAfterBurningAction()->setChecked(false);
    dialog->messageClicks = {QMessageBox::Yes};
    RunCommand(CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER);
    ASSERT_EQ(dialog->messages.size(), 2u);
    EXPECT_EQ(dialog->messages[0].text, "Do you want burn ROM device with current buffer content?");
    EXPECT_EQ(dialog->messages[0].caption, "Sure?");
    EXPECT_EQ(dialog->messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(dialog->messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(LastMessage().text, "Burn process complete!");
    EXPECT_EQ(LastMessage().caption, "BURN");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Information);
    EXPECT_EQ(BufferHead(kK556RT4Size), image); // a burn only reads the buffer

    dialog->Session().Buffer().Fill(0xEE);
    RunCommand(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    EXPECT_EQ(dialog->messages.size(), 2u);
    EXPECT_EQ(BufferHead(kK556RT4Size), image);
    ExpectViewShows(image);

    StopBoard(); // the board writes its chip out as it stops
    EXPECT_EQ(ReadFile(dump), image);
}

// Erase from the menu with the AT28C16 chosen: Yes to the question, then the board's answer decides. The
// chip the board writes out as it stops shows what the erase did.
// Picking a port (even the one already selected) or rescanning closes a connected link, so the next
// command says hello again; while not connected, picking changes nothing.
TEST_F(WindowEndToEnd, PickingAPortOrRescanningClosesTheLinkAndTheNextCommandSaysHelloAgain) {
    StartBoard({"--log", Path("requests.log")});
    const auto requests = [this] {
        std::ifstream in(Path("requests.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    };
    const auto waitForRequests = [&](std::size_t count) {
        return RunUntil([&] { return requests().size() >= count; }, 5000);
    };

    emit dialog->PortSelector()->activated(0); // not connected: nothing to close
    EXPECT_FALSE(dialog->Session().Link().IsOpen());

    Command(CFenroDlg::ID_DEVICE_RUN_ADDRESS_COUNT);
    EXPECT_EQ(dialog->StatusLine()->text(), "RUN_ADDRESS was sent.");
    EXPECT_TRUE(dialog->Session().Connection().IsConnected());
    ASSERT_TRUE(waitForRequests(2));

    emit dialog->PortSelector()->activated(0);
    EXPECT_FALSE(dialog->Session().Connection().IsConnected());
    EXPECT_FALSE(dialog->Session().Link().IsOpen());

    Command(CFenroDlg::ID_DEVICE_RUN_ADDRESS_COUNT);
    EXPECT_TRUE(dialog->Session().Connection().IsConnected());
    ASSERT_TRUE(waitForRequests(4));

    Command(CFenroDlg::ID_TOOLS_RESCAN_SERIAL_PORTS);
    EXPECT_FALSE(dialog->Session().Connection().IsConnected());
    EXPECT_FALSE(dialog->Session().Link().IsOpen());

    Command(CFenroDlg::ID_DEVICE_RESTART_PROGRAMMATOR);
    EXPECT_EQ(dialog->StatusLine()->text(), "FENRO_RESTART was sent.");
    ASSERT_TRUE(waitForRequests(6));
    EXPECT_EQ(requests(), (std::vector<std::string>{"60", "61", "60", "61", "60", "60"}));
    EXPECT_TRUE(dialog->messages.empty()) << dialog->messages.front().text.toStdString();
}

TEST_F(WindowEndToEnd, EraseAnAT28C16FromTheMenu) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        QString text;
        QMessageBox::Icon icon;
        bool erased;
    };
    Bytes chip(2048);
    for (std::size_t i = 0; i < chip.size(); ++i) {
        chip[i] = static_cast<std::uint8_t>(i * 3);
    }
    const std::string chipFile = WriteFile("chip.bin", chip);
    const Case cases[] = {
        {"the board erases", {}, "ERASE process completed!", QMessageBox::Information, true},
        {"the board refuses", {"--erase-fail"}, "ERASE process failed!", QMessageBox::Critical, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dump = Path("dump.bin");
        std::vector<std::string> args{"--image", "AT28C16=" + chipFile, "--dump", "AT28C16=" + dump};
        args.insert(args.end(), c.args.begin(), c.args.end());
        StartBoard(args);
        dialog->RomTypeSelector()->setCurrentIndex(4);
        dialog->messageClicks = {QMessageBox::Yes};

        Command(CFenroDlg::ID_DEVICE_ERASE);
        ASSERT_EQ(dialog->messages.size(), 2u);
        EXPECT_EQ(dialog->messages[0].text, "Do you really want ERASE ROM device?");
        EXPECT_EQ(dialog->messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(LastMessage().text, c.text);
        EXPECT_EQ(LastMessage().caption, "ERASE");
        EXPECT_EQ(LastMessage().icon, c.icon);
        EXPECT_EQ(dialog->Session().Context().row, 4);
        EXPECT_TRUE(IdleTickArrives());

        StopBoard();
        EXPECT_EQ(ReadFile(dump), c.erased ? Bytes(chip.size(), 0xFF) : chip);
        fs::remove(dump);
    }
}

// While a read runs, everything that would touch the board, the buffer or the link is greyed and does
// nothing even when triggered; the conversions and Stop are available. Stop ends the read where it waits:
// one box naming the address, the bar at 0, the bytes read so far in the buffer and the view empty, as a
// time-out leaves them, and the link still open for the next command. An ending's own box finds Stop greyed.
TEST_F(WindowEndToEnd, WhileAnOperationRunsOnlyStopAndTheConversionsAreAvailable) {
    const Bytes image = FourBitImage(7);
    const std::string file = WriteFile("chip.bin", image);
    StartBoard({"--image", "0=" + file, "--drop-read-at", "0x0030", "--log", Path("requests.log")});
    const auto enabled = [this](int id) { return MenuAction(*dialog, id)->isEnabled(); };
    const int gated[] = {
        CFenroDlg::ID_FILE_READ_TO_BUFFER,
        CFenroDlg::ID_FILE_WRITE_FROM_BUFFER,
        CFenroDlg::ID_FILE_COMPARE_TO_BUFFER,
        CFenroDlg::ID_TOOLS_RESCAN_SERIAL_PORTS,
        CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER,
        CFenroDlg::ID_DEVICE_READ_TO_BUFFER,
        CFenroDlg::ID_DEVICE_BLANK_CHECK,
        CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER,
        CFenroDlg::ID_DEVICE_ERASE,
        CFenroDlg::ID_DEVICE_RUN_ADDRESS_COUNT,
        CFenroDlg::ID_DEVICE_RESTART_PROGRAMMATOR,
    };
    const auto expectIdleCommands = [&](bool idle) {
        for (int id : gated) {
            EXPECT_EQ(enabled(id), idle) << "command " << id;
        }
        EXPECT_EQ(dialog->PortSelector()->isEnabled(), idle);
        EXPECT_EQ(dialog->RomTypeSelector()->isEnabled(), idle) << "the read keeps the type it started with";
        EXPECT_EQ(dialog->BufferMenu()->ChecksumsAction()->isEnabled(), idle);
        EXPECT_EQ(enabled(CFenroDlg::ID_DEVICE_STOP), !idle);
        EXPECT_TRUE(enabled(CFenroDlg::ID_TOOLS_TEXT_TO_BIN));
        EXPECT_TRUE(enabled(CFenroDlg::ID_TOOLS_BIN_TO_TEXT));
    };
    expectIdleCommands(true);

    Command(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    ASSERT_TRUE(dialog->Session().Engine().IsRunning());
    expectIdleCommands(false); // at once, before any tick

    // A greyed command reached anyway (a key, a queued click) changes nothing: no chooser, no box, the
    // read goes on from where it is.
    dialog->chooserAnswer = [&file](QFileDialog&) { return QString::fromStdString(file); };
    dialog->messageClicks = {QMessageBox::Yes, QMessageBox::Yes};
    for (int id : gated) {
        MenuAction(*dialog, id)->trigger();
    }
    EXPECT_TRUE(dialog->choosers.empty());
    EXPECT_TRUE(dialog->messages.empty());
    EXPECT_EQ(dialog->Session().Context().state, OpRead);

    // The board does not answer at 0x0030: the read waits there for its 5 s time-out.
    ASSERT_TRUE(RunUntil(
        [this] {
            const OperationContext& ctx = dialog->Session().Context();
            return ctx.state != OpRead || (ctx.address == 0x30 && !ctx.sendNext);
        },
        30000));
    ASSERT_EQ(dialog->Session().Context().state, OpRead);
    // Stop from its key, wherever the focus is.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(dialog->BufferView(), Qt::Key_Period, Qt::ControlModifier);
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(LastMessage().text, "Stopped at address = 0x0030.");
    EXPECT_EQ(LastMessage().caption, "Stop");
    EXPECT_EQ(LastMessage().icon, QMessageBox::Information);
    EXPECT_EQ(LastMessage().buttons, QMessageBox::Ok);
    EXPECT_FALSE(dialog->Session().Engine().IsRunning());
    EXPECT_EQ(dialog->ProgressBar()->value(), 0);
    Bytes expected(image.begin(), image.begin() + 0x30);
    expected.resize(kK556RT4Size, 0x00);
    EXPECT_EQ(BufferHead(kK556RT4Size), expected);
    EXPECT_TRUE(BufferBlankFrom(0x30, 0x00));
    EXPECT_EQ(dialog->BufferModel()->ByteCount(), 0u);
    EXPECT_TRUE(dialog->Session().Link().IsOpen());
    expectIdleCommands(true);
    EXPECT_TRUE(IdleTickArrives());
    EXPECT_EQ(dialog->messages.size(), 1u);

    // The link is still connected: the next command goes out without a hello.
    Command(CFenroDlg::ID_DEVICE_RUN_ADDRESS_COUNT);
    EXPECT_EQ(dialog->StatusLine()->text(), "RUN_ADDRESS was sent.");
    std::vector<std::string> requests;
    ASSERT_TRUE(RunUntil(
        [&] {
            std::ifstream in(Path("requests.log"));
            requests.clear();
            for (std::string line; std::getline(in, line);) {
                requests.push_back(line);
            }
            return !requests.empty() && requests.back() == "61";
        },
        5000));
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "60"), 1) << "a second hello";

    // A blank check ends at its first written cell; under its box Stop is greyed and does nothing, and
    // the rest is available again.
    int checked = 0;
    dialog->whileMessageShown = [&] {
        ++checked;
        expectIdleCommands(true);
        MenuAction(*dialog, CFenroDlg::ID_DEVICE_STOP)->trigger();
    };
    RunCommand(CFenroDlg::ID_DEVICE_BLANK_CHECK);
    EXPECT_EQ(checked, 1);
    ASSERT_EQ(dialog->messages.size(), 2u);
    EXPECT_EQ(LastMessage().caption, "Blank check ROM");
}

// Stopped in the middle of a read, the board's answer to the last request may still come; the next read
// gets every byte right all the same.
TEST_F(WindowEndToEnd, AReadAfterAStopReadsTheWholeChip) {
    const Bytes image = FourBitImage(11);
    StartBoard({"--image", "0=" + WriteFile("chip.bin", image)});
    Command(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    ASSERT_TRUE(RunUntil(
        [this] {
            const OperationContext& ctx = dialog->Session().Context();
            return ctx.state != OpRead || ctx.address >= 0x40;
        },
        30000));
    ASSERT_EQ(dialog->Session().Context().state, OpRead) << "the read ended before it could be stopped";
    Command(CFenroDlg::ID_DEVICE_STOP);
    ASSERT_EQ(dialog->messages.size(), 1u);
    const std::uint16_t stopped = dialog->Session().Context().address;
    EXPECT_EQ(LastMessage().text, QStringLiteral("Stopped at address = 0x%1.").arg(Hex4(stopped)));
    EXPECT_EQ(BufferHead(stopped), Bytes(image.begin(), image.begin() + stopped));

    RunCommand(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    EXPECT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(BufferHead(kK556RT4Size), image);
    ExpectViewShows(image);
}

// Tools > "Fast pace": the same buffer, hex view, boxes and bytes burned as the 10 ms tick, also from a
// board that sends stray bytes after its answers, and every failure as the tick shows it.
class FastPaceWindow : public WindowEndToEnd {
protected:
    struct Scenario {
        const char* name;
        int command;
        Bytes chip;
        std::optional<Bytes> buffer; // loaded before the command
        std::vector<std::string> board;
    };
    struct Result {
        std::vector<std::string> boxes; // caption|text
        Bytes buffer;
        Bytes view;
        Bytes dump;
    };

    Result Run(const Scenario& s, bool fast, const std::vector<std::string>& strays) {
        std::vector<std::string> args{"--image", "0=" + WriteFile("chip.bin", s.chip), "--dump",
                                      "0=" + Path("dump.bin")};
        args.insert(args.end(), s.board.begin(), s.board.end());
        args.insert(args.end(), strays.begin(), strays.end());
        StartBoard(args);
        if (dialog->FastPaceAction()->isChecked() != fast) {
            dialog->FastPaceAction()->trigger();
        }
        if (s.buffer) {
            std::copy(s.buffer->begin(), s.buffer->end(), dialog->Session().Buffer().Bytes().begin());
        }
        dialog->messageClicks = {QMessageBox::Yes};
        Command(s.command);
        EXPECT_EQ(dialog->FastPaceActive(), fast && dialog->Session().Engine().IsRunning());
        EXPECT_FALSE(dialog->FastPaceAction()->isEnabled()) << "greyed while the operation runs";
        EXPECT_EQ(dialog->Timer().isActive(), !dialog->FastPaceActive()) << "the tick rests meanwhile";
        EXPECT_TRUE(
            RunUntil([this] { return !dialog->Gate().Allows(CommandGate::Kind::WhileRunning); }, 120000));
        EXPECT_TRUE(IdleTickArrives());
        Result r;
        for (const auto& m : dialog->messages) {
            r.boxes.push_back(m.caption.toStdString() + "|" + m.text.toStdString());
        }
        r.buffer = BufferHead(kK556RT4Size);
        const auto& model = *dialog->BufferModel();
        for (std::size_t i = 0; i < model.ByteCount(); ++i) {
            r.view.push_back(static_cast<std::uint8_t>(
                model.data(model.index(static_cast<int>(i / 8), 1 + static_cast<int>(i % 8)))
                    .toString()
                    .toUInt(nullptr, 16)));
        }
        StopBoard();
        r.dump = ReadFile(Path("dump.bin"));
        return r;
    }
};

TEST_F(FastPaceWindow, GivesWhatTheTickGivesAlsoWithStrayBytes) {
    const Bytes chip = FourBitImage(4);
    Bytes differs = chip;
    differs[0x9C] ^= 0x02;
    Bytes blank(kK556RT4Size, 0x00);
    blank[0xA7] = 0x03;
    const Scenario scenarios[] = {
        {"read", CFenroDlg::ID_DEVICE_READ_TO_BUFFER, chip, std::nullopt, {}},
        {"compare", CFenroDlg::ID_DEVICE_COMPARE_TO_BUFFER, chip, differs, {}},
        {"blank check", CFenroDlg::ID_DEVICE_BLANK_CHECK, blank, std::nullopt, {}},
        {"burn", CFenroDlg::ID_DEVICE_BURN_FROM_BUFFER, Bytes(kK556RT4Size, 0x00), chip, {}},
    };
    // Strays that come now and then, as on a noisy line: a request done again gets a fresh chance.
    const std::vector<std::vector<std::string>> strays = {
        {"--stray-random-ms", "1-8", "--stray-chance", "30", "--seed", "1"},
        {"--stray-ms", "3", "--stray-chance", "30", "--seed", "2"},
        {"--stray-random-ms", "0-100", "--stray-chance", "10", "--sequential", "--seed", "3"},
        {"--stray-at", "0x40", "--stray-ms", "3", "--stray-chance", "50", "--seed", "4"}};
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The clean line's result, at the tick.
        const Result tick = Run(s, false, {});
        for (const auto& stray : strays) {
            SCOPED_TRACE(stray[0] + " " + stray[1]);
            const Result fast = Run(s, true, stray);
            EXPECT_EQ(fast.boxes, tick.boxes);
            EXPECT_EQ(fast.buffer, tick.buffer);
            EXPECT_EQ(fast.view, tick.view);
            EXPECT_EQ(fast.dump, tick.dump);
        }
    }
}

// A board that stops answering, and an unplugged adapter: the time-out box, as at the tick.
TEST_F(FastPaceWindow, ASilentBoardAndAHangUpEndWithTheTimeOutBox) {
    const Bytes chip = FourBitImage(9);
    for (const auto& board :
         std::vector<std::vector<std::string>>{{"--drop-read-at", "0x30"}, {"--hang-up-after", "40"}}) {
        SCOPED_TRACE(board[0]);
        const Result fast =
            Run({"read", CFenroDlg::ID_DEVICE_READ_TO_BUFFER, chip, std::nullopt, board}, true, {});
        EXPECT_EQ(fast.boxes, std::vector<std::string>{"Timeout|Operation terminated!!!"});
        EXPECT_TRUE(fast.view.empty());
    }
}

// A first start has Fast pace on, and its first read goes at the board's pace; the choice is kept between
// runs, unchecked gives the 10 ms tick, and a settings file of garbage gives the default, on.
TEST_F(FastPaceWindow, OnAtFirstStartKeptBetweenRunsAndGarbageGivesOn) {
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).remove(QStringLiteral("FastPace"));
    StartBoard({"--image", "0=" + WriteFile("chip.bin", FourBitImage(2))});
    EXPECT_TRUE(dialog->FastPaceAction()->isChecked()) << "on at first start";
    Command(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    EXPECT_TRUE(dialog->FastPaceActive());
    EXPECT_FALSE(dialog->Timer().isActive());
    ASSERT_TRUE(RunUntil([this] { return !dialog->Gate().Allows(CommandGate::Kind::WhileRunning); }, 60000));
    EXPECT_TRUE(dialog->messages.empty());
    EXPECT_EQ(BufferHead(kK556RT4Size), FourBitImage(2));

    dialog->FastPaceAction()->trigger(); // off: the 10 ms tick from the next command on
    Command(CFenroDlg::ID_DEVICE_READ_TO_BUFFER);
    EXPECT_FALSE(dialog->FastPaceActive());
    EXPECT_TRUE(dialog->Session().Engine().IsRunning());
    EXPECT_TRUE(dialog->Timer().isActive());
    Command(CFenroDlg::ID_DEVICE_STOP);
    StopBoard();
    {
        TestDialog second;
        EXPECT_FALSE(second.FastPaceAction()->isChecked()) << "off is remembered";
        second.FastPaceAction()->trigger();
    }
    {
        TestDialog third;
        EXPECT_TRUE(third.FastPaceAction()->isChecked()) << "and on again";
    }
    const QString conf = QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).fileName();
    QDir().mkpath(QFileInfo(conf).path());
    for (const QByteArray& garbage :
         {QByteArray("\x00\xff[[[\n=\n"), QByteArray("[General]\nFastPace=maybe\n")}) {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
        file.close();
        TestDialog fourth;
        EXPECT_TRUE(fourth.FastPaceAction()->isChecked()) << garbage.toStdString();
    }
    QFile::remove(conf);
}

} // namespace
} // namespace fenro::test

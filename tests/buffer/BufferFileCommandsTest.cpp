/*
 * Tests the read, write and compare commands of BufferFileCommands against a FakeWindow that
 * records every file chooser request, message, note and view update, and answers from queues the
 * test fills beforehand: a file name per chooser and a button per question. With no queued name
 * the chooser is cancelled. The fixture fills the whole buffer with a pattern so that any command
 * touching bytes it should not shows up, and each test works in its own temporary folder, often
 * checking that no stray names are left there.
 */
#include "buffer/BufferFileCommands.h"
#include "FakeWindow.h"
#include "FileSizeLimit.h"
#include "OrdinaryUser.h"
#include "RandomBytes.h"
#include "TempDir.h"
#include "buffer/ConversionTools.h"
#include "buffer/ImageBuffer.h"
#include "programmer/RomTypeTable.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fenro::test {
namespace {

// Row indices into RomTypeTable; the tests rely on the sizes of the rows at 0 and 5 being 256 and
// 8192 bytes.
constexpr int kK556RT4 = 0;
constexpr int kI2716 = 2;
constexpr int kAT28C64 = 5;

// Gives a row's size in the unsigned form that WriteFromBuffer and CompareToBuffer take as their
// length.
std::uint32_t SizeOf(int row) {
    return static_cast<std::uint32_t>(RomTypeTable::Row(row).size);
}

class BufferFileCommandsTest : public testing::Test {
protected:
    BufferFileCommandsTest() {
        // A recognisable image that no command may touch unless it says it does.
        const auto pattern = RandomBytes(ImageBuffer::kSize, 1);
        std::copy(pattern.begin(), pattern.end(), buffer.Bytes().begin());
    }

    // Copies the half-open range [from, to), so BufferBytes(10) is every byte from address 10 to
    // the end.
    std::vector<std::uint8_t> BufferBytes(std::size_t from = 0, std::size_t to = ImageBuffer::kSize) const {
        return {buffer.Bytes().begin() + static_cast<std::ptrdiff_t>(from),
                buffer.Bytes().begin() + static_cast<std::ptrdiff_t>(to)};
    }
    // A failed ASSERT here returns only from this helper, so the calling test still runs its later
    // checks.
    void ExpectOnlyMessage(const std::string& text, const std::string& caption, unsigned type) const {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, text);
        EXPECT_EQ(ui.messages[0].caption, caption);
        EXPECT_EQ(ui.messages[0].type, type);
    }

    TempDir dir;
    FakeWindow ui;
    ImageBuffer buffer;
    // Declared after ui and buffer, so both exist before the commands object is built from them.
    BufferFileCommands files{ui, buffer};
};

// No file answer is queued, so each of the five choosers is cancelled; requests are recorded in
// call order, which is why expected[] follows the calls one to one.
TEST_F(BufferFileCommandsTest, EachChooserAsksWithItsFilterAndCancelEndsSilently) {
    const std::string openFilter =
        "Binary Files (*.bin)|*.bin|ROM Images (*.rom)|*.rom|All Files (*.*)|*.*||";
    const auto before = BufferBytes();
    ConversionTools tools(ui);
    EXPECT_EQ(files.ReadToBuffer(0x00), Outcome::Cancelled);
    EXPECT_EQ(files.WriteFromBuffer(256), Outcome::Cancelled);
    EXPECT_EQ(files.CompareToBuffer(256), Outcome::Cancelled);
    EXPECT_EQ(tools.BinToText(), Outcome::Cancelled);
    EXPECT_EQ(tools.TextToBin(), Outcome::Cancelled);

    using Mode = FileChooserRequest::Mode;
    const struct {
        Mode mode;
        std::string filter;
        std::string defaultExt;
    } expected[] = {
        {Mode::Open, openFilter, "*.bin"},
        {Mode::Save, "BIN Files (*.bin)|*.bin||", "*.bin"},
        {Mode::Open, openFilter, "*.bin"},
        {Mode::Open, "BIN Files (*.bin)|*.bin|ROM Files (*.rom)|*.rom|All Files (*.*)|*.*||", "*.bin"},
        {Mode::Open, "Text Files (*.txt)|*.txt||", "*.txt"},
    };
    ASSERT_EQ(ui.fileRequests.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ui.fileRequests[i].mode, expected[i].mode) << i;
        EXPECT_EQ(ui.fileRequests[i].filter, expected[i].filter) << i;
        EXPECT_EQ(ui.fileRequests[i].defaultExt, expected[i].defaultExt) << i;
    }
    EXPECT_TRUE(ui.messages.empty());
    // Neither a show nor a clear of the view may follow a cancelled chooser.
    EXPECT_EQ(ui.showCount + ui.clearCount, 0);
    EXPECT_EQ(BufferBytes(), before);
}

// 65536 bytes is exactly ImageBuffer::kSize; one byte more is refused before anything is copied.
TEST_F(BufferFileCommandsTest, ReadLoadsAFileOf65536BytesAndRefusesOneByteMore) {
    const auto image = RandomBytes(ImageBuffer::kSize, 2);
    TempDir::Write(dir / "full.bin", image);
    auto tooBig = image;
    tooBig.push_back(0x42);
    TempDir::Write(dir / "big.bin", tooBig);

    // File answers are used in queue order, so the oversized file is offered first.
    ui.fileAnswers.push_back(dir / "big.bin");
    const auto before = BufferBytes();
    EXPECT_EQ(files.ReadToBuffer(0xFF), Outcome::Mismatch);
    ExpectOnlyMessage("Source file is too big!", "Read File", MB_ICONINFORMATION);
    EXPECT_EQ(BufferBytes(), before);
    EXPECT_EQ(ui.showCount, 0);

    ui.messages.clear();
    ui.fileAnswers.push_back(dir / "full.bin");
    EXPECT_EQ(files.ReadToBuffer(0xFF), Outcome::Success);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(BufferBytes(), image);
    EXPECT_EQ(ui.view, image);
}

// The fill value comes from the argument, not a constant: the loop passes each row's own blank
// value and expects it from address 10 to the end, while the view shows only the ten loaded bytes.
TEST_F(BufferFileCommandsTest, ShortLoadLeavesTheRecordedRowsBlankValueAboveIt) {
    const std::vector<std::uint8_t> tenBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    TempDir::Write(dir / "ten.bin", tenBytes);
    for (const int row : {kK556RT4, kI2716}) {
        const std::uint8_t blank = RomTypeTable::Row(row).blankValue;
        SCOPED_TRACE(RomTypeTable::Row(row).name);
        ui.fileAnswers.push_back(dir / "ten.bin");

        EXPECT_EQ(files.ReadToBuffer(blank), Outcome::Success);

        EXPECT_EQ(BufferBytes(0, 10), tenBytes);
        EXPECT_EQ(BufferBytes(10), std::vector<std::uint8_t>(ImageBuffer::kSize - 10, blank));
        EXPECT_EQ(ui.view, tenBytes);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BufferFileCommandsTest, EmptyFileLeavesOnlyTheBlankValueAndAnEmptyView) {
    TempDir::Write(dir / "empty.bin", std::vector<std::uint8_t>{});
    // The view is preset so the test can tell it was replaced by an empty one, not left alone.
    ui.view = {1, 2, 3};
    ui.fileAnswers.push_back(dir / "empty.bin");

    EXPECT_EQ(files.ReadToBuffer(0xFF), Outcome::Success);

    EXPECT_EQ(BufferBytes(), std::vector<std::uint8_t>(ImageBuffer::kSize, 0xFF));
    EXPECT_EQ(ui.showCount, 1);
    EXPECT_TRUE(ui.view.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// Only the filters matter here: every chooser is cancelled, and the extra formats go in
// moreFilters while filter keeps its earlier text.
TEST_F(BufferFileCommandsTest, ChoosersListTheRecordFormatsAfterTheOriginalFilter) {
    files.ReadToBuffer(0x00);
    files.WriteFromBuffer(256);
    files.CompareToBuffer(256);
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    const std::string records =
        "Intel HEX (*.hex *.ihx *.ihex)|*.hex;*.ihx;*.ihex|S-record (*.s19 *.srec *.mot)|*.s19;*.srec;*.mot|";
    for (const std::size_t open : {0u, 2u}) {
        EXPECT_EQ(ui.fileRequests[open].filter,
                  "Binary Files (*.bin)|*.bin|ROM Images (*.rom)|*.rom|All Files (*.*)|*.*||");
        EXPECT_EQ(ui.fileRequests[open].moreFilters,
                  records + "Image files (*.bin *.rom *.hex *.ihx *.ihex *.s19 *.srec *.mot)|"
                            "*.bin;*.rom;*.hex;*.ihx;*.ihex;*.s19;*.srec;*.mot||");
    }
    EXPECT_EQ(ui.fileRequests[1].filter, "BIN Files (*.bin)|*.bin||");
    // The save chooser adds just the record formats and a closing bar, without the combined image
    // entry the open choosers get.
    EXPECT_EQ(ui.fileRequests[1].moreFilters, records + "|");
}

// A missing name and a folder both fail the same way, for read and compare alike: four runs, one
// message each, buffer and view untouched.
TEST_F(BufferFileCommandsTest, ReadAndCompareReportASourceThatCannotBeOpened) {
    std::filesystem::create_directory(dir / "folder.bin");
    const auto before = BufferBytes();
    for (const char* name : {"missing.bin", "folder.bin"}) {
        for (const bool compare : {false, true}) {
            SCOPED_TRACE(std::string(name) + (compare ? " compare" : " read"));
            ui.messages.clear();
            ui.fileAnswers.push_back(dir / name);
            EXPECT_EQ(compare ? files.CompareToBuffer(256) : files.ReadToBuffer(0x00), Outcome::FileError);
            ExpectOnlyMessage("Can't open source file!", "Read File", MB_ICONEXCLAMATION);
        }
    }
    EXPECT_EQ(BufferBytes(), before);
    EXPECT_EQ(ui.showCount, 0);
}

// The window cannot wait for a pipe's writer (its timer and its close would stop): a pipe nobody has
// written to yet is reported, never loaded as an empty file over the buffer. One with data is read.
TEST_F(BufferFileCommandsTest, ReadAndCompareReportAPipeNobodyHasWrittenToYet) {
    // With no writer yet, both commands must return FileError with a message naming the pipe.
    const std::string pipe = dir / "pipe.bin";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto before = BufferBytes();
    for (const bool compare : {false, true}) {
        SCOPED_TRACE(compare ? "compare" : "read");
        ui.messages.clear();
        ui.fileAnswers.push_back(pipe);
        EXPECT_EQ(compare ? files.CompareToBuffer(256) : files.ReadToBuffer(0x00), Outcome::FileError);
        ExpectOnlyMessage("Can't read file " + pipe + ": nothing has been written to it yet", "File error!",
                          MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(BufferBytes(), before);
    EXPECT_EQ(ui.showCount, 0);

    // Written and closed before the compare looks: 256 equal bytes compare equal, though a pipe has no
    // length.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The reader opened just before with O_NONBLOCK lets this write-only open return at once, and
    // keeps the written bytes in the pipe after the writer closes.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // Writes the buffer's own first 256 bytes, so a compare of length 256 finds them equal.
    ASSERT_EQ(::write(writer, buffer.Bytes().data(), 256), 256);
    ::close(writer);
    ui.messages.clear();
    ui.fileAnswers.push_back(pipe);
    EXPECT_EQ(files.CompareToBuffer(256), Outcome::Success);
    ExpectOnlyMessage("Buffer content is equial File!", "Compare with File", MB_ICONINFORMATION);
    ::close(reader);
}

// std::nullopt stands for no device row; both commands stop with the application name as caption
// before any chooser opens.
TEST_F(BufferFileCommandsTest, WriteAndCompareWithoutARowSayUnsupportedDeviceAndTouchNothing) {
    ui.appName = "Fenro";
    EXPECT_EQ(files.WriteFromBuffer(std::nullopt), Outcome::Unsupported);
    EXPECT_EQ(files.CompareToBuffer(std::nullopt), Outcome::Unsupported);
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto& message : ui.messages) {
        EXPECT_EQ(message.text, "Unsupported Device!");
        EXPECT_EQ(message.caption, "Fenro");
        EXPECT_EQ(message.type, MB_ICONEXCLAMATION);
    }
    EXPECT_TRUE(ui.fileRequests.empty());
}

// The file holds exactly the first 8192 buffer bytes, its name is the message caption, and no
// other name is left in the folder.
TEST_F(BufferFileCommandsTest, WriteOfAnAT28C64MakesA8192ByteFileCaptionedWithItsName) {
    ui.fileAnswers.push_back(dir / "image.bin");

    EXPECT_EQ(files.WriteFromBuffer(SizeOf(kAT28C64)), Outcome::Success);

    EXPECT_EQ(TempDir::Read(dir / "image.bin"), BufferBytes(0, 8192));
    ExpectOnlyMessage("File write done!", "image.bin", MB_ICONEXCLAMATION);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"image.bin"});
}

// An existing 1000-byte file with mode 0640: answering No leaves it untouched, Yes replaces it
// with exactly 256 bytes rather than overwriting only its start.
TEST_F(BufferFileCommandsTest, OverwriteNoLeavesTheFileAndYesReplacesItWithExactlySizeBytes) {
    const std::string path = dir / "old.bin";
    const auto old = RandomBytes(1000, 3);
    TempDir::Write(path, old);
    ::chmod(path.c_str(), 0640);

    ui.fileAnswers.push_back(path);
    ui.messageAnswers.push_back(IDNO);
    EXPECT_EQ(files.WriteFromBuffer(SizeOf(kK556RT4)), Outcome::Cancelled);
    ExpectOnlyMessage("Overwrite selected file?", "File already exist!", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(TempDir::Read(path), old);

    ui.messages.clear();
    ui.fileAnswers.push_back(path);
    ui.messageAnswers.push_back(IDYES);
    EXPECT_EQ(files.WriteFromBuffer(SizeOf(kK556RT4)), Outcome::Success);
    // Two messages: the overwrite question first, then the done message.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "File write done!");
    EXPECT_EQ(TempDir::Read(path), BufferBytes(0, 256));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the replaced file keeps its permission bits";
    EXPECT_EQ(dir.Names(), std::set<std::string>{"old.bin"});
}

TEST_F(BufferFileCommandsTest, WriteThroughASymbolicLinkReplacesTheFileItNamesAndKeepsTheLink) {
    TempDir::Write(dir / "real.bin", "old");
    // The link names real.bin by an absolute path; writing through it must change real.bin and
    // keep link.bin a link.
    std::filesystem::create_symlink(dir / "real.bin", dir / "link.bin");
    ui.fileAnswers.push_back(dir / "link.bin");
    ui.messageAnswers.push_back(IDYES);

    EXPECT_EQ(files.WriteFromBuffer(SizeOf(kK556RT4)), Outcome::Success);

    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.bin"));
    EXPECT_EQ(TempDir::Read(dir / "real.bin"), BufferBytes(0, 256));
}

// Both names exist but cannot be opened for reading, so the existence check must not depend on
// opening the file.
TEST_F(BufferFileCommandsTest, AnExistingFileThatCannotBeReadIsStillAskedAbout) {
    // A file without read permission (refused to users other than root) and a socket, which nobody can open.
    const std::string unreadable = dir / "locked.bin";
    TempDir::Write(unreadable, "keep");
    ::chmod(unreadable.c_str(), 0000);
    const std::string socketPath = dir / "socket.bin";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path plus its terminating zero must fit in sun_path; the zero-initialised address
    // supplies that zero.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    for (const std::string& path : {unreadable, socketPath}) {
        SCOPED_TRACE(path);
        ui.messages.clear();
        ui.fileAnswers.push_back(path);
        ui.messageAnswers.push_back(IDNO);
        EXPECT_EQ(files.WriteFromBuffer(SizeOf(kK556RT4)), Outcome::Cancelled);
        ExpectOnlyMessage("Overwrite selected file?", "File already exist!", MB_YESNO | MB_ICONQUESTION);
    }
    ::chmod(unreadable.c_str(), 0600);
    // The permission is restored before this read; the answer No must have left the contents as
    // they were.
    EXPECT_EQ(TempDir::Read(unreadable), std::vector<std::uint8_t>({'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(std::filesystem::is_socket(socketPath));
}

// Writing to /dev/full fails with ENOSPC, and the message carries the system's text for that
// error.
TEST_F(BufferFileCommandsTest, WriteOntoDevFullReportsTheErrorAndNeverSaysDone) {
    ui.fileAnswers.push_back("/dev/full");
    ui.messageAnswers.push_back(IDYES);

    EXPECT_EQ(files.WriteFromBuffer(SizeOf(kAT28C64)), Outcome::FileError);

    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Overwrite selected file?");
    EXPECT_EQ(ui.messages[1].text, "Can't write file /dev/full: No space left on device");
    EXPECT_EQ(ui.messages[1].caption, "File error!");
    EXPECT_EQ(ui.messages[1].type, MB_ICONEXCLAMATION);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "a device is written, never replaced";
}

// A FIFO without a reader must fail at once, not block the window waiting for one.
TEST_F(BufferFileCommandsTest, ANamedPipeNobodyReadsIsRefusedInsteadOfHangingTheWindow) {
    const std::string pipe = dir / "pipe.bin";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ui.fileAnswers.push_back(pipe);
    ui.messageAnswers.push_back(IDYES);

    EXPECT_EQ(files.WriteFromBuffer(SizeOf(kK556RT4)), Outcome::FileError);

    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "Can't create file to write!");
    // The fixed text names neither the file nor the reason: the note beside it does.
    ASSERT_EQ(ui.notes.size(), 1u);
    // The note gives the path and the text of ENXIO, the error an open for writing without
    // blocking returns on a FIFO nobody reads.
    EXPECT_EQ(ui.notes[0], "Can't create " + pipe + ": " + std::strerror(ENXIO));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(BufferFileCommandsTest, WriteFailingHalfWayKeepsTheExistingFile) {
    const std::string path = dir / "rom.bin";
    const auto old = RandomBytes(8192, 4);
    TempDir::Write(path, old);
    ui.fileAnswers.push_back(path);
    ui.messageAnswers.push_back(IDYES);

    Outcome outcome;
    {
        // The limit lives only for the write call, so the checks below read files without it.
        FileSizeLimit limit(4096);
        outcome = files.WriteFromBuffer(SizeOf(kAT28C64));
    }

    EXPECT_EQ(outcome, Outcome::FileError);
    ASSERT_EQ(ui.messages.size(), 2u);
    // "File too large" is the system text for EFBIG: the 8192-byte write passes the 4096-byte
    // limit halfway.
    EXPECT_EQ(ui.messages[1].text, "Can't write file " + path + ": File too large");
    EXPECT_EQ(ui.messages[1].caption, "File error!");
    EXPECT_EQ(TempDir::Read(path), old);
    // The old contents stay whole and no partly written name remains.
    EXPECT_EQ(dir.Names(), std::set<std::string>{"rom.bin"});
}

TEST_F(BufferFileCommandsTest, WriteIntoAReadOnlyFolderCannotCreateAndKeepsTheExistingFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root: folder permissions do not stop root from creating files";
    }
    // Both a new name and an existing one need a new entry in the folder, which mode 0555 refuses.
    TempDir::Write(dir / "kept.bin", "kept");
    ::chmod(dir.Path().c_str(), 0555);
    for (const char* name : {"new.bin", "kept.bin"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        ui.fileAnswers.push_back(dir / name);
        ui.messageAnswers.push_back(IDYES);
        EXPECT_EQ(files.WriteFromBuffer(SizeOf(kK556RT4)), Outcome::FileError);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, "Can't create file to write!");
        EXPECT_EQ(ui.messages.back().caption, "File error!");
        EXPECT_EQ(ui.messages.back().type, MB_ICONEXCLAMATION);
    }
    ::chmod(dir.Path().c_str(), 0700);
    // Permissions are restored before this check so the folder can be read and later removed.
    EXPECT_EQ(TempDir::Read(dir / "kept.bin"), std::vector<std::uint8_t>({'k', 'e', 'p', 't'}));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"kept.bin"});
}

// Mode 0444 makes the file read-only, though the folder itself would still accept new names.
TEST_F(BufferFileCommandsTest, AReadOnlyFileIsNotReplacedEvenInAWritableFolder) {
    const std::string path = dir / "golden.bin";
    TempDir::Write(path, "golden");
    ::chmod(path.c_str(), 0444);
    ui.fileAnswers.push_back(path);
    ui.messageAnswers.push_back(IDYES);

    Outcome outcome;
    {
        OrdinaryUser user(dir.Path());
        if (!user.Ready()) {
            GTEST_SKIP() << "cannot run as an ordinary user";
        }
        // Written inside the user scope so the permission check is not skipped as it is for root.
        outcome = files.WriteFromBuffer(SizeOf(kK556RT4));
    }

    EXPECT_EQ(outcome, Outcome::FileError);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "Can't create file to write!");
    EXPECT_EQ(ui.messages[1].caption, "File error!");
    EXPECT_EQ(TempDir::Read(path), std::vector<std::uint8_t>({'g', 'o', 'l', 'd', 'e', 'n'}));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"golden.bin"});
}

// Three files compared at length 256: a size check comes before contents, then the first differing
// byte, otherwise equality.
TEST_F(BufferFileCommandsTest, CompareReportsSizeMismatchFirstDifferenceOrEquality) {
    struct Case {
        const char* name;
        std::size_t fileLength;
        int differingAddress; // -1: the file equals the buffer
        Outcome outcome;
        const char* text;
        unsigned type;
    };
    // In the mismatch text the address is four hex digits and each byte two, as in =0010 and FF.
    const Case cases[] = {
        {"512-byte file for K556RT4", 512, -1, Outcome::Mismatch, "Different size ROM vs FILE!",
         MB_ICONINFORMATION},
        {"difference at 0x10", 256, 0x10, Outcome::Mismatch, "at address =0010: Buffer =FF vs File=00",
         MB_ICONEXCLAMATION},
        {"equal", 256, -1, Outcome::Success, "Buffer content is equial File!", MB_ICONINFORMATION},
    };
    // Fixing this byte makes the expected text independent of the fixture pattern; the file copy
    // then gets 0x00 there.
    buffer[0x10] = 0xFF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto contents = BufferBytes(0, c.fileLength);
        if (c.differingAddress >= 0) {
            contents[static_cast<std::size_t>(c.differingAddress)] = 0x00;
        }
        TempDir::Write(dir / "image.bin", contents);
        ui.messages.clear();
        ui.fileAnswers.push_back(dir / "image.bin");

        // The same file name is rewritten for each case, so each compare sees only that case's
        // contents.
        EXPECT_EQ(files.CompareToBuffer(SizeOf(kK556RT4)), c.outcome);
        ExpectOnlyMessage(c.text, "Compare with File", c.type);
    }
}

} // namespace
} // namespace fenro::test

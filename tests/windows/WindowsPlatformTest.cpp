/*
 * Tests the Windows side of the platform layer: atomic file replacement, binary input files and
 * their identity, output name derivation, and opening serial ports. TempFolder gives each file
 * test an empty folder that is removed again on destruction. Save drives AtomicFileWriter through
 * Create, Write and Commit, stopping at the first nonzero error, and Contents reads a file back
 * raw. The serial tests use only ports that do not exist or are held by a named mutex, so they
 * check failure text and the closed state without any hardware.
 */
#include "files/OutputPathRule.h"
#include "platform/AtomicFileWriter.h"
#include "platform/InputFile.h"
#include "platform/SerialPort.h"
#include "platform/Utf8Path.h"
#include "serial/ReceiveRing.h"
#include "serial/SerialLink.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fenro {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the prefix's temporary folder, with a Cyrillic name so every path crosses the
// wide-character API.
class TempFolder {
public:
    TempFolder() {
        m_path = fs::temp_directory_path() / fs::path(u8"фенро-" + std::u8string(u8"тест"));
        // A folder left over from an interrupted run is cleared first, or the Names() comparisons
        // would see its files.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        // The error_code overload never throws, so a failed cleanup cannot escape the destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    // An empty name yields the folder itself, which the EISDIR check relies on.
    std::string File(const std::u8string& name) const { return Utf8String(m_path / fs::path(name)); }
    // Tests compare this whole set, so any leftover temporary file makes them fail.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_path)) {
            names.insert(Utf8String(entry.path().filename()));
        }
        return names;
    }

private:
    fs::path m_path;
};

std::string Contents(const std::string& path) {
    // Binary mode keeps CR LF as two bytes, so comparisons are byte for byte.
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns 0 on success, or the first nonzero error from Create, Write or Commit.
int Save(const std::string& path, const std::string& text) {
    AtomicFileWriter writer(path);
    if (const int error = writer.Create(); error != 0) {
        return error;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (const int error = writer.Write({bytes, text.size()}); error != 0) {
        return error;
    }
    return writer.Commit();
}

// The replacement is whole: the old contents stay until Commit, the new ones are written byte for byte
// (CR LF stays CR LF, no text mode), and no temporary file is left behind, also after an Abort.
TEST(WindowsFiles, ReplacementIsWholeAndLeavesNothingBehind) {
    TempFolder folder;
    const std::string target = folder.File(u8"образ.txt");
    ASSERT_EQ(Save(target, "old\r\n"), 0);
    {
        AtomicFileWriter writer(target);
        ASSERT_EQ(writer.Create(), 0);
        const std::string text = "00 01\r\n";
        ASSERT_EQ(writer.Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), 0);
        EXPECT_EQ(Contents(target), "old\r\n") << "nothing changes before Commit";
        writer.Abort();
    }
    EXPECT_EQ(Contents(target), "old\r\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"образ.txt"});

    // A trailing lone LF must survive as well as the CR LF before it.
    ASSERT_EQ(Save(target, "00 01\r\n\n"), 0);
    EXPECT_EQ(Contents(target), "00 01\r\n\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"образ.txt"});
}

TEST(WindowsFiles, ReadOnlyTargetAndMissingFolderAreRefused) {
    TempFolder folder;
    const std::string target = folder.File(u8"ro.bin");
    ASSERT_EQ(Save(target, "keep"), 0);
    // The read-only attribute must make the replacement fail with EACCES and leave "keep" in
    // place.
    ASSERT_TRUE(::SetFileAttributesW(Utf8Path(target).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Save(target, "new"), EACCES);
    EXPECT_EQ(Contents(target), "keep");
    ::SetFileAttributesW(Utf8Path(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    // The subfolder does not exist, so creating the file in it fails with ENOENT.
    EXPECT_EQ(Save(folder.File(u8"нет\\x.bin"), "new"), ENOENT);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"ro.bin"});
}

TEST(WindowsFiles, InputFileReadsBinaryAndKnowsItsIdentity) {
    TempFolder folder;
    const std::string path = folder.File(u8"вход.bin");
    // The length argument keeps the embedded zero byte, which would otherwise end the string.
    ASSERT_EQ(Save(path, std::string("\r\n\x1a\0z", 5)), 0);
    InputFile file;
    ASSERT_EQ(file.Open(path), 0);
    EXPECT_EQ(file.Length(), 5u);
    // The buffer is larger than the file, so the count returned is the file's five bytes.
    std::vector<std::uint8_t> bytes(16);
    int error = 0;
    EXPECT_EQ(file.ReadFull(bytes, &error), 5) << "Ctrl+Z and CR LF are data, not text";
    // The identity is looked up again by path, apart from the open file, and must still match.
    const auto other = FileIdentity::Of(folder.File(u8"вход.bin"));
    ASSERT_TRUE(other.has_value());
    EXPECT_TRUE(other->SameFile(file.Identity()));
    ASSERT_EQ(Save(folder.File(u8"другой.bin"), "x"), 0);
    EXPECT_FALSE(FileIdentity::Of(folder.File(u8"другой.bin"))->SameFile(file.Identity()));
    InputFile folderFile;
    EXPECT_EQ(folderFile.Open(folder.File(u8"")), EISDIR);
}

TEST(WindowsFiles, OutputNameFollowsWindowsPaths) {
    EXPECT_EQ(OutputPathRule::Apply("C:\\data\\image.bin", "txt"), "C:\\data\\image.txt");
    EXPECT_EQ(OutputPathRule::Apply("C:\\data\\ab", "txt"), std::nullopt) << "the name is shorter than three";
    // The drive-relative form with the same short name is refused as well.
    EXPECT_EQ(OutputPathRule::Apply("C:ab", "txt"), std::nullopt);
}

TEST(WindowsSerial, PortNamesTakeTheDevicePrefix) {
    EXPECT_EQ(SerialLink::PortPath("COM7"), "\\\\.\\COM7");
    // An empty name is not rejected; it gets the prefix alone.
    EXPECT_EQ(SerialLink::PortPath(""), "\\\\.\\");
}

TEST(WindowsSerial, MissingPortIsRefusedAndLeavesTheLinkClosed) {
    ReceiveRing ring;
    SerialLink link(ring);
    EXPECT_EQ(link.Open("COM250"), 1);
    EXPECT_EQ(link.OpenFailure(), "Can't open \\\\.\\COM250: No such port");
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.HoldsLockFile()) << "the lock goes with the failed open";
    const std::uint8_t hello = 0x60;
    // Writing to the closed link still reports one byte, not an error.
    EXPECT_EQ(link.Write(&hello, 1), 1);
}

// Wine lets a second program open a held COM port; the named mutex keeps a second Fenro off it.
TEST(WindowsSerial, PortHeldByAnotherFenroIsInUse) {
    // The mutex is created already owned; its name is the prefix passed below followed by the port
    // name.
    const HANDLE held = ::CreateMutexW(nullptr, TRUE, L"Local\\Fenro-test-COM251");
    ASSERT_NE(held, nullptr);
    ReceiveRing ring;
    SerialLink link(ring, "Local\\Fenro-test-");
    EXPECT_EQ(link.Open("COM251"), 1);
    EXPECT_EQ(link.OpenFailure(),
              "Can't open \\\\.\\COM251: in use (another Fenro program holds Local\\Fenro-test-COM251)");
    ::CloseHandle(held);
    // With the mutex released, the open gets as far as the port itself and fails only because it
    // is missing.
    EXPECT_EQ(link.Open("COM251"), 1);
    EXPECT_EQ(link.OpenFailure(), "Can't open \\\\.\\COM251: No such port") << "free again once let go";
}

} // namespace
} // namespace fenro

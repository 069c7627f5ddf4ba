// The window's two questions about data beyond the selected device: on loading a record file that lies
// in a higher device-sized window, and before a burn of a buffer whose last load reaches past the device.
#include "FakeWindow.h"
#include "formats/ImageFileCodec.h"
#include "session/ProgrammerSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fenro::test {
namespace {

constexpr int kK556RT5 = 1;
constexpr int kI2716 = 2;
constexpr int kAT28C64 = 5;
constexpr unsigned kQuestion = MB_YESNO | MB_ICONQUESTION;

class LoadRangeQuestions : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fenro-range-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& contents) const {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    // Loads path with row selected, answering the questions with answers.
    Outcome Load(const std::string& path, int row, std::initializer_list<int> answers = {}) {
        ui.romTypeIndex = row;
        ui.fileAnswers.push_back(path);
        ui.messageAnswers.assign(answers.begin(), answers.end());
        ui.messages.clear();
        return session->ReadFileToBuffer();
    }

    FakeWindow ui;
    std::unique_ptr<ProgrammerSession> session = std::make_unique<ProgrammerSession>(ui);

private:
    std::filesystem::path m_dir;
};

TEST_F(LoadRangeQuestions, ARecordFileInAHigherWindowIsMovedDownOnYesAndLeftWhereItIsOnNo) {
    // Linked at 0xE000 for an 8 KiB AT28C64: 0x11 0x22 at 0xE000, 0x33 at 0xFFFF.
    const std::string path = Write("fw.hex", ":02E000001122EB\n:01FFFF0033CE\n:00000001FF\n");
    const std::string question =
        "The data in " + path +
        " lies at 0xE000\u20130xFFFF, beyond the AT28C64's 8192 bytes. Load it at device "
        "address 0?";

    EXPECT_EQ(Load(path, kAT28C64, {IDYES}), Outcome::Success);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, question);
    EXPECT_EQ(ui.messages[0].caption, "Read File");
    EXPECT_EQ(ui.messages[0].type, kQuestion);
    const auto& buffer = session->Buffer();
    EXPECT_EQ(buffer[0x0000], 0x11);
    EXPECT_EQ(buffer[0x1FFF], 0x33);
    EXPECT_EQ(buffer[0xE000], 0x00); // nothing left up there: the blank fill of row 0
    EXPECT_EQ(ui.view.size(), 0x2000u);

    EXPECT_EQ(Load(path, kAT28C64, {IDNO}), Outcome::Success);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(buffer[0xE000], 0x11);
    EXPECT_EQ(buffer[0x0000], 0xFF); // the gap value below the first record
    EXPECT_EQ(ui.view.size(), 0x10000u);
}

TEST_F(LoadRangeQuestions, NoQuestionWhenTheDeviceTakesItOrNoWindowHoldsIt) {
    const struct {
        const char* name;
        std::string contents;
        int row;
    } cases[] = {
        {"records below the size", ":0201FE001122CC\n:00000001FF\n", kK556RT5},
        {"records across a window boundary", ":0401FE001122334453\n:00000001FF\n", kK556RT5},
        {"records in two windows", ":0100000011EE\n:01E00000AA75\n:00000001FF\n", kAT28C64},
        {"binary longer than the device", std::string(0x1000, '\x5A'), kI2716},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(Write("file", c.contents), c.row, {IDYES}), Outcome::Success);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    }
}

TEST_F(LoadRangeQuestions, ABurnOfDataBeyondTheDeviceAsksFirstAndNoSendsNothing) {
    // 8 KiB for a 2 KiB i2716: only its first quarter would reach the chip.
    EXPECT_EQ(Load(Write("big.bin", std::string(0x2000, '\x01')), kI2716), Outcome::Success);
    const std::string question = "The buffer holds data up to 0x1FFF, beyond the i2716's 2048 bytes: only "
                                 "0x0000\u20130x07FF will be burned. Burn anyway?";

    ui.messages.clear();
    ui.messageAnswers = {IDNO};
    EXPECT_EQ(session->BurnDevice(), Outcome::Cancelled);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, question);
    EXPECT_EQ(ui.messages[0].caption, "Burn");
    EXPECT_EQ(ui.messages[0].type, kQuestion);
    EXPECT_FALSE(session->Engine().IsRunning());
    EXPECT_FALSE(session->Link().IsOpen());

    // Yes goes on to the burn's own question.
    ui.messages.clear();
    ui.messageAnswers = {IDYES, IDNO};
    EXPECT_EQ(session->BurnDevice(), Outcome::Cancelled);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, question);
    EXPECT_EQ(ui.messages[1].caption, "Sure?");

    // A type that takes it all, or a file that fits, asks only the burn's question.
    for (const auto& [row, path] : {std::pair{kAT28C64, std::string()},
                                    std::pair{kI2716, Write("fits.bin", std::string(0x800, '\x02'))}}) {
        if (!path.empty()) {
            EXPECT_EQ(Load(path, row), Outcome::Success);
        }
        ui.romTypeIndex = row;
        ui.messages.clear();
        EXPECT_EQ(session->BurnDevice(), Outcome::Cancelled);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "Sure?");
    }
}

} // namespace
} // namespace fenro::test

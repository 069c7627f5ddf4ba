// Late strays against the real serial link and the virtual board: the reader thread is held up between
// its read of a stray byte and its put, as a busy machine does, and the next request must still never take
// that byte for its answer, at every pace.
#include "FakeWindow.h"
#include "SimProcess.h"

#include "pace/OperationDriver.h"
#include "pace/PaceChoice.h"
#include "session/ProgrammerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fenro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

struct LateStrayCase {
    const char* name;
    OperationDriver::Pace pace;
    bool strayAfterEveryAnswer; // else after eight answers
    int runs;
};

constexpr const char* kStrayEnding = "can't be told from them. Operation terminated!";

void PrintTo(const LateStrayCase& c, std::ostream* os) {
    *os << c.name;
}

class LateStray : public testing::TestWithParam<LateStrayCase> {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("fenro-latestray-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_sim = std::make_unique<test::SimProcess>(FENRO_BOARD_SIM_PATH, (m_dir / "sim.err").string());
        ui.onSleep = [] { std::this_thread::sleep_for(10ms); }; // the hello's looks
    }
    void TearDown() override {
        session.reset();
        m_sim.reset();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // The image holds only low nibbles; a stray is the complement of an answer, so it is >= 0xF0 and can
    // never pass for data.
    static Bytes Image() {
        Bytes image(256);
        for (std::size_t a = 0; a < image.size(); ++a) {
            image[a] = static_cast<std::uint8_t>((a * 5 + (a >> 4)) & 0x0F);
        }
        return image;
    }

    void StartBoard(bool strayAfterEveryAnswer) {
        const fs::path image = m_dir / "device.bin";
        const Bytes bytes = Image();
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::vector<std::string> args = {"--image", "0=" + image.string(), "--stray-ms", "3"};
        if (!strayAfterEveryAnswer) {
            for (const char* at : {"0x03", "0x11", "0x2F", "0x40", "0x77", "0x9A", "0xC1", "0xFE"}) {
                args.insert(args.end(), {"--stray-at", at});
            }
            // As on a noisy line: a request done again gets a fresh chance.
            args.insert(args.end(), {"--stray-chance", "50", "--seed", "5"});
        }
        ASSERT_TRUE(m_sim->Start(args)) << m_sim->Stderr();
        ui.portName = m_sim->Port();
        session =
            std::make_unique<ProgrammerSession>(ui, PortList("/nonexistent-fenro-sysfs", m_sim->Port()));
        session->Ports().Scan();
        // The reader holds a stray for 40 ms between its read and its put: longer than a tick, and than the
        // safe step's quiet time.
        session->Link().SetReaderPause([](std::span<const std::uint8_t> got) {
            if (std::any_of(got.begin(), got.end(), [](std::uint8_t b) { return b >= 0xF0; })) {
                std::this_thread::sleep_for(40ms);
            }
        });
    }

    test::FakeWindow ui;
    std::unique_ptr<ProgrammerSession> session;

private:
    fs::path m_dir;
    std::unique_ptr<test::SimProcess> m_sim;
};

TEST_P(LateStray, NeverBecomesData) {
    const LateStrayCase& c = GetParam();
    StartBoard(c.strayAfterEveryAnswer);
    const Bytes image = Image();
    for (int run = 0; run < c.runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ui.messages.clear();
        session->ReadDevice();
        ASSERT_TRUE(session->Engine().IsRunning()) << (ui.LastMessage() ? ui.LastMessage()->text : "");
        // As fenro-cli drives them: the window's pace with the reader thread, the fast pace receiving
        // from the port itself.
        const bool window = c.pace == OperationDriver::Pace::Window;
        std::optional<PaceChoice> pace(std::in_place, session->Link(), !window, PaceChoice::Host::Blocking);
        EXPECT_EQ(session->Link().ReaderCpuTimeNs() < 0, !window)
            << "the reader thread runs at the window's pace only";
        const Outcome outcome = pace->Driver(session->Engine(), session->Ring())->Run();
        pace.reset();
        EXPECT_GE(session->Link().ReaderCpuTimeNs(), 0) << "the reader thread is back after the operation";
        const auto read = session->Buffer().Bytes().first(image.size());
        if (c.strayAfterEveryAnswer) {
            // Every answer comes with a stray close behind it: either byte may be the answer, so the read
            // ends there with a box that says so, keeping only what was proven.
            EXPECT_EQ(outcome, Outcome::Timeout);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(ui.messages[0].text.find(kStrayEnding), std::string::npos) << ui.messages[0].text;
            for (std::size_t a = 0; a < image.size(); ++a) {
                EXPECT_TRUE(read[a] == image[a] || read[a] == 0x00) << "a stray became data at " << a;
            }
            continue;
        }
        EXPECT_EQ(outcome, Outcome::Success);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
        EXPECT_TRUE(std::equal(read.begin(), read.end(), image.begin())) << "a stray became data";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LateStray,
    testing::Values(LateStrayCase{"WindowPace", OperationDriver::Pace::Window, false, 2},
                    LateStrayCase{"PromptPace", OperationDriver::Pace::Prompt, false, 3},
                    // Out of step again and again: the checked safe step, where no answer comes alone.
                    LateStrayCase{"PromptPaceFallingBack", OperationDriver::Pace::Prompt, true, 1}),
    [](const testing::TestParamInfo<LateStrayCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace fenro

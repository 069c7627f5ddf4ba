// The virtual board's behaviour, driven through its pseudo-terminal by the program's own serial link.
#include "SimProcess.h"

#include "programmer/BoardProtocol.h"
#include "programmer/RomTypeTable.h"
#include "serial/ReceiveRing.h"
#include "serial/SerialLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fenro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// The byte the board answers for a hello, a burn or an erase it accepts.
constexpr std::uint8_t kAck = BoardProtocol::BOARD_ACK;
// The answer the board gives to a burn or erase it refuses.
constexpr std::uint8_t kFail = 0x45;
constexpr auto kAnswerTimeout = 5s; // far beyond any answer of a working board
constexpr auto kSettle = 80ms;      // how long an extra byte gets to show up after the answer
constexpr auto kSilence = 300ms;    // how long "no answer" is watched

// row is the device's index in the ROM type table (0 to 5 here). The request log case shows
// Read(5, 0x0123) going out as 39 23 01: a command byte, then the address low byte first.
Bytes Read(int row, std::uint16_t address) {
    const auto request = BoardProtocol::ReadRequest(BoardProtocol::READ_BYTE(row), address);
    return {request.begin(), request.end()};
}
// A burn request adds the value after the address; Burn(4, 0x07FF, 0xA5) is logged as 31 FF 07 A5.
Bytes Burn(int row, std::uint16_t address, std::uint8_t value) {
    const auto request = BoardProtocol::BurnRequest(BoardProtocol::BURN_BYTE(row), address, value);
    return {request.begin(), request.end()};
}
// An erase request is the single byte that ERASE_CHIP(row) refers to; Erase(5) is logged as 3A.
Bytes Erase(int row) {
    return {*BoardProtocol::ERASE_CHIP(row)};
}
// The hello is one byte, logged as 60, and is answered with kAck.
const Bytes kHello{BoardProtocol::FENRO_RESTART};
// Requests written together: the board has the later ones before it answers the first.
Bytes Together(std::initializer_list<Bytes> requests) {
    Bytes bytes;
    for (const Bytes& request : requests) {
        bytes.insert(bytes.end(), request.begin(), request.end());
    }
    return bytes;
}
std::uint8_t Not(std::uint8_t value) {
    return static_cast<std::uint8_t>(~value);
}

// Builds an image of size bytes from value(i). The same generator also gives the expected answer
// for a single address.
Bytes Pattern(int size, std::uint8_t (*value)(int)) {
    Bytes bytes(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        bytes[static_cast<std::size_t>(i)] = value(i);
    }
    return bytes;
}
// AT28C16 image content: 7*i+3 kept to a byte, except at address 0x10, which holds the ack byte. A
// read there therefore answers a byte that looks like an acknowledgement.
std::uint8_t Demo16(int i) {
    return i == 0x10 ? kAck : static_cast<std::uint8_t>(i * 7 + 3);
}
// K556RT4 image: the upper nibble is 0xA and the low nibble is the address mod 16. The device
// keeps only its low four bits, so Read(0, 0x2B) answers 0x0B.
std::uint8_t Demo4(int i) {
    return static_cast<std::uint8_t>(0xA0 | (i % 16));
}

// The whole file as bytes; a file that cannot be opened gives an empty vector.
Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::vector<std::string> FileLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The program's side of the line: the real serial link and receive ring.
class ProgramSide {
public:
    explicit ProgramSide(std::string port) : m_port(std::move(port)) {}

    bool Open() { return m_link.Open(m_port) == 0; }
    void Close() { m_link.Close(); }
    const std::string& Port() const { return m_port; }

    // Sends one request as the program does (ring emptied first) and collects what comes back: waits
    // for expected bytes (or watches the silence when none are expected), then a little longer for extras.
    // A write to a hung-up port fails; writeMayFail lets a case look at the silence that follows.
    Bytes Exchange(const Bytes& request, std::size_t expected, std::chrono::milliseconds* took = nullptr,
                   bool writeMayFail = false) {
        // Emptying the ring first drops bytes left from an earlier exchange, such as late strays,
        // so only what follows this request is collected.
        m_ring.Reset();
        const auto start = std::chrono::steady_clock::now();
        const int written = m_link.Write(request.data(), static_cast<int>(request.size()));
        if (!writeMayFail) {
            EXPECT_EQ(written, 0);
        }
        // With nothing expected there is no count to wait for, so the whole silence window passes
        // and anything that arrives becomes an unwanted answer.
        if (expected == 0) {
            std::this_thread::sleep_for(kSilence);
        } else {
            const auto deadline = start + kAnswerTimeout;
            // Polls every millisecond until the expected count is reached or five seconds have
            // passed since the write. On a timeout the short answer fails the caller's comparison.
            while (m_ring.Count() < expected && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(1ms);
            }
            // took runs from the write to the arrival of the last expected byte, before the settle
            // pause, so notBeforeMs measures the board's delay and not the test's.
            if (took != nullptr) {
                *took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
            }
            // Strays or doubled answers that follow the expected bytes land in the ring during
            // this pause and make the answer longer than expected.
            std::this_thread::sleep_for(kSettle);
        }
        Bytes answer;
        // Get returns 1 while it has taken a byte; every byte in the ring, expected or not, goes
        // into the answer.
        for (std::uint8_t byte = 0; m_ring.Get(byte) == 1;) {
            answer.push_back(byte);
        }
        return answer;
    }

private:
    std::string m_port;
    ReceiveRing m_ring;
    // Built on m_ring, which is declared first, so the ring exists before the link that fills it.
    SerialLink m_link{m_ring};
};

// One exchange: the request, exactly the bytes that come back, and how long they must at least take.
struct Step {
    Bytes send;
    Bytes answer;
    // Minimum milliseconds from the write to the answer; checked only when an answer is expected.
    int notBeforeMs = 0;
    bool reopenFirst = false; // close and reopen the port before sending, as the program does
};

struct SimCase {
    const char* name;
    std::vector<std::string> args; // "{dir}" stands for the case's temporary folder
    std::vector<Step> steps;
    std::vector<std::pair<std::string, Bytes>> files = {}; // made in the folder before the start
    // Runs after the steps with the port still open, for checks that need more than a fixed list
    // of exchanges.
    std::function<void(ProgramSide&, const fs::path&)> whileRunning = {};
    // Runs after the board has exited, for files it writes or removes on exit.
    std::function<void(const fs::path&)> afterStop = {};
    const char* failsWith = nullptr; // bad arguments: exit status 2 and this in the message
};

// A step whose answer must be exactly these bytes, taking at least notBeforeMs.
Step Ask(Bytes send, Bytes answer, int notBeforeMs = 0) {
    return {std::move(send), std::move(answer), notBeforeMs};
}
// A step that must get no byte back within the silence window.
Step Quiet(Bytes send) {
    return {std::move(send), {}};
}
// Like Ask, but the port is closed and reopened first.
Step Reopen(Bytes send, Bytes answer) {
    return {std::move(send), std::move(answer), 0, true};
}

// Images sized to their devices: 2048 bytes for the AT28C16 and 256 for the K556RT4, the same
// sizes the dump and wrong-size cases use.
const Bytes kAt16Image = Pattern(2048, Demo16);
const Bytes kRt4Image = Pattern(256, Demo4);

// Steps of one case run in order against the same board, so a burn in one step is seen by a later
// read. addresses_wrap_at_device_size, for example, burns row 0 at 0x0105 and reads the value back
// at 0x0005, because a 256-byte device keeps only the address's low byte. A case with failsWith
// never starts the exchanges.
const SimCase kCases[] = {
    // Requests and framing.
    {"hello_answers_ack", {}, {Ask(kHello, {kAck})}},
    {"run_address_gets_no_answer", {}, {Quiet({BoardProtocol::RUN_ADDRESS}), Ask(kHello, {kAck})}},
    {"blank_devices_read_their_blank_value",
     {},
     {Ask(Read(0, 0), {0x00}), Ask(Read(0, 255), {0x00}), Ask(Read(1, 511), {0xFF}),
      Ask(Read(2, 2047), {0xFF}), Ask(Read(3, 8191), {0xFF}), Ask(Read(4, 0), {0xFF}),
      Ask(Read(5, 8191), {0xFF})}},
    {"request_waits_for_all_its_bytes",
     {},
     {Quiet({0x39, 0x23}), Ask({0x01}, {0xFF}), Quiet({0x31, 0x01}), Quiet({0x00}), Ask({0x42}, {kAck}),
      Ask(Read(4, 1), {0x42})}},
    {"unknown_bytes_are_ignored", {}, {Quiet({0x00, 0xFF, 0x41, 0x7F}), Ask({0x00, 0x62, 0x60}, {kAck})}},
    {"port_survives_close_and_reopen",
     {},
     {Ask(Burn(5, 9, 0x33), {kAck}), Reopen(kHello, {kAck}), Reopen(Read(5, 9), {0x33})}},
    {"addresses_wrap_at_device_size",
     {},
     {Ask(Burn(0, 0x0105, 0x09), {kAck}), Ask(Read(0, 0x0005), {0x09}), Ask(Burn(4, 0x0803, 0x44), {kAck}),
      Ask(Read(4, 0x0003), {0x44}), Ask(Burn(3, 0x0000, 0x12), {kAck}), Ask(Read(3, 0x2000), {0x12}),
      Ask(Read(1, 0xFE00), {0xFF})}},

    // Images, device physics, erase, dumps.
    {"images_load_by_index_and_by_name",
     {"--image", "4={dir}/at16.bin", "--image", "k556rt4={dir}/rt4.bin", "--image",
      "i2764 (UV 12V)={dir}/z.bin"},
     {Ask(Read(4, 0x0123), {Demo16(0x123)}), Ask(Read(4, 0x10), {kAck}), Ask(Read(4, 0x7FF), {Demo16(0x7FF)}),
      Ask(Read(0, 0x2B), {0x0B}), Ask(Read(3, 0x1FFF), {0x00}), Ask(Read(5, 0), {0xFF})},
     {{"at16.bin", kAt16Image}, {"rt4.bin", kRt4Image}, {"z.bin", Bytes(8192, 0x00)}}},
    {"uv_eprom_bits_only_clear",
     {},
     {Ask(Burn(2, 7, 0xA5), {kAck}), Ask(Read(2, 7), {0xA5}), Ask(Burn(2, 7, 0x84), {kAck}),
      Ask(Burn(2, 7, 0xA5), {kFail}), Ask(Read(2, 7), {0x84}), Ask(Burn(2, 7, 0x0F), {kFail}),
      Ask(Read(2, 7), {0x04}), Ask(Burn(3, 0x1234, 0x00), {kAck}), Ask(Burn(3, 0x1234, 0x01), {kFail}),
      Ask(Read(3, 0x1234), {0x00})}},
    {"k556rt5_bits_only_clear",
     {},
     {Ask(Burn(1, 0x1FF, 0x7E), {kAck}), Ask(Burn(1, 0x1FF, 0x7E), {kAck}),
      Ask(Burn(1, 0x1FF, 0xFF), {kFail}), Ask(Read(1, 0x1FF), {0x7E})}},
    {"k556rt4_sets_only_its_low_four_bits",
     {},
     {Ask(Burn(0, 0x10, 0x05), {kAck}), Ask(Read(0, 0x10), {0x05}), Ask(Burn(0, 0x10, 0xF7), {kAck}),
      Ask(Read(0, 0x10), {0x07}), Ask(Burn(0, 0x10, 0x03), {kFail}), Ask(Read(0, 0x10), {0x07}),
      Ask(Burn(0, 0x11, 0xF0), {kAck}), Ask(Read(0, 0x11), {0x00})}},
    {"at28c_devices_store_any_byte",
     {},
     {Ask(Burn(4, 0x7FF, 0x00), {kAck}), Ask(Burn(4, 0x7FF, 0xFF), {kAck}), Ask(Burn(4, 0x7FF, 0xA5), {kAck}),
      Ask(Read(4, 0x7FF), {0xA5}), Ask(Burn(5, 0x1FFF, 0x00), {kAck}), Ask(Burn(5, 0x1FFF, 0x5A), {kAck}),
      Ask(Read(5, 0x1FFF), {0x5A})}},
    {"erase_clears_only_its_own_device",
     {},
     {Ask(Burn(0, 1, 0x0F), {kAck}), Ask(Burn(1, 1, 0x00), {kAck}), Ask(Burn(2, 1, 0x00), {kAck}),
      Ask(Burn(3, 1, 0x00), {kAck}), Ask(Burn(4, 1, 0x00), {kAck}), Ask(Burn(5, 1, 0x00), {kAck}),
      Ask(Erase(4), {kAck}), Ask(Read(4, 1), {0xFF}), Ask(Read(5, 1), {0x00}), Ask(Erase(5), {kAck}),
      Ask(Read(5, 1), {0xFF}), Ask(Read(0, 1), {0x0F}), Ask(Read(1, 1), {0x00}), Ask(Read(2, 1), {0x00}),
      Ask(Read(3, 1), {0x00})}},
    {"erase_answers_after_erase_ms",
     {"--erase-ms", "400"},
     {Ask(Erase(5), {kAck}, 380), Ask(Erase(4), {kAck}, 380)}},
    {"dump_written_on_exit",
     {"--dump", "4={dir}/at16.bin", "--dump", "K556RT4={dir}/rt4.bin"},
     {Ask(Burn(4, 0x7FF, 0x12), {kAck}), Ask(Burn(0, 0, 0x0C), {kAck})},
     {},
     {},
     [](const fs::path& dir) {
         // The dump covers the whole device. Cells never burned hold each device's blank value,
         // 0xFF for the AT28C16 and 0x00 for the K556RT4, plus the one byte burned in the steps.
         Bytes at16(2048, 0xFF);
         at16[0x7FF] = 0x12;
         EXPECT_EQ(FileBytes(dir / "at16.bin"), at16);
         Bytes rt4(256, 0x00);
         rt4[0] = 0x0C;
         EXPECT_EQ(FileBytes(dir / "rt4.bin"), rt4);
         // No .part file may remain beside the dump once the board has exited.
         EXPECT_FALSE(fs::exists(dir / "at16.bin.part"));
     }},
    {"request_log_has_one_line_per_complete_request",
     {"--log", "{dir}/traffic.log"},
     {Ask(kHello, {kAck}), Quiet({0x00, 0x7F}), Ask(Read(5, 0x0123), {0xFF}),
      Ask(Burn(4, 0x07FF, 0xA5), {kAck}), Ask(Erase(5), {kAck}), Quiet({0x32}), Ask({0x10, 0x00}, {0xFF}),
      Quiet({BoardProtocol::RUN_ADDRESS})},
     {},
     // Read while the board runs: each line is flushed as it is written.
     [](ProgramSide&, const fs::path& dir) {
         // Bytes the board ignores, 00 7F, leave no line. A request split over two writes, 32 and
         // then 10 00, is one line once its last byte arrives.
         EXPECT_EQ(FileLines(dir / "traffic.log"),
                   (std::vector<std::string>{"60", "39 23 01", "31 FF 07 A5", "3A", "32 10 00", "61"}));
     }},
    {"link_points_at_the_port_until_exit",
     {"--link", "{dir}/board"},
     {Ask(kHello, {kAck})},
     {},
     [](ProgramSide& side, const fs::path& dir) {
         // The link names the board's pseudo-terminal. The original side is then closed and the
         // port is opened again through the link.
         EXPECT_EQ(fs::read_symlink(dir / "board"), side.Port());
         side.Close();
         ProgramSide viaLink((dir / "board").string());
         ASSERT_TRUE(viaLink.Open());
         EXPECT_EQ(viaLink.Exchange(kHello, 1), Bytes{kAck});
     },
     [](const fs::path& dir) {
         std::error_code ec;
         // symlink_status sees the link itself, even a dangling one, so this checks that the board
         // removed it on exit.
         EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "board", ec)));
     }},

    // Faults.
    {"silent_never_answers", {"--silent"}, {Quiet(kHello), Quiet(Read(4, 0)), Quiet(Erase(4))}},
    {"echo_sends_back_every_byte_and_nothing_else",
     {"--echo"},
     {Ask(kHello, kHello), Ask(Read(5, 0x0123), Read(5, 0x0123)), Ask({0x00, 0x12}, {0x00, 0x12})}},
    {"latency_delays_every_answer",
     {"--latency-ms", "300"},
     {Ask(kHello, {kAck}, 280), Ask(Read(4, 0), {0xFF}, 280), Ask(Burn(4, 0, 0x01), {kAck}, 280)}},
    {"fail_burn_at_fails_that_address_only",
     {"--fail-burn-at", "0x0010", "--fail-burn-at", "32"},
     {Ask(Burn(4, 0x10, 0x00), {kFail}), Ask(Read(4, 0x10), {0xFF}), Ask(Burn(4, 0x11, 0x00), {kAck}),
      Ask(Burn(4, 0x20, 0x00), {kFail}), Ask(Burn(4, 0x0810, 0x00), {kFail}),
      Ask(Burn(5, 0x10, 0xFF), {kFail})}},
    {"forget_burn_at_acknowledges_and_changes_nothing",
     {"--forget-burn-at", "7"},
     {Ask(Burn(4, 7, 0x00), {kAck}), Ask(Read(4, 7), {0xFF}), Ask(Burn(4, 8, 0x00), {kAck}),
      Ask(Read(4, 8), {0x00})}},
    {"drop_read_at_leaves_that_read_unanswered",
     {"--drop-read-at", "5"},
     {Quiet(Read(1, 5)), Ask(Read(1, 6), {0xFF}), Ask(Burn(1, 5, 0x00), {kAck}), Quiet(Read(1, 5))}},
    {"flaky_at_flips_bit_0_on_every_second_read_of_that_cell",
     {"--flaky-at", "0x0003"},
     {Ask(Read(5, 3), {0xFF}), Ask(Read(5, 4), {0xFF}), Ask(Read(5, 3), {0xFE}), Ask(Read(5, 3), {0xFF}),
      Ask(Read(4, 3), {0xFF}), Ask(Read(5, 3), {0xFE})}},
    {"double_answer_doubles_read_answers",
     {"--double-answer"},
     {Ask(Read(4, 0), {0xFF, 0x00}), Ask(Burn(4, 0, 0x5A), {kAck}), Ask(Read(4, 0), {0x5A, 0xA5}),
      Ask(kHello, {kAck})}},
    {"nibble_noise_fills_the_upper_four_bits_of_k556rt4_reads",
     {"--nibble-noise", "--image", "0={dir}/rt4.bin"},
     {Ask(Read(4, 0), {0xFF}), Ask(Read(1, 0), {0xFF})},
     {{"rt4.bin", kRt4Image}},
     [](ProgramSide& side, const fs::path&) {
         // Thirty-two reads of the K556RT4 image. The low nibble must always match the image
         // (address mod 16), while the noisy upper nibble must take more than one value.
         std::set<int> upper;
         for (int address = 0; address < 32; ++address) {
             const Bytes answer = side.Exchange(Read(0, static_cast<std::uint16_t>(address)), 1);
             ASSERT_EQ(answer.size(), 1u);
             EXPECT_EQ(answer[0] & 0x0F, address % 16);
             upper.insert(answer[0] >> 4);
         }
         EXPECT_GT(upper.size(), 1u);
     }},
    {"hang_up_after_closes_the_port",
     {"--hang-up-after", "2"},
     {Ask(kHello, {kAck}), Ask(Read(4, 0), {0xFF})},
     {},
     [](ProgramSide& side, const fs::path&) {
         // After its two answered requests the board has hung up. The write may fail, and nothing
         // comes back within the silence window.
         EXPECT_EQ(side.Exchange(kHello, 0, nullptr, true), Bytes{});
         side.Close();
         const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
         // Waits up to the answer timeout for the port's path to disappear before checking that it
         // can no longer be opened.
         while (fs::exists(side.Port()) && std::chrono::steady_clock::now() < deadline) {
             std::this_thread::sleep_for(10ms);
         }
         EXPECT_FALSE(side.Open()) << "the port is still there";
     }},
    {"erase_fail_answers_failure_and_keeps_the_data",
     {"--erase-fail"},
     {Ask(Burn(4, 0, 0x11), {kAck}), Ask(Erase(4), {kFail}), Ask(Read(4, 0), {0x11})}},

    // Stray bytes (the answer's complement) and a line of a given rate.
    {"stray_follows_every_device_answer",
     {"--stray-ms", "20"},
     {Ask(kHello, {kAck}), Ask(Read(4, 0), {0xFF, 0x00}, 20), Ask(Burn(4, 1, 0x11), {kAck, 0xA5}, 20),
      Ask(Read(4, 1), {0x11, 0xEE}, 20)}},
    {"stray_at_one_address",
     {"--stray-at", "0x0005", "--stray-ms", "5"},
     {Ask(Read(4, 4), {0xFF}), Ask(Read(4, 5), {0xFF, 0x00}, 5), Ask(Read(4, 6), {0xFF})}},
    {"stray_random_ms_comes_within_its_range",
     {"--stray-random-ms", "30-60", "--seed", "3"},
     {Ask(Read(4, 0), {0xFF, 0x00}, 30), Ask(Burn(4, 0, 0x11), {kAck, 0xA5}, 30),
      Ask(Read(4, 0), {0x11, 0xEE}, 30)}},
    {"stray_count_sends_a_burst_only_where_asked",
     {"--stray-count", "3", "--stray-at", "5"},
     {Ask(Read(4, 4), {0xFF}), Ask(Read(4, 5), {0xFF, 0x00, 0x00, 0x00}), Ask(Read(4, 6), {0xFF})},
     {},
     {},
     [](const fs::path& dir) {
         // On exit the board reports on stderr how many strays it sent: one burst of 3, only for
         // the read at address 5.
         const Bytes err = FileBytes(dir / "stderr.txt");
         EXPECT_EQ(std::string(err.begin(), err.end()), "fenro-board-sim: 3 stray bytes sent\n");
     }},
    {"stray_during_request_comes_before_the_answer",
     {"--stray-during-request", "--image", "4={dir}/at16.bin"},
     {Ask(kHello, {kAck}), Ask(Read(4, 0x123), {Not(Demo16(0x123)), Demo16(0x123)}),
      Ask(Burn(4, 1, 0x11), {Not(kAck), kAck}), Ask(Read(4, 0x10), {Not(kAck), kAck})},
     {{"at16.bin", kAt16Image}}},
    {"stray_goes_out_whatever_comes_in",
     {"--stray-ms", "150", "--image", "4={dir}/at16.bin"},
     {Ask(Together({Read(4, 0), Read(4, 5)}), {Demo16(0), Demo16(5), Not(Demo16(0)), Not(Demo16(5))})},
     {{"at16.bin", kAt16Image}}},
    {"sequential_answers_a_waiting_request_after_the_stray",
     // The stray is the complement of the answer that follows it; with no request waiting, of the next
     // address's answer.
     {"--sequential", "--stray-ms", "150", "--image", "4={dir}/at16.bin"},
     {Ask(Together({Read(4, 0), Read(4, 5)}), {Demo16(0), Not(Demo16(5)), Demo16(5), Not(Demo16(6))}, 150),
      Ask(Together({Burn(4, 7, 0x42), Read(4, 7)}), {kAck, Not(0x42), 0x42, Not(Demo16(8))}, 150)},
     {{"at16.bin", kAt16Image}}},
    {"sequential_with_burst_and_during_request",
     {"--sequential", "--stray-ms", "100", "--stray-count", "2", "--stray-during-request", "--image",
      "4={dir}/at16.bin"},
     {Ask(Together({Read(4, 0), Read(4, 2)}),
          {Not(Demo16(0)), Not(Demo16(0)), Demo16(0), Not(Demo16(2)), Not(Demo16(2)), Not(Demo16(2)),
           Not(Demo16(2)), Demo16(2), Not(Demo16(3)), Not(Demo16(3))},
          100)},
     {{"at16.bin", kAt16Image}}},
    {"stray_chance_draws_for_each_request_and_the_seed_repeats_it",
     {"--stray-chance", "50", "--stray-ms", "0", "--seed", "7"},
     {},
     {},
     [](ProgramSide& side, const fs::path& dir) {
         // Reads addresses 0 to 31 of the blank row-5 device and marks each answer as 'x' with a
         // stray or '.' without. With a 50% chance both marks must appear.
         const auto pattern = [](ProgramSide& board) {
             std::string strays;
             for (int address = 0; address < 32; ++address) {
                 const Bytes answer = board.Exchange(Read(5, static_cast<std::uint16_t>(address)), 1);
                 EXPECT_TRUE(answer == Bytes{0xFF} || answer == (Bytes{0xFF, 0x00})) << address;
                 strays += answer.size() == 2 ? 'x' : '.';
             }
             return strays;
         };
         const std::string first = pattern(side);
         EXPECT_NE(first.find('x'), std::string::npos) << first;
         EXPECT_NE(first.find('.'), std::string::npos) << first;
         // A second board with the same chance and seed must draw the same pattern for the same
         // requests.
         test::SimProcess again(FENRO_BOARD_SIM_PATH, (dir / "again.txt").string());
         ASSERT_TRUE(again.Start({"--stray-chance", "50", "--stray-ms", "0", "--seed", "7"}));
         ProgramSide otherSide(again.Port());
         ASSERT_TRUE(otherSide.Open());
         EXPECT_EQ(pattern(otherSide), first);
     }},
    {"line_rate_takes_each_characters_time",
     // 1200 baud: 9.2 ms a character; a read is 3 characters in and 1 out, a burn 4 in and 1 out.
     {"--line-rate", "1200"},
     {Ask(kHello, {kAck}, 18), Ask(Read(4, 0), {0xFF}, 36), Ask(Burn(4, 0, 0x11), {kAck}, 45)}},

    // Bad arguments.
    {"bad_row_index", {"--image", "6={dir}/x.bin"}, {}, {}, {}, {}, "--image: unknown ROM type '6'"},
    {"bad_row_name",
     {"--dump", "AT29C512={dir}/x.bin"},
     {},
     {},
     {},
     {},
     "--dump: unknown ROM type 'AT29C512'"},
    {"missing_image_file",
     {"--image", "1={dir}/none.bin"},
     {},
     {},
     {},
     {},
     "none.bin' is not a readable file"},
    {"image_of_wrong_size",
     {"--image", "AT28C16={dir}/small.bin"},
     {},
     {{"small.bin", Bytes(100, 0xFF)}},
     {},
     {},
     "small.bin' has 100 bytes, but AT28C16 (FL) holds 2048"},
    {"image_without_row", {"--image", "{dir}/x.bin"}, {}, {}, {}, {}, "is not ROW=FILE"},
    {"unknown_option", {"--frobnicate"}, {}, {}, {}, {}, "unknown argument '--frobnicate'"},
    {"bad_number", {"--latency-ms", "soon"}, {}, {}, {}, {}, "--latency-ms: 'soon' is not a number"},
    {"line_rate_too_low",
     {"--line-rate", "110"},
     {},
     {},
     {},
     {},
     "--line-rate: the rate must be at least 300"},
    {"address_out_of_range", {"--fail-burn-at", "0x10000"}, {}, {}, {}, {}, "is not an address"},
    {"missing_value", {"--drop-read-at"}, {}, {}, {}, {}, "--drop-read-at needs an address"},
    {"stray_range_upside_down",
     {"--stray-random-ms", "50-10"},
     {},
     {},
     {},
     {},
     "--stray-random-ms: '50-10' is not MIN-MAX milliseconds"},
    {"stray_range_without_dash", {"--stray-random-ms", "50"}, {}, {}, {}, {}, "is not MIN-MAX milliseconds"},
    {"stray_chance_above_100", {"--stray-chance", "101"}, {}, {}, {}, {}, "is not a percentage (0-100)"},
    {"stray_count_zero",
     {"--stray-count", "0"},
     {},
     {},
     {},
     {},
     "--stray-count: the count must be at least 1"},
    {"seed_not_a_number", {"--seed", "-1"}, {}, {}, {}, {}, "--seed: '-1' is not a number"},
    {"dump_into_missing_folder",
     {"--dump", "5={dir}/no/such/x.bin"},
     {},
     {},
     {},
     {},
     "cannot write into the folder"},
};

// Makes gtest print a case by its name instead of dumping its fields.
void PrintTo(const SimCase& c, std::ostream* out) {
    *out << c.name;
}

class BoardSim : public testing::TestWithParam<SimCase> {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, so the string's own buffer is passed; a null
        // result means no folder was made.
        std::string pattern = (fs::temp_directory_path() / "fenro-board-sim-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing during teardown.
        fs::remove_all(m_dir, ec);
    }

    // Puts the case folder in place of '{dir}' in each argument; 5 is the length of '{dir}', and
    // only the first marker in an argument is replaced.
    std::vector<std::string> Arguments(const std::vector<std::string>& args) const {
        std::vector<std::string> result;
        for (std::string arg : args) {
            if (const auto at = arg.find("{dir}"); at != std::string::npos) {
                arg.replace(at, 5, m_dir.string());
            }
            result.push_back(arg);
        }
        return result;
    }

    fs::path m_dir;
};

TEST_P(BoardSim, Behaves) {
    const SimCase& c = GetParam();
    for (const auto& [name, bytes] : c.files) {
        // Input files are written before the board starts, because a missing or wrong-sized image
        // is rejected at start.
        std::ofstream(m_dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The board's stderr goes to a file in the case folder, which the stray-count case reads back
    // after stop.
    test::SimProcess sim(FENRO_BOARD_SIM_PATH, (m_dir / "stderr.txt").string());
    const bool started = sim.Start(Arguments(c.args));

    // Bad arguments: the board must not start, must exit with status 2 and must name the problem
    // on stderr.
    if (c.failsWith != nullptr) {
        ASSERT_FALSE(started) << "the board started with bad arguments";
        EXPECT_EQ(sim.ExitStatus(), 2);
        EXPECT_NE(sim.Stderr().find(c.failsWith), std::string::npos) << sim.Stderr();
        return;
    }
    ASSERT_TRUE(started) << sim.Stderr();

    ProgramSide side(sim.Port());
    ASSERT_TRUE(side.Open()) << sim.Port();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // The port is closed and reopened before sending, as the program does.
        if (step.reopenFirst) {
            side.Close();
            ASSERT_TRUE(side.Open());
        }
        std::chrono::milliseconds took{0};
        // The expected answer's length sets how many bytes to wait for, so a Quiet step, with its
        // empty answer, watches the silence instead.
        EXPECT_EQ(side.Exchange(step.send, step.answer.size(), &took), step.answer);
        if (!step.answer.empty()) {
            EXPECT_GE(took.count(), step.notBeforeMs);
        }
    }
    if (c.whileRunning) {
        c.whileRunning(side, m_dir);
    }
    // The program's side closes before the board is stopped, and the board must then exit with
    // status 0.
    side.Close();

    EXPECT_EQ(sim.Stop(), 0) << sim.Stderr();
    if (c.afterStop) {
        c.afterStop(m_dir);
    }
}

// Each case becomes its own test named by its name field, so names must be unique and valid as
// test names.
INSTANTIATE_TEST_SUITE_P(Cases, BoardSim, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SimCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace fenro

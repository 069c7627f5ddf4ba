// fenro-cli against a virtual board that sends stray bytes, on a real pseudo-terminal, with a busy loop on
// every core. Each run must end with the clean result (exit 0 and exactly the right file or device) or an
// error exit with a message: never exit 0 with anything else.
//
// FENRO_STRESS_RUNS sets the number of runs (default 8: each command at each pace once), FENRO_STRESS_SEED
// the seed that draws each run's device, data and stray settings (default: a new one, printed).

#include "BoardSimFixture.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fenro::cli::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr unsigned long kDefaultRuns = 8;
constexpr auto kRunLimit = std::chrono::minutes(10); // a run that takes longer counts as hung

enum class Command { Read, Compare, Blank, Burn };
constexpr const char* kCommandNames[] = {"read", "compare", "blank", "burn"};

struct Device {
    int row;
    const char* name;
    std::size_t size;
    std::uint8_t mask; // the bits a cell keeps
};
constexpr Device kK556RT4{0, "K556RT4", 256, 0x0F};
constexpr Device kAT28C16{4, "AT28C16", 2048, 0xFF};

// One run: what fenro-cli does, and how the board sends its strays.
struct StressRun {
    int number = 0;
    Command command = Command::Read;
    bool paced = false;
    Device device = kK556RT4;
    std::vector<std::string> strays; // the board's stray options, its seed included
    Bytes data;                      // the device's contents (read, compare) or the file to burn
};

enum class Outcome { Clean, Error, WrongSuccess, Broken };

struct Result {
    Outcome outcome = Outcome::Broken;
    std::string why;      // for anything but a clean result
    unsigned strays = 0;  // sent by the board
    double seconds = 0.0; // fenro-cli's run
};

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

int Draw(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// A busy loop on every core for as long as it lives, so fenro-cli and the board wait for time slices.
class BusyLoops {
public:
    BusyLoops() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            m_threads.emplace_back([this] {
                volatile std::uint64_t spins = 0;
                while (!m_stop.load(std::memory_order_relaxed)) {
                    spins = spins + 1;
                }
            });
        }
    }
    ~BusyLoops() {
        m_stop = true;
        for (std::thread& thread : m_threads) {
            thread.join();
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;
    std::size_t Count() const { return m_threads.size(); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

enum class StrayKind { Single, Sometimes, Bursts, EveryAnswer, DuringRequest };

// The stray settings of one run: 0 to 100 ms after an answer, once, now and then, in bursts, after every
// answer or while a request comes in; mostly from a firmware that does one thing at a time.
std::vector<std::string> DrawStrays(std::mt19937& random, StrayKind kind, const Device& device) {
    const int a = Draw(random, 0, 100);
    const int b = Draw(random, 0, 100);
    const std::string delay = std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
    // A large device gets strays after few of its answers, or a run would take minutes.
    const std::string chance = std::to_string(Draw(random, 1, device.size > 256 ? 5 : 30));
    std::vector<std::string> args;
    switch (kind) {
    case StrayKind::Single:
        args = {"--stray-random-ms", delay, "--stray-at",
                std::to_string(Draw(random, 0, static_cast<int>(device.size) - 1))};
        break;
    case StrayKind::Sometimes:
        args = {"--stray-random-ms", delay, "--stray-chance", chance};
        break;
    case StrayKind::Bursts:
        args = {"--stray-random-ms", delay,
                "--stray-chance",    chance,
                "--stray-count",     std::to_string(Draw(random, 2, 4))};
        break;
    case StrayKind::EveryAnswer:
        args = {"--stray-random-ms", delay};
        break;
    case StrayKind::DuringRequest: // and now and then also after the answer
        args = {"--stray-during-request", "--stray-chance", chance};
        if (Draw(random, 0, 1) == 1) {
            args.insert(args.end(), {"--stray-random-ms", delay});
        }
        break;
    }
    if (Draw(random, 0, 3) != 0) {
        args.push_back("--sequential");
    }
    args.insert(args.end(), {"--seed", std::to_string(random())});
    return args;
}

StressRun DrawRun(int number, std::mt19937& random) {
    StressRun run;
    run.number = number;
    // Every command at both paces in each eight runs; the rest is drawn.
    run.command = static_cast<Command>((number - 1) % 4);
    run.paced = (number - 1) / 4 % 2 == 1;
    const auto kind = static_cast<StrayKind>(Draw(random, 0, 4));
    // The window's pace costs 20 ms a byte, and a stray after each of 2048 answers as much: there, only
    // the small device.
    const bool small = run.paced || kind == StrayKind::EveryAnswer || Draw(random, 0, 2) != 0;
    run.device = small ? kK556RT4 : kAT28C16;
    run.strays = DrawStrays(random, kind, run.device);
    run.data.resize(run.device.size);
    for (std::uint8_t& byte : run.data) {
        byte = static_cast<std::uint8_t>(random() & run.device.mask);
    }
    return run;
}

std::string Describe(const StressRun& run) {
    std::ostringstream text;
    text << "[" << run.number << "] " << kCommandNames[static_cast<int>(run.command)] << " "
         << (run.paced ? "--paced " : "default ") << run.device.name;
    for (const std::string& arg : run.strays) {
        text << " " << arg;
    }
    return text.str();
}

std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') {
        trimmed.pop_back();
    }
    const auto eol = trimmed.rfind('\n');
    return eol == std::string::npos ? trimmed : trimmed.substr(eol + 1);
}

// The addresses where got differs from wanted, the first few of them.
std::string Differences(const Bytes& wanted, const Bytes& got) {
    if (wanted.size() != got.size()) {
        return std::to_string(got.size()) + " bytes instead of " + std::to_string(wanted.size());
    }
    std::ostringstream text;
    int count = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] != got[i] && count++ < 8) {
            char line[40];
            std::snprintf(line, sizeof line, " 0x%04zX: %02X not %02X", i, got[i], wanted[i]);
            text << line;
        }
    }
    return std::to_string(count) + " bytes differ:" + text.str();
}

class CliStrayStress : public BoardSimFixture {
protected:
    Result Carry(const StressRun& run) {
        std::filesystem::remove(Path("file.bin"));
        std::filesystem::remove(Path("dump.bin"));
        std::vector<std::string> board = {FENRO_BOARD_SIM_PATH, "--dump",
                                          std::to_string(run.device.row) + "=" + Path("dump.bin")};
        if (run.command == Command::Read || run.command == Command::Compare) {
            WriteFile("device.bin", run.data);
            board.insert(board.end(), {"--image", std::to_string(run.device.row) + "=" + Path("device.bin")});
        }
        if (run.command == Command::Compare || run.command == Command::Burn) {
            WriteFile("file.bin", run.data);
        }
        board.insert(board.end(), run.strays.begin(), run.strays.end());

        Result result;
        ChildProcess sim(board, Path("board.err"));
        const std::string port = sim.ReadLine(20s);
        if (!port.starts_with("/dev/")) {
            result.why = "the board did not start: '" + port + "'";
            return result;
        }
        std::vector<std::string> cli = {
            FENRO_CLI_PATH, "--port", port, "--quiet", "--no-log", "--type", std::to_string(run.device.row)};
        if (run.paced) {
            cli.push_back("--paced");
        }
        switch (run.command) {
        case Command::Read:
            cli.insert(cli.end(), {"read", Path("file.bin")});
            break;
        case Command::Compare:
            cli.insert(cli.end(), {"compare", Path("file.bin")});
            break;
        case Command::Blank:
            cli.push_back("blank");
            break;
        case Command::Burn:
            cli.insert(cli.end(), {"--yes", "burn", Path("file.bin")});
            break;
        }
        const auto start = Clock::now();
        const ChildProcess::Result r = ChildProcess::Run(cli, kRunLimit);
        result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const int boardStatus = sim.Terminate();

        std::ifstream err(Path("board.err"));
        for (std::string line; std::getline(err, line);) {
            std::sscanf(line.c_str(), "fenro-board-sim: %u stray bytes sent", &result.strays);
        }
        if (boardStatus != 0) {
            result.why = "the board ended with " + std::to_string(boardStatus);
            return result;
        }
        if (r.status == -1) {
            result.why = "fenro-cli was still running after " + std::to_string(kRunLimit.count()) + " min";
            return result;
        }
        if (r.status != 0) {
            result.outcome = LastLine(r.err).empty() ? Outcome::Broken : Outcome::Error;
            result.why = "exit " + std::to_string(r.status) + ": " + LastLine(r.err);
            return result;
        }
        // Exit 0: the result must be exactly the clean one.
        std::string wrong;
        if (run.command == Command::Read && ReadFile("file.bin") != run.data) {
            wrong = "the file: " + Differences(run.data, ReadFile("file.bin"));
        } else if (run.command == Command::Burn && ReadFile("dump.bin") != run.data) {
            wrong = "the device: " + Differences(run.data, ReadFile("dump.bin"));
        }
        result.outcome = wrong.empty() ? Outcome::Clean : Outcome::WrongSuccess;
        result.why = wrong.empty() ? "" : "exit 0 with " + wrong + " (" + LastLine(r.err) + ")";
        return result;
    }
};

struct Figures {
    int operations = 0;
    unsigned strays = 0;
    int clean = 0;
    int errors = 0;
    int wrongSuccesses = 0;
    int broken = 0;

    void Add(const Figures& other) {
        operations += other.operations;
        strays += other.strays;
        clean += other.clean;
        errors += other.errors;
        wrongSuccesses += other.wrongSuccesses;
        broken += other.broken;
    }
    void Add(const Result& result) {
        ++operations;
        strays += result.strays;
        clean += result.outcome == Outcome::Clean ? 1 : 0;
        errors += result.outcome == Outcome::Error ? 1 : 0;
        wrongSuccesses += result.outcome == Outcome::WrongSuccess ? 1 : 0;
        broken += result.outcome == Outcome::Broken ? 1 : 0;
    }
    std::string Row(const char* name, const char* pace = "") const {
        char line[160];
        std::snprintf(line, sizeof line, "  %-8s%-8s %10d %12u %7d %7d %16d %7d\n", name, pace, operations,
                      strays, clean, errors, wrongSuccesses, broken);
        return line;
    }
};

TEST_F(CliStrayStress, EveryRunEndsCleanOrWithAnError) {
    const int runs = static_cast<int>(std::max(1ul, EnvNumber("FENRO_STRESS_RUNS", kDefaultRuns)));
    const auto seed = static_cast<std::uint32_t>(EnvNumber("FENRO_STRESS_SEED", std::random_device{}()));
    std::mt19937 random(seed);
    const BusyLoops busy;
    std::cout << "stray stress: " << runs << " runs, FENRO_STRESS_SEED=" << seed
              << ", a busy loop on each of " << busy.Count() << " cores" << std::endl;

    Figures figures[4][2]; // by command and pace
    std::string wrong;
    std::string broken;
    for (int number = 1; number <= runs; ++number) {
        const StressRun run = DrawRun(number, random);
        const Result result = Carry(run);
        figures[static_cast<int>(run.command)][run.paced ? 1 : 0].Add(result);
        const char* outcome = result.outcome == Outcome::Clean          ? "clean"
                              : result.outcome == Outcome::Error        ? "error"
                              : result.outcome == Outcome::WrongSuccess ? "WRONG SUCCESS"
                                                                        : "BROKEN";
        char timing[64];
        std::snprintf(timing, sizeof timing, "%u strays, %.1f s", result.strays, result.seconds);
        std::cout << Describe(run) << "\n      " << outcome << ", " << timing
                  << (result.why.empty() ? "" : ": " + result.why) << std::endl;
        if (result.outcome == Outcome::WrongSuccess) {
            wrong.append(" ").append(std::to_string(number));
        } else if (result.outcome == Outcome::Broken) {
            broken.append(" ").append(std::to_string(number));
        }
    }

    Figures paces[2];
    Figures all;
    std::cout << "                   operations  strays sent   clean  errors  wrong successes  broken\n";
    for (int c = 0; c < 4; ++c) {
        for (int p = 0; p < 2; ++p) {
            std::cout << figures[c][p].Row(kCommandNames[c], p == 1 ? "--paced" : "");
            paces[p].Add(figures[c][p]);
            all.Add(figures[c][p]);
        }
    }
    std::cout << paces[0].Row("default", "pace") << paces[1].Row("--paced") << all.Row("all") << std::flush;

    EXPECT_EQ(all.wrongSuccesses, 0) << "exit 0 with a wrong file or device in runs" << wrong;
    EXPECT_EQ(all.broken, 0) << "an error exit without a message, a hung run or a failed board in runs"
                             << broken;
}

} // namespace
} // namespace fenro::cli::test

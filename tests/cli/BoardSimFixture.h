#pragma once

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fenro::cli::test {

// A device image whose neighbouring bytes differ, so an answer taken for the wrong address shows.
inline std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t mask = 0xFF) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) & mask);
    }
    return bytes;
}

// A test folder of its own and the virtual board on a pseudo-terminal, for runs of the real fenro-cli.
class BoardSimFixture : public testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fenro-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        StopBoard();
        std::filesystem::remove_all(m_dir);
    }

    // fenro-cli on the board's port (when one runs) with the given arguments.
    ChildProcess::Result Cli(std::vector<std::string> args) const {
        using namespace std::chrono_literals;
        if (!m_port.empty()) {
            args.insert(args.begin(), {"--port", m_port});
        }
        args.insert(args.begin(), FENRO_CLI_PATH);
        return ChildProcess::Run(args, 120s);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    const std::filesystem::path& Dir() const { return m_dir; }

    void WriteFile(const std::string& name, const Bytes& bytes) const {
        std::ofstream file(Path(name), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadFile(const std::string& name) const {
        std::ifstream file(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), {});
    }

    // Starts the virtual board with its request log in the test's folder; Port() is its pseudo-terminal.
    void StartBoard(std::vector<std::string> args, const std::string& log = "requests.log") {
        using namespace std::chrono_literals;
        args.insert(args.begin(), {FENRO_BOARD_SIM_PATH, "--log", Path(log)});
        m_board = std::make_unique<ChildProcess>(args);
        m_port = m_board->ReadLine(10s);
        ASSERT_TRUE(m_port.starts_with("/dev/")) << "the board printed '" << m_port << "'";
    }
    // Stops the board so that its log and dumps are complete; its exit status.
    int StopBoard() {
        const int status = m_board ? m_board->Terminate() : 0;
        m_board.reset();
        return status;
    }
    const std::string& Port() const { return m_port; }

    // The requests the board has logged, one a line.
    std::vector<std::string> Requests(const std::string& log = "requests.log") const {
        std::ifstream file(Path(log));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // The board has logged this many requests (within 10 s). A command that ends with a request it awaits
    // no answer to exits at once; the next run's purge of the port could drop that byte before the board
    // took it.
    bool WaitForRequests(std::size_t count) const {
        using namespace std::chrono_literals;
        for (int i = 0; i < 1000 && Requests().size() < count; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return Requests().size() >= count;
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<ChildProcess> m_board;
    std::string m_port;
};

} // namespace fenro::cli::test

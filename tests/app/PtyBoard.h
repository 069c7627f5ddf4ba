#pragma once

#include "FakeBoard.h"

#include "serial/ReceiveRing.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fenro::test {

// The fake board on the master side of a pseudo-terminal, for the window, whose serial link opens a real
// port: what the window sends goes to the board's link, what the board answers back out. It answers the hello
// with 0x5A and, when given an answer byte, every 3-byte request after it with that byte; without one it
// takes requests and says nothing, so an operation stays running for as long as the window is not ticked.
class PtyBoard {
public:
    explicit PtyBoard(std::optional<std::uint8_t> answer = std::nullopt) {
        if (answer) {
            std::fill(m_board.device.begin(), m_board.device.end(), *answer);
        } else {
            m_board.silent = true;
        }
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0) {
            m_slavePath = ::ttyname(m_slave);
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
            m_board.Open(m_slavePath);
        }
    }
    ~PtyBoard() {
        if (m_master >= 0) {
            ::close(m_master);
            ::close(m_slave);
        }
    }
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    const std::string& SlavePath() const { return m_slavePath; }

    // Takes what the window has sent so far; the number of bytes after the hello among them.
    std::size_t Poll() {
        std::size_t requestBytes = 0;
        std::uint8_t buffer[64];
        ssize_t n = 0;
        while ((n = ::read(m_master, buffer, sizeof buffer)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (!m_helloDone) {
                    m_helloDone = buffer[i] == FakeBoard::kHello;
                    Answer({buffer[i]});
                    continue;
                }
                ++requestBytes;
                m_request.push_back(buffer[i]);
                if (m_request.size() == 3) {
                    Answer(m_request);
                    m_request.clear();
                }
            }
        }
        return requestBytes;
    }

private:
    void Answer(const FakeBoard::Bytes& request) {
        m_board.Write(request.data(), static_cast<int>(request.size()));
        std::uint8_t byte = 0;
        while (m_ring.Get(byte) == 1) {
            static_cast<void>(::write(m_master, &byte, 1));
        }
    }

    ReceiveRing m_ring; // the board's answers on their way to the port
    FakeBoard m_board{m_ring};
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    bool m_helloDone = false;
    FakeBoard::Bytes m_request;
};

} // namespace fenro::test

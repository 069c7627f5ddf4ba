#pragma once

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fenro::test {

// A board on the master side of a pseudo-terminal: it answers the hello with 0x5A and, when given an
// answer byte, every 3-byte request after it with that byte; without one it takes requests and says
// nothing, so an operation stays running for as long as the window is not ticked.
class PtyBoard {
public:
    explicit PtyBoard(std::optional<std::uint8_t> answer = std::nullopt) : m_answer(answer) {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0) {
            m_slavePath = ::ttyname(m_slave);
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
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
                    m_helloDone = buffer[i] == 0x60;
                    Answer(0x5A);
                    continue;
                }
                ++requestBytes;
                if (++m_requestBytes == 3) {
                    m_requestBytes = 0;
                    if (m_answer) {
                        Answer(*m_answer);
                    }
                }
            }
        }
        return requestBytes;
    }

private:
    void Answer(std::uint8_t byte) { static_cast<void>(::write(m_master, &byte, 1)); }

    std::optional<std::uint8_t> m_answer;
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    bool m_helloDone = false;
    int m_requestBytes = 0;
};

} // namespace fenro::test

#pragma once

#include "serial/ByteLink.h"
#include "serial/ReceiveRing.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro::test {

// Fake serial link: records every Open, Close and Write, and answers a write at once by putting the bytes
// its script returns into the real ReceiveRing, as the reader thread would. No threads.
class ScriptedLink : public ByteLink {
public:
    using Request = std::vector<std::uint8_t>;
    using Script = std::function<std::vector<std::uint8_t>(const Request&)>;

    explicit ScriptedLink(ReceiveRing& ring) : m_ring(ring) {}

    // --- what the test sets ---
    int openResult = 0;
    std::string openFailure; // what OpenFailure tells after a failed Open
    Script script;           // no script: the board is silent
    bool hungUp = false;     // the port hung up under the open link (cleared by Open and Close)
    // The adapter is pulled as this write (counted from 1 in `writes`) goes out: it gets no answer.
    std::optional<std::size_t> hangUpAtWrite;

    // --- what the fake recorded ---
    std::vector<std::string> opened;
    int closes = 0;
    bool isOpen = false;
    std::vector<Request> writes;

    int Open(const std::string& portName) override {
        opened.push_back(portName);
        if (openResult != 0) {
            return openResult;
        }
        isOpen = true;
        hungUp = false;
        return 0;
    }
    std::string OpenFailure() const override { return openResult != 0 ? openFailure : std::string(); }
    void Close() override {
        ++closes;
        isOpen = false;
        hungUp = false;
        m_ring.Reset();
    }
    int Write(const std::uint8_t* data, int count) override {
        writes.emplace_back(data, data + count);
        if (hangUpAtWrite == writes.size()) {
            hungUp = true;
        }
        if (!isOpen || hungUp) {
            return 1;
        }
        if (script) {
            Deliver(script(writes.back()));
        }
        return 0;
    }

    bool HungUp() const override { return hungUp; }

    // Bytes arriving from the board outside any request (late or unsolicited answers).
    void Deliver(const std::vector<std::uint8_t>& bytes) {
        m_ring.Put(bytes.data(), static_cast<unsigned>(bytes.size()));
    }

private:
    ReceiveRing& m_ring;
};

} // namespace fenro::test

#pragma once

#include "FakeWindow.h"
#include "ScriptedLink.h"
#include "buffer/ImageBuffer.h"
#include "programmer/BoardCommands.h"
#include "programmer/BoardConnection.h"
#include "programmer/BoardProtocol.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fenro::test {

// What the scripted board answers: the hello with BOARD_ACK, a read with the device byte, a burn with
// BOARD_ACK (storing the byte), an erase with eraseAnswer. Fields let a test break it.
struct BoardModel {
    std::array<std::uint8_t, 0x10000> device{};
    std::optional<std::uint8_t> helloAnswer = BoardProtocol::BOARD_ACK;
    bool silent = false;                       // no answer to reads and burns
    std::optional<std::uint8_t> secondAnswer;  // sent after every read answer
    std::optional<std::uint16_t> refuseBurnAt; // answers 0x45 to the burn of this address
    std::optional<std::uint8_t> eraseAnswer = BoardProtocol::BOARD_ACK;

    std::vector<std::uint8_t> Answer(const ScriptedLink::Request& request) {
        if (request.size() == 1) {
            if (request[0] == BoardProtocol::FENRO_RESTART && helloAnswer) {
                return {*helloAnswer};
            }
            if ((request[0] == 0x33 || request[0] == 0x3A) && eraseAnswer) {
                return {*eraseAnswer};
            }
            return {};
        }
        if (silent || request.size() < 3) {
            return {};
        }
        const auto address = static_cast<std::uint16_t>(request[1] | (request[2] << 8));
        if (request.size() == 3) {
            std::vector<std::uint8_t> answer{device[address]};
            if (secondAnswer) {
                answer.push_back(*secondAnswer);
            }
            return answer;
        }
        if (refuseBurnAt == address) {
            return {0x45};
        }
        device[address] = request[3];
        return {BoardProtocol::BOARD_ACK};
    }
};

// The programmer's pieces wired to a recording window and a scripted board, fresh per test. Large: keep
// it on the heap (a fixture member, or make_unique).
struct ProgrammerRig {
    explicit ProgrammerRig(const std::string& extraPorts = "/dev/null") // any existing device will do
        : ports("/nonexistent-fenro-sysfs", extraPorts) {
        ports.Scan();
        link.script = [this](const ScriptedLink::Request& request) { return board.Answer(request); };
    }

    // Connects and forgets what the connection left in the records.
    void Connect() {
        connection.EnsureBoardConnected();
        ui.events.clear();
        ui.statusTexts.clear();
        ui.progressPositions.clear();
        ui.messages.clear();
        ui.sleeps = 0;
        link.writes.clear();
    }

    // Ticks until the operation ends; the number of ticks, or -1 when it still runs after limit ticks.
    int RunToIdle(int limit = 1'000'000) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            engine.Tick();
            if (!engine.IsRunning()) {
                return ticks;
            }
        }
        return -1;
    }

    std::vector<std::string> StatusTextsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& text : ui.statusTexts) {
            if (text.rfind(prefix, 0) == 0) {
                found.push_back(text);
            }
        }
        return found;
    }

    FakeWindow ui;
    ReceiveRing ring;
    ScriptedLink link{ring};
    PortList ports;
    ImageBuffer buffer;
    OperationContext context;
    BoardModel board;
    BoardConnection connection{ui, link, ring, ports};
    OperationEngine engine{ui, link, ring, buffer, context, connection};
    BoardCommands commands{ui, link, ring, context, connection};
};

} // namespace fenro::test

#pragma once

#include "FakeBoard.h"
#include "FakeWindow.h"
#include "buffer/ImageBuffer.h"
#include "programmer/BoardCommands.h"
#include "programmer/BoardConnection.h"
#include "programmer/OperationContext.h"
#include "programmer/OperationEngine.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fenro::test {

// The programmer's pieces wired to a recording window and the fake board, fresh per test. Large: keep
// it on the heap (a fixture member, or make_unique).
struct ProgrammerRig {
    explicit ProgrammerRig(const std::string& extraPorts = "/dev/null") // any existing device will do
        : ports("/nonexistent-fenro-sysfs", extraPorts) {
        ports.Scan();
    }

    // Connects and forgets what the connection left in the records.
    void Connect() {
        connection.EnsureBoardConnected();
        ui.events.clear();
        ui.statusTexts.clear();
        ui.progressPositions.clear();
        ui.messages.clear();
        ui.sleeps = 0;
        board.writes.clear();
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
    FakeBoard board{ring};
    PortList ports;
    ImageBuffer buffer;
    OperationContext context;
    BoardConnection connection{ui, board, ring, ports};
    OperationEngine engine{ui, board, ring, buffer, context, connection};
    BoardCommands commands{ui, board, ring, context, connection};
};

} // namespace fenro::test

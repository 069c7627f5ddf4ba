#pragma once

#include "ui/Outcome.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace fenro {

// One device or file command as it ended: what the operation log writes and what the window's recent
// files learn from.
struct CommandRecord {
    enum class Kind {
        Device,    // read, burn, compare, blank check, erase, restart, run address
        FileLoad,  // File > Read to Buffer
        FileWrite, // File > Write from Buffer
        FileOther, // File > Compare to Buffer, the conversions
    };

    Kind kind = Kind::Device;
    std::chrono::system_clock::time_point started;
    std::chrono::milliseconds duration{0};
    std::string command; // "Device: Read to buffer"
    std::string romType; // the selected row's name; empty when the selection names none
    std::string target;  // the port for a device command, the file for a file command
    Outcome outcome = Outcome::None;
    std::string outcomeText;            // the text of the box that ended it, or "complete"
    std::optional<std::uint32_t> crc32; // of the bytes read, burned, verified or loaded
};

} // namespace fenro

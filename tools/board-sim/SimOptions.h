#pragma once

#include "BoardBehaviour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro::boardsim {

// A ROM type row and a file: --image ROW=FILE, --dump ROW=FILE.
struct RowFile {
    int row = 0;
    std::string path;
};

// Everything the command line sets.
struct SimOptions {
    BoardBehaviour board;
    bool echo = false; // loopback plug: every received byte goes straight back, nothing else
    std::optional<unsigned> hangUpAfter;
    std::optional<unsigned> lineRate;  // baud: requests and answers take their characters' time
    std::optional<std::uint32_t> seed; // of the board's random choices; none: a new one each run
    std::string linkPath;
    std::string logPath;
    std::vector<RowFile> images;
    std::vector<RowFile> dumps;
    bool help = false;
};

// Reads the command line. Checks the form of every argument; files are checked by whoever uses them.
class SimOptionParser {
public:
    struct Result {
        SimOptions options;
        std::string error; // empty when the command line is good
    };

    static Result Parse(const std::vector<std::string>& args);

    // A row by its index ("4") or its name, either whole or its first word, in any case ("at28c16").
    static std::optional<int> FindRow(std::string_view text);

    static const char* Usage();
};

} // namespace fenro::boardsim

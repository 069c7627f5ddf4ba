#pragma once

#include <string>
#include <vector>

namespace fenro {

// A console program's arguments and its terminal. On Windows the arguments come from the wide command
// line as UTF-8 (a Cyrillic file name survives), and the console is switched to UTF-8 output.
class Console {
public:
    // The arguments after the program's name.
    static std::vector<std::string> Arguments(int argc, char** argv);
    // Makes the console show the program's UTF-8 text as it is.
    static void UseUtf8();
    // True when the descriptor (0, 1, 2) is a terminal (a console on Windows).
    static bool IsTerminal(int fd);
};

} // namespace fenro

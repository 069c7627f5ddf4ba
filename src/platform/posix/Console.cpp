#include "platform/Console.h"

#include <unistd.h>

namespace fenro {

std::vector<std::string> Console::Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void Console::UseUtf8() {
    // The terminal's own encoding, which the locale names.
}

bool Console::IsTerminal(int fd) {
    return ::isatty(fd) == 1;
}

} // namespace fenro

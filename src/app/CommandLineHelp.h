#pragma once

#include <string>

namespace fenro {

// The window's --help. Answered before the application object exists, so it works without a display.
class CommandLineHelp {
public:
    // True when an argument asks for the help (arguments after "--" do not count).
    static bool Requested(int argc, const char* const* argv);
    static std::string Text(const std::string& program);
};

} // namespace fenro

#pragma once

#include <string>

namespace fenro {

// The window's --help and --version. Answered before the application object exists, so they work without
// a display.
class CommandLineHelp {
public:
    enum class Request { None, Help, Version };

    // The first of --help (-h) and --version among the arguments (those after "--" do not count).
    static Request Requested(int argc, const char* const* argv);
    static std::string Text(const std::string& program);
    // "Fenro 1.0.0.1"
    static std::string Version(const std::string& program);
};

} // namespace fenro

/*
 * Looks through the raw arguments for a help or version request and builds the matching text with
 * plain strings, so the answers need no Qt objects at all.
 */
#include "app/CommandLineHelp.h"

#include <string_view>

namespace fenro {

CommandLineHelp::Request CommandLineHelp::Requested(int argc, const char* const* argv) {
    // Starts at 1 to skip the program name; the first match wins, so "--version --help" gives
    // Version, and "--" ends the search so nothing after it counts.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            return Request::None;
        }
        if (arg == "--help" || arg == "-h") {
            return Request::Help;
        }
        if (arg == "--version") {
            return Request::Version;
        }
    }
    return Request::None;
}

std::string CommandLineHelp::Text(const std::string& program) {
    // The program name goes into the usage line; the rest is one fixed raw string, kept as it is.
    return "Usage: " + program + " [OPTION]...\n" +
           R"(The window of the Fenro ROM programmer: read a device into the 64 KiB buffer, burn, compare,
blank check and erase it, show the buffer as a hex table, load, save and convert image files.

  --help, -h        show this help
  --version         show the version

Qt's standard options (such as -platform NAME, -style NAME or -display NAME) are taken as well.
fenro-cli offers the same operations from the command line.
)";
}

std::string CommandLineHelp::Version(const std::string& program) {
    // FENRO_VERSION comes from the build; with program "fenro" the result reads "fenro ", the
    // version and a newline.
    return program + " " + FENRO_VERSION + "\n";
}

} // namespace fenro

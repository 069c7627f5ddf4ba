/*
 * Entry point: a help or version request prints its text and exits with 0; otherwise the
 * application is built from the command line, initialised, and its exit code returned.
 */
#include "app/CFenroApp.h"
#include "app/CommandLineHelp.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    // With argc 0 there is no argv[0], so the help and version text use the fixed name instead.
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "Fenro";
    switch (fenro::CommandLineHelp::Requested(argc, argv)) {
    case fenro::CommandLineHelp::Request::Help:
        std::cout << fenro::CommandLineHelp::Text(program);
        return 0;
    case fenro::CommandLineHelp::Request::Version:
        std::cout << fenro::CommandLineHelp::Version(program);
        return 0;
    case fenro::CommandLineHelp::Request::None:
        break;
    }
    fenro::CFenroApp app(argc, argv);
    app.InitInstance();
    return app.ExitCode();
}

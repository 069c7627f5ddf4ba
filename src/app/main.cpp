#include "app/CFenroApp.h"
#include "app/CommandLineHelp.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (fenro::CommandLineHelp::Requested(argc, argv)) {
        std::cout << fenro::CommandLineHelp::Text(std::filesystem::path(argv[0]).filename().string());
        return 0;
    }
    fenro::CFenroApp app(argc, argv);
    app.InitInstance();
    return app.ExitCode();
}

// fenro-cli: the programmer board's operations from the command line.

#include "CliApp.h"
#include "CliOptions.h"
#include "ExitStatus.h"

#include "oplog/OperationLog.h"
#include "platform/Console.h"
#include "platform/StopSignal.h"

#ifdef FENRO_CLI_TEXTS_DIR
#include "CliTexts.h"
#include "platform/LanguageChoice.h"
#elif defined(_WIN32)
#include "catalog/TextCatalog.h"
#include "platform/LanguageChoice.h"
#endif

#include <clocale>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using fenro::cli::CliOptions;
    const std::string appName =
        argc > 0 ? std::filesystem::path(argv[0]).stem().string() : std::string("fenro-cli");

    const std::vector<std::string> args = fenro::Console::Arguments(argc, argv);
    fenro::Console::UseUtf8();
    const auto parsed = CliOptions::Parse(args);
    if (!parsed.options) {
        std::cerr << appName << ": " << parsed.error << '\n' << CliOptions::Usage(appName);
        return fenro::cli::ExitStatus::kUsage;
    }
    if (parsed.options->help) {
        std::cout << CliOptions::Help(appName);
        return fenro::cli::ExitStatus::kSuccess;
    }
    if (parsed.options->version) {
        std::cout << CliOptions::Version(appName);
        return fenro::cli::ExitStatus::kSuccess;
    }

    // From here on Ctrl+C, SIGTERM and SIGHUP end the command through its normal close.
    const fenro::StopSignal stop;
    fenro::cli::CliApp::Environment env;
    env.stop = &stop;
    env.appName = appName;
    if (const char* extra = std::getenv("FENRO_EXTRA_PORTS")) {
        env.extraPorts = extra;
    }
    env.logPath = fenro::OperationLog::DefaultPath();
#ifdef FENRO_CLI_TEXTS_DIR
    // Messages in the user's language; system error texts (strerror) follow LC_MESSAGES too.
    std::setlocale(LC_MESSAGES, "");
    fenro::cli::CliTexts texts;
    if (texts.Load(fenro::LanguageChoice::FromEnvironment())) {
        env.translate = [&texts](const std::string& text) { return texts.Translate(text); };
    }
#elif defined(_WIN32)
    // No Qt here: the translations are built in. UTF-8 on the console (Console::UseUtf8).
    if (const fenro::TextCatalog* texts =
            fenro::TextCatalog::ForLanguage(fenro::LanguageChoice::FromEnvironment())) {
        env.translate = [texts](const std::string& text) { return texts->TranslateCore(text); };
    }
#endif
    env.inputIsTerminal = fenro::Console::IsTerminal(0);
    env.errorIsTerminal = fenro::Console::IsTerminal(2);
    return fenro::cli::CliApp(*parsed.options, env, std::cout, std::cerr, std::cin).Run();
}

// Runs one conversion tool on one file, as the menu command would: fenro_conversion_bench bin2txt|txt2bin
// PATH. run.sh times whole runs of this program against xxd on the same files.
#include "ScriptedWindow.h"
#include "files/ConversionTools.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s bin2txt|txt2bin PATH\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    fenro::bench::ScriptedWindow ui(argv[2]);
    fenro::ConversionTools tools(ui);
    fenro::Outcome outcome;
    if (mode == "bin2txt") {
        outcome = tools.BinToText();
    } else if (mode == "txt2bin") {
        outcome = tools.TextToBin();
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    return outcome == fenro::Outcome::Success && !ui.Failed() ? 0 : 1;
}

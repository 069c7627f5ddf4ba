#include "platform/Console.h"

#include "platform/win32/Win32Text.h"

#include <io.h>
#include <shellapi.h>

namespace fenro {

std::vector<std::string> Console::Arguments(int /*argc*/, char** /*argv*/) {
    // The C runtime's argv went through the ANSI code page; the wide command line did not.
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(win32::Utf8(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

void Console::UseUtf8() {
    ::SetConsoleOutputCP(CP_UTF8);
    ::SetConsoleCP(CP_UTF8);
}

bool Console::IsTerminal(int fd) {
    return ::_isatty(fd) != 0;
}

} // namespace fenro

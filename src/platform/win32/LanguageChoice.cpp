#include "platform/LanguageChoice.h"

#include <windows.h>

#include <cstdlib>

namespace fenro {

std::string LanguageChoice::FromEnvironment() {
    // Chosen by hand, and by the tests: it decides, as the locale does on Linux.
    if (const char* chosen = std::getenv("FENRO_LANGUAGE"); chosen != nullptr && *chosen != '\0') {
        return FromLocaleName(chosen);
    }
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN ? "ru" : "";
}

} // namespace fenro

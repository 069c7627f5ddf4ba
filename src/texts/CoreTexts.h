#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace fenro {

// The core's texts (listed in catalog/CoreTextFormats) translated by a Qt translator at the window's or
// the terminal's boundary.
class CoreTexts {
public:
    // Looks a listed source text up in the context "CoreTexts"; returns it unchanged when untranslated.
    using Lookup = std::function<QString(const char* source)>;

    // The translation of text, or text itself when no entry or no translation matches.
    static std::string Translate(std::string_view text, const Lookup& lookup);
};

} // namespace fenro

#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace fenro {

// The texts the Qt-free core shows (message boxes, status lines, fenro-cli's prompts), kept in one list
// that lupdate reads, and their translation at the window's or the terminal's boundary. A text with
// numbers or names in it is listed as its printf format ("ROM read at: 0x%04X") and recognised by it.
//
// Adding a text: put its exact English text or format into the list in CoreTexts.cpp, run the
// update_translations target, and translate the new entry in res/translations/fenro_ru.ts.
class CoreTexts {
public:
    // Looks a listed source text up in the context "CoreTexts"; returns it unchanged when untranslated.
    using Lookup = std::function<QString(const char* source)>;

    // The translation of text, or text itself when no entry or no translation matches.
    static std::string Translate(std::string_view text, const Lookup& lookup);
};

} // namespace fenro

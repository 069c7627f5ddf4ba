#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace fenro {

// The texts the core shows (message boxes, status lines, fenro-cli's prompts), kept in one list that
// lupdate reads, and their translation at the window's or the terminal's boundary, with no toolkit. A text
// with numbers or names in it is listed as its printf format ("ROM read at: 0x%04X") and recognised by it.
//
// Adding a text: put its exact English text or format into the list in CoreTextFormats.cpp, run the
// update_translations target, and translate the new entry in res/translations/fenro_ru.ts.
class CoreTextFormats {
public:
    // The translation context of the listed texts.
    static constexpr const char* kContext = "CoreTexts";
    // Looks a listed source text up in the context "CoreTexts"; returns it unchanged when untranslated.
    using Lookup = std::function<std::string(const char* source)>;

    // The translation of text, or text itself when no entry or no translation matches. The values of a
    // format's conversions go into the translated format in their order; a %s value is translated too.
    static std::string Translate(std::string_view text, const Lookup& lookup);
    // The listed texts and formats; a more specific format comes before a more general one it also matches.
    static std::span<const char* const> Sources();
};

} // namespace fenro

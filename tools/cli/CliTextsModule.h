#pragma once

// The C interface of fenro-cli-texts.so, the module that holds fenro-cli's translations. fenro-cli loads
// it with dlopen only for a language other than English, so an English run never loads Qt.
extern "C" {

// The translation of fenro-cli's texts into language ("ru"); null when there is none.
using FenroCliTextsOpen = void* (*)(const char* language);
// text (UTF-8) in the opened language, to be freed with free(); null when it could not be made.
using FenroCliTextsTranslate = char* (*)(void* texts, const char* text);
using FenroCliTextsClose = void (*)(void* texts);
}

namespace fenro::cli {

inline constexpr const char* kTextsModule = "fenro-cli-texts.so";
inline constexpr const char* kTextsOpen = "fenro_cli_texts_open";
inline constexpr const char* kTextsTranslate = "fenro_cli_texts_translate";
inline constexpr const char* kTextsClose = "fenro_cli_texts_close";

} // namespace fenro::cli

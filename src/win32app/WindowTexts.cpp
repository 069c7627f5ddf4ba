/*
 * Keeps the chosen catalog in one function-local static pointer shared by every call; Core and Tr
 * translate through it, and while the pointer is null they return the text unchanged.
 */
#include "win32app/WindowTexts.h"

#include "catalog/TextCatalog.h"

namespace fenro {

const TextCatalog*& WindowTexts::Chosen() {
    static const TextCatalog* chosen = nullptr;
    return chosen;
}

void WindowTexts::Choose(std::string_view language) {
    Chosen() = TextCatalog::ForLanguage(language);
}

std::string WindowTexts::Core(std::string_view text) {
    return Chosen() != nullptr ? Chosen()->TranslateCore(text) : std::string(text);
}

std::string WindowTexts::Tr(const char* context, const char* source) {
    return Chosen() != nullptr ? Chosen()->Translate(context, source) : std::string(source);
}

} // namespace fenro

#pragma once

#include <string>
#include <string_view>

namespace fenro {

class TextCatalog;

// The window's texts in the user's language, from the translations built in (TextCatalog), as Qt's
// translator gives them to the Linux window. The language is chosen once, when the application starts;
// until then, and for English, every text stands as it is.
class WindowTexts {
public:
    // "ru" or empty (LanguageChoice).
    static void Choose(std::string_view language);
    // A text of the core (status line, message box, note), listed as it stands or built from a format.
    static std::string Core(std::string_view text);
    // One of the window's own texts, in its translation context ("CFenroDlg" for the menu table's items).
    static std::string Tr(const char* context, const char* source);

private:
    static const TextCatalog*& Chosen();
};

} // namespace fenro

/*
 * Translates core texts through CoreTextFormats with a Qt lookup.
 */
#include "texts/CoreTexts.h"

#include "catalog/CoreTextFormats.h"

namespace fenro {

std::string CoreTexts::Translate(std::string_view text, const Lookup& lookup) {
    // Without a lookup, the text is returned as it stands.
    if (!lookup) {
        return std::string(text);
    }
    return CoreTextFormats::Translate(text,
                                      [&lookup](const char* source) { return lookup(source).toStdString(); });
}

} // namespace fenro

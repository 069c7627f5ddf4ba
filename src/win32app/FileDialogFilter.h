#pragma once

#include <string>
#include <string_view>

namespace fenro {

// The file commands describe their choosers the way the common file dialog's filter is written in a
// resource ("Binary Files (*.bin)|*.bin|All Files (*.*)|*.*||"); the dialog itself wants pairs of
// NUL-ended strings with an empty one at the end.
class FileDialogFilter {
public:
    // filter's pairs, then more's; a description without a pattern is dropped. Empty when there is no pair.
    static std::string ToFilterList(std::string_view filter, std::string_view more = {});
    // "*.bin" -> "bin": what the dialog adds to a typed name without an extension; "" for "*.*" or none.
    static std::string DefaultExtension(std::string_view defaultExt);
};

} // namespace fenro

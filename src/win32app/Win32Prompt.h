#pragma once

#include "win32app/WindowsApi.h"

#include <optional>
#include <string>

namespace fenro {

// The hex view's question (template IDD_HEX_PROMPT): one line of text under a label, and for Find the
// choice of hex bytes or a text. Its texts are the Linux window's, in the user's language.
class Win32Prompt {
public:
    struct Answer {
        std::string text; // UTF-8
        bool hex = true;
    };

    // Nothing when cancelled. caption and label are shown as they are (UTF-8, translated). withChoice
    // shows the hex/text choice, set from initial.hex.
    static std::optional<Answer> Ask(HINSTANCE instance, HWND parent, const std::string& caption,
                                     const std::string& label, const Answer& initial, bool withChoice);
};

} // namespace fenro

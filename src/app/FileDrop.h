#pragma once

#include <QString>

#include <optional>

class QMimeData;

namespace fenro {

// Files dropped onto the window: one file is read into the buffer as File > Read to Buffer would;
// several, or a folder, are refused with a box that says why.
class FileDrop {
public:
    struct Verdict {
        std::optional<QString> file;   // the file to read
        const char* refusal = nullptr; // otherwise the box's text (a listed core text)
    };

    // Local files or folders only: anything else is not taken at all.
    static bool Offers(const QMimeData& data);
    static Verdict Judge(const QMimeData& data);
};

} // namespace fenro

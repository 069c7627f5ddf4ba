#pragma once

#include <string>
#include <vector>

class QMimeData;

namespace fenro {

// What a drag onto the Qt window carries: local files or folders only, anything else is not taken at all.
class FileDrop {
public:
    static bool Offers(const QMimeData& data);
    // The local paths dropped (UTF-8), for GivenFileReader to judge.
    static std::vector<std::string> Paths(const QMimeData& data);
};

} // namespace fenro

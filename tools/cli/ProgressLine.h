#pragma once

#include <string>

namespace fenro::cli {

// The text of one progress report: "read   42%  0x0D70  4012 B/s  0:01 left".
class ProgressLine {
public:
    // pos: bytes done (the next address), upper: the device size, seconds: time since the operation's
    // progress began, at which startPos bytes were done.
    static std::string Format(const std::string& label, int pos, int upper, int startPos, double seconds);
};

} // namespace fenro::cli

/*
 * Formats one progress report: the label, the percent, the position in hex and, once bytes and
 * time have passed, the rate and the time left.
 */
#include "ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fenro::cli {

std::string ProgressLine::Format(const std::string& label, int pos, int upper, int startPos, double seconds) {
    // The product is taken in long long so pos * 100 cannot overflow an int, and an upper of 0 or
    // less gives 0%.
    const int percent = upper > 0 ? static_cast<int>(static_cast<long long>(pos) * 100 / upper) : 0;
    char head[96];
    std::snprintf(head, sizeof head, "%-8s %3d%%  0x%04X", label.c_str(), percent,
                  static_cast<unsigned>(pos));
    std::string line = head;

    const int done = pos - startPos;
    if (seconds <= 0.0 || done <= 0) {
        return line + "  -- B/s";
    }
    const double rate = done / seconds;
    // The bytes left divided by the rate, rounded to seconds: 1000 left at 500 B/s gives 2, shown
    // as 0:02.
    const long long left = std::lround(std::max(0, upper - pos) / rate);
    char tail[64];
    std::snprintf(tail, sizeof tail, "  %.0f B/s  %lld:%02lld left", rate, left / 60, left % 60);
    return line + tail;
}

} // namespace fenro::cli

/*
 * Writes each request as one hex line to the file Open created; with no file open, Write does
 * nothing, and the destructor closes the file.
 */
#include "RequestLog.h"

#include <cerrno>
#include <cstring>

namespace fenro::boardsim {

RequestLog::~RequestLog() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

std::string RequestLog::Open(const std::string& path) {
    // Mode "w" creates the file or cuts an existing one to nothing.
    m_file = std::fopen(path.c_str(), "w");
    if (m_file == nullptr) {
        return "'" + path + "': cannot create (" + std::strerror(errno) + ")";
    }
    return {};
}

void RequestLog::Write(std::span<const std::uint8_t> request) {
    if (m_file == nullptr) {
        return;
    }
    std::string line;
    for (const std::uint8_t byte : request) {
        char hex[4];
        // hex holds " XX" and its terminator; only the first byte of a line has no leading space.
        std::snprintf(hex, sizeof hex, line.empty() ? "%02X" : " %02X", byte);
        line += hex;
    }
    line += '\n';
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

} // namespace fenro::boardsim

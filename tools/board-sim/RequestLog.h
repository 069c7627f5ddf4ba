#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace fenro::boardsim {

// The traffic log: one line per complete request, its bytes in upper-case hex ("39 23 01"), flushed at once
// so a reader sees each line while the board runs.
class RequestLog {
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // Empty on success; creates or empties the file.
    std::string Open(const std::string& path);
    void Write(std::span<const std::uint8_t> request);

private:
    std::FILE* m_file = nullptr;
};

} // namespace fenro::boardsim

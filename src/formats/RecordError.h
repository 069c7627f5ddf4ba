#pragma once

#include <cstddef>
#include <string>

namespace fenro {

// Why a HEX or S-record file cannot be loaded: the 1-based line and the fault ("bad checksum").
struct RecordError {
    std::size_t line = 0;
    std::string fault;
};

} // namespace fenro

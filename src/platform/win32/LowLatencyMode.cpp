#include "platform/LowLatencyMode.h"

#include <utility>

namespace fenro {

// A Windows driver's latency (an FTDI adapter's latency timer) is set in the device's own properties; there
// is no request to make while the port is open.
LowLatencyMode::SerialInfoCalls LowLatencyMode::SystemCalls() {
    return {};
}

LowLatencyMode::LowLatencyMode(SerialInfoCalls calls) : m_calls(std::move(calls)) {}

void LowLatencyMode::Enter(int /*fd*/) {
    m_changed = false;
}

void LowLatencyMode::Leave(int /*fd*/) {
    m_changed = false;
}

} // namespace fenro

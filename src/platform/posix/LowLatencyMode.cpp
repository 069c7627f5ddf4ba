#include "platform/LowLatencyMode.h"

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <utility>

namespace fenro {

LowLatencyMode::SerialInfoCalls LowLatencyMode::SystemCalls() {
    return {
        [](int fd, serial_struct& info) { return ::ioctl(fd, TIOCGSERIAL, &info); },
        [](int fd, const serial_struct& info) { return ::ioctl(fd, TIOCSSERIAL, &info); },
    };
}

LowLatencyMode::LowLatencyMode(SerialInfoCalls calls) : m_calls(std::move(calls)) {}

void LowLatencyMode::Enter(int fd) {
    m_changed = false;
    serial_struct info{};
    if (m_calls.get(fd, info) != 0 || (info.flags & ASYNC_LOW_LATENCY) != 0) {
        return; // refused (a pseudo-terminal, most drivers) or already on: nothing to put back
    }
    info.flags |= ASYNC_LOW_LATENCY;
    m_changed = m_calls.set(fd, info) == 0;
}

void LowLatencyMode::Leave(int fd) {
    if (!m_changed) {
        return;
    }
    m_changed = false;
    // Only our flag goes back; whatever else changed meanwhile stays. An unplugged port refuses both calls.
    serial_struct info{};
    if (m_calls.get(fd, info) != 0) {
        return;
    }
    info.flags &= ~ASYNC_LOW_LATENCY;
    m_calls.set(fd, info);
}

} // namespace fenro

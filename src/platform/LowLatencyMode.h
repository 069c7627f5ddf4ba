#pragma once

#include <functional>

struct serial_struct;

namespace fenro {

// The driver's low-latency mode (ASYNC_LOW_LATENCY): a USB adapter such as an FTDI one otherwise holds
// received bytes up to its 16 ms latency timer, which with one request and one answer per byte sets the
// pace of every operation. A port that refuses the request is used as it is.
class LowLatencyMode {
public:
    // TIOCGSERIAL and TIOCSSERIAL, replaceable in tests. Each returns 0 on success, like ioctl.
    struct SerialInfoCalls {
        std::function<int(int fd, serial_struct& info)> get;
        std::function<int(int fd, const serial_struct& info)> set;
    };
    static SerialInfoCalls SystemCalls();

    explicit LowLatencyMode(SerialInfoCalls calls = SystemCalls());

    // Asks the driver of the open port fd for low latency, unless it is already on.
    void Enter(int fd);
    // Puts the flag back as it was before Enter, if Enter changed it.
    void Leave(int fd);

    // True while Enter has turned the mode on and Leave has not yet put it back.
    bool Changed() const { return m_changed; }

private:
    SerialInfoCalls m_calls;
    bool m_changed = false;
};

} // namespace fenro

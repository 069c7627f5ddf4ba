#pragma once

#include "serial/ByteLink.h"

#include <string>

namespace fenro {

class ReceiveRing;

// The one serial connection to the board: termios port opened exclusively with the board's line settings,
// and a reader thread that moves every received byte into the ReceiveRing.
class SerialLink : public ByteLink {
public:
    explicit SerialLink(ReceiveRing& ring);
    ~SerialLink() override;
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // portName: "ttyUSB0" opens /dev/ttyUSB0; a name starting with '/' is used as it is.
    int Open(const std::string& portName) override;
    void Close() override;
    int Write(const std::uint8_t* data, int count) override;

    bool IsOpen() const;
    // The device path a port name stands for.
    static std::string PortPath(const std::string& portName);

private:
    // (members are the serial implementation's)
};

} // namespace fenro

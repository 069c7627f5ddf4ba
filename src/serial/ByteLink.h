#pragma once

#include <cstdint>
#include <string>

namespace fenro {

// The link to the board as the programmer logic sees it: SerialLink in the program, a scripted fake in tests.
// Received bytes do not come back through here; the link's reader puts them into a ReceiveRing.
class ByteLink {
public:
    virtual ~ByteLink() = default;
    // 0 when the port is open and its reader runs; 1 on failure, with nothing left open.
    virtual int Open(const std::string& portName) = 0;
    // Stops the reader, closes the port and empties the ring. Allowed on a closed link.
    virtual void Close() = 0;
    // 0 when all count bytes were written; 1 otherwise (also on a closed link).
    virtual int Write(const std::uint8_t* data, int count) = 0;
    // True when the open port has hung up (the adapter was unplugged): it will never answer again.
    virtual bool HungUp() const { return false; }
    // After a failed Open: the path tried and why, "Can't open /dev/ttyUSB0: Permission denied"; empty
    // when the link cannot tell.
    virtual std::string OpenFailure() const { return {}; }
};

} // namespace fenro

#include "serial/SerialLink.h"

// Placeholder until the serial link lands.
namespace fenro {
SerialLink::SerialLink(ReceiveRing&) {}
SerialLink::~SerialLink() = default;
int SerialLink::Open(const std::string&) { return 1; }
void SerialLink::Close() {}
int SerialLink::Write(const std::uint8_t*, int) { return 1; }
bool SerialLink::IsOpen() const { return false; }
std::string SerialLink::PortPath(const std::string& portName) { return portName; }
} // namespace fenro

#include "serial/ReceiveRing.h"

// Placeholder until the serial link lands.
namespace fenro {
unsigned ReceiveRing::Put(const std::uint8_t*, unsigned) { return 0; }
int ReceiveRing::Get(std::uint8_t&) { return 0; }
void ReceiveRing::Reset() {}
unsigned ReceiveRing::Count() const { return 0; }
} // namespace fenro

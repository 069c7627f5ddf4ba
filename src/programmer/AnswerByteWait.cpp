#include "programmer/AnswerByteWait.h"

#include "serial/ByteLink.h"
#include "serial/ReceiveRing.h"
#include "ui/WindowInterface.h"

#include <chrono>

namespace fenro {

AnswerByteWait::Result AnswerByteWait::Wait(const Looks& looks) {
    for (int look = 1; look <= looks.count; ++look) {
        if (looks.pauseFirst || look > 1) {
            if (looks.beforePause) {
                looks.beforePause(look);
            }
            if (looks.prompt) {
                m_ring.WaitForData(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
            } else {
                m_ui.Sleep10ms();
            }
            if (m_ui.StopRequested()) {
                return {End::Stopped};
            }
        }
        const bool gone = m_link.HungUp(); // before the ring: the reader puts every byte before it says so
        std::uint8_t byte = 0;
        if (m_ring.Get(byte) == 1) {
            return {End::Answered, byte};
        }
        if (gone) {
            break; // a link that has hung up will never answer
        }
    }
    return {End::Silent};
}

} // namespace fenro

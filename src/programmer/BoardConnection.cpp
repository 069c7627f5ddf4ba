#include "programmer/BoardConnection.h"

#include "programmer/AnswerByteWait.h"
#include "programmer/BoardProtocol.h"
#include "serial/ByteLink.h"
#include "serial/PortList.h"
#include "serial/ReceiveRing.h"
#include "ui/WindowInterface.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fenro {

BoardConnection::BoardConnection(WindowInterface& ui, ByteLink& link, ReceiveRing& ring,
                                 const PortList& ports)
    : m_ui(ui), m_link(link), m_ring(ring), m_ports(ports) {}

bool BoardConnection::EnsureBoardConnected() {
    if (m_boardConnected && m_link.HungUp()) {
        // The adapter went away under the last command: the old link will never answer again, so this
        // command connects afresh (and a port that is gone for good cannot be opened).
        m_link.Close();
        m_boardConnected = false;
    }
    if (m_boardConnected) {
        return true;
    }
    m_ui.SetStatusText("Try connect board...");
    // The hello exchange blocks the UI thread: paint the text now or the user never sees it.
    m_ui.RepaintNow();
    if (!ConnectBoard()) {
        return false;
    }
    m_ui.SetStatusText("Idle.");
    return true;
}

bool BoardConnection::ConnectBoard() {
    constexpr unsigned kWarning = MB_OK | MB_ICONEXCLAMATION;
    if (m_ports.Count() == 0) {
        m_ui.MessageBox("No ports find to connect board!", "Operation cancelled", kWarning);
        return false;
    }
    // Only an entry picked from the list names a port; without one there is nothing to open.
    const std::optional<std::string> portName = m_ui.SelectedPortName();
    if (!portName || portName->empty()) {
        m_ui.MessageBox("No port selected to connect board!", "Operation cancelled", kWarning);
        return false;
    }
    if (m_link.Open(*portName) != 0) {
        // The box names neither the port nor the reason: standard error does, just before it.
        if (const std::string failure = m_link.OpenFailure(); !failure.empty()) {
            m_ui.Note(failure);
        }
        m_ui.MessageBox("Can't open port!", "I/O port", kWarning);
        return false;
    }

    m_ring.Reset();
    const std::uint8_t hello = BoardProtocol::FENRO_RESTART;
    m_link.Write(&hello, 1); // a hello that did not go out ends as "Board not found!"

    m_ui.SetProgressRange(0, BoardProtocol::kHelloLooks - 1);
    AnswerByteWait::Looks looks;
    looks.count = BoardProtocol::kHelloLooks;
    looks.pauseFirst = true;
    looks.prompt = m_promptHello;
    looks.beforePause = [this](int look) {
        m_ui.SetProgressPos(look);
        m_ui.RepaintNow();
    };
    const AnswerByteWait::Result answer = AnswerByteWait(m_ui, m_link, m_ring).Wait(looks);
    if (answer.end == AnswerByteWait::End::Answered && answer.byte == BoardProtocol::BOARD_ACK) {
        m_ring.Reset(); // anything after the answer is not ours
        m_boardConnected = true;
        return true;
    }
    if (answer.end == AnswerByteWait::End::Answered) {
        m_ui.MessageBox("Incorrect board responce!", *portName, kWarning);
    } else if (answer.end == AnswerByteWait::End::Silent) {
        m_ui.MessageBox("Board not found!", *portName, kWarning);
    } // else the program is being ended: give up without a report

    m_link.Close();
    m_boardConnected = false;
    return false;
}

void BoardConnection::Disconnect() {
    if (m_boardConnected) {
        m_link.Close();
        m_boardConnected = false;
    }
}

} // namespace fenro

#include "programmer/BoardCommands.h"

#include "programmer/AnswerByteWait.h"
#include "programmer/BoardConnection.h"
#include "programmer/BoardProtocol.h"
#include "programmer/OperationContext.h"
#include "programmer/RomTypeTable.h"
#include "serial/ByteLink.h"
#include "serial/ReceiveRing.h"
#include "ui/WindowInterface.h"

#include <cstdint>
#include <optional>

namespace fenro {

BoardCommands::BoardCommands(WindowInterface& ui, ByteLink& link, ReceiveRing& ring,
                             OperationContext& context, BoardConnection& connection)
    : m_ui(ui), m_link(link), m_ring(ring), m_context(context), m_connection(connection) {}

Outcome BoardCommands::Erase() {
    if (m_ui.MessageBox("Do you really want ERASE ROM device?", "Sure?", MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
        return Outcome::Cancelled;
    }
    return EraseWithoutQuestion(std::nullopt, true);
}

Outcome BoardCommands::EraseWithoutQuestion(std::optional<int> row, bool reportSuccess) {
    if (!m_connection.EnsureBoardConnected()) {
        return Outcome::NoBoard;
    }
    const int index = row ? *row : m_ui.RomTypeIndex();
    std::optional<std::uint8_t> command;
    if (RomTypeTable::IsRow(index)) {
        // Recorded even for a type that cannot be erased: File > Read to Buffer fills with its blank value.
        m_context.row = static_cast<std::uint8_t>(index);
        command = RomTypeTable::Row(index).commands.erase;
    }
    if (!command) {
        m_ui.MessageBox("Unsupported Device!", m_ui.AppName(), MB_OK | MB_ICONEXCLAMATION);
        return Outcome::Unsupported;
    }

    m_ring.Reset();
    m_link.Write(&*command, 1); // a request that did not go out ends as a time-out

    // The first look comes at once, then one every 10 ms with the UI thread blocked.
    AnswerByteWait::Looks looks;
    looks.count = BoardProtocol::kEraseLooks;
    looks.beforePause = [this](int) { m_ui.RepaintNow(); };
    const AnswerByteWait::Result answer = AnswerByteWait(m_ui, m_link, m_ring).Wait(looks);
    switch (answer.end) {
    case AnswerByteWait::End::Stopped:
        return Outcome::Cancelled; // the program is being ended: no report
    case AnswerByteWait::End::Silent:
        m_ui.MessageBox("ERASE process terminated due to timeout!", "ERASE", MB_OK | MB_ICONEXCLAMATION);
        return Outcome::Timeout;
    case AnswerByteWait::End::Answered:
        break;
    }
    if (answer.byte == BoardProtocol::BOARD_ACK) {
        if (reportSuccess) {
            m_ui.MessageBox("ERASE process completed!", "ERASE", MB_OK | MB_ICONINFORMATION);
        }
        return Outcome::Success;
    }
    m_ui.MessageBox("ERASE process failed!", "ERASE", MB_OK | MB_ICONHAND);
    return Outcome::Mismatch;
}

Outcome BoardCommands::RestartProgrammator() {
    return SendDirect(BoardProtocol::FENRO_RESTART, "FENRO_RESTART was sent.");
}

Outcome BoardCommands::RunAddressCount() {
    return SendDirect(BoardProtocol::RUN_ADDRESS, "RUN_ADDRESS was sent.");
}

Outcome BoardCommands::SendDirect(std::uint8_t command, const char* statusText) {
    if (!m_connection.EnsureBoardConnected()) {
        return Outcome::NoBoard;
    }
    m_ring.Reset();
    m_link.Write(&command, 1); // no answer is awaited; one that comes is emptied by the next request
    m_ui.SetStatusText(statusText);
    return Outcome::Success;
}

} // namespace fenro

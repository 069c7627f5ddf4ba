#pragma once

namespace fenro {

class WindowInterface;
class ByteLink;
class ReceiveRing;
class PortList;

// The connection step of every device command: while the board is not connected, open the selected port
// and run the hello exchange (0x60, answered with 0x5A) with the UI thread blocked.
class BoardConnection {
public:
    BoardConnection(WindowInterface& ui, ByteLink& link, ReceiveRing& ring, const PortList& ports);

    // True when the command may go on. Does nothing while connected, unless the link has hung up.
    bool EnsureBoardConnected();
    // The hello exchange; shows the failure messages itself.
    bool ConnectBoard();

    bool IsConnected() const { return m_boardConnected; }
    // A port picked or the ports rescanned: if connected, close the link and forget the connection.
    void Disconnect();
    // fenro-cli's fast pace: each look at the hello's answer happens as soon as a byte has come, not only
    // when its 10 ms have passed. The window keeps its looks on the tick.
    void SetPromptHello(bool prompt) { m_promptHello = prompt; }

private:
    WindowInterface& m_ui;
    ByteLink& m_link;
    ReceiveRing& m_ring;
    const PortList& m_ports;
    bool m_boardConnected = false;
    bool m_promptHello = false;
};

} // namespace fenro

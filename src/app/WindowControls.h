#pragma once

#include "app/DialogUnits.h"
#include "app/QtCommandGate.h"
#include "app/TemplateLayout.h"

#include <QRect>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;

namespace fenro {

class HexViewModel;
class PaintThrottle;
class PortList;

// The main window's controls at the positions its template gives in dialog units, below the menu bar, in
// template (tab) order: "ОК", "Отмена", the port and ROM type selectors, the hex view, the progress bar and
// the status line, with their frames. A larger window gives the hex view the room.
class WindowControls {
public:
    static constexpr int kWidthDu = 378;
    static constexpr int kHeightDu = 268;

    struct TemplateControl {
        QWidget* widget;
        QRect dialogUnits;
    };

    // portPicked: a port was chosen from the list.
    WindowControls(QDialog& window, QMenuBar& bar, QtCommandGate& gate, std::function<void()> portPicked);

    const DialogUnits& Units() const { return m_units; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QComboBox* PortSelector() const { return m_portSelector; }
    QComboBox* RomTypeSelector() const { return m_romTypeSelector; }
    QTableView* BufferView() const { return m_bufferView; }
    HexViewModel* BufferModel() const { return m_bufferModel; }
    QLabel* StatusLine() const { return m_statusLine; }
    QProgressBar* ProgressBar() const { return m_progressBar; }
    PaintThrottle& Paint() const { return *m_paint; }
    const std::vector<QGroupBox*>& GroupBoxes() const { return m_groupBoxes; }
    const std::vector<TemplateControl>& TemplateControls() const { return m_templateControls; }
    // Top of the client area below the menu bar: the origin of the template positions.
    int ClientTop() const;

    // The window's size changed: more room goes to the hex view.
    void Resized();
    // The ports in the selector, the first one chosen.
    void ListPorts(const PortList& ports);
    void ListRomTypes();
    // The RomTypeTable row the ROM type selector names, or -1.
    int RomTypeIndex() const;
    // The entry picked from the port selector's list; nothing when text typed over it names none.
    std::optional<std::string> SelectedPortName() const;

private:
    void Place(QWidget* widget, const QRect& du, bool fixedHeight = true,
               TemplateLayout::Anchor anchor = TemplateLayout::Anchor::Fixed);
    QComboBox* MakeSelector(const QRect& du);
    void MakeGroup(const char* title, const QRect& du, TemplateLayout::Anchor anchor);
    void SetUpBufferView();

    QDialog& m_window;
    QMenuBar& m_bar;
    DialogUnits m_units;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QComboBox* m_portSelector = nullptr;
    QComboBox* m_romTypeSelector = nullptr;
    QTableView* m_bufferView = nullptr;
    HexViewModel* m_bufferModel = nullptr;
    QLabel* m_statusLine = nullptr;
    QProgressBar* m_progressBar = nullptr;
    PaintThrottle* m_paint = nullptr;
    std::vector<QGroupBox*> m_groupBoxes;
    std::vector<TemplateControl> m_templateControls;
    TemplateLayout m_layout;
};

} // namespace fenro

#pragma once

class QDialog;
class QMenu;

namespace fenro {

class DifferenceMarks;
class HexEditor;
class HexViewMenu;
class ImageSplitCommands;
class ModalSteps;
class ProgrammerSession;
class QtCommandGate;
class UnsavedEditsCheck;
class WindowControls;
class WindowInterface;

// What works on the hex view beside its cells: its context menu, the editor, Tools > Split and Merge and
// the marks of the listed differences, each item under the command gate.
class HexViewParts {
public:
    HexViewParts(QDialog& window, WindowControls& controls, QMenu& tools, WindowInterface& ui,
                 ProgrammerSession& session, const UnsavedEditsCheck& unsavedEdits, QtCommandGate& gate,
                 ModalSteps& modals);

    HexViewMenu* Menu() const { return m_menu; }
    HexEditor* Editor() const { return m_editor; }
    ImageSplitCommands* ImageSplit() const { return m_imageSplit; }
    DifferenceMarks* Marks() const { return m_marks; }

private:
    HexViewMenu* m_menu;
    HexEditor* m_editor;
    ImageSplitCommands* m_imageSplit;
    DifferenceMarks* m_marks;
};

} // namespace fenro

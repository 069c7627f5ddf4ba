/*
 * Asks before buffer edits are dropped, but only when the predicate reports some.
 */
#include "session/UnsavedEditsCheck.h"

#include "ui/WindowInterface.h"

namespace fenro {

bool UnsavedEditsCheck::MayDiscard() const {
    // An empty predicate counts as no edits.
    if (!m_hasUnsavedEdits || !m_hasUnsavedEdits()) {
        return true;
    }
    return m_ui.MessageBox(kText, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace fenro

#pragma once

#include <QFont>
#include <QRect>

namespace fenro {

// Converts the dialog-unit positions of the window layouts into pixels the way the Windows dialog manager
// does: the base units come from the dialog font (average width of the 52 Latin letters, and the line
// height); x = x * baseX / 4 and y = y * baseY / 8, each rounded.
class DialogUnits {
public:
    DialogUnits(int baseX, int baseY);
    static DialogUnits FromFont(const QFont& font);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int ToPixelsX(int du) const;
    int ToPixelsY(int du) const;
    QRect ToPixels(const QRect& du) const;
    // The inverse, for checking a laid-out window against its template.
    QRect ToDialogUnits(const QRect& px) const;

private:
    int m_baseX;
    int m_baseY;
};

} // namespace fenro

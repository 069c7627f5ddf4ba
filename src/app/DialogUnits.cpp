/*
 * Converts dialog units to pixels and back. FromFont measures the base units from a font. Each
 * conversion scales by base/4 across and base/8 down, with MulDiv rounding.
 */
#include "app/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>

namespace fenro {

namespace {

// number * numerator / denominator, rounded half away from zero (Windows' MulDiv).
int MulDiv(int number, int numerator, int denominator) {
    // The product is taken in 64 bits so that a large value times its base cannot overflow int.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    // Example: MulDiv(5, 7, 4) gives product 35 and half 2, so (35+2)/4 = 9, as 8.75 rounds up;
    // for -5 it gives (-35-2)/4 = -9.
    const long long rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(rounded);
}

} // namespace

// Clamped to at least 1 because ToDialogUnits divides by the bases.
DialogUnits::DialogUnits(int baseX, int baseY) : m_baseX(std::max(baseX, 1)), m_baseY(std::max(baseY, 1)) {}

DialogUnits DialogUnits::FromFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = metrics.horizontalAdvance(letters);
    // Example: if the 52 letters measure 364 px, baseX is 364/52 = 7.
    const int baseX = static_cast<int>(std::lround(static_cast<double>(width) / letters.size()));
    return DialogUnits(baseX, metrics.height());
}

int DialogUnits::ToPixelsX(int du) const {
    // Example: with baseX 7, 10 du is 70/4 = 17.5, which rounds to 18 px.
    return MulDiv(du, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int du) const {
    return MulDiv(du, m_baseY, 8);
}

QRect DialogUnits::ToPixels(const QRect& du) const {
    return QRect(ToPixelsX(du.x()), ToPixelsY(du.y()), ToPixelsX(du.width()), ToPixelsY(du.height()));
}

QRect DialogUnits::ToDialogUnits(const QRect& px) const {
    // Both directions round, so a rectangle converted there and back can differ by a unit.
    return QRect(MulDiv(px.x(), 4, m_baseX), MulDiv(px.y(), 8, m_baseY), MulDiv(px.width(), 4, m_baseX),
                 MulDiv(px.height(), 8, m_baseY));
}

} // namespace fenro

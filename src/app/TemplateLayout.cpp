/*
 * Keeps each control's template rectangle and anchor. On Apply, it sets each control's geometry
 * from the template plus the window's growth.
 */
#include "app/TemplateLayout.h"

#include <algorithm>

namespace fenro {

void TemplateLayout::Add(QWidget& widget, const QRect& place, Anchor anchor) {
    m_entries.push_back({&widget, place, anchor});
}

void TemplateLayout::Apply(QSize growth) const {
    const int dx = std::max(0, growth.width());
    const int dy = std::max(0, growth.height());
    for (const Entry& entry : m_entries) {
        // QPointer becomes null once its widget is destroyed, so a deleted control is skipped.
        if (entry.widget.isNull()) {
            continue;
        }
        QRect place = entry.place;
        switch (entry.anchor) {
        case Anchor::Fixed:
            break;
        case Anchor::Grows:
            place.adjust(0, 0, dx, dy);
            break;
        case Anchor::Bottom:
            // Example: a growth of 30 by 20 moves a bottom control down 20 and widens it by 30,
            // and its height is unchanged.
            place.adjust(0, dy, dx, dy);
            break;
        case Anchor::BottomRight:
            place.translate(dx, dy);
            break;
        }
        entry.widget->setGeometry(place);
    }
}

} // namespace fenro

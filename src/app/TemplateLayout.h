#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace fenro {

// The main window's controls at their template places, and where they go when the window is made larger
// than the template: the hex view and its frame grow by as much, the status line and the progress bar
// stay at the bottom (the status line widening, the progress bar at the right), the rest stays put. At
// the template's size, or smaller, every control is exactly where the template puts it.
class TemplateLayout {
public:
    enum class Anchor {
        Fixed,       // keeps its place and size
        Grows,       // grows to the right and down
        Bottom,      // moves down and widens to the right
        BottomRight, // moves down and to the right
    };

    // widget's place at the template's size, in pixels of the window.
    void Add(QWidget& widget, const QRect& place, Anchor anchor);
    // Places every control for a window this much larger than the template; negative sizes count as 0.
    void Apply(QSize growth) const;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect place;
        Anchor anchor;
    };
    std::vector<Entry> m_entries;
};

} // namespace fenro

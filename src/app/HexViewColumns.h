#pragma once

class QTableView;

namespace fenro {

// The hex view's column widths: each column at least as wide as its widest content and its header in
// the view's font ("FFF8", "AB", eight characters of text), so no digit is ever cut off, and together no
// wider than the view with its vertical scroll bar, so there is no horizontal scroll bar. Room left over
// goes to the columns in the proportions of the original layout (the address and the text column two
// parts, each byte column one).
class HexViewColumns {
public:
    // Sets the widths of the view's columns (the text column's too when the model shows it) for the
    // view's present width.
    static void Fit(QTableView& view);
};

} // namespace fenro

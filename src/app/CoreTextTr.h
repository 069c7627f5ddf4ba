#pragma once

#include <QString>

#include <string>

namespace fenro {

// A text of the Qt-free core (a box's text or caption, a line of the Differences dialog) in the user's
// language; exactly as given when there is no translation.
QString TrCore(const std::string& text);

} // namespace fenro

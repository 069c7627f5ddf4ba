#pragma once

#include <QIcon>

namespace fenro {

// The application icon (a ROM chip) at 16 to 256 pixels, from the program's resources.
class AppIcon {
public:
    static QIcon Icon();
};

} // namespace fenro

/*
 * Builds one icon from six bundled PNGs, 16 to 256 pixels, each registered at its own size.
 */
#include "app/AppIcon.h"

#include <QString>

namespace fenro {

QIcon AppIcon::Icon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/fenro-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace fenro

/*
 * Turns Windows-style chooser filter strings and default extensions into Qt name filters and
 * suffixes, by splitting the strings and matching two regular expressions.
 */
#include "app/FileChooserFilter.h"

#include <QRegularExpression>

namespace fenro {

QStringList FileChooserFilter::ToNameFilters(std::string_view windowsFilter) {
    const QString filter =
        QString::fromUtf8(windowsFilter.data(), static_cast<qsizetype>(windowsFilter.size()));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Description and pattern pairs; the list ends at the first empty description ("||").
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.isEmpty()) {
            break;
        }
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            // "*.*" becomes "*" so that files without a dot are listed too.
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        if (patterns.isEmpty()) {
            // A description with no patterns lists every file.
            patterns << QStringLiteral("*");
        }
        // Qt takes the patterns from the brackets, so the description's own bracketed list gives way.
        static const QRegularExpression trailingBrackets(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        // Example: "Binary Files (*.bin)" becomes "Binary Files", and then " (*.bin)" is added
        // back from the pattern part.
        description.remove(trailingBrackets);
        result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

QString FileChooserFilter::ToQtFilter(std::string_view windowsFilter) {
    return ToNameFilters(windowsFilter).join(QStringLiteral(";;"));
}

QString FileChooserFilter::DefaultSuffix(std::string_view defaultExt) {
    QString suffix =
        QString::fromUtf8(defaultExt.data(), static_cast<qsizetype>(defaultExt.size())).trimmed();
    // "*.bin" loses its star and its dot and becomes "bin"; ".bin" also gives "bin", and "*" gives
    // "".
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    return suffix;
}

QString FileChooserFilter::SuffixOf(const QString& nameFilter) {
    // Takes what follows the first "(*." up to a space, bracket or star: "Intel HEX (*.hex *.ihx)"
    // gives "hex", and "All Files (*)" has no "*." so it gives "".
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.([^\\s()*]+)"));
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace fenro

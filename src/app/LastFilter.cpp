#include "app/LastFilter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace fenro {

namespace {

constexpr const char* kKey = "FileChooser/LastFilter";

// "Intel HEX (*.hex *.ihx *.ihex)" -> {"*.hex", "*.ihx", "*.ihex"}.
QStringList Patterns(const QString& filter) {
    static const QRegularExpression brackets(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = brackets.match(filter);
    return match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}

bool Lists(const QString& filter, const QString& fileName) {
    return QDir::match(Patterns(filter), fileName);
}

bool ListsAll(const QString& filter) {
    return Patterns(filter).contains(QStringLiteral("*"));
}

} // namespace

QString LastFilter::Pick(const QStringList& filters) {
    if (filters.isEmpty()) {
        return {};
    }
    const QString last =
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).value(QLatin1String(kKey)).toString();
    if (last.isEmpty()) {
        return filters.first();
    }
    if (filters.contains(last)) {
        return last;
    }
    const QStringList patterns = Patterns(last);
    for (const QString& filter : filters) {
        if (!patterns.isEmpty() && Patterns(filter) == patterns) {
            return filter;
        }
    }
    return filters.first();
}

void LastFilter::Remember(const QStringList& filters, const QString& selected, const QString& chosenFile) {
    const QString name = QFileInfo(chosenFile).fileName();
    QString used = selected;
    if (!Lists(selected, name)) {
        // A name typed with an extension of its own: the filter that shows such files next time.
        const auto firstListing = [&](bool wildcard) {
            for (const QString& filter : filters) {
                if (ListsAll(filter) == wildcard && Lists(filter, name)) {
                    return filter;
                }
            }
            return QString();
        };
        used = firstListing(false);
        if (used.isEmpty()) {
            used = firstListing(true);
        }
    }
    if (!used.isEmpty()) {
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).setValue(QLatin1String(kKey), used);
    }
}

} // namespace fenro

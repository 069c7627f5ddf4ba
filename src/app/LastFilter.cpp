/*
 * Picks and stores the file chooser's preselected filter: Pick reads the stored text from
 * QSettings and takes the index FileChooserMemory::PickFilter returns, and Remember stores
 * whatever FilterToStore returns.
 */
#include "app/LastFilter.h"

#include "commands/FileChooserMemory.h"

#include <QSettings>

#include <string>
#include <vector>

namespace fenro {

namespace {

constexpr const char* kKey = "FileChooser/LastFilter";

std::vector<std::string> Texts(const QStringList& filters) {
    std::vector<std::string> texts;
    for (const QString& filter : filters) {
        texts.push_back(filter.toStdString());
    }
    return texts;
}

} // namespace

QString LastFilter::Pick(const QStringList& filters) {
    if (filters.isEmpty()) {
        return {};
    }
    const QString last =
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).value(QLatin1String(kKey)).toString();
    // The index from PickFilter goes straight to at(), so it has to lie within filters.
    return filters.at(
        static_cast<qsizetype>(FileChooserMemory::PickFilter(Texts(filters), last.toStdString())));
}

void LastFilter::Remember(const QStringList& filters, const QString& selected, const QString& chosenFile) {
    // A selected filter missing from the list is passed as filters.size(), one past the last
    // index, e.g. 3 for three filters.
    const qsizetype index = filters.indexOf(selected);
    const std::string used = FileChooserMemory::FilterToStore(
        Texts(filters), index < 0 ? filters.size() : static_cast<std::size_t>(index),
        chosenFile.toStdString());
    // An empty answer leaves the stored filter as it was.
    if (!used.empty()) {
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro"))
            .setValue(QLatin1String(kKey), QString::fromStdString(used));
    }
}

} // namespace fenro

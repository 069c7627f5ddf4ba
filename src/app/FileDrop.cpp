/*
 * Checks and unpacks dropped data: a drop counts only when it holds at least one URL and every URL
 * is a local file.
 */
#include "app/FileDrop.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace fenro {

bool FileDrop::Offers(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

std::vector<std::string> FileDrop::Paths(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        // Each path is converted to UTF-8 and kept in the order of the drop.
        paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

} // namespace fenro

#include "app/FileDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace fenro {

bool FileDrop::Offers(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

FileDrop::Verdict FileDrop::Judge(const QMimeData& data) {
    if (!Offers(data)) {
        return {};
    }
    const QList<QUrl> urls = data.urls();
    if (urls.size() > 1) {
        return {std::nullopt, "Only one file can be read into the buffer at a time."};
    }
    const QString path = urls.front().toLocalFile();
    if (QFileInfo(path).isDir()) {
        return {std::nullopt, "A folder cannot be read into the buffer: drop an image file."};
    }
    return {path, nullptr};
}

} // namespace fenro

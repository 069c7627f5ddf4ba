#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace fenro {

// The file commands describe their choosers the Windows way; this turns that into what QFileDialog takes.
class FileChooserFilter {
public:
    // "Binary Files (*.bin)|*.bin|All Files (*.*)|*.*||" -> {"Binary Files (*.bin)", "All Files (*)"}.
    // The patterns decide what is listed, so each description gets its own pattern list in brackets
    // ("*.*" becomes "*", which also lists files without a dot).
    static QStringList ToNameFilters(std::string_view windowsFilter);
    // The same joined with ";;", the form of QFileDialog::setNameFilter.
    static QString ToQtFilter(std::string_view windowsFilter);
    // "*.bin" -> "bin": the suffix added to a typed name that has none.
    static QString DefaultSuffix(std::string_view defaultExt);
    // "Intel HEX (*.hex *.ihx *.ihex)" -> "hex": the suffix of a name filter's first pattern, "" for "*".
    static QString SuffixOf(const QString& nameFilter);
};

} // namespace fenro

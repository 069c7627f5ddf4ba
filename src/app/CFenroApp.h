#pragma once

#include <QApplication>

namespace fenro {

// The application object: starts Qt, names the application after its executable, runs the main window
// modally and ends when it ends.
class CFenroApp : public QApplication {
    Q_OBJECT

public:
    // argc must outlive the application, as for QApplication.
    CFenroApp(int& argc, char** argv);

    // Runs the main window until it is closed. Always false: there is nothing left to run afterwards.
    bool InitInstance();

    // "Fenro" for /usr/bin/Fenro, "my.prog" for my.prog.exe: the file name without directory and extension.
    static QString NameFromExecutable(const QString& path);
};

} // namespace fenro

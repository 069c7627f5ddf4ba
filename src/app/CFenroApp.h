#pragma once

#include <QApplication>
#include <QTranslator>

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
    // 0, or 128 + the signal (Ctrl+C, SIGTERM, SIGHUP) that closed the window, as shells expect.
    int ExitCode() const { return m_exitCode; }

    // "Fenro" for /usr/bin/Fenro, "my.prog" for my.prog.exe: the file name without directory and extension.
    static QString NameFromExecutable(const QString& path);

private:
    int m_exitCode = 0;
    // The window's texts and Qt's own in the language of the locale (none for English).
    QTranslator m_fenroTranslator;
    QTranslator m_qtTranslator;
};

} // namespace fenro

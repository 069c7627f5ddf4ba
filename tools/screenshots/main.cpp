// fenro-screenshots OUTPUT_DIR
// Runs the main window on the current display against the board listed first in FENRO_EXTRA_PORTS and
// saves the user guide's pictures into OUTPUT_DIR. scripts/screenshots.sh runs it under Xvfb with openbox;
// the tour starts once the window manager has framed the window.
#include "ScreenTour.h"

#include "app/CFenroApp.h"
#include "app/CFenroDlg.h"
#include "app/QtMenus.h"

#include <QAction>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    fenro::CFenroApp app(argc, argv);
    if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1])).exists()) {
        std::fputs("Usage: fenro-screenshots OUTPUT_DIR (an existing directory)\n", stderr);
        return 2;
    }
    // Message boxes without a caption of their own carry the program's name, as in the real program.
    fenro::CFenroApp::setApplicationName(QStringLiteral("Fenro"));

    fenro::CFenroDlg window;
    // The tour pictures a burn half done, which the 10 ms tick lets it catch; the user's choice of pace
    // is left as it is.
    window.Menus().Action(fenro::CFenroDlg::ID_TOOLS_FAST_PACE)->setChecked(false);
    window.move(16, 16);
    window.show();
    window.activateWindow();

    fenro::ScreenTour tour(window, QString::fromLocal8Bit(argv[1]));
    tour.Start();
    return fenro::CFenroApp::exec();
}

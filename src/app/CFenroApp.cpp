#include "app/CFenroApp.h"

#include "app/AppIcon.h"
#include "app/CFenroDlg.h"
#include "platform/StopSignal.h"
#include "texts/UiLanguage.h"

#include <QFileInfo>

namespace fenro {

CFenroApp::CFenroApp(int& argc, char** argv) : QApplication(argc, argv) {
    // The name is the caption of every message box that has none of its own, so a renamed executable
    // shows its new name there.
    setApplicationName(NameFromExecutable(applicationFilePath()));
    setApplicationVersion(QStringLiteral(FENRO_VERSION));
    setDesktopFileName(QStringLiteral("fenro"));
    setWindowIcon(AppIcon::Icon());

    const QString language = UiLanguage::FromEnvironment();
    if (UiLanguage::LoadQt(m_qtTranslator, language)) {
        installTranslator(&m_qtTranslator);
    }
    if (UiLanguage::LoadFenro(m_fenroTranslator, language)) {
        installTranslator(&m_fenroTranslator);
    }
}

QString CFenroApp::NameFromExecutable(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

bool CFenroApp::InitInstance() {
    const StopSignal stop;
    CFenroDlg dialog;
    dialog.WatchStopSignal(stop);
    dialog.DoModal();
    m_exitCode = stop.Requested() ? stop.ExitStatus() : 0;
    return false;
}

} // namespace fenro

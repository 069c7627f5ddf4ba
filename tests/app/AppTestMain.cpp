#include "app/CFenroApp.h"

#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The window tests need one application object for the whole run, on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    fenro::CFenroApp app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // settings go to a test folder, not the user's
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

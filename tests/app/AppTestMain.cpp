#include "app/CFenroApp.h"

#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Fast pace is on at first start; the window tests are written for the 10 ms tick and switch Fast pace
// on where they mean it, so every test starts with it off, whatever the test before it left.
class TickPaceAtEveryStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro"))
            .setValue(QStringLiteral("FastPace"), false);
    }
};

} // namespace

// The window tests need one application object for the whole run, on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Settings and the operation log of this run go to a folder of its own, never the user's and never
    // another test process's: ctest runs several at once, and a Fast pace one of them switches on must not
    // reach the others.
    char scratch[] = "/tmp/fenro-app-tests-XXXXXX";
    const bool own = ::mkdtemp(scratch) != nullptr;
    if (own) {
        qputenv("XDG_CONFIG_HOME", QByteArray(scratch) + "/config");
        qputenv("XDG_STATE_HOME", QByteArray(scratch) + "/state");
    }
    fenro::CFenroApp app(argc, argv);
    if (!own) {
        QStandardPaths::setTestModeEnabled(true); // at least not the user's settings
    }
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).clear();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TickPaceAtEveryStart);
    const int status = RUN_ALL_TESTS();
    if (own) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return status;
}

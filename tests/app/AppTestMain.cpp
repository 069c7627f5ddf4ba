#include "app/CFenroApp.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The window tests need one application object for the whole run, on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Settings and the operation log of this run go to a folder of its own, never the user's.
    char scratch[] = "/tmp/fenro-app-tests-XXXXXX";
    if (::mkdtemp(scratch) != nullptr) {
        qputenv("XDG_CONFIG_HOME", QByteArray(scratch) + "/config");
        qputenv("XDG_STATE_HOME", QByteArray(scratch) + "/state");
    }
    fenro::CFenroApp app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

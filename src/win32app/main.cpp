/*
 * Builds the application, and runs its window only when FirstInstance reports true.
 */
#include "win32app/CFenroApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    fenro::CFenroApp app(instance);
    if (app.FirstInstance()) {
        app.InitInstance();
    }
    return 0;
}

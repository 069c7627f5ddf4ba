#include "app/CFenroApp.h"

int main(int argc, char** argv) {
    fenro::CFenroApp app(argc, argv);
    app.InitInstance();
    return app.ExitCode();
}

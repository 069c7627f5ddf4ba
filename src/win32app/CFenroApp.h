#pragma once

#include "win32app/WindowsApi.h"

namespace fenro {

// The application: one instance a user session, the common controls registered, the main window run
// until it is closed.
class CFenroApp {
public:
    // The name the second instance looks for before it gives way to the first.
    static constexpr const wchar_t* kInstanceMutex = L"Local\\Fenro-window";

    explicit CFenroApp(HINSTANCE instance) : m_instance(instance) {}
    ~CFenroApp();
    CFenroApp(const CFenroApp&) = delete;
    CFenroApp& operator=(const CFenroApp&) = delete;

    // False when another instance runs: it has been brought to the front instead.
    bool FirstInstance();
    // Runs the main window until it ends; always false, so the program then ends.
    bool InitInstance();

private:
    HINSTANCE m_instance;
    HANDLE m_instanceMutex = nullptr;
};

} // namespace fenro

#pragma once

// The Windows headers for the window's files, always through here: the window interface's own MB_ and ID
// constants (the same values) must be declared before windows.h turns those names into macros, and the
// MessageBox macro must not rename WindowInterface::MessageBox in this window's files alone.
#include "ui/WindowInterface.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#undef MessageBox

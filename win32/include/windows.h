// Our Win32 layer's header for Linux builds: the types, constants and
// functions of Kernel32, User32, GDI32 and UxTheme that our code uses. On
// Windows the system's own header is used instead.
#pragma once

#include "vell/winapi.h"
#include "vell/winconst.h"
#include "vell/wintypes.h"

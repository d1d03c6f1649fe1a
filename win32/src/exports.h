// The functions our modules export, found by module and name.
#pragma once

#include <windows.h>

namespace vellwin32 {

// Module names as GetProcAddress knows them ("User32.dll"); names compare
// exactly, as Win32 compares them.
FARPROC findExport(const char* module, const char* name);

} // namespace vellwin32

// Global memory as the clipboard holds it.
#pragma once

#include <windows.h>

namespace vellwin32 {

// Whether the handle is a live block of global memory.
bool isGlobalBlock(HGLOBAL memory);
// The clipboard takes a block over (GlobalFree then refuses it), or frees
// one it holds.
void holdForClipboard(HGLOBAL memory);
void freeClipboardBlock(HGLOBAL memory);

} // namespace vellwin32

// Kernel32: global memory. Every block has a record, found by its handle: a
// moveable block's handle is its record's address and its bytes are reached
// through GlobalLock; a fixed block's handle is the address of its bytes.
#include "globalmem.h"
#include "vell/switches.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace vellwin32 {
namespace {

struct Block {
    void* bytes = nullptr; // null for a discarded moveable block
    SIZE_T size = 0;
    bool moveable = false;
    int locks = 0;          // moveable blocks only
    bool clipboard = false; // the clipboard holds it
};

using Blocks = std::unordered_map<std::uintptr_t, std::unique_ptr<Block>>;

Blocks& blocks() {
    static Blocks* b = new Blocks; // lives until the process ends, past static destructors
    return *b;
}

Block* find(HGLOBAL memory) {
    auto it = blocks().find(reinterpret_cast<std::uintptr_t>(memory));
    return it == blocks().end() ? nullptr : it->second.get();
}

// The block of a handle, or nil with ERROR_INVALID_HANDLE.
Block* block(HGLOBAL memory) {
    Block* b = find(memory);
    if (!b) SetLastError(ERROR_INVALID_HANDLE);
    return b;
}

void freeBlock(HGLOBAL memory) {
    auto it = blocks().find(reinterpret_cast<std::uintptr_t>(memory));
    if (it == blocks().end()) return;
    std::free(it->second->bytes);
    blocks().erase(it);
}

// The user address space of a 32-bit Windows process, from 0x10000 to
// 0x7FFEFFFF: no block is ever that large.
constexpr SIZE_T kNoRoomFrom = 0x7FFE0000;

} // namespace

bool isGlobalBlock(HGLOBAL memory) {
    return find(memory) != nullptr;
}

void holdForClipboard(HGLOBAL memory) {
    if (Block* b = find(memory)) b->clipboard = true;
}

void freeClipboardBlock(HGLOBAL memory) {
    freeBlock(memory);
}

int liveGlobalBlocks() {
    int n = 0;
    for (const auto& [handle, b] : blocks())
        if (!b->clipboard) ++n;
    return n;
}

} // namespace vellwin32

using namespace vellwin32;

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    auto b = std::make_unique<Block>();
    b->moveable = (flags & GMEM_MOVEABLE) != 0;
    b->size = bytes;
    // A fixed block of 0 bytes still has an address of its own.
    const SIZE_T room = bytes ? bytes : b->moveable ? 0 : 1;
    if (room >= kNoRoomFrom || switches().globalMemoryFull) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (room) {
        b->bytes = (flags & GMEM_ZEROINIT) ? std::calloc(1, room) : std::malloc(room);
        if (!b->bytes) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    const auto handle = reinterpret_cast<std::uintptr_t>(b->moveable ? b.get() : b->bytes);
    blocks().emplace(handle, std::move(b));
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    Block* b = block(memory);
    if (!b) return nullptr;
    if (!b->moveable) return b->bytes;
    if (!b->bytes) {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    ++b->locks;
    return b->bytes;
}

// Nonzero while the block stays locked; 0 with NO_ERROR once it is unlocked.
BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    Block* b = block(memory);
    if (!b) return FALSE;
    if (!b->moveable) return TRUE;
    if (b->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--b->locks > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

// A locked block is freed all the same.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    if (!memory) return nullptr;
    Block* b = block(memory);
    if (!b) return memory;
    if (b->clipboard) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    freeBlock(memory);
    return nullptr;
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) {
    Block* b = block(memory);
    return b && b->bytes ? b->size : 0;
}

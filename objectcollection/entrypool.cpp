// The store's entry blocks, had from slabs of its own rather than one heap
// block each: taking a block and giving one back are a few steps on a slab's
// free list, where the heap's own routines spent most of a removal.
//
// A slab holds kCells blocks and goes back to the heap with the last entry in
// it, but for one empty slab kept as a spare. So the blocks a store holds are
// bounded by its live entries: at most a slab per live entry, and a freed
// cell is what the store's next entry takes.
#include "store.h"

#include "hostbinding/alloc.h"

namespace vell::collection {

struct EntrySlab {
    static constexpr std::int32_t kCells = 32;
    struct Cell {
        union {
            EntryBlock block;
            Cell* nextFree; // while the cell holds no entry
        };
        EntrySlab* slab;
    };
    EntrySlab* prev; // in the pool's open list, while a cell is free
    EntrySlab* next;
    Cell* free;          // cells given back
    std::int32_t live;   // cells holding an entry
    std::int32_t unused; // cells never handed out: the last ones
    Cell cells[kCells];
};

namespace {

using Cell = EntrySlab::Cell;
static_assert(std::is_standard_layout_v<Cell> && offsetof(Cell, block) == 0);

void link(EntryPool& pool, EntrySlab* s) {
    s->prev = nullptr;
    s->next = pool.open;
    if (pool.open) pool.open->prev = s;
    pool.open = s;
}

void unlink(EntryPool& pool, EntrySlab* s) {
    (s->prev ? s->prev->next : pool.open) = s->next;
    if (s->next) s->next->prev = s->prev;
}

EntrySlab* newSlab() {
    auto* s = static_cast<EntrySlab*>(heap::allocate(sizeof(EntrySlab)));
    if (!s) return nullptr;
    s->free = nullptr;
    s->live = 0;
    s->unused = EntrySlab::kCells;
    return s;
}

} // namespace

EntryBlock* takeBlock(EntryPool& pool) {
    EntrySlab* s = pool.open;
    if (!s) {
        s = pool.spare ? pool.spare : newSlab();
        if (!s) return nullptr;
        pool.spare = nullptr;
        link(pool, s);
    }
    Cell* c = s->free;
    if (c) {
        s->free = c->nextFree;
    } else {
        c = &s->cells[EntrySlab::kCells - s->unused--];
        c->slab = s;
    }
    if (++s->live == EntrySlab::kCells) unlink(pool, s);
    return &c->block;
}

void giveBack(EntryPool& pool, EntryBlock* block) {
    auto* c = reinterpret_cast<Cell*>(block);
    EntrySlab* s = c->slab;
    if (s->live == EntrySlab::kCells) link(pool, s);
    c->nextFree = s->free;
    s->free = c;
    if (--s->live) return;
    unlink(pool, s);
    if (pool.spare)
        heap::release(s);
    else
        pool.spare = s;
}

void freePool(EntryPool& pool) {
    heap::release(pool.spare);
    pool.spare = nullptr;
}

} // namespace vell::collection

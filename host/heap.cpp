// Counted lives of host objects, strings and Variants.
#include "host.h"
#include "internal.h"

#include <cstdlib>
#include <new>

namespace vell::hostrt {

namespace {

// An object's block: the host's header, guard bytes up to its class's data
// offset, the InstanceData, then trailing guard bytes (none with the checks
// off).
std::size_t blockSize(const ClassInfo& cls, bool checking) {
    const std::size_t size = sizeof(ObjectHeader) + cls.dataOffset +
                             static_cast<std::size_t>(cls.dataSize) +
                             (checking ? kTrailingGuard : 0);
    return (size + kBlockAlign - 1) & ~(kBlockAlign - 1);
}

// Whether the n bytes all still hold the guard byte; read a word at a time.
bool guarded(const unsigned char* bytes, std::size_t n) {
    constexpr std::uint32_t kGuardWord = 0x01010101u * kGuardByte;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint32_t w;
        std::memcpy(&w, bytes + i, 4);
        if (w != kGuardWord) return false;
    }
    for (; i < n; ++i)
        if (bytes[i] != kGuardByte) return false;
    return true;
}

} // namespace

void Host::assignDataOffset(ClassInfo& info, bool shareable) {
    // With the checks off every record has the one offset, as in a real host.
    if (!checking()) {
        info.dataOffset = kTrustedDataOffset;
        return;
    }
    const std::size_t load = plugins_.size();
    std::size_t group = 0;
    while (group < offsetGroups_.size()) {
        const OffsetGroup& g = offsetGroups_[group];
        if (shareable && g.shareable && g.load == load && g.control == info.isControl &&
            g.dataSize == info.dataSize)
            break;
        ++group;
    }
    if (group == offsetGroups_.size())
        offsetGroups_.push_back(OffsetGroup{load, info.isControl, info.dataSize, shareable});
    info.dataOffset = kFirstDataOffset + kDataOffsetStep * static_cast<std::uint32_t>(group);
}

HostObject Host::newInstance(std::string_view className) {
    const ClassInfo* cls = findClass(className);
    if (!cls) return nullptr;
    const std::size_t size = blockSize(*cls, checking());
    auto* block = static_cast<unsigned char*>(blocks_.take(size));
    if (!block) return nullptr;
    unsigned char* object = block + sizeof(ObjectHeader);
    const std::size_t lead = cls->dataOffset;
    const std::size_t data = static_cast<std::size_t>(cls->dataSize);
    std::memset(object, checking() ? kGuardByte : 0, lead);
    std::memset(object + lead, 0, data);
    std::memset(object + lead + data, kGuardByte, size - sizeof(ObjectHeader) - lead - data);
    auto* h = new (block) ObjectHeader{{nullptr, nullptr},  cls, 1,      ++serial_,
                                       ObjectHeader::Alive, 0,   object, kObjectMagic};
    liveObjects_.add(&h->links);
    auto o = reinterpret_cast<HostObject>(object);
    if (cls->constructor) reinterpret_cast<void (*)(HostObject)>(cls->constructor)(o);
    if (checking()) checkGuards(o, *h);
    return o;
}

void Host::checkGuards(HostObject o, ObjectHeader& h) {
    if (h.guardsReported) return;
    auto* object = reinterpret_cast<const unsigned char*>(o);
    const std::size_t lead = h.cls->dataOffset;
    const std::size_t data = static_cast<std::size_t>(h.cls->dataSize);
    if (!guarded(object, lead) || !guarded(object + lead + data, kTrailingGuard)) {
        h.guardsReported = 1;
        violation("object #" + std::to_string(h.serial) + " of class " + h.cls->name +
                  ": bytes outside its InstanceData overwritten");
    }
}

// The header in front of p when p is where a live block of that kind (or one
// being destroyed) was handed out. Nothing is read outside the host's own
// chunks, so any address at all may be asked about.
ObjectHeader* Host::headerAt(const void* p, std::uint32_t magic) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    if (at % kBlockAlign != 0 || at < sizeof(ObjectHeader)) return nullptr;
    const void* in = reinterpret_cast<const void*>(at - sizeof(ObjectHeader));
    if (!blocks_.holds(in, sizeof(ObjectHeader))) return nullptr;
    auto* h = static_cast<ObjectHeader*>(const_cast<void*>(in));
    if (h->magic != magic || h->self != p || h->state == ObjectHeader::Dead) return nullptr;
    return h;
}

ObjectHeader* Host::header(HostObject o) const {
    return headerAt(o, kObjectMagic);
}

ObjectHeader* Host::header(HostString s) const {
    return headerAt(s, kStringMagic);
}

// Why p has no header: it was one, but the host's words in front of it were
// overwritten while it lived; or it is not alive.
void Host::reportDead(const void* p, std::uint32_t magic, const char* what) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const void* in = reinterpret_cast<const void*>(at - sizeof(ObjectHeader));
    const LiveList& live = magic == kObjectMagic ? liveObjects_ : liveStrings_;
    const bool ours = at % kBlockAlign == 0 && at >= sizeof(ObjectHeader) &&
                      blocks_.holds(in, sizeof(ObjectHeader));
    if (ours && live.contains(&static_cast<const ObjectHeader*>(in)->links))
        violation(std::string(what) + ": the host's words in front of it were overwritten");
    else
        violation(std::string(what) + " that is not alive");
}

bool Host::alive(HostObject o) const {
    return header(o) != nullptr;
}

char* Host::dataAddress(HostObject o) const {
    ObjectHeader* h = header(o);
    return h ? reinterpret_cast<char*>(o) + h->cls->dataOffset : nullptr;
}

std::int32_t Host::refCount(HostObject o) const {
    ObjectHeader* h = header(o);
    return h ? h->refs : 0;
}

const ClassInfo* Host::classOf(HostObject o) const {
    ObjectHeader* h = header(o);
    return h ? h->cls : nullptr;
}

// With the checks off a lock and a release are a few instructions, as in a
// real host; the checks stay out of line.
void Host::lock(HostObject o) {
    if (!o) return;
    if (checking()) return lockChecked(o);
    ++trustedHeader(o)->refs;
}

void Host::unlock(HostObject o) {
    if (!o) return;
    if (checking()) return unlockChecked(o);
    ObjectHeader* h = trustedHeader(o);
    if (--h->refs == 0) destroy(o, h);
}

void Host::lockChecked(HostObject o) {
    ObjectHeader* h = header(o);
    if (!h) {
        reportDead(o, kObjectMagic, "lock of an object");
        return;
    }
    if (h->state != ObjectHeader::Alive) {
        violation("lock of an object of class " + h->cls->name + " during its destruction");
        return;
    }
    ++h->refs;
}

void Host::unlockChecked(HostObject o) {
    ObjectHeader* h = header(o);
    if (!h) {
        reportDead(o, kObjectMagic, "release of an object");
        return;
    }
    if (h->state != ObjectHeader::Alive) {
        violation("release of an object of class " + h->cls->name + " during its destruction");
        return;
    }
    checkGuards(o, *h);
    if (--h->refs == 0) destroy(o, h);
}

void Host::destroy(HostObject o, ObjectHeader* h) {
    h->state = ObjectHeader::Destroying;
    if (h->cls->destructor) reinterpret_cast<void (*)(HostObject)>(h->cls->destructor)(o);
    if (h->cls->hostDestructor) h->cls->hostDestructor(o);
    if (!checking()) {
        liveObjects_.unlink(&h->links);
        retire(h, blockSize(*h->cls, checking()));
        return;
    }
    checkGuards(o, *h);
    if (!liveObjects_.remove(&h->links, [this](LiveLinks* l) { reportLinks(*headerOf(l)); })) {
        // Its block is never handed out again: the list still leads to it.
        reportLinks(*h);
        h->state = ObjectHeader::Dead;
        return;
    }
    retire(h, blockSize(*h->cls, checking()));
}

// An object or string whose links in the host's list were overwritten.
void Host::reportLinks(const ObjectHeader& h) {
    violation((h.cls ? "object #" + std::to_string(h.serial) + " of class " + h.cls->name
                     : "string #" + std::to_string(h.serial)) +
              ": the host's words in front of it were overwritten");
}

// A block given back keeps its header, marked dead, and the host holds it
// back for a while before it hands it out again, so that no new object or
// string can take its address at once: a stale second release of it is then
// reported as a release of what is not alive instead of landing on a newer
// one. Under the address sanitizer the rest of the block stays poisoned, so
// any use of it is still caught.
void Host::retire(ObjectHeader* h, std::size_t size) {
    h->state = ObjectHeader::Dead;
    blocks_.give(h, size, sizeof(ObjectHeader));
}

HostString Host::newString(std::string_view text) {
    auto* b = static_cast<StringBlock*>(blocks_.take(sizeof(StringBlock)));
    char* buffer = static_cast<char*>(std::malloc(text.size() + 2));
    if (!b || !buffer) {
        if (b) blocks_.give(b, sizeof(StringBlock), 0);
        std::free(buffer);
        return nullptr;
    }
    buffer[0] = static_cast<char>(text.size() & 0xFF);
    if (!text.empty()) std::memcpy(buffer + 1, text.data(), text.size());
    buffer[text.size() + 1] = '\0';
    new (&b->header) ObjectHeader{{nullptr, nullptr},  nullptr, 0,          ++serial_,
                                  ObjectHeader::Alive, 0,       &b->record, kStringMagic};
    b->record.hostWord0 = 1; // the count of references
    b->record.buffer = buffer;
    b->record.hostWord2 = kStringMagic;
    b->record.length = static_cast<std::int32_t>(text.size());
    b->kept = b->record;
    liveStrings_.add(&b->header.links);
    return &b->record;
}

HostString Host::buildString(const char* text, std::int32_t length) {
    constexpr const char* kEntry = "REALBuildString";
    if (length < 0) {
        violation(std::string(kEntry) + ": length " + std::to_string(length));
        return nullptr;
    }
    if (!text && length > 0) {
        violation(std::string(kEntry) + ": nil text with length " + std::to_string(length));
        return nullptr;
    }
    const auto n = static_cast<std::size_t>(length);
    if (text && !withinTheirBlock(text, n, kEntry)) return nullptr;
    return newString(text ? std::string_view(text, n) : std::string_view());
}

// Whether the length bytes at text stay where the host can tell they may
// be read: no process has the lowest 64 KB; bytes inside a string's buffer
// end with its text; bytes inside the host's blocks lie in one live
// object's InstanceData. Anywhere else the host cannot tell, and trusts them.
bool Host::withinTheirBlock(const char* text, std::size_t length, const char* entry) {
    const auto at = reinterpret_cast<std::uintptr_t>(text);
    const std::string what = std::string(entry) + ": " + std::to_string(length) + " bytes ";
    if (at < 0x10000 || length > UINTPTR_MAX - at) {
        violation(what + "at an address no process can read");
        return false;
    }
    const std::uintptr_t end = at + length;
    bool fits = true;
    liveStrings_.each([&](LiveLinks* l) {
        auto* s = static_cast<const StringRecord*>(headerOf(l)->self);
        const auto buffer = reinterpret_cast<std::uintptr_t>(s->buffer);
        const std::uintptr_t textEnd = buffer + 1 + static_cast<std::uint32_t>(s->length);
        if (s->buffer && at >= buffer && at <= textEnd && end > textEnd) {
            violation(what + "run past the text of string #" + std::to_string(headerOf(l)->serial));
            fits = false;
        }
    });
    if (!fits) return false;
    if (!blocks_.within(text)) return true;
    const ObjectHeader* owner = nullptr;
    liveObjects_.each([&](LiveLinks* l) {
        const ObjectHeader* h = headerOf(l);
        const auto block = reinterpret_cast<std::uintptr_t>(h);
        if (at >= block && at - block < blockSize(*h->cls, checking())) owner = h;
    });
    if (!owner) {
        // A string's record, a block given back, or room not yet handed out.
        violation(what + "in the host's own memory, outside any live object");
        return false;
    }
    const std::uintptr_t data =
        reinterpret_cast<std::uintptr_t>(owner->self) + owner->cls->dataOffset;
    if (at < data || end - data > static_cast<std::uint32_t>(owner->cls->dataSize)) {
        violation(what + "reach outside the InstanceData of object #" +
                  std::to_string(owner->serial) + " of class " + owner->cls->name);
        return false;
    }
    return true;
}

namespace {

StringBlock* blockOf(ObjectHeader* h) {
    return reinterpret_cast<StringBlock*>(h);
}

} // namespace

// The block of a live string, its record checked; null, reported, for what
// is not one.
StringBlock* Host::checkedString(HostString s, const char* what) {
    ObjectHeader* h = header(s);
    if (!h) {
        reportDead(s, kStringMagic, what);
        return nullptr;
    }
    StringBlock* b = blockOf(h);
    checkRecord(*b);
    return b;
}

// A plug-in only reads a string's record; words 0 to 2 are the host's (the
// count, the buffer it frees, the mark). One a plug-in wrote is reported and
// put back, so that neither the host nor the plug-in goes by it. The length
// may count fewer bytes than the buffer holds, so the host reads its own.
void Host::checkRecord(StringBlock& b) {
    const bool changed[] = {b.record.hostWord0 != b.kept.hostWord0,
                            b.record.buffer != b.kept.buffer,
                            b.record.hostWord2 != b.kept.hostWord2};
    for (int word = 0; word < 3; ++word)
        if (changed[word])
            violation("string #" + std::to_string(b.header.serial) + " \"" +
                      std::string(stringText(&b.kept), stringLength(&b.kept)) + "\": word " +
                      std::to_string(word) + " of its record was overwritten");
    b.record.hostWord0 = b.kept.hostWord0;
    b.record.buffer = b.kept.buffer;
    b.record.hostWord2 = b.kept.hostWord2;
}

bool Host::alive(HostString s) const {
    return header(s) != nullptr;
}

std::int32_t Host::refCount(HostString s) const {
    ObjectHeader* h = header(s);
    return h ? static_cast<std::int32_t>(blockOf(h)->kept.hostWord0) : 0;
}

void Host::lock(HostString s) {
    if (!s) return;
    StringBlock* b = checking() ? checkedString(s, "lock of a string") : blockOf(trustedHeader(s));
    if (!b) return;
    b->record.hostWord0 = ++b->kept.hostWord0;
}

void Host::unlock(HostString s) {
    if (!s) return;
    StringBlock* b =
        checking() ? checkedString(s, "release of a string") : blockOf(trustedHeader(s));
    if (!b) return;
    b->record.hostWord0 = --b->kept.hostWord0;
    if (b->kept.hostWord0 != 0) return;
    std::free(b->kept.buffer);
    b->record.buffer = b->kept.buffer = nullptr;
    ObjectHeader* h = &b->header;
    if (!checking()) {
        liveStrings_.unlink(&h->links);
    } else if (!liveStrings_.remove(&h->links,
                                    [this](LiveLinks* l) { reportLinks(*headerOf(l)); })) {
        reportLinks(*h);
        h->state = ObjectHeader::Dead;
        return;
    }
    retire(h, sizeof(StringBlock));
}

std::string Host::text(HostString s) {
    return std::string(stringText(s), stringLength(s));
}

namespace {

struct VariantBox {
    VariantValue value;
};

} // namespace

void variantDestructor(HostObject o) {
    Host& host = Host::current();
    auto* box = host.data<VariantBox>(o);
    if (auto* obj = std::get_if<HostObject>(&box->value)) host.unlock(*obj);
    box->~VariantBox();
}

std::int32_t variantDataSize() {
    return sizeof(VariantBox);
}

HostObject Host::newVariant(VariantValue value) {
    HostObject o = newInstance(kVariantClass);
    if (!o) return nullptr;
    if (auto* obj = std::get_if<HostObject>(&value)) lock(*obj);
    new (data<VariantBox>(o)) VariantBox{std::move(value)};
    return o;
}

VariantValue Host::variantValue(HostObject variant) const {
    const ClassInfo* cls = classOf(variant);
    if (!cls || cls->name != kVariantClass) return VariantValue{};
    return data<VariantBox>(variant)->value;
}

std::vector<std::string> Host::account() const {
    std::vector<std::string> lines;
    liveObjects_.each([&](LiveLinks* l) {
        const ObjectHeader* h = headerOf(l);
        lines.push_back("object #" + std::to_string(h->serial) + " of class " + h->cls->name +
                        " with " + std::to_string(h->refs) + " reference(s)");
    });
    liveStrings_.each([&](LiveLinks* l) {
        const ObjectHeader* h = headerOf(l);
        StringRecord s = reinterpret_cast<const StringBlock*>(h)->kept;
        lines.push_back("string #" + std::to_string(h->serial) + " \"" +
                        std::string(stringText(&s), stringLength(&s)) + "\" with " +
                        std::to_string(s.hostWord0) + " reference(s)");
    });
    return lines;
}

void Host::freeEverything() {
    liveStrings_.each(
        [](LiveLinks* l) { std::free(reinterpret_cast<StringBlock*>(headerOf(l))->kept.buffer); });
    liveObjects_.clear();
    liveStrings_.clear();
    blocks_.clear();
}

} // namespace vell::hostrt

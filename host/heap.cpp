// Counted lives of host objects, strings and Variants.
#include "host.h"
#include "internal.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace vell::hostrt {

namespace {
constexpr std::size_t kRetiredBlocks = 1024;

void poison(void* block, std::size_t size, bool on) {
#if defined(__SANITIZE_ADDRESS__)
    if (on)
        ASAN_POISON_MEMORY_REGION(block, size);
    else
        ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block, (void)size, (void)on;
#endif
}

constexpr std::uint32_t kStringMagic = 0x53545231; // "STR1"

// An object's block: guard bytes up to its class's data offset, the
// InstanceData, then trailing guard bytes.
std::size_t blockSize(const ClassInfo& cls) {
    return cls.dataOffset + static_cast<std::size_t>(cls.dataSize) + kTrailingGuard;
}

bool guarded(const unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] != kGuardByte) return false;
    return true;
}

} // namespace

void Host::assignDataOffset(ClassInfo& info, bool shareable) {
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
    const std::size_t lead = cls->dataOffset;
    const std::size_t data = static_cast<std::size_t>(cls->dataSize);
    auto* block = static_cast<unsigned char*>(std::malloc(blockSize(*cls)));
    if (!block) return nullptr;
    std::memset(block, kGuardByte, lead);
    std::memset(block + lead, 0, data);
    std::memset(block + lead + data, kGuardByte, kTrailingGuard);
    auto* h = new ObjectHeader{cls, 1, ++serial_, ObjectHeader::Alive};
    auto o = reinterpret_cast<HostObject>(block);
    objects_[o] = h;
    if (cls->constructor) reinterpret_cast<void (*)(HostObject)>(cls->constructor)(o);
    checkGuards(o, *h);
    return o;
}

void Host::checkGuards(HostObject o, ObjectHeader& h) {
    if (h.guardsReported) return;
    auto* block = reinterpret_cast<const unsigned char*>(o);
    const std::size_t lead = h.cls->dataOffset;
    const std::size_t data = static_cast<std::size_t>(h.cls->dataSize);
    if (!guarded(block, lead) || !guarded(block + lead + data, kTrailingGuard)) {
        h.guardsReported = true;
        violation("object #" + std::to_string(h.serial) + " of class " + h.cls->name +
                  ": bytes outside its InstanceData overwritten");
    }
}

Host::ObjectHeader* Host::header(HostObject o) const {
    auto it = objects_.find(o);
    return it == objects_.end() ? nullptr : it->second;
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

void Host::lock(HostObject o) {
    if (!o) return;
    ObjectHeader* h = header(o);
    if (!h) {
        violation("lock of an object that is not alive");
        return;
    }
    if (h->state != ObjectHeader::Alive) {
        violation("lock of an object of class " + h->cls->name + " during its destruction");
        return;
    }
    ++h->refs;
}

void Host::unlock(HostObject o) {
    if (!o) return;
    ObjectHeader* h = header(o);
    if (!h) {
        violation("release of an object that is not alive");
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
    checkGuards(o, *h);
    const std::size_t size = blockSize(*h->cls);
    objects_.erase(o);
    delete h;
    retire(o, size);
}

// A freed object or string block is kept back for a while before its memory
// goes back to the heap, so that no new object or string can take its address
// at once: a stale second release of it is then reported as a release of what
// is not alive instead of landing on a newer one. Under the address sanitizer
// the kept blocks stay poisoned, so any use of them is still caught.
void Host::retire(void* block, std::size_t size) {
    std::memset(block, 0xDD, size);
    poison(block, size, true);
    retired_.push_back({block, size});
    if (retired_.size() > kRetiredBlocks) {
        poison(retired_.front().first, retired_.front().second, false);
        std::free(retired_.front().first);
        retired_.pop_front();
    }
}

HostString Host::newString(std::string_view text) {
    auto* b = static_cast<StringBlock*>(std::calloc(1, sizeof(StringBlock)));
    char* buffer = static_cast<char*>(std::malloc(text.size() + 2));
    if (!b || !buffer) {
        std::free(b);
        std::free(buffer);
        return nullptr;
    }
    buffer[0] = static_cast<char>(text.size() & 0xFF);
    if (!text.empty()) std::memcpy(buffer + 1, text.data(), text.size());
    buffer[text.size() + 1] = '\0';
    b->record.hostWord0 = 1; // the count of references
    b->record.buffer = buffer;
    b->record.hostWord2 = kStringMagic;
    b->record.length = static_cast<std::int32_t>(text.size());
    b->serial = ++serial_;
    strings_[&b->record] = b;
    return &b->record;
}

bool Host::alive(HostString s) const {
    return strings_.count(s) != 0;
}

std::int32_t Host::refCount(HostString s) const {
    return alive(s) ? static_cast<std::int32_t>(s->hostWord0) : 0;
}

void Host::lock(HostString s) {
    if (!s) return;
    if (!alive(s)) {
        violation("lock of a string that is not alive");
        return;
    }
    ++s->hostWord0;
}

void Host::unlock(HostString s) {
    if (!s) return;
    auto it = strings_.find(s);
    if (it == strings_.end()) {
        violation("release of a string that is not alive");
        return;
    }
    if (s->hostWord2 != kStringMagic) violation("string record overwritten");
    if (--s->hostWord0 == 0) {
        StringBlock* b = it->second;
        strings_.erase(it);
        std::free(b->record.buffer);
        retire(b, sizeof *b);
    }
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
    for (auto& [o, h] : objects_)
        lines.push_back("object #" + std::to_string(h->serial) + " of class " + h->cls->name +
                        " with " + std::to_string(h->refs) + " reference(s)");
    for (auto& [s, b] : strings_)
        lines.push_back("string #" + std::to_string(b->serial) + " \"" +
                        std::string(stringText(&b->record), stringLength(&b->record)) + "\" with " +
                        std::to_string(b->record.hostWord0) + " reference(s)");
    return lines;
}

void Host::freeEverything() {
    for (auto& [block, size] : retired_) {
        poison(block, size, false);
        std::free(block);
    }
    retired_.clear();
    for (auto& [o, h] : objects_) {
        std::free(const_cast<void*>(o));
        delete h;
    }
    objects_.clear();
    for (auto& [s, b] : strings_) {
        std::free(b->record.buffer);
        std::free(b);
    }
    strings_.clear();
}

} // namespace vell::hostrt

// The Host itself: which one is current, its resolver and its record of
// violations.
#include "host.h"
#include "internal.h"

#include <cstdio>

namespace vell::hostrt {

Host::Host(Checks checks)
    : checks_(checks), entries_(hostEntryTable(checks == Checks::On).begin(),
                                hostEntryTable(checks == Checks::On).end()),
      previous_(current_) {
    current_ = this;
    // The host's own boxed values.
    auto variant = std::make_unique<ClassInfo>();
    variant->name = kVariantClass;
    variant->origin = "host";
    variant->dataSize = variantDataSize();
    variant->hostDestructor = variantDestructor;
    assignDataOffset(*variant, false);
    classes_.push_back(std::move(variant));
    installDesktopGlobals();
}

Host::~Host() {
    desktop_.reset();
    freeEverything();
    unloadPlugins();
    current_ = previous_;
}

void Host::noHost() {
    std::fprintf(stderr, "host runtime: a plug-in called the host while no Host exists\n");
    std::abort();
}

void Host::violation(std::string what) {
    violations_.push_back(std::move(what));
}

void Host::removeEntry(const std::string& name) {
    entries_[name] = nullptr;
}

void Host::removeAllEntries() {
    for (auto& [name, routine] : entries_) routine = nullptr;
}

void Host::restoreEntry(const std::string& name) {
    const EntryTable& own = hostEntryTable(checking());
    auto it = own.find(name);
    entries_[name] = it == own.end() ? nullptr : it->second;
}

void Host::setEntry(const std::string& name, void* routine) {
    entries_[name] = routine;
}

void* Host::resolve(const char* name) {
    if (!name) {
        violation("resolver asked for a nil name");
        return nullptr;
    }
    asked_.emplace_back(name);
    // clearAsked leaves this count alone: after two questions and a clear, the next is still call
    // 3.
    int call = ++askedCount_[name];
    auto it = entries_.find(std::string_view(name));
    void* answer = it == entries_.end() ? nullptr : it->second;
    // The hook's result is final, even for unknown or removed names.
    if (resolverHook_) answer = resolverHook_(name, call, answer);
    return answer;
}

int Host::timesAsked(std::string_view name) const {
    auto it = askedCount_.find(name);
    return it == askedCount_.end() ? 0 : it->second;
}

int Host::timesCalled(std::string_view entry) const {
    return called_.times(entry);
}

void* hostResolver(const char* name) {
    return Host::current().resolve(name);
}

} // namespace vell::hostrt

// Registration of controls: the control record, its declared events, the
// host events it handles and its behaviour slots, checked as strictly as
// class records.
#include "host.h"
#include "internal.h"

#include <algorithm>
#include <iterator>

namespace vell::hostrt {

namespace {

// The ControlBehaviour slots the host calls; every other slot stays empty.
constexpr BehaviourSlot kDefinedSlots[] = {
    kConstructSlot, kDestroySlot,  kPaintSlot,        kMouseDownSlot,  kMouseDragSlot,
    kMouseUpSlot,   kGotFocusSlot, kLostFocusSlot,    kKeyDownSlot,    kOpenSlot,
    kCloseSlot,     kDrawIntoSlot, kStateChangedSlot, kMouseWheelSlot,
};

bool slotDefined(int slot) {
    return std::find(std::begin(kDefinedSlots), std::end(kDefinedSlots), slot) !=
           std::end(kDefinedSlots);
}

} // namespace

// Checks the whole record first and writes to it only when nothing was wrong, so a refused control
// keeps its host words and data offset as they were and adds no class.
void Host::registerControl(ControlDefinition* def) {
    if (!def) {
        violation("PluginRegisterControl with nil record");
        return;
    }
    auto info = std::make_unique<ClassInfo>();
    info->isControl = true;
    info->name = def->name ? def->name : "";
    info->origin = currentOrigin_;
    info->controlDef = def;
    info->dataSize = def->dataSize;
    std::string owner = "control " + info->name;
    bool ok = true;
    // Reports and carries on, so that one attempt can list several mistakes; ok remembers that
    // there was one.
    auto bad = [&](const std::string& what) {
        violation(owner + ": " + what);
        ok = false;
    };
    if (!def->name || !isIdentifier(def->name)) bad("bad or nil name");
    if (def->version != 6) bad("unknown version " + std::to_string(def->version));
    // The comparison applies only during a load, and a loadVersion_ of 0 skips it.
    if (loading_ && loadVersion_ != 0 && def->version != loadVersion_)
        bad("version differs from the declared " + std::to_string(loadVersion_));
    if (def->dataSize < 0) bad("negative data size");
    if (def->dataOffset != 0) bad("InstanceData offset word is not 0 before registration");
    for (auto w : def->reserved18)
        if (w) bad("words 18 to 23 are not 0");
    if (!def->behaviour) bad("nil behaviour table");
    if (findClass(info->name)) bad("registered twice");
    // The &= form calls each check even after an earlier failure, which a short-circuiting &&
    // would not.
    ok &= checkProperties(owner, def->properties, def->propertyCount, def->dataSize, true, *info);
    ok &= checkMethods(owner, def->methods, def->methodCount, false, info->methods);
    if (def->behaviour)
        for (int slot = 0; slot < kBehaviourSlots; ++slot)
            if (def->behaviour->slot[slot] && !slotDefined(slot))
                bad("behaviour slot " + std::to_string(slot) + " is not one the host defines");
    if (def->eventCount < 0 || (def->eventCount > 0 && !def->events)) bad("bad event table");
    // Testing ok here keeps the loop away from a table with a negative count or a null address,
    // which was reported just above. It also means that the rows are read only while everything so
    // far was right, and that the first bad row is the last one read.
    for (std::int32_t i = 0; ok && i < def->eventCount; ++i) {
        EventEntry& e = def->events[i];
        std::string where = "event row " + std::to_string(i);
        std::string why;
        auto d = e.declaration ? parseDeclaration(e.declaration, DeclarationStyle::Event, &why)
                               : std::nullopt;
        if (!d) {
            bad(where + ": " + (e.declaration ? why : "nil"));
            continue;
        }
        where += " \"" + std::string(e.declaration) + "\"";
        if (std::string wrong = misspelledType(*d); !wrong.empty()) bad(where + ": " + wrong);
        if (e.hostWord != 0) bad(where + ": host word is not 0");
        for (const EventInfo& earlier : info->events)
            if (earlier.text == e.declaration) bad(where + ": declared twice");
        // The row's address is kept, not a copy of the row: GetEventInstance reads the host word
        // through it, and that word is filled in only at the end. The plug-in's table must
        // therefore stay in place as long as the class is in use.
        info->events.push_back(EventInfo{e.declaration, std::move(*d), &e});
    }
    if (def->eventInstanceCount < 0 || (def->eventInstanceCount > 0 && !def->eventInstances))
        bad("bad event instance table");
    std::vector<std::string> handled;
    for (std::int32_t i = 0; ok && i < def->eventInstanceCount; ++i) {
        const EventInstanceEntry& e = def->eventInstances[i];
        std::string where = "event instance row " + std::to_string(i);
        if (!e.handler) bad(where + ": nil handler");
        auto d = e.name ? parseDeclaration(e.name, DeclarationStyle::Event) : std::nullopt;
        if (!d) {
            bad(where + ": bad name");
            continue;
        }
        where += " \"" + std::string(e.name) + "\"";
        const Declaration* event = hostControlEvent(d->name);
        if (!event)
            bad(where + ": the host has no such control event");
        else if (!fitsHostEvent(*d, *event))
            bad(where + ": does not fit the host's " + event->name);
        // The comparison uses the parsed name, so "MouseUp" and "MouseUp(x as Integer,y as
        // Integer)" count as the same event. controlEventTarget() stops at the first matching row
        // and would never reach a second.
        if (std::find(handled.begin(), handled.end(), d->name) != handled.end())
            bad(where + ": the event is handled twice");
        handled.push_back(d->name);
    }
    if (!ok) return;
    // Each event's host word is ours to choose: 0x1000 plus its row number.
    for (std::int32_t i = 0; i < def->eventCount; ++i)
        def->events[i].hostWord = static_cast<std::uint32_t>(0x1000 + i);
    def->dataOffset = addClass(std::move(info));
}

} // namespace vell::hostrt

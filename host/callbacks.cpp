// Driving a placed control: its behaviour slots as the host calls them, the
// host's own control events delivered to the control's event instance rows,
// and the user's event handlers that the control finds with GetEventInstance.
#include "desktop.h"

#include <iterator>
#include <type_traits>

namespace vell::hostrt {

namespace {

// The host's own events of a control, as a control's event instance row may
// name them.
struct HostEvent {
    const char* name;
    const char* declaration;
};
constexpr HostEvent kHostEvents[] = {
    {"MouseMove", "MouseMove(x as Integer,y as Integer)"},
    {"MouseExit", "MouseExit()"},
    {"MouseEnter", "MouseEnter()"},
    {"MouseDown", "MouseDown(x as Integer,y as Integer) as Boolean"},
    {"MouseUp", "MouseUp(x as Integer,y as Integer)"},
    {"MouseDrag", "MouseDrag(x as Integer,y as Integer)"},
};

} // namespace

const Declaration* hostControlEvent(std::string_view name) {
    // Parsed once, on the first call, and never changed afterwards, so the pointers handed out
    // stay good. Entry i belongs to kHostEvents[i], which is why the lookup below can use one
    // index for both.
    static const std::vector<Declaration> parsed = [] {
        std::vector<Declaration> out;
        for (const HostEvent& e : kHostEvents)
            out.push_back(*parseDeclaration(e.declaration, DeclarationStyle::Method));
        return out;
    }();
    for (std::size_t i = 0; i < std::size(kHostEvents); ++i)
        if (name == kHostEvents[i].name) return &parsed[i];
    return nullptr;
}

// Names of parameters play no part: the count, the result, and each parameter's kind and ByRef
// must agree. A row "MouseDown(a as Integer,b as Integer)" is refused because the host's MouseDown
// returns a Boolean.
bool fitsHostEvent(const Declaration& row, const Declaration& host) {
    if (!row.hasParentheses) return true; // a bare name takes the host's declaration
    if (row.parameters.size() != host.parameters.size() || row.result != host.result) return false;
    for (std::size_t i = 0; i < row.parameters.size(); ++i)
        if (typeKind(row.parameters[i].type) != typeKind(host.parameters[i].type) ||
            row.parameters[i].byRef != host.parameters[i].byRef)
            return false;
    return true;
}

namespace {

// Calls a behaviour slot with the control first. The control keeps a
// reference of the host's while the slot runs, unless it is already ending.
template <class R, class... A>
R callSlot(Host& host, HostControl c, int slot, const char* who, A... args) {
    Host::Desktop& d = host.desktop();
    ControlRecord* rec = d.control(c, who);
    Routine r = rec ? rec->def->behaviour->slot[slot] : nullptr;
    // A control that is not found and a slot left empty both give the zero value, so mouseDown on
    // a control without that slot answers false.
    if (!r) return R{};
    // The answer is kept for the unlock below: asking again after the slot has run could give
    // another one and leave the lock unmatched.
    bool hold = d.usable(c);
    if (hold) host.lock(c);
    if constexpr (std::is_void_v<R>) {
        // The slot is stored without a type, and A is deduced from the arguments, so the types a
        // caller passes are the signature the slot is called with. Passing an argument of another
        // width there would change the call itself.
        reinterpret_cast<void (*)(HostControl, A...)>(r)(c, args...);
        if (hold) host.unlock(c);
    } else {
        R answer = reinterpret_cast<R (*)(HostControl, A...)>(r)(c, args...);
        if (hold) host.unlock(c);
        return answer;
    }
}

// Compares the whole declaration as text, so spacing and letter case count. The text is also the
// key under which a handler is stored.
const EventInfo* declaredEvent(const ClassInfo& cls, std::string_view declaration) {
    for (const EventInfo& e : cls.events)
        if (e.text == declaration) return &e;
    return nullptr;
}

// Goes from the word in the event's row to the row's text, and from there to the handler stored by
// setEventHandler(). For example, 0x1002 leads to the third row. An event without a handler gives
// null quietly; a word that matches no row is reported.
Routine GetEventInstance(HostControl c, std::uint32_t hostWord) {
    Host& host = hostFor("GetEventInstance");
    ControlRecord* rec = host.desktop().control(c, "GetEventInstance");
    if (!rec) return nullptr;
    const ClassInfo* cls = host.classOf(c);
    for (const EventInfo& e : cls->events) {
        if (e.entry->hostWord != hostWord) continue;
        auto it = rec->handlers.find(e.text);
        return it == rec->handlers.end() ? nullptr : it->second;
    }
    host.violation("GetEventInstance: word " + std::to_string(hostWord) +
                   " names no event of control " + cls->name);
    return nullptr;
}

} // namespace

void runSlot(Host& host, HostControl c, int slot) {
    callSlot<void>(host, c, slot, "control callback");
}

void runStateChanged(Host& host, HostControl c, std::int32_t bits) {
    callSlot<void>(host, c, kStateChangedSlot, "stateChanged", bits);
}

void Host::openControl(HostControl c) {
    ControlRecord* rec = desktop().control(c, "openControl");
    if (!rec) return;
    if (rec->open) {
        violation("openControl: the control is open already");
        return;
    }
    // Raised before the slot runs, so a change of bounds or state made from inside it already
    // reaches the control through its stateChanged slot.
    rec->open = true;
    callSlot<void>(*this, c, kOpenSlot, "openControl");
}

void Host::closeControl(HostControl c) {
    ControlRecord* rec = desktop().control(c, "closeControl");
    if (!rec) return;
    if (!rec->open) {
        violation("closeControl: the control is not open");
        return;
    }
    // Lowered before the slot runs: changes made during the close callback are stored but not
    // announced, and a nested closeControl is reported instead of running the slot again.
    rec->open = false;
    callSlot<void>(*this, c, kCloseSlot, "closeControl");
}

void Host::paintControl(HostControl c, HostGraphics g) {
    // Painting accepts a null graphics and hands it to the slot as it is; drawControlInto() below
    // makes no such exception.
    if (g && !desktop().require<GraphicsNative>(g, "paintControl", "graphics")) return;
    callSlot<void>(*this, c, kPaintSlot, "paintControl", g);
}

void Host::drawControlInto(HostControl c, HostGraphics g) {
    if (!desktop().require<GraphicsNative>(g, "drawControlInto", "graphics")) return;
    callSlot<void>(*this, c, kDrawIntoSlot, "drawControlInto", g);
}

bool Host::mouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers) {
    return callSlot<HostBool>(*this, c, kMouseDownSlot, "mouseDown", x, y, modifiers) != 0;
}

void Host::mouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    callSlot<void>(*this, c, kMouseDragSlot, "mouseDrag", x, y);
}

void Host::mouseUp(HostControl c, std::int32_t x, std::int32_t y) {
    callSlot<void>(*this, c, kMouseUpSlot, "mouseUp", x, y);
}

bool Host::keyDown(HostControl c, std::int32_t key, std::int32_t code, std::int32_t modifiers) {
    return callSlot<HostBool>(*this, c, kKeyDownSlot, "keyDown", key, code, modifiers) != 0;
}

void Host::stateChanged(HostControl c, std::int32_t bits) {
    callSlot<void>(*this, c, kStateChangedSlot, "stateChanged", bits);
}

bool Host::mouseWheel(HostControl c, std::int32_t x, std::int32_t y, std::int32_t delta) {
    return callSlot<HostBool>(*this, c, kMouseWheelSlot, "mouseWheel", x, y, delta) != 0;
}

// Takes the full declaration, as the control's event row spells it. A null handler removes the
// stored one, after which GetEventInstance answers null for that event.
void Host::setEventHandler(HostControl c, std::string_view event, Routine handler) {
    ControlRecord* rec = desktop().control(c, "setEventHandler");
    if (!rec) return;
    const ClassInfo* cls = classOf(c);
    if (!declaredEvent(*cls, event)) {
        violation("setEventHandler: control " + cls->name + " declares no event \"" +
                  std::string(event) + "\"");
        return;
    }
    if (handler)
        rec->handlers[std::string(event)] = handler;
    else
        rec->handlers.erase(std::string(event));
}

// Takes the bare event name, unlike setEventHandler(). An unknown name is reported, while an event
// that the control has no row for gives an empty target without a report.
Host::EventTarget Host::controlEventTarget(HostControl c, std::string_view event) {
    ControlRecord* rec = desktop().control(c, "controlEvent");
    if (!rec) return {};
    const Declaration* declaration = hostControlEvent(event);
    if (!declaration) {
        violation("controlEvent: the host has no control event " + std::string(event));
        return {};
    }
    // Registration made sure that each row fits the host's event it names.
    const ControlDefinition& def = *rec->def;
    for (std::int32_t i = 0; i < def.eventInstanceCount; ++i) {
        const EventInstanceEntry& row = def.eventInstances[i];
        // Parsing brings both spellings down to the name: a row "MouseExit" and a row
        // "MouseExit()" answer to the same event. The host's declaration is returned with the
        // handler, since a bare row lists no parameters.
        auto d = parseDeclaration(row.name, DeclarationStyle::Event);
        if (d && d->name == event) return EventTarget{row.handler, declaration};
    }
    return {};
}

void addCallbackEntries(EntryTable& table) {
    table.emplace("GetEventInstance", entryAddress(GetEventInstance));
}

} // namespace vell::hostrt

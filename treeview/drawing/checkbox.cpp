// The box's look follows its node's state, the press and the pointer over
// it, and whether the control is enabled.
#include "treeview/drawing/checkbox.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/processwide.h"
#include "treeview/model/checkstate.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"

#include <windows.h>
// After windows.h, which it needs.
#include <vssym32.h>

namespace vell::tree {
namespace {

// The order matters: themeState adds these values, 0 to 3, to the first theme state of a group.
enum class Look { Normal, Hot, Pressed, Disabled };

// Disabled wins over everything, then pressed, then hot. A control with no entry in the table has
// no pointer state to show, so it looks normal.
Look lookOf(HostControl c, HostObject n) {
    if (!controlEnabled(c)) return Look::Disabled;
    const ControlExtras* x = findControl(c);
    if (!x) return Look::Normal;
    const CheckBoxes& b = x->checks;
    // All three must hold: this node, the pointer still inside, and a press number that is still
    // the current one. Failing any, the box can only be hot or normal.
    if (b.pressedNode == n && b.pressedInside && b.press == process().presses) return Look::Pressed;
    return b.hotNode == n ? Look::Hot : Look::Normal;
}

// CBS_UNCHECKEDNORMAL to CBS_MIXEDDISABLED: four looks for each state.
int themeState(std::uint8_t state, Look look) {
    const int first = state == kChecked ? CBS_CHECKEDNORMAL
                      : state == kMixed ? CBS_MIXEDNORMAL
                                        : CBS_UNCHECKEDNORMAL;
    // A checked, disabled box gives CBS_CHECKEDNORMAL + 3, which is CBS_CHECKEDDISABLED.
    return first + static_cast<int>(look);
}

UINT classicState(std::uint8_t state, Look look) {
    UINT s = state == kMixed     ? DFCS_BUTTON3STATE | DFCS_CHECKED
             : state == kChecked ? DFCS_BUTTONCHECK | DFCS_CHECKED
                                 : DFCS_BUTTONCHECK;
    // The classic flags have no hot look, so Hot is drawn like Normal.
    if (look == Look::Pressed) s |= DFCS_PUSHED;
    if (look == Look::Disabled) s |= DFCS_INACTIVE;
    return s;
}

} // namespace

void drawCheckBox(HostControl c, HostObject n, const RowGeometry& row) {
    const Process& p = process();
    // With neither drawing function available the box is left out.
    if (!p.themedCheckBox && !p.drawFrameControl) return;
    auto dc = static_cast<HDC>(host::REALGraphicsDC(view(c).rowGraphics));
    if (!dc) return;
    const Box& b = row.checkBox;
    RECT r{clampToInt(b.left), clampToInt(b.top), clampToInt(b.right()), clampToInt(b.bottom())};
    const std::uint8_t state = checkStateOf(n);
    const Look look = lookOf(c, n);
    // The visual style is preferred; the classic drawing is used only without it.
    if (p.themedCheckBox)
        p.drawThemeBackground(p.buttonTheme, dc, BP_CHECKBOX, themeState(state, look), &r, nullptr);
    else
        p.drawFrameControl(dc, &r, DFC_BUTTON, classicState(state, look));
}

} // namespace vell::tree

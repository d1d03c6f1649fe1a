// VellTreeView start-up: the host version gate, the process state, the
// system and host functions bound at once, and the two records.
#include "treeview/core/data.h"
#include "treeview/core/hostlists.h"
#include "treeview/core/nodedata.h"
#include "treeview/core/processwide.h"

#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

#include <windows.h>

namespace vell {

// Prepares the plug-in in a fixed order: the process state is set, then the system and host
// functions are bound, and last the node class and the control are registered. A host older than
// 5.5 gets none of this, only the reset of the array routines.
const std::int32_t kPluginVersion = 6;

void startUp() {
    tree::forgetArrayRoutines();
    if (!hostVersionAtLeast(5.5)) return;
    tree::Process& p = tree::process();
    p.openTreeViews = 0;
    p.treeTheme = p.headerTheme = p.buttonTheme = nullptr;
    p.themedFrame = p.themedGlyph = p.themedHeaderItems = p.themedCheckBox = false;
    // The system setting in milliseconds, as it stands at start-up.
    p.doubleClickTime = GetDoubleClickTime();
    tree::bindSystemFunctions();
    bindEager({Entry::REALLockString,
               Entry::REALUnlockString,
               Entry::REALUnlockObject,
               Entry::REALLockObject,
               Entry::RuntimeGraphicsDrawPicture,
               Entry::graphicsForeColorSetter,
               Entry::graphicsPixelSetter,
               Entry::graphicsUnderlineSetter,
               Entry::graphicsBoldSetter,
               Entry::graphicsItalicSetter,
               Entry::graphicsTextSizeSetter,
               Entry::graphicsTextFontSetter,
               Entry::PluginDefaultControlFont,
               Entry::PluginDefaultControlFontSize,
               Entry::RuntimeGraphicsDrawString,
               Entry::RuntimeGraphicsTextAscent,
               Entry::RuntimeGraphicsStringWidth,
               Entry::RuntimeGraphicsFillRect,
               Entry::RuntimeGraphicsDrawRect,
               Entry::REALLockPictureDescription});
    // Registration comes last, so the state and bindings above are in place before the host can
    // make a node or a control.
    host::PluginRegisterClass(&tree::nodeClass);
    host::PluginRegisterControl(&tree::treeViewControl);
}

} // namespace vell

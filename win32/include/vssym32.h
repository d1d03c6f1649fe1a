// Theme parts and states of the classes our layer draws.
#pragma once

// "TREEVIEW"
#define TVP_TREEITEM 1
#define TVP_GLYPH 2
#define TREIS_NORMAL 1
#define TREIS_HOT 2
#define TREIS_SELECTED 3
#define TREIS_DISABLED 4
#define TREIS_SELECTEDNOTFOCUS 5
#define TREIS_HOTSELECTED 6
#define GLPS_CLOSED 1
#define GLPS_OPENED 2

// "HEADER"
#define HP_HEADERITEM 1
#define HIS_NORMAL 1
#define HIS_HOT 2
#define HIS_PRESSED 3

// "BUTTON": the check box and its states, unchecked, checked and mixed, each
// normal, hot, pressed and disabled.
#define BP_CHECKBOX 3
#define CBS_UNCHECKEDNORMAL 1
#define CBS_UNCHECKEDHOT 2
#define CBS_UNCHECKEDPRESSED 3
#define CBS_UNCHECKEDDISABLED 4
#define CBS_CHECKEDNORMAL 5
#define CBS_CHECKEDHOT 6
#define CBS_CHECKEDPRESSED 7
#define CBS_CHECKEDDISABLED 8
#define CBS_MIXEDNORMAL 9
#define CBS_MIXEDHOT 10
#define CBS_MIXEDPRESSED 11
#define CBS_MIXEDDISABLED 12

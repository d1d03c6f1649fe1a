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

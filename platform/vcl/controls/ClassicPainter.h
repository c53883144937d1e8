#pragma once
// The classic look in system colours: 3-D edges and the frame controls (push, check and radio buttons,
// scroll arrows, the menus' check marks and sub-menu arrows).
#include <memory>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

inline constexpr unsigned BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4,
                          BDR_SUNKENINNER = 0x8;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr unsigned BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8;
inline constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT, BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr unsigned BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000,
                          BF_MONO = 0x8000;

inline constexpr unsigned DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4;
inline constexpr unsigned DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIO = 0x4, DFCS_BUTTONPUSH = 0x10;
inline constexpr unsigned DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3;
inline constexpr unsigned DFCS_MENUARROW = 0x0, DFCS_MENUCHECK = 0x1, DFCS_MENUBULLET = 0x2, DFCS_MENUARROWUP = 0x8,
                          DFCS_MENUARROWDOWN = 0x10;
inline constexpr unsigned DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_ADJUSTRECT = 0x2000,
                          DFCS_FLAT = 0x4000, DFCS_HOT = 0x1000, DFCS_MONO = 0x8000;

// Draws the borders of the edge on the sides asked for; BF_ADJUST leaves rect as the area inside them.
bool DrawEdge(HDC dc, TRect& rect, unsigned edge, unsigned flags);
// DFCS_ADJUSTRECT leaves rect as the push button's inside. The menu glyphs (DFC_MENU) are drawn alone in
// the canvas's font colour, centred and grown with the rectangle (13 pixels a step).
bool DrawFrameControl(HDC dc, TRect& rect, unsigned type, unsigned state);

// The system's bitmaps that the controls read; only the check-box strip exists.
inline constexpr int OBM_CHECKBOXES = 32759;
// A new bitmap of the system's picture; null for an id it does not know. OBM_CHECKBOXES holds cells of
// 13 pixels at 96 pixels per inch in four columns (normal, checked, pushed, pushed and checked) and three
// rows (check box, radio button, three-state check box).
std::unique_ptr<TBitmap> LoadSystemBitmap(int id);

}  // namespace vcl

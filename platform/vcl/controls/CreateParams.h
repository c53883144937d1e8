#pragma once
// What a window is made with: the window style, extended style and class style bits a control's
// CreateParams adjusts. Only forms get windows of their own; the platform reads:
// - no WS_CAPTION and no WS_THICKFRAME: a window without the desktop's frame;
// - WS_EX_TOOLWINDOW: a tool window, kept above WndParent (or its owner form);
// - WS_EX_TOPMOST: above all other windows;
// - WS_POPUP with WS_EX_NOACTIVATE: a popup that takes no focus and is closed when the mouse is pressed
//   outside it;
// - WS_EX_LAYERED: translucent by the form's AlphaBlendValue.
// Child controls with WS_BORDER, WS_EX_CLIENTEDGE or WS_EX_STATICEDGE get a frame around their client
// area (see TWinControl). The other bits are kept for the controls that test them.
#include <cstdint>

namespace vcl {

class TWinControl;

using DWORD = std::uint32_t;

// A windowed control's pseudo window handle: new each time its window is made; null without a window.
struct HWND__;
using HWND = HWND__*;

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

inline constexpr DWORD CS_VREDRAW = 0x0001;
inline constexpr DWORD CS_HREDRAW = 0x0002;
inline constexpr DWORD CS_DBLCLKS = 0x0008;
inline constexpr DWORD CS_SAVEBITS = 0x0800;
inline constexpr DWORD CS_DROPSHADOW = 0x00020000;

struct TCreateParams {
  DWORD Style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ExStyle = 0;
  DWORD WindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // The owner a tool or popup window stays above; none for a free window.
  TWinControl* WndParent = nullptr;
};

}  // namespace vcl

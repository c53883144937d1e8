/*
 * Gives the numbers that window messages and control notifications travel under, and the record
 * that carries one to its handler. A sender fills Msg, WParam and LParam, and the handler leaves
 * its answer in Result. Handlers are found by number alone, so two messages that reach the same
 * control must not share one. Window messages lie lowest, the CM_ notifications start at CM_BASE
 * and the reflected CN_ ones at CN_BASE. InputTypes.h and MouseActivate.h define further WM_
 * numbers, so check those too before adding one.
 */
#pragma once
// Window messages and the class library's control notifications, by number. A control answers them in
// its WndProc, which hands each to the message handler registered for its number (TObject::Dispatch).
// Text messages carry UTF-8: WM_SETTEXT's lParam is a NUL-terminated text, WM_GETTEXT copies at most
// wParam - 1 bytes and a NUL into the buffer in lParam, and WM_GETTEXTLENGTH answers the length in bytes.
#include <cstdint>

namespace vcl {

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Result starts at 0, so a message that no handler answers reads as 0, which for
// WM_IME_COMPOSITION means unclaimed.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// Packs two 16-bit halves, dropping the higher bits of each. MAKELPARAM(-5, 20) is 0x0014FFFB; the
// sum is built unsigned, so where LPARAM has 64 bits the value stays positive even with the top
// bit of the high half set.
constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(low) & 0xFFFF) |
                             ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}
// The half comes back unsigned, 0 to 65535: a packed -5 reads as 65531, and code that expects
// negative coordinates must cast it to a 16-bit signed type first.
constexpr int LOWORD(LPARAM value) { return static_cast<int>(value & 0xFFFF); }
// The mask after the shift removes whatever a wider or negative LPARAM holds above bit 31.
constexpr int HIWORD(LPARAM value) { return static_cast<int>((value >> 16) & 0xFFFF); }

// Also the value ButtonMessage returns for a button that has no message.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
// The answer is one of the HT codes in InputTypes.h; HTTRANSPARENT is -1, which works because
// LRESULT is signed.
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
// The answer combines DLGC_ bits from InputTypes.h.
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// Marks the start of the keyboard range and equals WM_KEYDOWN, so a switch cannot have a case for
// both.
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_UNICHAR = 0x0109;
// Sent by DeliverComposition with GCS_RESULTSTR in LParam; a nonzero Result claims the text.
inline constexpr UINT WM_IME_COMPOSITION = 0x010F;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// WM_SYSCOMMAND's commands.
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;
inline constexpr WPARAM SC_CONTEXTHELP = 0xF180;
// WM_ACTIVATE's states.
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
// The left button's messages are here; those of the right and middle buttons are in InputTypes.h,
// and ButtonMessage chooses among all of them.
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_MOUSEHWHEEL = 0x020E;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_IME_NOTIFY = 0x0282;
inline constexpr UINT WM_NCMOUSELEAVE = 0x02A2;
inline constexpr UINT WM_DPICHANGED = 0x02E0;
// LParam holds the PRF_ flags from InputTypes.h.
inline constexpr UINT WM_PRINT = 0x0317;
inline constexpr UINT WM_GETOBJECT = 0x003D;
inline constexpr UINT WM_USER = 0x0400;

// WM_SIZE's wParam.
inline constexpr WPARAM SIZE_RESTORED = 0;

// The class library's notifications between controls, above every window message.
inline constexpr UINT CM_BASE = 0xB000;
// Offsets run without a gap from 0 to 33, so the last one is 0xB021 and the next free offset is
// 34. Changing an existing offset changes the number that handlers are registered under.
inline constexpr UINT CM_ACTIVATE = CM_BASE + 0;
inline constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 2;
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 3;
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 4;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 5;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 6;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 7;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 8;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 9;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 10;
inline constexpr UINT CM_CURSORCHANGED = CM_BASE + 11;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 12;
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 13;
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 14;
inline constexpr UINT CM_BUTTONPRESSED = CM_BASE + 15;
inline constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 16;
inline constexpr UINT CM_ENTER = CM_BASE + 17;
inline constexpr UINT CM_EXIT = CM_BASE + 18;
inline constexpr UINT CM_DESIGNHITTEST = CM_BASE + 19;
inline constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 20;
inline constexpr UINT CM_RELEASE = CM_BASE + 21;
inline constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 22;
inline constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 23;
inline constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 24;
inline constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 25;
inline constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 26;
inline constexpr UINT CM_CHILDKEY = CM_BASE + 27;
inline constexpr UINT CM_HINTSHOW = CM_BASE + 28;
inline constexpr UINT CM_RECREATEWND = CM_BASE + 29;
inline constexpr UINT CM_INVALIDATE = CM_BASE + 30;
inline constexpr UINT CM_CONTROLCHANGE = CM_BASE + 31;
inline constexpr UINT CM_CTL3DCHANGED = CM_BASE + 32;
inline constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 33;

// Notifications reflected back to a control from its parent: CN_BASE + the window message.
inline constexpr UINT CN_BASE = 0xBC00;
// 0xBC00 + 0x0111 gives 0xBD11, and CN_NOTIFY becomes 0xBC4E. Adding the base keeps a reflected
// message apart from the same message sent to the control directly.
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;

}  // namespace vcl

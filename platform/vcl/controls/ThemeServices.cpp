/*
 * Draws a fixed flat look for buttons, edits, scroll bars and other control parts with plain
 * canvas fills, lines and polygons, and answers the colour, size and metric questions that go with
 * it. OpenThemeData turns a class list into a heap-allocated handle holding one known class name,
 * and the drawing and query functions branch on that name, then on the part and state numbers. The
 * caller keeps the handle until CloseThemeData. One process-wide switch, together with the Windows
 * version, decides whether handles are given out at all; changing it sends WM_THEMECHANGED to
 * hidden windows and through every form's windowed controls.
 */
#include "platform/vcl/controls/ThemeServices.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/text/Text.h"
#include "platform/core/system/WindowsVersion.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/controls/TCustomWndProcObject.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

namespace {

// Only half of the answer: IsThemeActive also wants a Windows version above 5.0.
bool themeSetting = true;

// Names are matched without regard to case, but the handle stores the spelling used here, and the
// later comparisons with it are exact. A new class needs an entry here and a branch in
// DrawThemeBackground.
constexpr std::array<std::string_view, 10> kClasses = {"BUTTON", "PROGRESS", "TOOLBAR",  "SCROLLBAR", "SPIN",
                                                       "TAB",    "EDIT",     "COMBOBOX", "TRACKBAR",  "LISTBOX"};

// Line width of the look: one pixel per 96 pixels per inch.
int Unit() { return std::max(1, (Screen().PixelsPerInch() + 48) / 96); }

// Leaves the brush solid and in this colour, so code that draws a shape afterwards sets its own
// brush first.
void Fill(HDC dc, const TRect& r, TColor color) {
  dc->Brush().SetStyle(bsSolid);
  dc->Brush().SetColor(color);
  dc->FillRect(r);
}

// A filled rectangle with a border of the look's line width.
void Box(HDC dc, const TRect& r, TColor fill, TColor border, int width = 0) {
  if (r.IsEmpty()) return;
  // A width of 0 stands for one line of the look.
  int w = width ? width : Unit();
  // The border colour covers the whole rectangle and the inside is painted over it. A box no
  // larger than its two borders, such as 2 pixels wide with a line of 1, therefore stays all
  // border.
  Fill(dc, r, border);
  TRect inner{r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
  if (!inner.IsEmpty()) Fill(dc, inner, fill);
}

// The amounts come off each side, so the width shrinks by twice dx and the height by twice dy.
TRect Deflate(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy}; }

// A solid triangle pointing in a direction (0 up, 1 down, 2 left, 3 right), centred in r.
void Arrow(HDC dc, const TRect& r, int direction, TColor color) {
  // Half the base is a quarter of the shorter side, but at least 2 so that tiny parts still show
  // an arrow. In a 17 by 17 box at the origin, size is 4 and the centre (8, 8), so a down arrow
  // has its corners at (4, 6), (12, 6) and (8, 11).
  int size = std::max(2, std::min(r.Width(), r.Height()) / 4);
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  std::array<TPoint, 3> p;
  switch (direction) {
    case 0: p = {TPoint{cx - size, cy + size / 2}, {cx + size, cy + size / 2}, {cx, cy - size / 2 - 1}}; break;
    case 1: p = {TPoint{cx - size, cy - size / 2}, {cx + size, cy - size / 2}, {cx, cy + size / 2 + 1}}; break;
    case 2: p = {TPoint{cx + size / 2, cy - size}, {cx + size / 2, cy + size}, {cx - size / 2 - 1, cy}}; break;
    default: p = {TPoint{cx - size / 2, cy - size}, {cx - size / 2, cy + size}, {cx + size / 2 + 1, cy}}; break;
  }
  dc->Pen().SetStyle(psSolid);
  dc->Pen().SetWidth(1);
  // The outline has the fill's colour and so belongs to the triangle, whatever pen was set before.
  dc->Pen().SetColor(color);
  dc->Brush().SetStyle(bsSolid);
  dc->Brush().SetColor(color);
  dc->Polygon(p);
}

// A check mark of two strokes, in a line width proportional to the box.
void CheckMark(HDC dc, const TRect& r, TColor color) {
  int w = r.Width(), h = r.Height();
  // Integer tenths place the strokes. A 13 pixel check box less its border of 1 gives 11 by 11: a
  // pen of 1 and the points (2, 5), (4, 7) and (8, 3).
  int pen = std::max(1, w / 7);
  dc->Pen().SetStyle(psSolid);
  dc->Pen().SetWidth(pen);
  dc->Pen().SetColor(color);
  dc->MoveTo(r.Left + w * 2 / 10, r.Top + h / 2);
  dc->LineTo(r.Left + w * 4 / 10, r.Top + h * 7 / 10);
  dc->LineTo(r.Left + w * 8 / 10, r.Top + h * 3 / 10);
  dc->Pen().SetWidth(1);
}

constexpr TColor kAccent = RGB(0x00, 0x78, 0xD7);
constexpr TColor kText = RGB(0x00, 0x00, 0x00);
constexpr TColor kDisabledText = RGB(0x83, 0x83, 0x83);

// The state's face and border of push-button-like parts: normal, hot, pressed, disabled, defaulted.
struct Face {
  TColor fill, border;
};
// Also used for spin buttons and by GetThemeColor, which pass their own state numbers; a number
// not listed here gets the normal face.
Face ButtonFace(int state) {
  switch (state) {
    case PBS_HOT: return {RGB(0xE5, 0xF1, 0xFB), kAccent};
    case PBS_PRESSED: return {RGB(0xCC, 0xE4, 0xF7), RGB(0x00, 0x54, 0x99)};
    case PBS_DISABLED: return {RGB(0xCC, 0xCC, 0xCC), RGB(0xBF, 0xBF, 0xBF)};
    case PBS_DEFAULTED: return {RGB(0xE1, 0xE1, 0xE1), kAccent};
    default: return {RGB(0xE1, 0xE1, 0xE1), RGB(0xAD, 0xAD, 0xAD)};
  }
}

// Group boxes, push buttons and command links return early, because their states are counted
// differently from those of check and radio boxes. A part not named here is drawn as a radio
// button.
void DrawButton(HDC dc, int part, int state, const TRect& r) {
  int u = Unit();
  if (part == BP_GROUPBOX) {
    // A thin light frame; the box's inside stays the parent's.
    const TColor line = RGB(0xDC, 0xDC, 0xDC);
    // Four separate strips, since Box would also fill the inside.
    Fill(dc, {r.Left, r.Top, r.Right, r.Top + u}, line);
    Fill(dc, {r.Left, r.Bottom - u, r.Right, r.Bottom}, line);
    Fill(dc, {r.Left, r.Top, r.Left + u, r.Bottom}, line);
    Fill(dc, {r.Right - u, r.Top, r.Right, r.Bottom}, line);
    return;
  }
  if (part == BP_PUSHBUTTON) {
    Face face = ButtonFace(state);
    // The default button is told from a hot one by its doubled border as well as its fill.
    Box(dc, r, face.fill, face.border, state == PBS_DEFAULTED ? 2 * u : u);
    return;
  }
  if (part == BP_COMMANDLINK) {
    // A command link shows a face only while it is active.
    switch (state) {
      case CMDLS_HOT: Box(dc, r, RGB(0xE5, 0xF1, 0xFB), RGB(0xCC, 0xE4, 0xF7), u); break;
      case CMDLS_PRESSED: Box(dc, r, RGB(0xCC, 0xE4, 0xF7), RGB(0x99, 0xC9, 0xEF), u); break;
      case CMDLS_DEFAULTED: Box(dc, r, RGB(0xFF, 0xFF, 0xFF), kAccent, u); break;
      default: break;
    }
    return;
  }
  // Check and radio boxes: four states in each of unchecked, checked and mixed.
  int kind = (state - 1) / 4, sub = (state - 1) % 4 + 1;
  // Within each kind, sub is 1 normal, 2 hot, 3 pressed and 4 disabled. State 7 gives kind 6 / 4 =
  // 1 and sub 6 % 4 + 1 = 3: checked and pressed.
  TColor border = sub == 2 ? kAccent : sub == 3 ? RGB(0x00, 0x54, 0x99) : sub == 4 ? RGB(0xCC, 0xCC, 0xCC) : RGB(0x33, 0x33, 0x33);
  TColor fill = sub == 3 ? RGB(0xCC, 0xE4, 0xF7) : RGB(0xFF, 0xFF, 0xFF);
  TColor mark = sub == 4 ? RGB(0xCC, 0xCC, 0xCC) : sub == 2 ? kAccent : RGB(0x33, 0x33, 0x33);
  if (part == BP_CHECKBOX) {
    Box(dc, r, fill, border);
    // Shrunk by one line so that the mark is laid out inside the border.
    if (kind == 1) CheckMark(dc, Deflate(r, u, u), mark);
    // The mixed mark is a filled square: in a 13 pixel box a quarter is 3, which leaves 7 by 7.
    if (kind == 2) Fill(dc, Deflate(r, r.Width() / 4, r.Height() / 4), mark);
    return;
  }
  dc->Pen().SetStyle(psSolid);
  dc->Pen().SetWidth(u);
  dc->Pen().SetColor(border);
  dc->Brush().SetStyle(bsSolid);
  dc->Brush().SetColor(fill);
  dc->Ellipse(r);
  dc->Pen().SetWidth(1);
  if (kind == 1) {
    dc->Pen().SetColor(mark);
    dc->Brush().SetColor(mark);
    // The dot keeps three tenths clear on each side, so a 13 pixel circle gets one 7 pixels wide.
    // The pen is back at 1 by now, so the dot does not grow with the border's line width.
    dc->Ellipse(Deflate(r, r.Width() * 3 / 10, r.Height() * 3 / 10));
  }
}

// States without a case, normal and disabled among them, paint no face, so what lies behind the
// button stays visible.
void DrawToolbar(HDC dc, int part, int state, const TRect& r) {
  switch (state) {
    case TS_HOT: Box(dc, r, RGB(0xE5, 0xF3, 0xFF), RGB(0xCC, 0xE8, 0xFF)); break;
    case TS_PRESSED:
    case TS_CHECKED: Box(dc, r, RGB(0xCC, 0xE8, 0xFF), RGB(0x99, 0xD1, 0xFF)); break;
    case TS_HOTCHECKED: Box(dc, r, RGB(0xB8, 0xDE, 0xFF), RGB(0x99, 0xD1, 0xFF)); break;
    default: break;
  }
  // Drawn after the face, which would otherwise cover the arrow.
  if (part == TP_SPLITBUTTONDROPDOWN) Arrow(dc, r, 1, state == TS_DISABLED ? kDisabledText : kText);
}

void DrawProgress(HDC dc, int part, int state, const TRect& r) {
  switch (part) {
    case PP_BAR:
    case PP_BARVERT: Box(dc, r, RGB(0xE6, 0xE6, 0xE6), RGB(0xBC, 0xBC, 0xBC)); break;
    default: {
      TColor fill = RGB(0x06, 0xB0, 0x25);
      // Only the fill parts take a colour from the state; chunks stay green whatever number is
      // passed.
      if ((part == PP_FILL || part == PP_FILLVERT) && state == PBFS_ERROR) fill = RGB(0xDA, 0x26, 0x26);
      if ((part == PP_FILL || part == PP_FILLVERT) && state == PBFS_PAUSED) fill = RGB(0xDA, 0xCB, 0x26);
      Fill(dc, r, fill);
    }
  }
}

void DrawScrollBar(HDC dc, int part, int state, const TRect& r) {
  switch (part) {
    case SBP_ARROWBTN: {
      // 17 to 20: the hover state of a bar whose other element is under the mouse; drawn as normal.
      int direction = state >= ABS_UPHOVER ? state - ABS_UPHOVER : (state - 1) / 4;
      // Arrow states come in fours per direction, in the order Arrow uses. State 7 gives direction
      // 6 / 4 = 1, down, and sub 3, pressed; state 19 gives direction 19 - 17 = 2, left, drawn as
      // normal.
      int sub = state >= ABS_UPHOVER ? 1 : (state - 1) % 4 + 1;
      Fill(dc, r, sub == 3 ? RGB(0x60, 0x60, 0x60) : sub == 2 ? RGB(0xDA, 0xDA, 0xDA) : RGB(0xF0, 0xF0, 0xF0));
      Arrow(dc, r, direction, sub == 4 ? RGB(0xBF, 0xBF, 0xBF) : sub == 3 ? RGB(0xFF, 0xFF, 0xFF) : RGB(0x60, 0x60, 0x60));
      break;
    }
    case SBP_THUMBBTNHORZ:
    case SBP_THUMBBTNVERT: {
      Fill(dc, r, RGB(0xF0, 0xF0, 0xF0));
      TColor thumb = state == SCRBS_PRESSED ? RGB(0x60, 0x60, 0x60) : state == SCRBS_HOT ? RGB(0xA6, 0xA6, 0xA6)
                                                                                         : RGB(0xCD, 0xCD, 0xCD);
      // The thumb is narrowed only across the bar and keeps its full length along it. A bar 17
      // pixels thick has an inset of 2 and a thumb 13 thick.
      int inset = std::max(1, (part == SBP_THUMBBTNHORZ ? r.Height() : r.Width()) / 8);
      Fill(dc, part == SBP_THUMBBTNHORZ ? Deflate(r, 0, inset) : Deflate(r, inset, 0), thumb);
      break;
    }
    // Grippers paint nothing, which leaves the thumb beneath them plain.
    case SBP_GRIPPERHORZ:
    case SBP_GRIPPERVERT: break;
    // The remaining parts are the track on either side of the thumb, darker only while pressed.
    default: Fill(dc, r, state == SCRBS_PRESSED ? RGB(0xDA, 0xDA, 0xDA) : RGB(0xF0, 0xF0, 0xF0));
  }
}

void DrawSpin(HDC dc, int part, int state, const TRect& r) {
  // Works because the spin states have the same numbers as the push button's normal, hot, pressed
  // and disabled.
  Face face = ButtonFace(state);
  Box(dc, r, face.fill, face.border);
  // The horizontal pair points right for up and left for down; a part not listed also points left.
  int direction = part == SPNP_UP ? 0 : part == SPNP_DOWN ? 1 : part == SPNP_UPHORZ ? 3 : 2;
  Arrow(dc, r, direction, state == UPS_DISABLED ? kDisabledText : kText);
}

void DrawTab(HDC dc, int part, int state, const TRect& r) {
  TColor border = RGB(0xD9, 0xD9, 0xD9);
  // Panes and bodies have a single look, so the state is not consulted for them.
  if (part == TABP_PANE || part == TABP_BODY) {
    Box(dc, r, RGB(0xFF, 0xFF, 0xFF), border);
    return;
  }
  TColor fill = state == TIS_SELECTED || state == TIS_FOCUSED ? RGB(0xFF, 0xFF, 0xFF)
                : state == TIS_HOT                             ? RGB(0xD8, 0xEA, 0xF9)
                                                               : RGB(0xF0, 0xF0, 0xF0);
  Box(dc, r, fill, border);
}

// The list box and the combo box draw their fields through this too, after translating their
// states to the edit's. Parts other than these three paint nothing.
void DrawEdit(HDC dc, int part, int state, const TRect& r) {
  if (part == EP_EDITTEXT || part == EP_BACKGROUND || part == EP_EDITBORDER_NOSCROLL) {
    TColor border = state == ETS_DISABLED ? RGB(0xCC, 0xCC, 0xCC)
                    : state == ETS_FOCUSED || state == ETS_SELECTED ? kAccent
                    : state == ETS_HOT ? RGB(0x17, 0x17, 0x17)
                                       : RGB(0x7A, 0x7A, 0x7A);
    // A read-only field is grey like a disabled one but keeps the normal border.
    TColor fill = state == ETS_DISABLED || state == ETS_READONLY ? RGB(0xF0, 0xF0, 0xF0) : RGB(0xFF, 0xFF, 0xFF);
    Box(dc, r, fill, border);
  }
}

// A list's border is an edit's border in the list's states.
void DrawListBox(HDC dc, int part, int state, const TRect& r) {
  // The range test relies on the list's border parts being numbered consecutively between these
  // two.
  if (part < LBCP_BORDER_HSCROLL || part > LBCP_BORDER_VSCROLL) return;
  DrawEdit(dc, EP_EDITBORDER_NOSCROLL,
           state == LBPSH_DISABLED  ? ETS_DISABLED
           : state == LBPSH_FOCUSED ? ETS_FOCUSED
           : state == LBPSH_HOT     ? ETS_HOT
                                    : ETS_NORMAL,
           r);
}

void DrawCombo(HDC dc, int part, int state, const TRect& r) {
  switch (part) {
    case CP_DROPDOWNBUTTON:
    case CP_DROPDOWNBUTTONRIGHT:
      // At rest only the arrow is drawn, so the field behind the button shows through.
      if (state == CBXS_HOT || state == CBXS_PRESSED)
        Fill(dc, r, state == CBXS_PRESSED ? RGB(0xCC, 0xE4, 0xF7) : RGB(0xE5, 0xF1, 0xFB));
      Arrow(dc, r, 1, state == CBXS_DISABLED ? kDisabledText : kText);
      break;
    // The read-only body is a field like the border, whose text the combo fills white; the third state
    // of both is the focused or pressed one.
    default:
      DrawEdit(dc, EP_EDITTEXT,
               state == CBXS_DISABLED ? ETS_DISABLED
               : state == CBXS_HOT    ? ETS_HOT
               : state == CBXS_PRESSED ? ETS_FOCUSED
                                       : ETS_NORMAL,
               r);
  }
}

}  // namespace

bool IsThemeActive() {
  if (!themeSetting) return false;
  win::OsVersionInfo info;
  win::GetVersionEx(info);
  // Version 5.1 and later pass; 5.0 and anything older do not, even with the setting on.
  return info.majorVersion > 5 || (info.majorVersion == 5 && info.minorVersion > 0);
}

bool IsAppThemed() { return IsThemeActive(); }

namespace {
// Goes depth first, each control before its children. Children without a window are skipped, as
// they get no message of their own.
void TellThemeChanged(TWinControl& control) {
  control.Perform(WM_THEMECHANGED);
  // By index: a child's answer may recreate windows, never the list of children.
  for (int i = 0; i < control.ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(control.Controls(i))) TellThemeChanged(*child);
}
}  // namespace

void SetThemeActive(bool active) {
  if (active == themeSetting) return;
  // Stored before anyone is told, so a control that opens its theme again while answering already
  // gets the new result.
  themeSetting = active;
  TCustomWndProcObject::BroadcastToHiddenWindows(WM_THEMECHANGED);
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* form = Screen().Forms(i);
    TellThemeChanged(*form);
    // Repaints the form even when nothing in it reacts to the message.
    form->Invalidate();
  }
}

// Gives null when themes are off or no name in the list is known, so callers need a way to draw
// without a theme. A handle that is returned belongs to the caller, who passes it to
// CloseThemeData once.
HTHEME OpenThemeData(const TControl*, std::string_view classList) {
  if (!IsThemeActive()) return nullptr;
  // A class list names alternatives separated by ";"; the first we draw wins.
  std::size_t start = 0;
  // For "Foo; button" the first round tries "Foo" and the second, from position 4, trims " button"
  // and finds BUTTON. Start may equal the size after a trailing separator, where substr is still
  // valid; one past it ends the loop.
  while (start <= classList.size()) {
    std::size_t end = classList.find(';', start);
    if (end == std::string_view::npos) end = classList.size();
    std::string_view name = win::Trim(classList.substr(start, end - start));
    for (auto known : kClasses)
      if (win::SameText(name, known)) return new TThemeData{std::string(known)};
    start = end + 1;
  }
  return nullptr;
}

// A null handle is allowed, as deleting null does nothing.
void CloseThemeData(HTHEME theme) { delete theme; }

namespace {

// A thin groove, and thumbs filled in one colour, pointed toward their ticks.
void DrawTrackBar(HDC dc, int partId, int stateId, const TRect& r) {
  if (partId == TKP_TRACK || partId == TKP_TRACKVERT) {
    Box(dc, r, RGB(0xE7, 0xEA, 0xEA), RGB(0xD6, 0xD6, 0xD6));
    return;
  }
  TColor color = kAccent;
  if (stateId == TUS_HOT) color = RGB(0x17, 0x17, 0x17);
  else if (stateId == TUS_PRESSED || stateId == TUS_DISABLED) color = RGB(0xCC, 0xCC, 0xCC);
  // Right and Bottom lie just outside the rectangle, while polygon corners are points on it, hence
  // the 1 taken off.
  const int l = r.Left, t = r.Top, rr = r.Right - 1, b = r.Bottom - 1;
  const int cx = (r.Left + r.Right - 1) / 2, cy = (r.Top + r.Bottom - 1) / 2;
  // The tip is as deep as half the thumb's breadth, which makes its slopes about 45 degrees. A
  // bottom-pointing thumb of 11 by 21 at the origin has corners (0, 0), (10, 0), (10, 15), (5, 20)
  // and (0, 15).
  const int tipV = r.Width() / 2, tipH = r.Height() / 2;
  std::vector<TPoint> p;
  switch (partId) {
    case TKP_THUMBBOTTOM: p = {{l, t}, {rr, t}, {rr, b - tipV}, {cx, b}, {l, b - tipV}}; break;
    case TKP_THUMBTOP: p = {{cx, t}, {rr, t + tipV}, {rr, b}, {l, b}, {l, t + tipV}}; break;
    case TKP_THUMBRIGHT: p = {{l, t}, {rr - tipH, t}, {rr, cy}, {rr - tipH, b}, {l, b}}; break;
    case TKP_THUMBLEFT: p = {{l, cy}, {l + tipH, t}, {rr, t}, {rr, b}, {l + tipH, b}}; break;
    default: p = {{l, t}, {rr, t}, {rr, b}, {l, b}};
  }
  dc->Pen().SetStyle(psSolid);
  dc->Pen().SetWidth(1);
  dc->Pen().SetColor(color);
  dc->Brush().SetStyle(bsSolid);
  dc->Brush().SetColor(color);
  dc->Polygon(p);
}

}  // namespace

// Picks the class's drawing function between saving and restoring the device context, so the clip
// set here does not outlast the call. The result tells only that there was a theme and a device
// context: a part or state that paints nothing still answers S_OK.
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const TRect& rect, const TRect* clip) {
  if (!theme || !dc) return E_FAIL;
  int saved = dc->SaveDC();
  if (clip) dc->IntersectClipRect(*clip);
  const std::string& c = theme->ClassList;
  if (c == "BUTTON") DrawButton(dc, partId, stateId, rect);
  else if (c == "PROGRESS") DrawProgress(dc, partId, stateId, rect);
  else if (c == "TOOLBAR") DrawToolbar(dc, partId, stateId, rect);
  else if (c == "SCROLLBAR") DrawScrollBar(dc, partId, stateId, rect);
  else if (c == "SPIN") DrawSpin(dc, partId, stateId, rect);
  else if (c == "TAB") DrawTab(dc, partId, stateId, rect);
  else if (c == "EDIT") DrawEdit(dc, partId, stateId, rect);
  else if (c == "COMBOBOX") DrawCombo(dc, partId, stateId, rect);
  else if (c == "TRACKBAR") DrawTrackBar(dc, partId, stateId, rect);
  else if (c == "LISTBOX") DrawListBox(dc, partId, stateId, rect);
  dc->RestoreDC(saved);
  return S_OK;
}

// On E_FAIL the colour is left as it was, so callers should set a fallback beforehand.
HRESULT GetThemeColor(HTHEME theme, int partId, int stateId, int propId, TColor& color) {
  if (!theme) return E_FAIL;
  if (propId == TMT_TEXTCOLOR) {
    // The class is tested along with the state because the same state number means different
    // things in different classes.
    bool disabled = (theme->ClassList == "BUTTON" && partId == BP_PUSHBUTTON && stateId == PBS_DISABLED) ||
                    (theme->ClassList == "BUTTON" && partId == BP_GROUPBOX && stateId == GBS_DISABLED) ||
                    (theme->ClassList == "TOOLBAR" && stateId == TS_DISABLED) ||
                    (theme->ClassList == "EDIT" && stateId == ETS_DISABLED);
    color = disabled ? kDisabledText : kText;
    return S_OK;
  }
  if (propId == TMT_FILLCOLOR) {
    // Apart from the progress bar's green, every class gets the push button's fill for the state
    // number.
    color = theme->ClassList == "PROGRESS" ? RGB(0x06, 0xB0, 0x25) : ButtonFace(stateId).fill;
    return S_OK;
  }
  if (propId == TMT_COLOR && theme->ClassList == "TRACKBAR" && (partId == TKP_TICS || partId == TKP_TICSVERT)) {
    color = RGB(0xC4, 0xC4, 0xC4);
    return S_OK;
  }
  if (propId == TMT_BORDERCOLOR) {
    color = ButtonFace(stateId).border;
    return S_OK;
  }
  return E_FAIL;
}

HRESULT DrawThemeText(HTHEME theme, HDC dc, int partId, int stateId, std::string_view text, unsigned flags,
                      const TRect& rect) {
  if (!theme || !dc) return E_FAIL;
  TColor color = kText;
  // The result can be ignored: with a theme present, a text colour is always found.
  GetThemeColor(theme, partId, stateId, TMT_TEXTCOLOR, color);
  TColor old = dc->Font().Color();
  dc->Font().SetColor(color);
  // DrawText works on a copy, so whatever it does to its rectangle leaves the caller's unchanged.
  TRect r = rect;
  dc->DrawText(text, r, flags);
  // The font colour is put back by hand, since the device context is not saved here.
  dc->Font().SetColor(old);
  return S_OK;
}

HRESULT GetThemePartSize(HTHEME theme, HDC, int partId, int, TSize& size) {
  if (!theme) return E_FAIL;
  int ppi = Screen().PixelsPerInch();
  // Sizes are given for 96 pixels per inch and follow the screen's density, not that of the device
  // context. MulDiv rounds to nearest: at 144, a check box of 13 becomes 19.5 and so 20.
  auto scaled = [&](int v) { return MulDiv(v, ppi, 96); };
  const std::string& c = theme->ClassList;
  if (c == "BUTTON" && (partId == BP_CHECKBOX || partId == BP_RADIOBUTTON)) size = {scaled(13), scaled(13)};
  else if (c == "SCROLLBAR") size = {scaled(17), scaled(17)};
  else if (c == "SPIN") size = {scaled(15), scaled(11)};
  else if (c == "COMBOBOX") size = {scaled(17), scaled(21)};
  else size = {scaled(10), scaled(12)};
  return S_OK;
}

// Only the two chunk metrics are known. Any other question fails and leaves the value untouched,
// so the caller needs its own default.
HRESULT GetThemeMetric(HTHEME theme, HDC, int partId, int, int propId, int& value) {
  if (!theme) return E_FAIL;
  // Our progress look fills smoothly: chunks one pixel long without space between them.
  if (theme->ClassList == "PROGRESS" && (partId == PP_CHUNK || partId == PP_CHUNKVERT)) {
    if (propId == TMT_PROGRESSCHUNKSIZE) {
      value = 1;
      return S_OK;
    }
    if (propId == TMT_PROGRESSSPACESIZE) {
      value = 0;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT DrawThemeParentBackground(TControl& control, HDC dc, const TRect* rect) {
  TWinControl* parent = control.Parent();
  // S_FALSE tells the caller that nothing was painted and the background is still its own to fill.
  if (!parent || !dc) return S_FALSE;
  int saved = dc->SaveDC();
  // Must come before the origin moves, because the rectangle is in the control's coordinates, not
  // the parent's.
  if (rect) dc->IntersectClipRect(*rect);
  TPoint origin = dc->WindowOrg();
  // Lets the parent paint in its own coordinates. With the origin at (0, 0) and the control at
  // (10, 5), the origin becomes (10, 5), so the parent's point (10, 5) lands on the control's
  // top-left corner.
  dc->SetWindowOrg({origin.X + control.Left(), origin.Y + control.Top()});
  parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  dc->SetWindowOrg(origin);
  dc->RestoreDC(saved);
  return S_OK;
}

}  // namespace vcl

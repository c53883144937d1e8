#pragma once
// The visual-style services: whether styles are in force, and a flat, modern look of our own for the
// classes and parts that the themed controls draw (buttons, check and radio boxes, tool-bar buttons,
// scroll bars, spin buttons, tabs, edits, combo boxes, progress bars, track bars). Drawn with vector
// shapes, so the parts stay crisp at any pixel density. Styles exist from Windows XP (5.1) on.
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/ComTypes.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

class TControl;

struct TThemeData {
  std::string ClassList;
};
using HTHEME = TThemeData*;

// Styles are in force: the machine reports Windows XP or later and the desktop setting is on.
bool IsThemeActive();
bool IsAppThemed();
// The desktop's setting (on by default): off makes the controls draw classically. A change is told to
// every hidden window and to every form and windowed control (WM_THEMECHANGED, parents first), and the
// forms repaint.
void SetThemeActive(bool active);
inline constexpr UINT WM_THEMECHANGED = 0x031A;

// Null when styles are not in force or the class is not one we draw. ClassList is "BUTTON", "PROGRESS", ...
HTHEME OpenThemeData(const TControl* control, std::string_view classList);
void CloseThemeData(HTHEME theme);


HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const TRect& rect, const TRect* clip);
// The text in the part's text colour, laid out by the DT_* flags.
HRESULT DrawThemeText(HTHEME theme, HDC dc, int partId, int stateId, std::string_view text, unsigned flags,
                      const TRect& rect);
HRESULT GetThemeColor(HTHEME theme, int partId, int stateId, int propId, TColor& color);
// The part's natural size at the screen's pixel density.
HRESULT GetThemePartSize(HTHEME theme, HDC dc, int partId, int stateId, TSize& size);
HRESULT GetThemeMetric(HTHEME theme, HDC dc, int partId, int stateId, int propId, int& value);
// Paints what the parent shows under the control into the device context, whose origin is the control's.
HRESULT DrawThemeParentBackground(TControl& control, HDC dc, const TRect* rect);

// Theme-holding for a scope.
class TThemeScope {
 public:
  TThemeScope(const TControl* control, std::string_view classList) : theme_(OpenThemeData(control, classList)) {}
  ~TThemeScope() { CloseThemeData(theme_); }
  TThemeScope(const TThemeScope&) = delete;
  TThemeScope& operator=(const TThemeScope&) = delete;
  HTHEME get() const { return theme_; }
  explicit operator bool() const { return theme_ != nullptr; }

 private:
  HTHEME theme_;
};

// Parts and states.
inline constexpr int BP_PUSHBUTTON = 1, BP_RADIOBUTTON = 2, BP_CHECKBOX = 3, BP_GROUPBOX = 4, BP_COMMANDLINK = 6;
inline constexpr int GBS_NORMAL = 1, GBS_DISABLED = 2;
inline constexpr int CMDLS_NORMAL = 1, CMDLS_HOT = 2, CMDLS_PRESSED = 3, CMDLS_DISABLED = 4, CMDLS_DEFAULTED = 5;
inline constexpr int PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5;
// Check and radio boxes: unchecked 1..4, checked 5..8, mixed 9..12 (normal, hot, pressed, disabled).
inline constexpr int CBS_UNCHECKEDNORMAL = 1, CBS_CHECKEDNORMAL = 5, CBS_MIXEDNORMAL = 9;
inline constexpr int RBS_UNCHECKEDNORMAL = 1, RBS_CHECKEDNORMAL = 5;
inline constexpr int TP_BUTTON = 1, TP_SPLITBUTTON = 3, TP_SPLITBUTTONDROPDOWN = 4;
inline constexpr int TS_NORMAL = 1, TS_HOT = 2, TS_PRESSED = 3, TS_DISABLED = 4, TS_CHECKED = 5, TS_HOTCHECKED = 6;
inline constexpr int PP_BAR = 1, PP_BARVERT = 2, PP_CHUNK = 3, PP_CHUNKVERT = 4, PP_FILL = 5, PP_FILLVERT = 6;
inline constexpr int PBFS_NORMAL = 1, PBFS_ERROR = 2, PBFS_PAUSED = 3;
inline constexpr int SBP_ARROWBTN = 1, SBP_THUMBBTNHORZ = 2, SBP_THUMBBTNVERT = 3, SBP_LOWERTRACKHORZ = 4,
                     SBP_UPPERTRACKHORZ = 5, SBP_LOWERTRACKVERT = 6, SBP_UPPERTRACKVERT = 7, SBP_GRIPPERHORZ = 8,
                     SBP_GRIPPERVERT = 9, SBP_SIZEBOX = 10;
// Arrow buttons: up 1..4, down 5..8, left 9..12, right 13..16 (normal, hot, pressed, disabled).
inline constexpr int ABS_UPNORMAL = 1, ABS_DOWNNORMAL = 5, ABS_LEFTNORMAL = 9, ABS_RIGHTNORMAL = 13;
inline constexpr int ABS_UPHOVER = 17, ABS_DOWNHOVER = 18, ABS_LEFTHOVER = 19, ABS_RIGHTHOVER = 20;
inline constexpr int SCRBS_NORMAL = 1, SCRBS_HOT = 2, SCRBS_PRESSED = 3, SCRBS_DISABLED = 4;
inline constexpr int SPNP_UP = 1, SPNP_DOWN = 2, SPNP_UPHORZ = 3, SPNP_DOWNHORZ = 4;
inline constexpr int UPS_NORMAL = 1, UPS_HOT = 2, UPS_PRESSED = 3, UPS_DISABLED = 4;
inline constexpr int TABP_TABITEM = 1, TABP_TABITEMLEFTEDGE = 2, TABP_TABITEMRIGHTEDGE = 3, TABP_TABITEMBOTHEDGE = 4,
                     TABP_TOPTABITEM = 5, TABP_PANE = 9, TABP_BODY = 10;
inline constexpr int TIS_NORMAL = 1, TIS_HOT = 2, TIS_SELECTED = 3, TIS_DISABLED = 4, TIS_FOCUSED = 5;
inline constexpr int EP_EDITTEXT = 1, EP_BACKGROUND = 3, EP_EDITBORDER_NOSCROLL = 6;
inline constexpr int ETS_NORMAL = 1, ETS_HOT = 2, ETS_SELECTED = 3, ETS_DISABLED = 4, ETS_FOCUSED = 5,
                     ETS_READONLY = 6;
// "LISTBOX": the borders drawn around a list's window, by the scroll bars it has.
inline constexpr int LBCP_BORDER_HSCROLL = 1, LBCP_BORDER_HVSCROLL = 2, LBCP_BORDER_NOSCROLL = 3,
                     LBCP_BORDER_VSCROLL = 4;
inline constexpr int LBPSH_NORMAL = 1, LBPSH_FOCUSED = 2, LBPSH_HOT = 3, LBPSH_DISABLED = 4;
inline constexpr int CP_DROPDOWNBUTTON = 1, CP_BORDER = 4, CP_READONLY = 5, CP_DROPDOWNBUTTONRIGHT = 6;
inline constexpr int CBXS_NORMAL = 1, CBXS_HOT = 2, CBXS_PRESSED = 3, CBXS_DISABLED = 4;
inline constexpr int TKP_TRACK = 1, TKP_TRACKVERT = 2, TKP_THUMB = 3, TKP_THUMBBOTTOM = 4, TKP_THUMBTOP = 5,
                     TKP_THUMBVERT = 6, TKP_THUMBLEFT = 7, TKP_THUMBRIGHT = 8, TKP_TICS = 9, TKP_TICSVERT = 10;
inline constexpr int TUS_NORMAL = 1, TUS_HOT = 2, TUS_PRESSED = 3, TUS_FOCUSED = 4, TUS_DISABLED = 5;
// Properties.
inline constexpr int TMT_COLOR = 204, TMT_TEXTCOLOR = 3803, TMT_FILLCOLOR = 3802, TMT_BORDERCOLOR = 3801;
inline constexpr int TMT_PROGRESSCHUNKSIZE = 2411, TMT_PROGRESSSPACESIZE = 2412;

}  // namespace vcl

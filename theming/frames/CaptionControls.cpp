/*
 * Draws a form's window frame and tells which part of it a point falls on. Three edge bands and a
 * caption share the colours, fonts and metrics of TUIElementResources, which reads them from the
 * system and the host's theme on first use. Painting is offered to the theme's layout generator
 * first and done from these resources when it declines. The caption keeps a state and bounds for
 * each button: LayoutButtons sets the bounds, mouse and activation changes set the states, and
 * both painting and hit testing read them. Hit tests take points in the form's coordinates and
 * answer 0 where the point is not theirs.
 */
#include "theming/frames/CaptionControls.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/CreateParams.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/ProgramIcon.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TextLayout.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "runtime/host/HostBinding.h"
#include "theming/generators/LayoutGenerator.h"
#include "theming/parts/ThemeReads.h"

namespace theming::caption {

VCL_DEFINE_CLASS(TCustomEdgeControl) {}
VCL_DEFINE_CLASS(TCustomCaptionControl) {}
VCL_DEFINE_CLASS(TCustomLeftEdgeControl) {}
VCL_DEFINE_CLASS(TCustomRightEdgeControl) {}
VCL_DEFINE_CLASS(TCustomBottomEdgeControl) {}

namespace {

using vcl::TColor;
using vcl::TRect;

// Indexed by the button state's number in Load, so the order has to follow TCaptionButtonState.
constexpr const char* kStateNames[] = {"", "normal", "hover", "active", "activehot", "pressed"};
// Indexed by the bevel kind's number, as FNCBevels is.
constexpr const char* kBevelNames[] = {"CaptionBevel", "InnerBevel", "OuterBevel"};
// FMetrics is filled in this order and read by the number of a TCustomFrameMetrics value, so the
// two orders have to match.
constexpr int kWindowsMetrics[] = {vcl::SM_CYCAPTION, vcl::SM_CXSIZE, vcl::SM_CYSIZE, vcl::SM_CXFRAME,
                                   vcl::SM_CYFRAME, vcl::SM_CXSMICON, vcl::SM_CYSMICON};

std::size_t Index(TCaptionButtonState state) { return static_cast<std::size_t>(state); }

// A value the theme does not give leaves the target alone. Load builds its fallbacks on this: it
// first copies the colour to fall back on, then takes the more specific one.
void Take(TColor& target, std::optional<std::uint32_t> value) {
  if (value) target = static_cast<TColor>(*value);
}

// A caption button's glyph, drawn with lines (the desktop here has no symbol font).
void DrawGlyph(vcl::TCanvas& canvas, const TRect& rect, TCaptionButtonKind kind, TColor color, int scale) {
  const int size = 5 * scale;
  const int cx = rect.Left + rect.Width() / 2, cy = rect.Top + rect.Height() / 2;
  // Right and bottom lie one past the glyph: around a centre of 10 at scale 1 the box runs from 5
  // to 16 and covers 11 pixels, 5 to 15.
  const TRect box{cx - size, cy - size, cx + size + 1, cy + size + 1};
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(scale);
  canvas.Brush().SetStyle(vcl::bsClear);
  switch (kind) {
    case cbkClose:
      canvas.MoveTo(box.Left, box.Top);
      canvas.LineTo(box.Right, box.Bottom);
      // LineTo leaves out its end point, so this diagonal starts at the last column inside the box
      // and aims one column beyond the left side; otherwise the corner pixel would be missing.
      canvas.MoveTo(box.Right - 1, box.Top);
      canvas.LineTo(box.Left - 1, box.Bottom);
      break;
    case cbkMaximize: canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom); break;
    case cbkRestore:
      // The front window is a full rectangle at the lower left. Of the one behind it, only the
      // outline that shows past the front one is drawn, moved by 2 * scale.
      canvas.Rectangle(box.Left, box.Top + 2 * scale, box.Right - 2 * scale, box.Bottom);
      canvas.MoveTo(box.Left + 2 * scale, box.Top + 2 * scale);
      canvas.LineTo(box.Left + 2 * scale, box.Top);
      canvas.LineTo(box.Right - 1, box.Top);
      canvas.LineTo(box.Right - 1, box.Bottom - 2 * scale);
      canvas.LineTo(box.Right - 2 * scale, box.Bottom - 2 * scale);
      break;
    case cbkMinimize:
      canvas.MoveTo(box.Left, box.Bottom - scale);
      canvas.LineTo(box.Right, box.Bottom - scale);
      break;
    case cbkHelp: break;
  }
  // Callers fill with this brush next, and a clear brush would fill nothing.
  canvas.Brush().SetStyle(vcl::bsSolid);
}

}  // namespace

// ---- element resources

TUIElementResources::TUIElementResources()
    : FCaptionFont(std::make_unique<vcl::TFont>()), FButtonFont(std::make_unique<vcl::TFont>()) {}

TUIElementResources::~TUIElementResources() = default;

// Works in layers: system colours, fonts and metrics fill every field first, then the theme
// replaces what it defines. Leaving early without a manager or a theme therefore still leaves a
// full set of values.
void TUIElementResources::Load() {
  // Set before the work is done, so a theme call that raises is not repeated on the next read; the
  // system values are in place by then.
  FInitialized = true;
  // Pairs are stored inactive first, so that the accessors can index them with the active flag.
  FNCCaptionColors = {vcl::clInactiveCaption, vcl::clActiveCaption};
  FNCBackColors = {vcl::clInactiveBorder, vcl::clActiveBorder};
  for (auto state : {cbsHidden, cbsInactive, cbsInactiveHot})
    FNCFontColors[Index(state)] = FCloseBtnFontColors[Index(state)] = vcl::clInactiveCaptionText;
  for (auto state : {cbsActive, cbsActiveHot, cbsPressed})
    FNCFontColors[Index(state)] = FCloseBtnFontColors[Index(state)] = vcl::clCaptionText;
  FButtonColors.fill(vcl::clInactiveBorder);
  FCloseButtonColors.fill(vcl::clInactiveBorder);
  for (auto& bevel : FNCBevels) bevel = {Bevel{false, vcl::clInactiveBorder}, Bevel{false, vcl::clActiveBorder}};
  for (std::size_t i = 0; i < FMetrics.size(); ++i) FMetrics[i] = vcl::GetSystemMetrics(kWindowsMetrics[i]);
  FCaptionFont->Assign(vcl::Screen().CaptionFont());
  FButtonFont->SetName("Marlett");
  FButtonFont->SetSize(9);
  FButtonFont->SetStyle({});
  FDedicatedCloseButton = true;
  FSystemButtonsOverlapFrame = true;

  rt::ComPtr<rt::IUIThemeManager> manager = rt::GetUIThemeManager();
  if (!manager) return;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  if (!theme) return;
  const TThemeReads t(*theme);
  const std::string p = GetThemeKeyPrefix();
  Take(FNCBackColors[0], t.Color(p + ".NC", "normal"));
  Take(FNCBackColors[1], t.Color(p + ".NC", "active"));
  // From here the caption follows the frame's background. A theme that gives no caption colour
  // gets a caption in the frame's colour, not the system's caption colour set above.
  FNCCaptionColors = FNCBackColors;
  Take(FNCCaptionColors[0], t.Color(p + ".NC.Caption", "normal"));
  Take(FNCCaptionColors[1], t.Color(p + ".NC.Caption", "active"));

  auto& font = FNCFontColors;
  Take(font[Index(cbsInactive)], t.Color(p + ".NC.Font", "normal"));
  // The copy has to stand between the two reads: hover falls back on the theme's normal colour,
  // not on the system default. In the same way activehot and pressed fall back on active, so one
  // "active" entry can colour all three.
  font[Index(cbsInactiveHot)] = font[Index(cbsInactive)];
  Take(font[Index(cbsInactiveHot)], t.Color(p + ".NC.Font", "hover"));
  Take(font[Index(cbsActive)], t.Color(p + ".NC.Font", "active"));
  font[Index(cbsActiveHot)] = font[Index(cbsPressed)] = font[Index(cbsActive)];
  Take(font[Index(cbsActiveHot)], t.Color(p + ".NC.Font", "activehot"));
  Take(font[Index(cbsPressed)], t.Color(p + ".NC.Font", "pressed"));

  auto& close = FCloseBtnFontColors;
  const std::string closeKey = p + ".NC.CloseButton.Font";
  // The close button falls back on the caption font's plain colours only. A hover colour given for
  // the caption font alone does not reach it; its hover then equals its own normal colour.
  close[Index(cbsInactive)] = font[Index(cbsInactive)];
  Take(close[Index(cbsInactive)], t.Color(closeKey, "normal"));
  close[Index(cbsInactiveHot)] = close[Index(cbsInactive)];
  Take(close[Index(cbsInactiveHot)], t.Color(closeKey, "hover"));
  close[Index(cbsActive)] = font[Index(cbsActive)];
  Take(close[Index(cbsActive)], t.Color(closeKey, "active"));
  close[Index(cbsActiveHot)] = close[Index(cbsPressed)] = close[Index(cbsActive)];
  Take(close[Index(cbsActiveHot)], t.Color(closeKey, "activehot"));
  Take(close[Index(cbsPressed)], t.Color(closeKey, "pressed"));

  for (std::size_t kind = 0; kind < FNCBevels.size(); ++kind) {
    const std::string key = p + ".NC." + kBevelNames[kind];
    auto& inactive = FNCBevels[kind][0];
    auto& active = FNCBevels[kind][1];
    inactive.supported = t.Boolean(key, "normal", inactive.supported);
    active.supported = t.Boolean(key, "active", active.supported);
    // The colour is looked up under "normal", then under the key without a state, and else keeps
    // the default.
    if (auto color = t.Color(key, "normal")) inactive.color = static_cast<TColor>(*color);
    else Take(inactive.color, t.Color(key));
    // The active bevel starts from the inactive colour just found, so its own system default no
    // longer counts once a theme is read.
    active.color = inactive.color;
    Take(active.color, t.Color(key, "active"));
  }
  for (std::size_t state = 0; state < FButtonColors.size(); ++state) {
    Take(FButtonColors[state], t.Color(p + ".NC.Button", kStateNames[state]));
    // Falls back on the other buttons' colour for the same state, so a theme without close button
    // entries gives all buttons one look.
    FCloseButtonColors[state] = FButtonColors[state];
    Take(FCloseButtonColors[state], t.Color(p + ".NC.CloseButton", kStateNames[state]));
  }
  if (auto name = t.Attribute(p + ".NC.Font.Name", "", "value")) FCaptionFont->SetName(*name);
  if (auto size = t.Integer(p + ".NC.Font.Size")) FCaptionFont->SetSize(*size);
  // Any mix of the three words is accepted in either case: "Bold, Italic" sets both. A style entry
  // with none of them clears the style of the system's caption font.
  if (auto style = t.Attribute(p + ".NC.Font.Style", "", "value")) {
    const std::string lower = win::AsciiLowerCase(*style);
    vcl::TFontStyles styles;
    if (lower.find("bold") != std::string::npos) styles.Include(vcl::fsBold);
    if (lower.find("italic") != std::string::npos) styles.Include(vcl::fsItalic);
    if (lower.find("underline") != std::string::npos) styles.Include(vcl::fsUnderline);
    FCaptionFont->SetStyle(styles);
  }
  // These two keys carry no prefix, so every set of resources reads the same entries.
  FDedicatedCloseButton = t.Boolean("System.DedicatedCloseButton", "", FDedicatedCloseButton);
  FSystemButtonsOverlapFrame = t.Boolean("System.SystemButtonsOverlapFrame", "", FSystemButtonsOverlapFrame);
  // A generator registered for this theme replaces all the metrics together; without one the
  // desktop's stay.
  if (TAbstractUIThemeLayoutGenerator* generator = GetLayoutGenerator(t.Name()))
    for (std::size_t i = 0; i < FMetrics.size(); ++i) FMetrics[i] = generator->GetSystemMetrics(kWindowsMetrics[i]);
}

// Stands first in every accessor, since the fields hold nothing useful before Load. Being an if
// without a closing semicolon, it takes the one written after it.
#define QUENOR_LOADED \
  if (!FInitialized) Load()
TColor TUIElementResources::NCCaptionColors(bool active) { QUENOR_LOADED; return FNCCaptionColors[active]; }
TColor TUIElementResources::NCBackColors(bool active) { QUENOR_LOADED; return FNCBackColors[active]; }
TColor TUIElementResources::NCFontColors(TCaptionButtonState s) { QUENOR_LOADED; return FNCFontColors[Index(s)]; }
TColor TUIElementResources::CloseBtnFontColors(TCaptionButtonState s) { QUENOR_LOADED; return FCloseBtnFontColors[Index(s)]; }
TColor TUIElementResources::ButtonColors(TCaptionButtonState s) { QUENOR_LOADED; return FButtonColors[Index(s)]; }
TColor TUIElementResources::CloseButtonColors(TCaptionButtonState s) { QUENOR_LOADED; return FCloseButtonColors[Index(s)]; }
TColor TUIElementResources::NCBevelColor(TNCBevelKind k, bool active) { QUENOR_LOADED; return FNCBevels[static_cast<std::size_t>(k)][active].color; }
bool TUIElementResources::NCBevelSupported(TNCBevelKind k, bool active) { QUENOR_LOADED; return FNCBevels[static_cast<std::size_t>(k)][active].supported; }
int TUIElementResources::Metrics(TCustomFrameMetrics m) { QUENOR_LOADED; return FMetrics[static_cast<std::size_t>(m)]; }
vcl::TFont& TUIElementResources::CaptionFont() { QUENOR_LOADED; return *FCaptionFont; }
vcl::TFont& TUIElementResources::ButtonFont() { QUENOR_LOADED; return *FButtonFont; }
bool TUIElementResources::DedicatedCloseButton() { QUENOR_LOADED; return FDedicatedCloseButton; }
bool TUIElementResources::SystemButtonsOverlapFrame() { QUENOR_LOADED; return FSystemButtonsOverlapFrame; }
#undef QUENOR_LOADED

// ---- edge controls

TCustomEdgeControl::TCustomEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog)
    : FOwnerForm(AOwner) {
  // Only the two dialog options are settled here; UpdateFrameOptions sets or clears the visible
  // and resizable ones from the form's window style.
  FFrameOptions = TCustomEdgeOptions{ceVisible};
  if (AIsDialog) FFrameOptions.Include(ceDialog);
  if (AIsSystemDialog) FFrameOptions.Include(ceSystemDialog);
  UpdateFrameOptions();
}

// Asks for the styles the form would create its window with, not for its border style. A
// TServerDialog turned into bsDialog still adds WS_THICKFRAME in CreateParams and so counts as
// resizable.
void TCustomEdgeControl::UpdateFrameOptions() {
  vcl::TCreateParams params;
  FOwnerForm.CreateParams(params);
  if (params.Style & vcl::WS_THICKFRAME) FFrameOptions.Include(ceResizeable);
  else FFrameOptions.Exclude(ceResizeable);
  if (params.Style & vcl::WS_BORDER) FFrameOptions.Include(ceVisible);
  else FFrameOptions.Exclude(ceVisible);
}

// The resources are shared by all forms of a kind, so a change made to a font returned from them
// shows in every such form.
TUIElementResources& TCustomEdgeControl::GetResources() const {
  if (FFrameOptions.Contains(ceDialog)) return TSingleton<TUIElementResources_Dialog>::Instance();
  return TSingleton<TUIElementResources_AppWindow>::Instance();
}

bool TCustomEdgeControl::OwnerMaximized() const { return FOwnerForm.WindowState() == vcl::wsMaximized; }

TWindowFrameFlags TCustomEdgeControl::GetFrameFlags() const {
  TWindowFrameFlags flags;
  if (FFrameOptions.Contains(ceResizeable)) flags.Include(wfResizeable);
  if (FFrameActive) flags.Include(wfActive);
  if (OwnerMaximized()) flags.Include(wfMaximized);
  if (FFrameOptions.Contains(ceSystemDialog)) flags.Include(wfSystemDialog);
  return flags;
}

void TCustomEdgeControl::ActiveChanged(bool AFrameActive) {
  FFrameActive = AFrameActive;
  Invalidate();
}

void TCustomEdgeControl::Paint() {
  vcl::TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  // A true answer means the generator has painted the band, and the colours below are left unused.
  if (TAbstractUIThemeLayoutGenerator* generator = GetCurrentLayoutGenerator())
    if (generator->PaintWindowFrame(canvas, client, GetFrameFlags(), EdgeSide())) return;
  TUIElementResources& r = GetResources();
  canvas.Brush().SetColor(r.NCBackColors(FFrameActive));
  canvas.FillRect(client);
  if (!r.NCBevelSupported(ncbOuter, FFrameActive)) return;
  canvas.Brush().SetColor(r.NCBevelColor(ncbOuter, FFrameActive));
  switch (EdgeSide()) {
    case sideLeft: canvas.FillRect(TRect{0, 0, 1, client.Bottom}); break;
    case sideRight: canvas.FillRect(TRect{client.Right - 1, 0, client.Right, client.Bottom}); break;
    // Starting at -1 puts the top line of the frame outside the band, so only the left, bottom and
    // right lines show.
    case sideBottom: canvas.FrameRect(TRect{0, -1, client.Right, client.Bottom}); break;
    // The caption overrides Paint and draws its own bevel.
    case sideTop: break;
  }
}

namespace {

// Tells corner from side along one edge. With a length of 400 and a corner of 16, 0 to 16 is the
// low corner, 17 to 383 the side and 384 onwards the high corner. A form that cannot be resized
// answers HTBORDER throughout, which offers no sizing.
vcl::LRESULT SideHit(bool resizable, int along, int length, int corner, vcl::LRESULT low, vcl::LRESULT middle,
                     vcl::LRESULT high) {
  if (!resizable) return vcl::HTBORDER;
  if (along <= corner) return low;
  if (along < length - corner) return middle;
  return high;
}

}  // namespace

TCustomLeftEdgeControl::TCustomLeftEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog)
    : TCustomEdgeControl(AOwner, AIsDialog, AIsSystemDialog) {
  SetWidth(Metric(cfmCXFrame));
  SetAlign(vcl::alLeft);
  SetParent(&AOwner);
}

vcl::LRESULT TCustomLeftEdgeControl::GetHitTest(const vcl::TPoint& APoint) {
  // The frame's width itself still counts: with a frame of 4, the columns 0 to 4 belong to this
  // edge.
  if (APoint.X > Metric(cfmCXFrame)) return 0;
  return SideHit(FFrameOptions.Contains(ceResizeable), APoint.Y, FOwnerForm.Height(), Metric(cfmCXSmallIcon),
                 vcl::HTTOPLEFT, vcl::HTLEFT, vcl::HTBOTTOMLEFT);
}

TCustomRightEdgeControl::TCustomRightEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog)
    : TCustomEdgeControl(AOwner, AIsDialog, AIsSystemDialog) {
  SetWidth(Metric(cfmCXFrame));
  SetAlign(vcl::alRight);
  SetParent(&AOwner);
}

vcl::LRESULT TCustomRightEdgeControl::GetHitTest(const vcl::TPoint& APoint) {
  // On a form 400 wide with a frame of 4, the edge begins at column 396.
  if (APoint.X < FOwnerForm.Width() - Metric(cfmCXFrame)) return 0;
  return SideHit(FFrameOptions.Contains(ceResizeable), APoint.Y, FOwnerForm.Height(), Metric(cfmCXSmallIcon),
                 vcl::HTTOPRIGHT, vcl::HTRIGHT, vcl::HTBOTTOMRIGHT);
}

TCustomBottomEdgeControl::TCustomBottomEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog)
    : TCustomEdgeControl(AOwner, AIsDialog, AIsSystemDialog) {
  SetHeight(Metric(cfmCYFrame));
  SetAlign(vcl::alBottom);
  SetParent(&AOwner);
}

vcl::LRESULT TCustomBottomEdgeControl::GetHitTest(const vcl::TPoint& APoint) {
  // The band's depth is the horizontal frame metric, as the caption's is.
  if (APoint.Y < FOwnerForm.Height() - Metric(cfmCXFrame)) return 0;
  return SideHit(FFrameOptions.Contains(ceResizeable), APoint.X, FOwnerForm.Width(), Metric(cfmCXSmallIcon),
                 vcl::HTBOTTOMLEFT, vcl::HTBOTTOM, vcl::HTBOTTOMRIGHT);
}

// ---- caption

TCustomCaptionControl::TCustomCaptionControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog)
    : TCustomEdgeControl(AOwner, AIsDialog, AIsSystemDialog) {
  // A button is shown once its state leaves cbsHidden; the border icons decide which do. Whether
  // the form is active does not matter yet, as ActiveChanged sets the states again.
  TUIElementResources& r = GetResources();
  const vcl::TBorderIcons icons = AOwner.BorderIcons();
  if (icons.Contains(vcl::biSystemMenu)) {
    FSystemMenuData.State = cbsInactive;
    if (r.DedicatedCloseButton()) FCloseButtonData.State = cbsInactive;
  }
  if (icons.Contains(vcl::biMaximize)) FMaxiButtonData.State = cbsInactive;
  if (icons.Contains(vcl::biMinimize)) FMiniButtonData.State = cbsInactive;
  // Has to follow the block above, which switched the system menu on: a dialog with its own close
  // button shows no menu icon.
  if (AIsDialog && r.DedicatedCloseButton()) FSystemMenuData.State = cbsHidden;
  // A dialog's caption leaves out the frame's height. With a caption of 23 and a frame of 4, a
  // dialog gets 23 and another window 27.
  SetHeight(GetTotalHeight(!FFrameOptions.Contains(ceDialog)));
  SetAlign(vcl::alTop);
  SetParent(&AOwner);
  // Needs the height and the width that aligning to the parent gives, so it comes last.
  LayoutButtons();
}

int TCustomCaptionControl::GetTotalHeight(bool AFrameVisible) const {
  return Metric(cfmCaption) + (AFrameVisible ? Metric(cfmCYFrame) : 0);
}

void TCustomCaptionControl::Resize() {
  inherited::Resize();
  LayoutButtons();
}

// Hands out the caption's room from the right: close, maximize, minimize, passing over hidden
// ones. With a width of 400, a frame of 4 and buttons of 30, close takes 366 to 396, maximize 336
// to 366 and minimize 306 to 336. What is left goes to FCaptionAreaRect, which still includes the
// system menu's square.
void TCustomCaptionControl::LayoutButtons() {
  TUIElementResources& r = GetResources();
  const bool overlap = r.SystemButtonsOverlapFrame();
  TRect area = ClientRect();
  if (!OwnerMaximized()) {
    area.Left += Metric(cfmCXFrame);
    area.Right -= Metric(cfmCXFrame);
    if (!overlap) area.Top += Metric(cfmCYFrame);
    // Keeps the last row free for the caption bevel that Paint draws there.
    area.Bottom -= 1;
  }
  if (FFrameOptions.Contains(ceSystemDialog) && !overlap) {
    area.Left += 1;
    area.Right -= 1;
    area.Top += 1;
  }
  if (FSystemMenuData.Shown()) FSystemMenuData.Bounds = vcl::Bounds(area.Left, area.Top, Metric(cfmCaption), area.Height());
  const int w = Metric(cfmCXSize);
  // Overlapping buttons start at the caption's top edge with their own height; the others begin
  // below the frame and fill the rest.
  const int h = overlap ? Metric(cfmCYSize) : area.Height();
  // Moves overlapping buttons down one pixel so that they do not cover the outer bevel's top line.
  const int drop = r.NCBevelSupported(ncbOuter, FFrameActive) && overlap ? 1 : 0;
  for (TCaptionButtonData* button : {&FCloseButtonData, &FMaxiButtonData, &FMiniButtonData}) {
    if (!button->Shown()) continue;
    button->Bounds = vcl::Bounds(area.Right - w, area.Top + drop, w, h);
    area.Right -= w;
  }
  FCaptionAreaRect = area;
}

int TCustomCaptionControl::GetLeftOffset() { return FSystemMenuData.Shown() ? FSystemMenuData.Bounds.Right : 0; }

// Answers the left side of the leftmost button shown, as a position and not a width; minimize is
// asked first because it stands furthest left.
int TCustomCaptionControl::GetRightOffset() {
  for (const TCaptionButtonData* button : {&FMiniButtonData, &FMaxiButtonData, &FCloseButtonData})
    if (button->Shown()) return button->Bounds.Left;
  return Width();
}

void TCustomCaptionControl::SetButtonState(TCaptionButtonData& button, TCaptionButtonState state) {
  // Hit tests come with each mouse move, so an unchanged state must not cause a repaint.
  if (button.State == state) return;
  button.State = state;
  Invalidate();
}

void TCustomCaptionControl::UpdateButtonStates(const vcl::TPoint& APoint) {
  const TCaptionButtonState base = FFrameActive ? cbsActive : cbsInactive;
  const TCaptionButtonState hot = FFrameActive ? cbsActiveHot : cbsInactiveHot;
  // The system menu takes the plain state only; it has no hover look.
  if (FSystemMenuData.Shown()) SetButtonState(FSystemMenuData, base);
  for (TCaptionButtonData* button : {&FCloseButtonData, &FMaxiButtonData, &FMiniButtonData})
    if (button->Shown()) SetButtonState(*button, button->Bounds.Contains(APoint) ? hot : base);
}

// The desktop tells no cursor position here; the frame asks when the mouse has left the window.
void TCustomCaptionControl::UpdateElementState() { UpdateButtonStates({-1, -1}); }

void TCustomCaptionControl::ActiveChanged(bool AFrameActive) {
  // The inherited call sets FFrameActive, which both later steps read: the bevel that moves the
  // buttons down may exist for one activation state only, and the states depend on it directly.
  inherited::ActiveChanged(AFrameActive);
  LayoutButtons();
  UpdateElementState();
}

// Besides answering, it updates the hover look, so asking for a point changes what is painted
// next.
vcl::LRESULT TCustomCaptionControl::GetHitTest(const vcl::TPoint& APoint) {
  const vcl::TPoint local{APoint.X - Left(), APoint.Y - Top()};
  UpdateButtonStates(local);
  const std::pair<const TCaptionButtonData*, vcl::LRESULT> buttons[] = {
      {&FCloseButtonData, vcl::HTCLOSE}, {&FMaxiButtonData, vcl::HTMAXBUTTON},
      {&FMiniButtonData, vcl::HTMINBUTTON}, {&FSystemMenuData, vcl::HTSYSMENU}};
  // Buttons come before the sizing border: where they overlap the frame, their top rows answer
  // with the button's code, not HTTOP.
  for (const auto& [button, code] : buttons)
    if (button->Shown() && button->Bounds.Contains(local)) return code;
  const int frame = Metric(cfmCXFrame);
  // With a frame of 4 on a resizable form, row 3 sizes the window and row 5 drags it. A maximized
  // form has no sizing rows, so its caption drags from the very top.
  if (OwnerMaximized() || APoint.Y > frame) return APoint.Y <= Top() + Height() ? vcl::HTCAPTION : 0;
  return SideHit(FFrameOptions.Contains(ceResizeable), APoint.X, FOwnerForm.Width(), Metric(cfmCXSmallIcon),
                 vcl::HTTOPLEFT, vcl::HTTOP, vcl::HTTOPRIGHT);
}

void TCustomCaptionControl::PaintApplicationIcon(vcl::TCanvas& canvas, const TRect& button) {
  const int w = Metric(cfmCXSmallIcon), h = Metric(cfmCYSmallIcon);
  // Asks for one icon large enough for both sides; drawing then stretches it to the metrics,
  // centred in the square.
  vcl::TIcon& icon = vcl::ProgramIcon(std::max(w, h));
  if (icon.Empty()) return;
  canvas.StretchDraw(vcl::Bounds(button.Left + (button.Width() - w) / 2, button.Top + (button.Height() - h) / 2, w, h),
                     icon);
}

void TCustomCaptionControl::PaintButton(vcl::TCanvas& canvas, const TCaptionButtonData& button, TCaptionButtonKind kind) {
  if (TAbstractUIThemeLayoutGenerator* generator = GetCurrentLayoutGenerator())
    if (generator->PaintSystemButton(canvas, button.Bounds, kind, button.State)) return;
  TUIElementResources& r = GetResources();
  const bool close = kind == cbkClose;
  canvas.Brush().SetColor(close ? r.CloseButtonColors(button.State) : r.ButtonColors(button.State));
  canvas.FillRect(button.Bounds);
  // Whole steps only: 96 and 144 pixels per inch give 1, 192 gives 2, and less than 96 is held at
  // 1 so that the glyph does not vanish.
  const int scale = std::max(1, vcl::Screen().PixelsPerInch() / 96);
  DrawGlyph(canvas, button.Bounds, kind, close ? r.CloseBtnFontColors(button.State) : r.NCFontColors(button.State), scale);
}

void TCustomCaptionControl::Paint() {
  // The form may have been maximized or restored since the last layout, which changes the insets
  // the bounds depend on.
  LayoutButtons();
  vcl::TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  TUIElementResources& r = GetResources();
  TAbstractUIThemeLayoutGenerator* generator = GetCurrentLayoutGenerator();
  if (!generator || !generator->PaintWindowCaption(canvas, client, GetFrameFlags())) {
    canvas.Brush().SetColor(r.NCCaptionColors(FFrameActive));
    canvas.FillRect(client);
    if (r.NCBevelSupported(ncbOuter, FFrameActive)) {
      canvas.Brush().SetColor(r.NCBevelColor(ncbOuter, FFrameActive));
      // The bottom line falls one row below the control, so the outer bevel runs only along the
      // top and the sides and joins those of the edge bands.
      canvas.FrameRect(TRect{client.Left, client.Top, client.Right, client.Bottom + 1});
    }
    if (r.NCBevelSupported(ncbCaption, FFrameActive)) {
      // The line stops short of the side frames, except on a maximized form, where the buttons'
      // area has no inset either.
      const int inset = OwnerMaximized() ? 0 : Metric(cfmCXFrame);
      canvas.Brush().SetColor(r.NCBevelColor(ncbCaption, FFrameActive));
      canvas.FillRect(TRect{client.Left + inset, client.Bottom - 1, client.Right - inset, client.Bottom});
    }
  }
  TRect text = client;
  if (FSystemMenuData.Shown()) {
    if (!generator || !generator->PaintSystemMenuButton(canvas, FSystemMenuData.Bounds))
      PaintApplicationIcon(canvas, FSystemMenuData.Bounds);
    text.Left = FSystemMenuData.Bounds.Right;
  }
  // Listed from right to left, so the last button shown leaves its left side as the text's right
  // limit.
  const std::pair<const TCaptionButtonData*, TCaptionButtonKind> buttons[] = {
      {&FCloseButtonData, cbkClose},
      {&FMaxiButtonData, OwnerMaximized() ? cbkRestore : cbkMaximize},
      {&FMiniButtonData, cbkMinimize}};
  for (const auto& [button, kind] : buttons) {
    if (!button->Shown()) continue;
    PaintButton(canvas, *button, kind);
    text.Right = button->Bounds.Left;
  }
  if (!r.SystemButtonsOverlapFrame()) text.Top += Metric(cfmCYFrame);
  // Asked after the buttons have narrowed the rectangle, so a handler has the last word and may
  // widen it again, as TMessageForm does.
  if (OnGetCaptionBounds) OnGetCaptionBounds(this, text);
  canvas.Font().Assign(r.CaptionFont());
  canvas.Font().SetColor(r.NCFontColors(FFrameActive ? cbsActive : cbsInactive));
  // With a solid brush the text would paint a block of colour over the caption behind it.
  canvas.Brush().SetStyle(vcl::bsClear);
  canvas.DrawText(FOwnerForm.Caption(), text,
                  vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_SINGLELINE | vcl::DT_NOPREFIX | vcl::DT_END_ELLIPSIS);
  canvas.Brush().SetStyle(vcl::bsSolid);
}

}  // namespace theming::caption

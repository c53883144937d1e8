/*
 * Builds a self-drawn window frame inside an ordinary form and keeps it in step with the window's
 * state. Loading the form leads to InitWindowCustomFrame, which moves the content into a client
 * panel, puts four edge controls around it and sets FWindowCustomFrameCreated. The size functions,
 * message handlers and theme code test that flag and fall back to the inherited behaviour, or do
 * nothing, while it is false. UpdateFrameEdges decides which edges show, and the client size
 * follows from the visible ones. Colours and switches come from one lazily filled set of theme
 * values shared by all forms until Reset.
 */
#include "theming/forms/FormWithCustomFrame.h"

#include <algorithm>
#include <cstdint>

#include "controls/basic/panels/XPPanels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "runtime/forms/FormPlacement.h"
#include "runtime/host/HostBinding.h"
#include "theming/frames/CaptionControls.h"
#include "theming/parts/ThemeReads.h"

namespace theming {

VCL_DEFINE_CLASS(TFormWithCustomFrame) {
  c.Message(vcl::WM_ACTIVATE, &TFormWithCustomFrame::WMActivate);
  c.Message(vcl::WM_WINDOWPOSCHANGED, &TFormWithCustomFrame::WMWindowPosChanged);
  c.Message(vcl::WM_NCCREATE, &TFormWithCustomFrame::WMNCCreate);
  c.Message(vcl::WM_NCHITTEST, &TFormWithCustomFrame::WMNCHitTest);
  c.Message(vcl::WM_NCCALCSIZE, &TFormWithCustomFrame::WMNCCalcSize);
  c.Message(vcl::WM_NCLBUTTONDOWN, &TFormWithCustomFrame::WMNCLButtonDown);
  c.Message(vcl::WM_NCLBUTTONUP, &TFormWithCustomFrame::WMNCLButtonUp);
  c.Message(vcl::CM_RECREATEWND, &TFormWithCustomFrame::CMRecreateWnd);
  c.Message(vcl::CM_MOUSELEAVE, &TFormWithCustomFrame::CMMouseLeave);
  c.Message(vcl::CM_TEXTCHANGED, &TFormWithCustomFrame::CMTextChanged);
  c.Message(WM_OVERRIDEACTIVE, &TFormWithCustomFrame::WMOverrideActive);
}

namespace {

// The initial values stand wherever the host or its theme supplies nothing. Both arrays are
// indexed by the active flag: 0 is inactive, 1 is active.
struct FrameValues {
  bool loaded = false;
  vcl::TColor dialogColor = vcl::clBtnFace;
  vcl::TColor dialogFontColor = vcl::clWindowText;
  bool useCustomFrame = false;
  vcl::TColor ncBack[2] = {vcl::clInactiveBorder, vcl::clActiveBorder};
  vcl::TColor buttonsPanel[2] = {vcl::clInactiveBorder, vcl::clActiveBorder};
  bool buttonsPanelExtendsFrame = true;
};

// Fills the shared values on first use and returns the same object afterwards. The loaded flag is
// set before the reads, so a missing manager or theme, or a failed call, is not tried again until
// Reset.
FrameValues& Frame() {
  static FrameValues values;
  if (values.loaded) return values;
  values.loaded = true;
  rt::ComPtr<rt::IUIThemeManager> manager = rt::GetUIThemeManager();
  if (!manager) return values;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  if (!theme) return values;
  const TThemeReads t(*theme);
  auto take = [](vcl::TColor& target, std::optional<std::uint32_t> value) {
    // An absent colour leaves the target as it was. The mask drops the top byte, so 0xFF102030 is
    // stored as 0x00102030.
    if (value) target = static_cast<vcl::TColor>(*value & 0x00FFFFFF);
  };
  take(values.dialogColor, t.Color("Dialog", "normal"));
  take(values.dialogFontColor, t.Color("Dialog.Font", "normal"));
  // The host option is asked first; when it is off, the theme is not queried and the frame stays
  // off.
  values.useCustomFrame =
      rt::GetInternalOptionBoolean("ThemedDialogs", false) && t.Boolean("Dialog.NC", "normal", false);
  const char* states[] = {"normal", "active"};
  for (int active = 0; active < 2; ++active) {
    take(values.ncBack[active], t.Color("Dialog.NC", states[active]));
    // The buttons panel starts from the frame colour just resolved for the same state, so a theme
    // that gives only "Dialog.NC" colours both alike. This has to follow the ncBack read.
    values.buttonsPanel[active] = values.ncBack[active];
    take(values.buttonsPanel[active], t.Color("Dialog.NC.ButtonsPanel", states[active]));
  }
  values.buttonsPanelExtendsFrame = t.Boolean("Dialog.NC.ButtonsPanel.ExtendsFrame", "", true);
  return values;
}

// Accepting null lets the edge sums be asked for before the edges exist; a missing edge counts as
// hidden.
bool Shows(const vcl::TControl* control) { return control && control->Visible(); }

}  // namespace

vcl::TColor TFormWithCustomFrame::TUIThemeResources::GetDialogColor() { return Frame().dialogColor; }
vcl::TColor TFormWithCustomFrame::TUIThemeResources::GetDialogFontColor() { return Frame().dialogFontColor; }
bool TFormWithCustomFrame::TUIThemeResources::GetUseCustomFrame() { return Frame().useCustomFrame; }
vcl::TColor TFormWithCustomFrame::TUIThemeResources::GetNCBackColors(bool active) { return Frame().ncBack[active]; }
vcl::TColor TFormWithCustomFrame::TUIThemeResources::GetButtonsPanelColors(bool active) { return Frame().buttonsPanel[active]; }
bool TFormWithCustomFrame::TUIThemeResources::GetButtonsPanelExtendsFrame() { return Frame().buttonsPanelExtendsFrame; }
// Fresh values have loaded false, so the next getter reads the current theme again. The caption
// resources are released along with them, so that neither set outlives the other.
void TFormWithCustomFrame::TUIThemeResources::Reset() {
  Frame() = FrameValues{};
  caption::TSingleton<caption::TUIElementResources_Dialog>::Release();
  caption::TSingleton<caption::TUIElementResources_AppWindow>::Release();
}

TFormWithCustomFrame::TFormWithCustomFrame() = default;
TFormWithCustomFrame::~TFormWithCustomFrame() = default;

bool TFormWithCustomFrame::CanUseCustomFrame() {
  return TUIThemeResources::GetUseCustomFrame() && ApplyThemeOnCreate() && BorderStyle() != vcl::bsNone;
}

void TFormWithCustomFrame::InitializeForm() {
  inherited::InitializeForm();
  FOverrideActive = false;
}

// FinishCreate calls this after scaling and before DoCreate, so the frame is measured from the
// scaled size and already exists when ApplyTheme runs.
void TFormWithCustomFrame::Loaded() {
  inherited::Loaded();
  SetupCustomFrame();
}

void TFormWithCustomFrame::SetupCustomFrame() { InitWindowCustomFrame(); }

// The cast holds because InitWindowCustomFrame stores nothing but a TCustomCaptionControl in
// FPanel_TopEdge. The result is null until then.
caption::TCustomCaptionControl* TFormWithCustomFrame::CaptionControl() const {
  return static_cast<caption::TCustomCaptionControl*>(FPanel_TopEdge);
}

vcl::TWinControl& TFormWithCustomFrame::GetClientContainer() {
  if (FClientPanel) return *FClientPanel;
  return *this;
}

// Only visible edges count. Once the side edges are hidden, the client width equals the full
// window width.
int TFormWithCustomFrame::EdgeWidths() const {
  return (Shows(FPanel_LeftEdge) ? FPanel_LeftEdge->Width() : 0) + (Shows(FPanel_RightEdge) ? FPanel_RightEdge->Width() : 0);
}

int TFormWithCustomFrame::EdgeHeights() const {
  return (Shows(FPanel_TopEdge) ? FPanel_TopEdge->Height() : 0) + (Shows(FPanel_BottomEdge) ? FPanel_BottomEdge->Height() : 0);
}

// With side edges of 8 each, a window 416 wide has a client width of 400; SetClientWidth(400) does
// the reverse and sets 416.
int TFormWithCustomFrame::ClientWidth() const {
  return FWindowCustomFrameCreated ? Width() - EdgeWidths() : inherited::ClientWidth();
}

int TFormWithCustomFrame::ClientHeight() const {
  return FWindowCustomFrameCreated ? Height() - EdgeHeights() : inherited::ClientHeight();
}

// Uses the edges visible at the time of the call, so a later change of their visibility changes
// the client size unless this is called again.
void TFormWithCustomFrame::SetClientWidth(int value) {
  if (FWindowCustomFrameCreated) SetWidth(value + EdgeWidths());
  else inherited::SetClientWidth(value);
}

void TFormWithCustomFrame::SetClientHeight(int value) {
  if (FWindowCustomFrameCreated) SetHeight(value + EdgeHeights());
  else inherited::SetClientHeight(value);
}

// Does nothing on a second call or when the frame is not possible. The client size is taken first,
// while the flag is still false and the inherited measurement applies, and is restored at the end.
void TFormWithCustomFrame::InitWindowCustomFrame() {
  if (FWindowCustomFrameCreated || !CanUseCustomFrame()) return;
  const int w = ClientWidth(), h = ClientHeight();
  FInInitWindowCustomFrame = true;
  DisableAlign();
  try {
    // The form's border becomes padding of the client panel, so it must be read before it is
    // zeroed. It is scaled from 96 dpi: a border of 8 at 144 pixels per inch gives 12.
    const int padding = vcl::MulDiv(BorderWidth(), vcl::Screen().PixelsPerInch(), 96);
    SetBorderWidth(0);
    FClientPanel = &NewComponent<xp::TXPExtPanel>();
    FClientPanel->SetKind(xp::epkSimple);
    FClientPanel->SetTransparent(true);
    FClientPanel->SetParentColor(true);
    FClientPanel->SetParentFont(true);
    FClientPanel->SetBorderColor(TFormWithHelp::TUIThemeResources::GetInnerBevelColor());
    FClientPanel->SetShowBorder(TFormWithHelp::TUIThemeResources::GetShowInnerBevel());
    if (padding > 0) {
      FClientPanel->Padding().SetLeft(padding);
      FClientPanel->Padding().SetTop(padding);
      FClientPanel->Padding().SetRight(padding);
      FClientPanel->Padding().SetBottom(padding);
    } else {
      FClientPanel->SetBorderWidth(1);
    }
    // The buttons panel is kept out of the move because it has to be a sibling of the client
    // panel, laid out below it.
    vcl::TWinControl* buttons = GetButtonsPanel();
    std::vector<vcl::TControl*> exceptions;
    if (buttons) exceptions.push_back(buttons);
    // The move runs before the edges are created, so they cannot be swept into the client panel
    // with the content.
    MoveControlsToContainer(*this, *FClientPanel, exceptions);
    const bool system = IsSystemDialog();
    FPanel_TopEdge = &NewComponent<caption::TCustomCaptionControl>(*this, true, system);
    FPanel_BottomEdge = &NewComponent<caption::TCustomBottomEdgeControl>(*this, true, system);
    FPanel_LeftEdge = &NewComponent<caption::TCustomLeftEdgeControl>(*this, true, system);
    FPanel_RightEdge = &NewComponent<caption::TCustomRightEdgeControl>(*this, true, system);
    // MoveControlsToContainer leaves the panel aligned to the client area. Custom alignment hands
    // its placement to CustomAlignPosition instead, which leaves room for the buttons panel.
    FClientPanel->SetAlign(vcl::alCustom);
    FClientPanel->SetTabOrder(0);
    if (buttons) {
      buttons->SetAlign(vcl::alCustom);
      buttons->SetParent(this);
      buttons->SetTabOrder(1);
    }
    // Must be set before the next two calls: UpdateFrameEdges returns at once without it, and the
    // size functions switch to counting edges.
    FWindowCustomFrameCreated = true;
    // Grows the window by the edges so the content keeps its size: 400 x 300 with side and bottom
    // edges of 8 and a caption of 30 becomes 416 x 338.
    SetBounds(Left(), Top(), w + FPanel_LeftEdge->Width() + FPanel_RightEdge->Width(),
              h + FPanel_TopEdge->Height() + FPanel_BottomEdge->Height());
    // Forced, since a form still being loaded may not be showing and would otherwise be skipped.
    UpdateFrameEdges(true);
  } catch (...) {
    // Clears the guard and balances DisableAlign before passing the exception on; otherwise the
    // form would never align its controls again.
    FInInitWindowCustomFrame = false;
    EnableAlign();
    throw;
  }
  FInInitWindowCustomFrame = false;
  EnableAlign();
  // UpdateFrameEdges may have hidden edges or changed the caption's height, so the window is sized
  // once more from the edges now visible.
  SetClientWidth(w);
  SetClientHeight(h);
}

// Places the client panel and the buttons panel; other controls go to the inherited method. While
// the frame is being built it leaves the proposed bounds alone, since the edges and panels are not
// all in place yet.
void TFormWithCustomFrame::CustomAlignPosition(vcl::TControl& control, int& left, int& top, int& width, int& height,
                                               const vcl::TRect& alignRect) {
  if (FInInitWindowCustomFrame) return;
  vcl::TWinControl* buttons = GetButtonsPanel();
  if (&control != FClientPanel && &control != buttons) {
    inherited::CustomAlignPosition(control, left, top, width, height, alignRect);
    return;
  }
  // A buttons panel that extends the frame touches the edges; otherwise it is inset by 8 scaled
  // pixels at the left, right and bottom.
  const int gap = TUIThemeResources::GetButtonsPanelExtendsFrame() ? 0 : rt::ScaleToScreenDpi(this, 8);
  if (&control == FClientPanel) {
    left = alignRect.Left;
    top = alignRect.Top;
    width = alignRect.Width();
    // Both branches must use the same sum so that the panels meet. In an area 300 high with a gap
    // of 8 and buttons 40 high, the client panel gets 252 and the buttons start at 252.
    height = alignRect.Height() - (buttons ? gap + buttons->Height() : 0);
  } else {
    height = control.Height();
    top = alignRect.Bottom - height - gap;
    left = alignRect.Left + gap;
    width = alignRect.Width() - 2 * gap;
  }
}

// Brings the visibility of the edges and the caption's height in line with the window state.
// Without force, a form that is not showing is left alone.
void TFormWithCustomFrame::UpdateFrameEdges(bool force) {
  if (!FWindowCustomFrameCreated) return;
  if (!force && !Showing()) return;
  auto* captionControl = CaptionControl();
  // Left, right and bottom edges show only in the normal state. The caption depends on its own
  // options alone, but its height is computed for the case with or without a frame.
  const bool frameVisible = WindowState() == vcl::wsNormal;
  const bool captionVisible = captionControl->FrameOptions().Contains(caption::ceVisible);
  const int captionHeight = captionControl->GetTotalHeight(frameVisible);
  auto wanted = [&](caption::TCustomEdgeControl* edge) {
    return edge->FrameOptions().Contains(caption::ceVisible) && frameVisible;
  };
  // Nothing is touched when all is as wanted. This runs on each window position change, so the
  // test avoids a realignment on every move. The height of a hidden caption is not compared.
  if (captionControl->Visible() == captionVisible && (!captionVisible || captionControl->Height() == captionHeight) &&
      FPanel_BottomEdge->Visible() == wanted(FPanel_BottomEdge) && FPanel_LeftEdge->Visible() == wanted(FPanel_LeftEdge) &&
      FPanel_RightEdge->Visible() == wanted(FPanel_RightEdge))
    return;
  DisableAlign();
  captionControl->SetVisible(captionVisible);
  if (captionVisible) captionControl->SetHeight(captionHeight);
  FPanel_BottomEdge->SetVisible(wanted(FPanel_BottomEdge));
  FPanel_LeftEdge->SetVisible(wanted(FPanel_LeftEdge));
  FPanel_RightEdge->SetVisible(wanted(FPanel_RightEdge));
  EnableAlign();
}

void TFormWithCustomFrame::UpdateEdgeOptions() {
  if (!FWindowCustomFrameCreated) return;
  for (caption::TCustomEdgeControl* edge : {FPanel_TopEdge, FPanel_BottomEdge, FPanel_LeftEdge, FPanel_RightEdge})
    edge->UpdateFrameOptions();
}

// The inherited method has just set the panel colours, so the dialog's own colours must be set
// after it.
void TFormWithCustomFrame::ApplyTheme(rt::IUITheme& theme) {
  inherited::ApplyTheme(theme);
  if (!FWindowCustomFrameCreated) return;
  SetColor(TUIThemeResources::GetDialogColor());
  Font().SetColor(TUIThemeResources::GetDialogFontColor());
  // The cast also yields null when there is no buttons panel. The inactive colour is a starting
  // value; WMActivate replaces it as activation changes.
  if (auto* buttons = dynamic_cast<xp::TXPExtPanel*>(GetButtonsPanel())) {
    buttons->SetKind(xp::epkSimple);
    buttons->SetTransparent(false);
    buttons->SetColor(TUIThemeResources::GetButtonsPanelColors(false));
  }
  CaptionControl()->OnGetCaptionBounds = [](vcl::TObject*, vcl::TRect& bounds) {
    const int frame = GetThemedSystemMetrics(vcl::SM_CXFRAME);
    bounds.Left += frame;
    bounds.Right -= frame;
  };
}

void TFormWithCustomFrame::WMNCCalcSize(vcl::TMessage& message) {
  if (!FWindowCustomFrameCreated || message.WParam == 0) {
    Inherited(message);
    return;
  }
  // The whole window is client area; a maximized window keeps its frame's width off the screen's edges.
  if (WindowState() == vcl::wsMaximized && message.LParam) {
    // With a nonzero WParam, LParam points to a structure whose first member is the proposed
    // window rectangle, so it can be adjusted in place. With a frame of 8, (-8, -8, 1928, 1048)
    // becomes (0, 0, 1920, 1040).
    auto* rect = reinterpret_cast<vcl::TRect*>(message.LParam);
    const int x = GetThemedSystemMetrics(vcl::SM_CXFRAME), y = GetThemedSystemMetrics(vcl::SM_CYFRAME);
    *rect = vcl::TRect{rect->Left + x, rect->Top + y, rect->Right - x, rect->Bottom - y};
  }
  // Zero tells Windows to take the rectangle as it now stands as the client area.
  message.Result = 0;
}

// As the whole window is client area, the inherited answer is HTCLIENT even over the drawn frame.
// Only that answer is refined; others pass through.
void TFormWithCustomFrame::WMNCHitTest(vcl::TMessage& message) {
  Inherited(message);
  if (!FWindowCustomFrameCreated || message.Result != vcl::HTCLIENT) return;
  // The signed casts keep coordinates negative on monitors left of or above the primary one:
  // 0xFFF6 is -10, not 65526.
  const vcl::TPoint point = ScreenToClient(
      {static_cast<std::int16_t>(vcl::LOWORD(message.LParam)), static_cast<std::int16_t>(vcl::HIWORD(message.LParam))});
  // A hidden edge answers nothing, so a maximized window cannot be resized from where its edges were.
  for (caption::TCustomEdgeControl* edge : {FPanel_TopEdge, FPanel_LeftEdge, FPanel_RightEdge, FPanel_BottomEdge})
    if (vcl::LRESULT hit = edge->Visible() ? edge->GetHitTest(point) : 0) {
      // The first edge with a nonzero answer wins, and the caption is asked first. If none
      // answers, the point remains client area.
      message.Result = hit;
      return;
    }
}

void TFormWithCustomFrame::WMNCLButtonDown(vcl::TMessage& message) {
  if (!FWindowCustomFrameCreated) {
    Inherited(message);
    return;
  }
  // Kept so that WMNCLButtonUp can tell whether the button is released over the element it was
  // pressed on.
  FLastNCHitTest = static_cast<vcl::LRESULT>(message.WParam);
  switch (FLastNCHitTest) {
    case vcl::HTMINBUTTON:
    case vcl::HTMAXBUTTON:
    // Default processing would track the press itself and could consume the release, so the
    // caption buttons stop here. Other codes, such as dragging and sizing, still need it.
    case vcl::HTCLOSE: message.Result = 0; return;
    default: Inherited(message);
  }
}

// Acts only when press and release carry the same hit code, so dragging off a caption button
// before letting go cancels the click.
void TFormWithCustomFrame::WMNCLButtonUp(vcl::TMessage& message) {
  if (!FWindowCustomFrameCreated || static_cast<vcl::LRESULT>(message.WParam) != FLastNCHitTest) {
    DefaultHandler(message);
    return;
  }
  message.Result = 0;
  switch (FLastNCHitTest) {
    // The commands are posted, not sent, so minimizing or closing begins after this handler has
    // returned and the form is no longer in use here.
    case vcl::HTMINBUTTON: vcl::PostMessage(*this, vcl::WM_SYSCOMMAND, vcl::SC_MINIMIZE); break;
    case vcl::HTMAXBUTTON:
      vcl::PostMessage(*this, vcl::WM_SYSCOMMAND, WindowState() == vcl::wsMaximized ? vcl::SC_RESTORE : vcl::SC_MAXIMIZE);
      break;
    case vcl::HTCLOSE: vcl::PostMessage(*this, vcl::WM_SYSCOMMAND, vcl::SC_CLOSE); break;
    default: break;
  }
}

void TFormWithCustomFrame::WMActivate(vcl::TMessage& message) {
  Inherited(message);
  if (!FWindowCustomFrameCreated) return;
  // The override keeps the edges and the buttons panel in their active colours even though the
  // window is losing activation.
  const bool active = FOverrideActive || message.WParam != vcl::WA_INACTIVE;
  for (caption::TCustomEdgeControl* edge : {FPanel_TopEdge, FPanel_BottomEdge, FPanel_LeftEdge, FPanel_RightEdge})
    edge->ActiveChanged(active);
  if (vcl::TWinControl* buttons = GetButtonsPanel()) buttons->SetColor(TUIThemeResources::GetButtonsPanelColors(active));
}

void TFormWithCustomFrame::WMOverrideActive(vcl::TMessage& message) {
  // Only recorded here; it takes effect at the next WM_ACTIVATE, so it must arrive before the
  // activation change it is meant for.
  FOverrideActive = message.WParam != 0;
  message.Result = 1;
}

void TFormWithCustomFrame::WMNCCreate(vcl::TMessage& message) {
  Inherited(message);
  UpdateEdgeOptions();
}

// The inherited handler runs first so the new state is known. The caption buttons are laid out
// last, after the caption's visibility and height have settled.
void TFormWithCustomFrame::WMWindowPosChanged(vcl::TMessage& message) {
  Inherited(message);
  UpdateFrameEdges(false);
  if (FWindowCustomFrameCreated) CaptionControl()->LayoutButtons();
}

// A new window may come with other edge options, so the client size is saved first and set again
// at the end. The options are refreshed before UpdateFrameEdges, which reads them.
void TFormWithCustomFrame::CMRecreateWnd(vcl::TMessage& message) {
  DisableAlign();
  const int w = ClientWidth(), h = ClientHeight();
  Inherited(message);
  UpdateEdgeOptions();
  UpdateFrameEdges(true);
  SetClientWidth(w);
  SetClientHeight(h);
  EnableAlign();
}

void TFormWithCustomFrame::CMMouseLeave(vcl::TMessage& message) {
  Inherited(message);
  if (FWindowCustomFrameCreated) CaptionControl()->UpdateElementState();
}

void TFormWithCustomFrame::CMTextChanged(vcl::TMessage& message) {
  Inherited(message);
  // The caption is drawn by a control rather than by Windows, so a new text appears only after
  // that control repaints.
  if (FWindowCustomFrameCreated && Showing()) CaptionControl()->Invalidate();
}

// The container must not already be one of the form's controls, as only the listed exceptions are
// skipped. Alignment is off for both while controls change parent, and is restored if a move
// throws; controls moved by then stay moved.
void MoveControlsToContainer(vcl::TWinControl& form, vcl::TWinControl& container,
                             const std::vector<vcl::TControl*>& exceptions) {
  // Given the form's client size before it receives any control, so anchored controls keep their
  // distances when it later fills the form.
  container.SetBounds(0, 0, form.ClientWidth(), form.ClientHeight());
  container.DisableAlign();
  form.DisableAlign();
  struct Entry {
    vcl::TControl* control;
    std::int16_t order;
  };
  // Collected up front because SetParent removes a control from the form's list and would shift
  // the indexes of a running loop.
  std::vector<Entry> entries;
  for (int i = 0; i < form.ControlCount(); ++i) {
    vcl::TControl* control = form.Controls(i);
    auto* windowed = dynamic_cast<vcl::TWinControl*>(control);
    entries.push_back({control, static_cast<std::int16_t>(windowed ? windowed->TabOrder() : -1)});
  }
  // The sort is not stable, so controls with equal order are separated by address. std::less gives
  // a consistent order for unrelated pointers.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    return std::less<const vcl::TControl*>()(a.control, b.control);
  });
  try {
    for (const Entry& entry : entries)
      if (std::find(exceptions.begin(), exceptions.end(), entry.control) == exceptions.end())
        entry.control->SetParent(&container);
  } catch (...) {
    form.EnableAlign();
    container.EnableAlign();
    throw;
  }
  form.EnableAlign();
  container.EnableAlign();
  container.SetAlign(vcl::alClient);
  container.SetParent(&form);
}

}  // namespace theming

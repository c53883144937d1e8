/*
 * Draws a button split into a main part and an arrow part, and runs the popup that the arrow part
 * opens. A mouse press stores its point, the click compares that point with the arrow part, and
 * ShowPopup then opens either a menu or a TPopupContainer that holds the popup control. While that
 * window is up, the main window's WindowProc is replaced, and it has to be put back before the
 * popup or the button goes. Requests to close arrive as posted XPM_CLOSEPOPUP messages and end in
 * ClosePopup, which undoes what ShowPopup set up.
 */
#include "controls/containers/buttons/XPSplitButton.h"

#include <array>

#include "controls/basic/drawing/ClipRegion.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/forms/FormPlacement.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TPopupContainer) {}

VCL_DEFINE_CLASS(TXPSplitButton) {
  c.Message(WM_LBUTTONDOWN, &TXPSplitButton::WMLButtonDown);
  c.Message(WM_LBUTTONUP, &TXPSplitButton::WMLButtonUp);
  c.Message(XPM_SHOWPOPUP, &TXPSplitButton::XPMShowPopup);
  c.Message(XPM_CLOSEPOPUP, &TXPSplitButton::XPMClosePopup);
}

// --- the popup window ---------------------------------------------------------------------------------

TPopupContainer::TPopupContainer(TWinControl* ownerWindow, TControl* splitButton)
    : FOwnerHandle(ownerWindow), FSplitButton(splitButton) {
  Font().SetName("Segoe UI");
  Font().SetSize(8);
  Font().SetStyle({});
  rt::SetFormTextHeight(*this, 13);
  SetBorderStyle(bsNone);
  SetPosition(poDesigned);
}

void TPopupContainer::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // The style is replaced, not extended, which drops the caption and sizing bits. Without
  // WS_CHILD, Windows takes WndParent as the owner, so the popup stays above the main window and
  // is not clipped to it.
  params.Style = WS_BORDER;
  params.ExStyle |= WS_EX_TOPMOST;
  params.WndParent = FOwnerHandle;
}

void TPopupContainer::WndProc(TMessage& message) {
  TForm::WndProc(message);
  // Posted, so that the split button frees this window after the activation change is through.
  if (message.Msg == WM_NCACTIVATE && message.WParam == 0 && FSplitButton)
    PostMessage(*FSplitButton, XPM_CLOSEPOPUP);
}

// --- the button ---------------------------------------------------------------------------------------

TXPSplitButton::TXPSplitButton()
    : FCustomSeparator(std::make_unique<TPicture>()), FCustomArrow(std::make_unique<TPicture>()) {
  TControlStyle style = ControlStyle();
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  FCustomSeparator->OnChange = [this](TObject*) { Invalidate(); };
  FCustomArrow->OnChange = [this](TObject*) { Invalidate(); };
}

TXPSplitButton::~TXPSplitButton() {
  // The main window must not keep calling into a button that is gone, and the popup control is not ours
  // to destroy with the popup window.
  RestoreMainFormWndProc();
  if (FPopupHolder) {
    if (FPopupControl && FPopupControl->Parent() == FPopupHolder) FPopupControl->SetParent(nullptr);
    TPopupContainer* holder = FPopupHolder;
    FPopupHolder = nullptr;
    holder->Free();
  }
}

int TXPSplitButton::S(int value) const { return rt::ScaleToScreenDpi(this, value); }

// Unscaled this is 2 + 10 + 4 = 16 pixels. Paint centres the arrow with the same S(2) and S(10),
// so the two places must change together.
int TXPSplitButton::DropDownWidth() const { return S(2) + S(10) + S(4); }

TRect TXPSplitButton::ArrowRect() const {
  TRect r = ClientRect();
  r.Left = r.Right - DropDownWidth();
  return r;
}

void TXPSplitButton::SetDropDownMenu(TPopupMenu* value) {
  if (FDropDownMenu == value) return;
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(*this);
  FDropDownMenu = value;
  if (value) value->FreeNotification(*this);
}

// Setting the same control again is not skipped: it is detached and hidden once more. In the
// designer the control stays on its form, where it can still be edited.
void TXPSplitButton::SetPopupControl(TWinControl* value) {
  if (FPopupControl && FPopupControl != value) FPopupControl->RemoveFreeNotification(*this);
  FPopupControl = value;
  if (!value) return;
  value->FreeNotification(*this);
  if (!ComponentState().Contains(csDesigning)) {
    value->SetParent(nullptr);
    value->SetVisible(false);
  }
}

void TXPSplitButton::Notification(TComponent* component, TOperation operation) {
  TXPBitBtn::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FDropDownMenu) FDropDownMenu = nullptr;
  if (component == FPopupHolder) FPopupHolder = nullptr;
  // Null only unsubscribes and clears the pointer, so the control being destroyed is not
  // reparented or hidden.
  if (component == FPopupControl) SetPopupControl(nullptr);
}

void TXPSplitButton::SetArrowButtonPressed(bool value) {
  if (FArrowButtonPressed == value) return;
  FArrowButtonPressed = value;
  Invalidate();
}

void TXPSplitButton::WMLButtonDown(TMessage& message) {
  SetArrowButtonPressed(true);
  // The halves of LParam are signed: 0xFFFF has to read as -1, not 65535, for a point left of or
  // above the client area.
  FMousePt = {static_cast<std::int16_t>(LOWORD(message.LParam)), static_cast<std::int16_t>(HIWORD(message.LParam))};
  Inherited(message);
}

void TXPSplitButton::WMLButtonUp(TMessage& message) {
  Inherited(message);
  // The inherited handler runs Click, which needs the press point, so the point is reset only
  // after it.
  FMousePt = {-1, -1};
  SetArrowButtonPressed(false);
}

void TXPSplitButton::Click() {
  // The point of the press decides, not that of the release. A click from the keyboard finds (-1,
  // -1), which lies above the client area, and so takes the ordinary path.
  if (ArrowRect().Contains(FMousePt)) ShowPopupAtButton();
  else TXPBitBtn::Click();
}

void TXPSplitButton::XPMShowPopup(TMessage&) { ShowPopupAtButton(); }

void TXPSplitButton::XPMClosePopup(TMessage&) { ClosePopup(); }

void TXPSplitButton::ShowPopupAtButton() { ShowPopup(ClientToScreen({1, Height() - 1})); }

void TXPSplitButton::DoAfterHidePopup() {
  if (FPopupControl && FPopupControl->OnExit) FPopupControl->OnExit(FPopupControl);
  if (OnAfterHidePopup) OnAfterHidePopup(this);
}

void TXPSplitButton::DoBeforeShowPopup() {
  if (OnBeforeShowPopup) OnBeforeShowPopup(this);
  if (FPopupControl && FPopupControl->OnEnter) FPopupControl->OnEnter(FPopupControl);
}

void TXPSplitButton::DoAfterPopupCreated() {
  if (OnAfterPopupCreated) OnAfterPopupCreated(this);
}

void TXPSplitButton::ShowPopup(TPoint screenPoint) {
  if (!FPopupControl && !FDropDownMenu) return;
  if (FPopupHolder) return;
  // This runs before the choice below, so a handler can still set or replace the popup control.
  // When both are set, the control wins over the menu.
  DoBeforeShowPopup();
  if (!FPopupControl) {
    // Popup returns once the menu is gone. The destructor then posts the close message, even if
    // Popup throws, so the arrow is released and the after-hide events run as they do for the
    // popup window.
    struct PostClose {
      TXPSplitButton& button;
      ~PostClose() { PostMessage(button, XPM_CLOSEPOPUP); }
    } postClose{*this};
    FDropDownMenu->Popup(screenPoint.X, screenPoint.Y);
    return;
  }

  TWinControl* top = Parent();
  while (top && top->Parent()) top = top->Parent();
  if (!top) return;
  FMainFormHandle = top;
  FPopupHolder = &NewComponent<TPopupContainer>(FMainFormHandle, this);
  TPopupContainer& holder = *FPopupHolder;
  holder.SetBounds(screenPoint.X, screenPoint.Y, holder.Width(), holder.Height());

  // The main window keeps its active caption while the popup has the activation.
  FMainFormWndProc = FMainFormHandle->WindowProc;
  // The old procedure is saved first, since the other messages are passed on to it. WM_NCACTIVATE
  // ends here with result 1, so the default handling cannot redraw the caption as inactive.
  FMainFormHandle->WindowProc = [this](TMessage& message) {
    if (message.Msg == WM_NCACTIVATE) {
      message.Result = 1;
      return;
    }
    FMainFormWndProc(message);
  };

  // For a 200 x 100 control, unscaled and with the close button, the client area is max(200, 83) =
  // 200 wide and 25 + 100 + 8 = 133 high. The button then sits at (121, 104), 4 pixels from the
  // control and from the edges.
  const int closeWidth = S(75), closeHeight = S(25), margin = S(4);
  int clientWidth = FPopupControl->Width(), clientHeight = FPopupControl->Height();
  if (FAutoAddCloseButton) {
    clientWidth = std::max(clientWidth, closeWidth + 2 * margin);
    clientHeight = closeHeight + FPopupControl->Height() + 2 * margin;
  }
  holder.SetClientSize(clientWidth, clientHeight);

  FPopupControl->SetAlign(alNone);
  FPopupControl->SetParent(&holder);
  FPopupControl->SetBounds(0, 0, FPopupControl->Width(), FPopupControl->Height());
  FPopupControl->SetAnchors({akLeft, akTop, akRight, akBottom});
  FPopupControl->SetVisible(true);

  auto& close = holder.NewComponent<TXPBitBtn>();
  close.SetParent(&holder);
  close.SetDefault(true);
  close.SetCancel(true);
  close.SetCaption("&Close");
  close.OnClick = [this](TObject*) { PostMessage(*this, XPM_CLOSEPOPUP); };
  if (FAutoAddCloseButton) {
    close.SetBounds(holder.ClientWidth() - closeWidth - margin, holder.ClientHeight() - closeHeight - margin, closeWidth,
                    closeHeight);
    close.SetAnchors({akRight, akBottom});
  } else {
    // Out of sight, where Enter and Escape still reach it.
    close.SetBounds(holder.ClientWidth() + 10, 0, closeWidth, closeHeight);
    close.SetTabStop(false);
  }

  // A popup 200 wide at x = 1800 on a monitor ending at 1920 moves left to 1720; its top stays.
  const TRect monitor = rt::GetMonitorInfoAt({holder.Left(), holder.Top()}).BoundsRect;
  if (holder.Left() + holder.Width() > monitor.Right)
    holder.SetBounds(monitor.Right - holder.Width(), holder.Top(), holder.Width(), holder.Height());

  DoAfterPopupCreated();
  holder.Show();
  if (holder.CanFocus()) holder.SetFocus();
}

void TXPSplitButton::RestoreMainFormWndProc() {
  if (!FMainFormWndProc) return;
  // A moved-from std::function has no specified value, so it is cleared explicitly below. An empty
  // one means that nothing is hooked, which makes a second call harmless.
  if (FMainFormHandle) FMainFormHandle->WindowProc = std::move(FMainFormWndProc);
  FMainFormWndProc = nullptr;
}

void TXPSplitButton::ClosePopup() {
  if (FPopupHolder) {
    if (FPopupControl) {
      // The control is taken out before the window is freed, because a window destroys its child
      // controls. It is then parentless again, ready for the next ShowPopup.
      FPopupControl->SetAnchors({});
      FPopupControl->SetParent(nullptr);
    }
    RestoreMainFormWndProc();
    TPopupContainer* holder = FPopupHolder;
    // Cleared before hiding and freeing, so that code running during those calls sees no open
    // popup.
    FPopupHolder = nullptr;
    holder->SetVisible(false);
    holder->Free();
  }
  SetArrowButtonPressed(false);
  DoAfterHidePopup();
}

TThemedButton TXPSplitButton::GetElementState(bool pressed, bool forImage) {
  return pressed ? tbPushButtonPressed : TXPBitBtn::GetElementState(pressed, forImage);
}

void TXPSplitButton::DrawContent(const TRect& rect, TColor textColor) {
  TRect content = rect;
  content.Right -= DropDownWidth();
  TXPBitBtn::DrawContent(content, textColor);
}

void TXPSplitButton::DrawButton(TColor textColor, TRect rect, const TRect*, bool enabled, bool pressed, bool hot,
                                bool drawContent) {
  const TRect arrow{rect.Right - DropDownWidth(), rect.Top, rect.Right, rect.Bottom};
  const TRect main{rect.Left, rect.Top, arrow.Left, rect.Bottom};
  // The whole face is drawn twice, clipped to one part each time, so both parts share one outline
  // but can differ in pressed state. The second pass leaves out the content, which would otherwise
  // be drawn again.
  TXPBitBtn::DrawButton(textColor, rect, &main, enabled, pressed, hot, drawContent);
  TXPBitBtn::DrawButton(textColor, rect, &arrow, enabled, pressed || FArrowButtonPressed, hot, false);

  TCanvas& c = Canvas();
  if (FLookAndFeel == xlfCustom) {
    TGraphic* strip = FCustomSeparator->Graphic();
    const int w = FCustomSeparator->Width();
    if (!strip || w <= 0) return;
    TClipScope clip(c.Handle(), Bounds(arrow.Left, arrow.Top, w / 2, arrow.Height()));
    // With a strip 4 wide the clip shows 2 pixels. Disabled, the strip starts 2 pixels further
    // left, which brings its second frame into the clip.
    const int shift = Enabled() ? 0 : w / 2;
    c.StretchDraw({arrow.Left - shift, arrow.Top, arrow.Left - shift + w, arrow.Bottom}, *strip);
    return;
  }
  const int top = arrow.Top + S(4), bottom = arrow.Bottom - S(4);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(clBtnShadow);
  c.MoveTo(arrow.Left, top);
  c.LineTo(arrow.Left, bottom);
  c.Pen().SetColor(clBtnHighlight);
  c.MoveTo(arrow.Left + 1, top);
  c.LineTo(arrow.Left + 1, bottom);
}

void TXPSplitButton::Paint() {
  TXPBitBtn::Paint();
  const TRect arrow = ArrowRect();
  TCanvas& c = Canvas();
  if (FLookAndFeel == xlfCustom) {
    // An empty arrow picture draws nothing.
    if (TGraphic* picture = FCustomArrow->Graphic(); picture && !picture->Empty()) {
      c.Draw(arrow.Left + (arrow.Width() - picture->Width()) / 2, arrow.Top + (arrow.Height() - picture->Height()) / 2,
             *picture);
    }
    return;
  }
  // On a button 100 x 24, unscaled, the arrow part starts at 84, so x = 84 + 2 + 5 = 91 and y =
  // 12. The corners are (89, 11), (93, 11) and (91, 13).
  const int x = arrow.Left + S(2) + S(10) / 2, y = (arrow.Bottom - arrow.Top) / 2;
  const std::array<TPoint, 3> corners{TPoint{x - S(2), y - S(1)}, TPoint{x + S(2), y - S(1)}, TPoint{x, y + S(1)}};
  c.Pen().SetStyle(psSolid);
  c.Pen().SetColor(clBlack);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBlack);
  c.Polygon(corners);
}

void TXPSplitButton::ChangeScale(int m, int d) {
  TXPBitBtn::ChangeScale(m, d);
  // A control waiting for its popup has no parent whose scaling would reach it, so the button
  // passes the change on.
  if (FPopupControl && !FPopupControl->Parent()) FPopupControl->ChangeScale(m, d);
}

}  // namespace xp

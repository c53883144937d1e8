/*
 * Carries a form through its life: registered with the screen when constructed, placed on first
 * showing, run modally or not, closed, hidden or freed. Visibility changes arrive as
 * CM_SHOWINGCHANGED, which places the form, fires OnShow or OnHide and then tells the window host.
 * Closing takes two paths: a modal form only sets its result and lets the ShowModal loop ask the
 * close events, while another form asks them in Close itself. Caption buttons become posted system
 * commands that end in Close or SetWindowState.
 */
#include <algorithm>

#include "platform/vcl/forms/TCustomForm.h"

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WorkArea.h"

namespace vcl {

// Makes the properties, events and message handlers known by name or number. Perform can reach a
// handler such as WMNCHitTest only through its entry here.
VCL_DEFINE_CLASS(TCustomForm) {
  c.Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons);
  c.Enumeration("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle);
  c.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption);
  c.Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight);
  c.Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth);
  c.Enumeration("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle);
  c.Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview);
  c.Enumeration("Position", &TCustomForm::Position, &TCustomForm::SetPosition);
  c.Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled);
  c.Reference("ActiveControl");
  for (const char* event : {"OnActivate", "OnClose", "OnCloseQuery", "OnCreate", "OnDeactivate", "OnDestroy",
                            "OnHide", "OnPaint", "OnShow"})
    c.Event(event);
  c.Boolean("AlphaBlend", &TCustomForm::AlphaBlend, &TCustomForm::SetAlphaBlend);
  c.Integer("AlphaBlendValue", &TCustomForm::AlphaBlendValue, &TCustomForm::SetAlphaBlendValue);
  c.Message(CM_SHOWINGCHANGED, &TCustomForm::CMShowingChanged);
  c.Message(CM_DIALOGKEY, &TCustomForm::CMDialogKey);
  c.Message(WM_NCHITTEST, &TCustomForm::WMNCHitTest);
  c.Message(WM_NCCALCSIZE, &TCustomForm::WMNCCalcSize);
  c.Message(WM_NCLBUTTONUP, &TCustomForm::WMNCLButtonUp);
  c.Message(WM_SYSCOMMAND, &TCustomForm::WMSysCommand);
}

VCL_DEFINE_CLASS(TForm) {}

TCustomForm::TCustomForm() {
  // A form starts hidden, so constructing it shows nothing and ShowModal's test for a visible form
  // passes.
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  Screen().AddForm(*this);
}

TCustomForm::~TCustomForm() { Screen().RemoveForm(*this); }

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

// Runs a nested message loop until the form has an answer that its close events accept. The modal
// state is undone on both ways out, normal return and exception.
TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || formState_.Contains(fsModal))
    throw EInvalidOperation("Cannot make a visible window modal");
  formState_.Include(fsModal);
  detail::EnterModal(*this);
  // Clears the answer of an earlier run, which would otherwise end the loop at once.
  modalResult_ = mrNone;
  // Not a destructor: hiding runs OnHide, which may raise.
  try {
    Show();
    for (;;) {
      // Termination wins over the close events: the result becomes mrCancel and OnCloseQuery is
      // not asked, so it cannot hold up the program's end.
      if (app::EventLoop::Terminated())
        modalResult_ = mrCancel;
      else if (modalResult_ != mrNone)
        CloseModal();
      // CloseModal may have put the result back to mrNone; the form then stays open and the loop
      // goes on.
      if (modalResult_ != mrNone) break;
      app::EventLoop::HandleMessage();
    }
  } catch (...) {
    // Modality is undone before Hide, so an exception from OnHide cannot leave the other windows
    // blocked.
    formState_.Exclude(fsModal);
    detail::LeaveModal(*this);
    try {
      Hide();
    } catch (...) {
      // The first failure is the one reported.
    }
    throw;
  }
  formState_.Exclude(fsModal);
  detail::LeaveModal(*this);
  Hide();
  return modalResult_;
}

// Asks whether the answer may close the form. A refusal by OnCloseQuery, caNone from OnClose or an
// exception in either resets the result to mrNone, which keeps ShowModal looping.
void TCustomForm::CloseModal() {
  try {
    // Starting at caNone makes a refused query count as "do not close".
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone)
      modalResult_ = mrNone;
    else if (action == caFree)
      Release();
  } catch (...) {
    modalResult_ = mrNone;
    Application().HandleException(std::current_exception());
  }
}

// On a modal form this only records mrCancel; the close events are asked later, from the ShowModal
// loop.
void TCustomForm::Close() {
  if (formState_.Contains(fsModal)) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // Without an OnClose handler the form is hidden, not freed.
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // The main form ends the program whatever action was chosen, caNone excepted, which returned
  // above.
  if (Application().MainForm() == this)
    Application().Terminate();
  else if (action == caHide || action == caMinimize)
    Hide();
  else
    Release();
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Release() {
  if (!Owner()) throw EInvalidOperation("Form " + Name() + " has no owner to free it");
  // Freeing is queued because Release is called from the form's own methods, which still use it;
  // ShowModal, for one, reads modalResult_ after CloseModal.
  QueueCall([this] { Free(); });
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (Showing()) {
    formState_.Include(fsShowing);
    // Placed before OnShow runs, so the handler sees the final position and can still change it.
    if (!positioned_) MoveToPosition();
    DoShow();
  } else {
    formState_.Exclude(fsShowing);
    DoHide();
  }
  detail::FormShowingChanged(*this);
}

// Marks the form as shown where it stands, skipping MoveToPosition for good. An error in OnShow is
// reported here instead of passed on, so the window host is still told.
void TCustomForm::ShowWindowInPlace() {
  positioned_ = true;
  formState_.Include(fsShowing);
  try {
    DoShow();
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
  detail::FormShowingChanged(*this);
}

void TCustomForm::MoveToPosition() {
  // Set first and never reset here, so later showings keep the place the user gave the form.
  positioned_ = true;
  auto centreIn = [this](const TRect& area) {
    // A form 800 wide in an area from 0 to 1920 gets its left edge at (1920 - 800) / 2 = 560.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
  };
  auto centreOver = [&](TCustomForm* form) {
    if (form && form != this && form->Visible())
      centreIn(form->BoundsRect());
    else
      centreIn(Screen().WorkAreaRect());
  };
  switch (position_) {
    case poScreenCenter: centreIn(Screen().MonitorFromRect(BoundsRect()).WorkareaRect); break;
    case poDesktopCenter: centreIn(Screen().DesktopRect()); break;
    case poMainFormCenter: centreOver(Application().MainForm()); break;
    case poOwnerFormCenter: {
      // Without a shown owner form, over the window it is opened from.
      auto* owner = dynamic_cast<TCustomForm*>(Owner());
      if (!owner || !owner->Visible()) owner = detail::OpenerOf(*this);
      centreOver(owner ? owner : Application().MainForm());
      break;
    }
    // Other positions keep the bounds as set and skip the work area correction below.
    default: return;
  }
  // A centred window larger than the work area keeps its top-left corner, and with it the caption, in
  // reach there instead of hanging over the screen's edges.
  const TRect kept = KeepInWorkArea(BoundsRect());
  if (kept.Left != Left() || kept.Top != Top()) SetBounds(kept.Left, kept.Top, Width(), Height());
}

// Scales the form, its controls and its own font by m/d. From 96 to 144 ppi a client width of 400
// becomes 600 and pixelsPerInch_ goes from 96 to 144.
void TCustomForm::ChangeScale(int m, int d) {
  if (m == d || d == 0) return;
  // Read before anything is scaled, so the new size is computed from the old one only.
  const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
  // Held off while children and form have different scales, or aligned controls would be laid out
  // against a half-scaled parent.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(m, d);
  // A font taken from the parent is left alone; only the form's own is scaled here.
  if (!ParentFont()) Font().SetHeight(MulDiv(Font().Height(), m, d));
  SetClientWidth(MulDiv(clientWidth, m, d));
  SetClientHeight(MulDiv(clientHeight, m, d));
  EnableAlign();
  pixelsPerInch_ = MulDiv(pixelsPerInch_, m, d);
}

void TCustomForm::SetWindowState(TWindowState state) {
  if (windowState_ == state) return;
  // Kept to tell whether FormChanged moved or sized the form; if not, the position message is sent
  // by hand below.
  const TRect before = BoundsRect();
  windowState_ = state;
  detail::FormChanged(*this);
  // A state that moved or sized the form was already heard through SetBounds.
  if (BoundsRect() == before) Perform(WM_WINDOWPOSCHANGED);
}

void TCustomForm::SetBorderWidth(int value) {
  if (borderWidth_ == value) return;
  borderWidth_ = value;
  Realign();
}

void TCustomForm::AdjustClientRect(TRect& rect) const {
  inherited::AdjustClientRect(rect);
  // The border comes off after the inherited adjustment: a width of 4 turns (0, 0, 100, 50) into
  // (4, 4, 96, 46).
  rect = Rect(rect.Left + borderWidth_, rect.Top + borderWidth_, rect.Right - borderWidth_, rect.Bottom - borderWidth_);
}

// Tells whether a handler wants the whole window as client area, frame included. The default
// WMNCCalcSize answers 1 for a nonzero wParam, so a result of 0 means that a handler has replaced
// that answer.
bool TCustomForm::ClaimsWholeWindow() {
  TRect rect = Rect(0, 0, Width(), Height());
  return Perform(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&rect)) == 0;
}

void TCustomForm::WMNCCalcSize(TMessage& message) {
  if (message.WParam != 0) message.Result = 1;
}

// The commands are posted, not performed, so a form is not closed or resized while the button
// message is still being handled.
void TCustomForm::WMNCLButtonUp(TMessage& message) {
  switch (static_cast<LRESULT>(message.WParam)) {
    case HTCLOSE: PostMessage(*this, WM_SYSCOMMAND, SC_CLOSE); break;
    case HTMINBUTTON: PostMessage(*this, WM_SYSCOMMAND, SC_MINIMIZE); break;
    case HTMAXBUTTON: PostMessage(*this, WM_SYSCOMMAND, windowState_ == wsMaximized ? SC_RESTORE : SC_MAXIMIZE); break;
    default: break;
  }
}

// Masking makes 0xF032 count as SC_MAXIMIZE, 0xF030. Commands not listed go to the inherited
// handler and keep the result it sets.
void TCustomForm::WMSysCommand(TMessage& message) {
  // The low four bits are the system's own.
  switch (message.WParam & 0xFFF0) {
    case SC_CLOSE: Close(); break;
    case SC_MINIMIZE: SetWindowState(wsMinimized); break;
    case SC_MAXIMIZE: SetWindowState(wsMaximized); break;
    case SC_RESTORE: SetWindowState(wsNormal); break;
    default: Inherited(message); return;
  }
  message.Result = 0;
}

}  // namespace vcl

/*
 * Gives dialogs their position, size and theme. InitializeForm centres the form, lets a remembered
 * placement replace that, then fits the result to the work area if the dialog asks for it;
 * CloseQuery stores the placement again. FSizeableDialog, recorded in SetupCustomFrame, tells
 * CreateParams and the placement methods that the dialog can be resized even after its border
 * style was changed.
 */
#include "theming/forms/ServerDialog.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/standard/TScrollBox.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "runtime/diagnostics/AnalyticsMonitor.h"
#include "runtime/forms/FormPlacement.h"
#include "theming/forms/FormWithHelp.h"
#include "theming/frames/ThemeForm.h"

namespace theming {

VCL_DEFINE_CLASS(TServerDialog) {
  c.Message(vcl::CM_CONTROLCHANGE, &TServerDialog::CMControlChange);
  c.Message(vcl::CM_SHOWINGCHANGED, &TServerDialog::CMShowingChanged);
}

TServerDialog::TServerDialog() = default;

// The order matters: a stored placement loaded before the centring would be overwritten, and the
// fitting comes last because a placement stored on a larger screen may not fit this one.
void TServerDialog::InitializeForm() {
  inherited::InitializeForm();
  classic::AttachFormThemePainter(*this);
  CenterDialog(*this);
  LoadDialogPlacement();
  AdjustToWorkArea();
}

void TServerDialog::SetupCustomFrame() {
  // Recorded before the next step can turn bsSizeable into bsDialog, after which BorderStyle no
  // longer shows that the dialog was resizable.
  FSizeableDialog = BorderStyle() == vcl::bsSizeable;
  // Without the drawn frame a resizable dialog is a dialog frame with a resizing border (CreateParams).
  if (!CanUseCustomFrame() && FSizeableDialog) SetBorderStyle(vcl::bsDialog);
  // Read before the border icons change and put back after, so the controls keep the area they
  // were laid out for.
  const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
  SetBorderIcons(GetDialogBorderIcons());
  SetClientWidth(clientWidth);
  SetClientHeight(clientHeight);
  inherited::SetupCustomFrame();
  UpdateTheme(*this);
  AfterSetupCustomFrame();
}

void TServerDialog::CreateParams(vcl::TCreateParams& params) {
  inherited::CreateParams(params);
  if (FSizeableDialog) params.Style |= vcl::WS_THICKFRAME;
}

bool TServerDialog::Resizable() const {
  return FSizeableDialog || BorderStyle() == vcl::bsSizeable || BorderStyle() == vcl::bsSizeToolWin;
}

void TServerDialog::LoadDialogPlacement() {
  if (RememberPlacement() && Resizable()) rt::LoadFormPlacement(*this, true, true);
}

void TServerDialog::SaveDialogPlacement() {
  if (RememberPlacement() && Resizable()) rt::SaveFormPlacement(*this, true, true);
}

// The placement is stored only once closing is agreed, so a refused close leaves the stored one
// alone.
bool TServerDialog::CloseQuery() {
  const bool canClose = inherited::CloseQuery();
  if (canClose) {
    SaveDialogPlacement();
    AfterCloseQuery();
  }
  return canClose;
}

void TServerDialog::AdjustToWorkArea() {
  if (AutoFitToWorkArea()) FitToWorkArea(*this, GetScrollingControl());
}

void TServerDialog::DoShow() {
  rt::GetAnalyticsMonitor()->RecordValue("Dialogs", ClassName());
  inherited::DoShow();
}

void TServerDialog::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  inherited::Notification(component, operation);
  // This reaches components the dialog owns; CMControlChange reaches controls owned elsewhere but
  // placed in it.
  if (operation == vcl::opInsert && !ComponentState().Contains(vcl::csLoading))
    if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
      UpdateTheme(*control);
      UpdateFont(*control);
    }
}

void TServerDialog::CMControlChange(vcl::TMessage& message) {
  Inherited(message);
  // LParam is 0 when the control is being taken out, which needs no theme.
  if (message.LParam == 0) return;
  if (auto* control = reinterpret_cast<vcl::TControl*>(message.WParam)) {
    UpdateTheme(*control);
    UpdateFont(*control);
  }
}

void TServerDialog::CMShowingChanged(vcl::TMessage& message) {
  if (Showing() && Position() != vcl::poDesigned) return ShowFormWindow(*this);
  inherited::CMShowingChanged(message);
}

bool CenterDialog(vcl::TCustomForm& form) { return rt::CenterFormOnWorkArea(form) != nullptr; }

void ShowFormWindow(vcl::TCustomForm& form) { form.ShowWindowInPlace(); }

vcl::TCustomForm* GetDialogOwnerWindow() { return vcl::detail::ActiveForm(); }

void FitToWorkArea(vcl::TCustomForm& dialog, vcl::TWinControl* scrollingControl) {
  if (vcl::Screen().MonitorCount() == 0) return;
  const vcl::TRect area = vcl::Screen().MonitorFromRect(dialog.BoundsRect()).WorkareaRect;
  vcl::TRect r = dialog.BoundsRect();
  if (r.Width() > area.Width()) r.Right = r.Left + area.Width();
  if (r.Height() > area.Height()) r.Bottom = r.Top + area.Height();
  // Captures r by reference, so the second call works on the enlarged rectangle. On a work area
  // from 0 to 1920, a dialog from 1800 to 2200 shifts by -280 to 1520 to 1920.
  auto place = [&] {
    auto shift = [&](int dx, int dy) { r.Left += dx, r.Right += dx, r.Top += dy, r.Bottom += dy; };
    if (r.Right > area.Right) shift(area.Right - r.Right, 0);
    if (r.Left < area.Left) shift(area.Left - r.Left, 0);
    if (r.Bottom > area.Bottom) shift(0, area.Bottom - r.Bottom);
    if (r.Top < area.Top) shift(0, area.Top - r.Top);
    // Limits give way before SetBoundsRect, which they could otherwise hold back; a maximum of 0
    // means no limit and stays.
    vcl::TSizeConstraints& limits = dialog.Constraints();
    if (limits.MinWidth() > r.Width()) limits.SetMinWidth(r.Width());
    if (limits.MaxWidth() != 0 && limits.MaxWidth() < r.Width()) limits.SetMaxWidth(r.Width());
    if (limits.MinHeight() > r.Height()) limits.SetMinHeight(r.Height());
    if (limits.MaxHeight() != 0 && limits.MaxHeight() < r.Height()) limits.SetMaxHeight(r.Height());
    dialog.SetBoundsRect(r);
  };
  place();
  // A scroll bar the content needs gets its room, where the work area has it.
  auto* scrolling = dynamic_cast<vcl::TScrollingWinControl*>(scrollingControl);
  if (!scrolling) return;
  const int barWidth = GetThemedSystemMetrics(vcl::SM_CXVSCROLL);
  const int barHeight = GetThemedSystemMetrics(vcl::SM_CYHSCROLL);
  // Asked after the first place(), since the cut may be what brings the bars up. A vertical bar
  // costs width, a horizontal one height.
  const bool widen = scrolling->VertScrollBar().IsScrollBarVisible() && area.Width() >= r.Width() + barWidth;
  const bool heighten = scrolling->HorzScrollBar().IsScrollBarVisible() && area.Height() >= r.Height() + barHeight;
  if (widen) r.Right += barWidth;
  if (heighten) r.Bottom += barHeight;
  place();
}

void InitializeThemedForms() { rt::ActiveWindowRoutine = &GetDialogOwnerWindow; }

}  // namespace theming

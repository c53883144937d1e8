/*
 * Builds the frame and common parts of a dialog from sizes given at 96 pixels per inch, then shows
 * it modally. SetupDialogForm takes its client size in final pixels, while the Place functions
 * scale what they are given. PlaceButtons measures from the form's client width, so the form must
 * have its size before the buttons are placed.
 */
#include "controls/basic/dialogs/DialogLayout.h"

#include <tuple>

#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/WindowHost.h"
#include "runtime/forms/FormPlacement.h"

namespace xp {

TDialogScale::TDialogScale() : ppi(vcl::Screen().PixelsPerInch()) {}

// MulDiv rounds to the nearest pixel: 75 at 120 pixels per inch is 93.75 and becomes 94.
int TDialogScale::operator()(int pixels) const { return vcl::MulDiv(pixels, ppi, 96); }

void SetupDialogForm(vcl::TCustomForm& form, std::string_view caption, int clientWidth, int clientHeight) {
  const TDialogScale s;
  form.SetBorderStyle(vcl::bsDialog);
  form.SetBorderIcons({vcl::biSystemMenu});
  form.SetPosition(vcl::poMainFormCenter);
  form.SetCaption(caption);
  form.Font().SetName("Segoe UI");
  // A negative height sets the size of the characters without the leading above them.
  form.Font().SetHeight(-s(12));
  form.SetPixelsPerInch(s.ppi);
  form.SetClientWidth(clientWidth);
  form.SetClientHeight(clientHeight);
}

void PlaceLabel(TXPLabel& label, vcl::TWinControl& parent, const TDialogScale& s, int x, int y, int width,
                std::string_view caption) {
  label.SetParent(&parent);
  label.SetAutoSize(false);
  label.SetBounds(s(x), s(y), s(width), s(16));
  label.SetCaption(caption);
}

void PlaceMessageLabel(TXPLabel& label, vcl::TWinControl& parent, const TDialogScale& s, int x, int y, int width) {
  label.SetParent(&parent);
  label.SetAutoSize(false);
  label.SetWordWrap(true);
  // Keeps an ampersand in a message, such as one in a folder name, from turning into an underline.
  label.SetShowAccelChar(false);
  label.SetParentFont(false);
  label.Font().Assign(parent.Font());
  // Colours are stored as blue, green, red, so the low byte C0 is the red part.
  label.Font().SetColor(0x0000C0);
  label.SetBounds(s(x), s(y), s(width), s(32));
}

void PlaceButtons(TXPBitBtn& ok, TXPBitBtn& cancel, vcl::TCustomForm& form, const TDialogScale& s, int y) {
  const int right = form.ClientWidth() - s(12);
  // With a client width of 440 at 96 pixels per inch, right is 428: OK spans 272 to 347 and Cancel
  // 353 to 428, a gap of 6.
  for (auto [button, left, caption] : {std::tuple{&ok, right - s(156), "OK"}, std::tuple{&cancel, right - s(75), "Cancel"}}) {
    button->SetParent(&form);
    button->SetBounds(left, s(y), s(75), s(25));
    button->SetCaption(caption);
  }
  ok.SetDefault(true);
  cancel.SetCancel(true);
  cancel.SetModalResult(vcl::mrCancel);
}

TDialogShowModalRoutine DialogShowModalRoutine;

vcl::TModalResult ShowDialogModal(vcl::TCustomForm& dialog) {
  if (vcl::TCustomForm* modal = vcl::TopModalForm(&dialog)) dialog.SetPopupParent(modal);
  // On the monitor of the window that opened it, which need not be the main form's.
  vcl::TCustomForm* opener = dialog.PopupParent() ? dialog.PopupParent() : vcl::detail::ActiveForm();
  if (opener && opener != &dialog && vcl::Screen().MonitorCount() > 0) {
    rt::CenterWindowOnMonitor(dialog, vcl::Screen().MonitorFromRect(opener->BoundsRect()));
    // The form was set up to centre over the main form; without this, showing it would undo the
    // placement just made.
    dialog.SetPosition(vcl::poDesigned);
  }
  return DialogShowModalRoutine ? DialogShowModalRoutine(dialog) : dialog.ShowModal();
}

}  // namespace xp

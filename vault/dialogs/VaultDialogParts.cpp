/*
 * Places the controls of the vault dialogs in code, at fixed pixel positions, and breaks long
 * messages into lines. LayOutVaultDialog comes first: it sizes the form and docks the header and
 * button bands. LayOutConnectionControls then fills the button band and the main panel, which the
 * caller has already given its parent. Both only arrange controls the form owns and keep no state
 * of their own.
 */
#include "vault/dialogs/VaultDialogParts.h"

#include <tuple>

namespace quenor::vault {

void LayOutVaultDialog(vcl::TCustomForm& Form, int ClientHeight, xp::TXPExtPanel& Header, xp::TXPLabel& Caption,
                       std::string_view CaptionText, vcl::TImage& Picture, xp::TXPExtPanel& Bottom) {
  // Negative font heights give the character height without leading, so -11 is about 8 points at
  // 96 pixels per inch and the caption's -15 about 11.
  Form.SetBorderStyle(vcl::bsDialog);
  Form.Font().SetName("Tahoma");
  Form.Font().SetHeight(-11);
  Form.SetClientWidth(480);
  Form.SetClientHeight(ClientHeight);

  Header.SetParent(&Form);
  Header.SetAlign(vcl::alTop);
  Header.SetHeight(40);
  Header.SetKind(xp::epkSimple);
  Header.SetUseDefaultColor(false);
  Header.SetColor(vcl::clWhite);
  Caption.SetParent(&Header);
  Caption.SetBounds(12, 11, 400, 19);
  Caption.Font().SetHeight(-15);
  Caption.Font().SetStyle({vcl::fsBold});
  Caption.SetCaption(CaptionText);
  Picture.SetParent(&Header);
  // 32 pixels at top 4 centre the picture in the 40-pixel band, and 440 + 32 leaves 8 pixels to
  // the right edge of the 480-wide form.
  Picture.SetBounds(440, 4, 32, 32);

  Bottom.SetParent(&Form);
  Bottom.SetAlign(vcl::alBottom);
  Bottom.SetHeight(41);
  Bottom.SetKind(xp::epkGradient);
}

void LayOutConnectionControls(const TConnectionControls& Controls, const TConnectionLayout& Layout,
                              vcl::TNotifyEvent OnOk, vcl::TNotifyEvent OnTestConnection, vcl::TNotifyEvent OnFind) {
  // The tuples hold pointers, so the loop sets up the dialog's own buttons and not copies.
  for (auto [button, left, width, caption] :
       {std::tuple{&Controls.TestConnection, 8, 113, "Test Connection..."}, std::tuple{&Controls.Ok, 316, 75, "OK"},
        std::tuple{&Controls.Cancel, 397, 75, "Cancel"}}) {
    button->SetParent(&Controls.Bottom);
    button->SetBounds(left, 8, width, 25);
    button->SetCaption(caption);
  }
  // Right anchors keep the present distance to the panel's right edge, 8 pixels for Cancel (397 +
  // 75 = 472 of 480). The panel must therefore have its full width before this point.
  Controls.Ok.SetAnchors({vcl::akTop, vcl::akRight});
  Controls.Cancel.SetAnchors({vcl::akTop, vcl::akRight});
  Controls.Ok.SetDefault(true);
  // OK gets no modal result here, so closing the form is left to OnOk, while Cancel ends the modal
  // form by itself, also on Esc.
  Controls.Ok.OnClick = std::move(OnOk);
  Controls.Cancel.SetCancel(true);
  Controls.Cancel.SetModalResult(vcl::mrCancel);
  Controls.TestConnection.OnClick = std::move(OnTestConnection);

  // Takes what the two bands leave: with a ClientHeight of 300 that is 300 - 40 - 41 = 219 pixels.
  Controls.Main.SetAlign(vcl::alClient);
  Controls.Main.SetKind(xp::epkGradient);

  Controls.AddressLabel.SetParent(&Controls.Main);
  Controls.AddressLabel.SetBounds(16, 14, 200, 15);
  Controls.AddressLabel.SetCaption("Vault Server Address");
  Controls.FindLink.SetParent(&Controls.Main);
  // A label that sizes itself would shrink to its caption; the fixed width lets the
  // right-justified text end at 264 + 200 = 464, flush with the address row (16 + 448).
  Controls.FindLink.SetAutoSize(false);
  Controls.FindLink.SetBounds(264, 14, 200, 15);
  Controls.FindLink.SetAlignment(vcl::taRightJustify);
  Controls.FindLink.SetCaption(Layout.FindLink);
  Controls.FindLink.Font().SetColor(vcl::clHotLight);
  xp::TXPHotTrack link;
  link.TrackFontStyle = true;
  link.TrackCursor = true;
  Controls.FindLink.SetHotTrack(link);
  Controls.FindLink.OnClick = std::move(OnFind);

  Controls.AddressBorder.SetParent(&Controls.Main);
  Controls.AddressBorder.SetBounds(16, 33, 448, 23);
  Controls.AddressBorder.SetKind(xp::epkSimple);
  Controls.Address.SetParent(&Controls.AddressBorder);
  Controls.Address.SetAlign(vcl::alClient);
  Controls.AddressInfo.SetParent(&Controls.Main);
  Controls.AddressInfo.SetAutoSize(false);
  Controls.AddressInfo.SetWordWrap(Layout.WrapLines);
  Controls.AddressInfo.SetBounds(16, 60, 448, 15);
  Controls.AddressInfo.Font().SetColor(vcl::clGrayText);
  Controls.AddressInfo.SetCaption(Layout.AddressInfo);

  Controls.Notification.SetParent(&Controls.Main);
  Controls.Notification.SetAutoSize(false);
  Controls.Notification.SetWordWrap(Layout.WrapLines);
  Controls.Notification.SetBounds(16, Layout.NotificationTop, 448, 15);
  Controls.Notification.SetCaption(Layout.Notification);

  for (auto [label, border, edit, top, caption] :
       {std::tuple{&Controls.UserLabel, &Controls.UserBorder, &Controls.User, Layout.UserTop, "Username"},
        std::tuple{&Controls.PasswordLabel, &Controls.PasswordBorder, &Controls.Password, Layout.PasswordTop,
                   "Password"}}) {
    label->SetParent(&Controls.Main);
    label->SetBounds(16, top, 200, 15);
    label->SetCaption(caption);
    border->SetParent(&Controls.Main);
    // The border starts 2 pixels below its 15-pixel label: a top of 100 puts the label at 100 to
    // 115 and the border at 117 to 140.
    border->SetBounds(16, top + 17, 448, 23);
    border->SetKind(xp::epkSimple);
    edit->SetParent(border);
    edit->SetAlign(vcl::alClient);
  }
  Controls.Password.SetPasswordChar(u'.');
}

// Turns blanks into line feeds in place, so the text keeps its length. "aaa bbb ccc" with Width 5
// passes the limit at the second b, breaks at index 3, passes it again at the second c and breaks
// at index 7. A word longer than Width stays whole, and the blank after it becomes the break.
std::string WrapText(std::string_view Text, std::size_t Width) {
  std::string result;
  std::size_t lineStart = 0;
  std::size_t lastBlank = std::string::npos;
  for (char c : Text) {
    result += c;
    if (c == ' ') lastBlank = result.size() - 1;
    if (result.size() - lineStart > Width && lastBlank != std::string::npos && lastBlank >= lineStart) {
      result[lastBlank] = '\n';
      lineStart = lastBlank + 1;
      // The blank is used up; the next break needs one from the new line.
      lastBlank = std::string::npos;
    }
  }
  return result;
}

}  // namespace quenor::vault

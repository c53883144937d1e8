#include "vault/dialogs/VaultDialogParts.h"

namespace quenor::vault {

void LayOutVaultDialog(vcl::TCustomForm& Form, int ClientHeight, xp::TXPExtPanel& Header, xp::TXPLabel& Caption,
                       std::string_view CaptionText, vcl::TImage& Picture, xp::TXPExtPanel& Bottom) {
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
  Picture.SetBounds(440, 4, 32, 32);

  Bottom.SetParent(&Form);
  Bottom.SetAlign(vcl::alBottom);
  Bottom.SetHeight(41);
  Bottom.SetKind(xp::epkGradient);
}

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
      lastBlank = std::string::npos;
    }
  }
  return result;
}

}  // namespace quenor::vault

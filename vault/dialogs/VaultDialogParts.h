#pragma once
// What the vault dialogs share: the frame of the form (font, header band with caption and vault
// picture, panel for the buttons), trimmed texts and the wait cursor.
#include <string>
#include <string_view>

#include "controls/basic/panels/XPPanels.h"
#include "platform/core/text/Text.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/TImage.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"

namespace quenor::vault {

// Laid out at 96 pixels per inch, 480 wide.
void LayOutVaultDialog(vcl::TCustomForm& Form, int ClientHeight, xp::TXPExtPanel& Header, xp::TXPLabel& Caption,
                       std::string_view CaptionText, vcl::TImage& Picture, xp::TXPExtPanel& Bottom);

// Breaks a message at blanks so that no line is longer than Width characters.
std::string WrapText(std::string_view Text, std::size_t Width);

inline std::string Trimmed(std::string_view Text) { return std::string(win::Trim(Text)); }

class TWaitCursor {
 public:
  TWaitCursor() : FSaved(vcl::Screen().Cursor()) { vcl::Screen().SetCursor(vcl::crHourGlass); }
  ~TWaitCursor() { vcl::Screen().SetCursor(FSaved); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  vcl::TCursor FSaved;
};

}  // namespace quenor::vault

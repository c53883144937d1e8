#pragma once
// The box that tells the person a link found no browser to open it: the address stands selected in a
// read-only field they can copy from, Copy puts it on the clipboard, Close (or Escape) leaves.
#include <string_view>

#include "wizard/forms/Form_Popup.h"

namespace xp {
class TXPEdit;
}  // namespace xp

namespace quenor::wizard {

class TLinkNotOpenedForm : public TPopupOkCancelForm {
  VCL_CLASS(TLinkNotOpenedForm, TPopupOkCancelForm)

  TLinkNotOpenedForm();

  xp::TXPExtPanel& Panel_Main;
  xp::TXPLabel& Label_Message;
  xp::TXPEdit& Edit_Address;

  void FormCreate() override;
  void SetAddress(std::string_view Address);
};

// Shows the box over the main window (when it shows) and puts the address on the clipboard when the
// person chooses Copy. In a run whose main window stays hidden (-UI:None) nobody could read it: the log
// line that the link was not opened stands alone.
void ShowLinkNotOpened(std::string_view Address);

// Start-up and shut-down: links that find no browser show the box.
void InstallLinkNotOpened();
void RemoveLinkNotOpened();

}  // namespace quenor::wizard

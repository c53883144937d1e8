#pragma once
// The wait window the engine raises over the main window while it works: one at a time, re-texted by
// later calls, up for at least one second from its creation. Over a hidden main window nothing is shown
// and the text goes to the log.
#include <cstdint>
#include <string_view>

#include "wizard/forms/Form_Popup.h"

namespace vcl {
class TWinControl;
}

namespace quenor::wizard {

class TMessageForm : public TPopupForm {
  VCL_CLASS(TMessageForm, TPopupForm)

  TMessageForm();

  static void ShowMessage(vcl::TWinControl& AParent, std::string_view MessageStr);
  static void HideMessage();
  // The window that is up, or null.
  static TMessageForm* Current();

  xp::TXPLabel& Label_Message;

  void FormCreate() override;

 private:
  std::uint64_t FCreationTime = 0;  // tick count
};

}  // namespace quenor::wizard

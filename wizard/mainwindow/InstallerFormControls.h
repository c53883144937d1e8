#pragma once
// The main window's controls, made in code with their design values and names.
#include "platform/vcl/forms/TCustomForm.h"

namespace vcl {
class TImage;
}
namespace xp {
class TXPLabel;
class TXPBitBtn;
class TXPExtPanel;
}  // namespace xp

namespace quenor::wizard {

class TStatusLineStop;

struct TInstallerFormControls {
  vcl::TImage* Image_Background = nullptr;
  xp::TXPLabel* Label_BuildNumber = nullptr;
  xp::TXPExtPanel* Panel_Buttons = nullptr;
  xp::TXPBitBtn* Button_Settings = nullptr;
  xp::TXPBitBtn* Button_Back = nullptr;
  xp::TXPBitBtn* Button_Next = nullptr;
  xp::TXPBitBtn* Button_Cancel = nullptr;
  xp::TXPBitBtn* Button_Run = nullptr;
  xp::TXPBitBtn* Button_Finish = nullptr;
  xp::TXPExtPanel* Panel_FrameHolder = nullptr;
  xp::TXPLabel* Label_InstallError = nullptr;
  // The status line's place in the Tab order while its text is cut.
  TStatusLineStop* StatusLineStop = nullptr;
  xp::TXPExtPanel* Panel_PageNavigator = nullptr;
};

// Makes the controls on Form.
void CreateInstallerFormControls(vcl::TCustomForm& Form, TInstallerFormControls& Controls);

// A rounded translucent panel as the pages and the window use them: the page's outer panel (alpha 72)
// or the button panel (alpha 64), border $909090, radius 3.
void MakeRoundedPanel(xp::TXPExtPanel& Panel, int Alpha, vcl::TColor Border);

}  // namespace quenor::wizard

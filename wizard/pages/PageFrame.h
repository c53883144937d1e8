#pragma once
// The frame that holds a page's controls, with the title panel every page shares, and the helpers the
// page frames make their controls with.
#include <string_view>

#include "platform/vcl/forms/TCustomFrame.h"

namespace xp {
class TXPExtPanel;
class TXPLabel;
}  // namespace xp

namespace quenor::wizard {

class TPageFrame_Abstract : public vcl::TCustomFrame {
 public:
  TPageFrame_Abstract();
  ~TPageFrame_Abstract() override;
  // Themes the frame's controls and applies its layouts; frames of pages add their own after this.
  virtual void InitializeControls();
  // Where the main window places its status line.
  virtual vcl::TWinControl* StatusControlParent() = 0;
  xp::TXPExtPanel* TitlePanel() const { return Panel_Title; }
  xp::TXPLabel* TitleControl() const { return Label_Title; }
  xp::TXPLabel* SubTitleControl() const { return Label_SubTitle; }
  void SetTitles(std::string_view Title, std::string_view SubTitle);

 protected:
  // The parent's background is painted under the frame, so the page's panels blend over the window.
  void WndProc(vcl::TMessage& Message) override;
  // A label on Parent aligned to the top with margins, word-wrapped.
  xp::TXPLabel& TopLabel(vcl::TWinControl& Parent, const char* Name, std::string_view Caption, int Left, int Top,
                         int Right, int Bottom);
  // The page's translucent rounded panel below the title.
  xp::TXPExtPanel& OuterPanel(const char* Name);

  xp::TXPExtPanel* Panel_Title = nullptr;
  xp::TXPLabel* Label_Title = nullptr;
  xp::TXPLabel* Label_SubTitle = nullptr;
};

}  // namespace quenor::wizard

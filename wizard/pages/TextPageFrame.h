#pragma once
// The frame of a page that shows a rich text to read and two choices below it (the licence agreement,
// the improvement programme): the text scrolls by whole lines through the page's own scroll bar.
#include <memory>
#include <string_view>

#include "wizard/pages/PageFrame.h"

namespace vcl {
class TRichEdit;
}  // namespace vcl

namespace win {
class Process;
}  // namespace win

namespace xp {
class TXPRadioButton;
class TXPScrollBar;
}  // namespace xp

namespace quenor::wizard {

// The private message after which the text is laid out and the scroll bar can be set.
inline constexpr unsigned kUpdateTextScrollBar = 0x0400 + 2;

class TPageFrame_Text : public TPageFrame_Abstract {
 public:
  vcl::TWinControl* StatusControlParent() override;
  // The inherited theming and the text panel's; each page's frame then applies its layout.
  void InitializeControls() override;
  // Loads the file (up to 524288 characters) or, when it does not exist, clears the text; the scroll
  // bar follows once the text is laid out.
  void LoadTextFile(std::string_view FileName);
  void UpdateTextScrollBar();
  void SyncTextScrollBar();

  xp::TXPExtPanel* Panel_Text = nullptr;
  xp::TXPExtPanel* Panel_Checks = nullptr;
  xp::TXPRadioButton* Radio_NotAgree = nullptr;
  xp::TXPRadioButton* Radio_Agree = nullptr;
  xp::TXPScrollBar* ScrollBar_Text = nullptr;
  vcl::TRichEdit* Memo_Text = nullptr;
  // The desktop opener the last link of the text started, as the dialogs' links keep theirs.
  std::unique_ptr<win::Process> LinkOpener;

 protected:
  // Name: the part after "Panel_", "ScrollBar_" and "Memo_" in the controls' names.
  TPageFrame_Text(const char* Name, int ChecksHeight, const char* NotAgree, const char* Agree);
  ~TPageFrame_Text() override;
  void WndProc(vcl::TMessage& Message) override;

 private:
  void ScrollText(int Lines);
};

}  // namespace quenor::wizard

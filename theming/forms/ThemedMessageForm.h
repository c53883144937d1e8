#pragma once
// The framework's message box in the host's theme: a server dialog built at run time with an icon, the
// word-wrapped message and a row of themed buttons on a bottom panel. Without a host theme the factory
// answers the class library's dialog instead. Ctrl+C copies the box's text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/MessageBoxes.h"
#include "theming/forms/ServerDialog.h"

namespace vcl {
class TImage;
}
namespace xp {
class TXPBitBtn;
class TXPExtPanel;
class TXPLabel;
}  // namespace xp

namespace theming {

enum class TIconType { itStandard, itFileName, itResource, itResourceApplication };

class TMessageForm : public TServerDialog {
  VCL_CLASS(TMessageForm, TServerDialog)

  // A negative index lets the form choose: the default is the OK button, else Yes; the cancel button
  // Cancel, else No. No icon without an icon name; a name that loads nothing keeps the icon's space.
  TMessageForm(std::string_view title, std::string_view text, std::optional<std::string_view> iconName, TIconType iconType,
               const std::vector<std::string>& buttons, const std::vector<vcl::TModalResult>& modalResults,
               int defaultButtonIndex, int cancelButtonIndex);
  ~TMessageForm() override;

  // In test mode writes "Running TMessageForm <text>" and ends the process with exit code 1.
  vcl::TModalResult ShowModal();
  bool ApplyThemeOnCreate() override;
  void ApplyTheme(rt::IUITheme& theme) override;
  vcl::TWinControl* GetButtonsPanel() override;

  vcl::TImage* Image() const { return FImage; }
  xp::TXPLabel& Label() const { return *FLabel; }
  xp::TXPExtPanel& BottomPanel() const { return *FBottomPanel; }
  // In the order they were made.
  const std::vector<xp::TXPBitBtn*>& Buttons() const { return FButtons; }
  // The text Ctrl+C puts on the clipboard.
  std::string ClipboardText() const;

 private:
  void CopyKeyDown(vcl::WORD& key, vcl::TShiftState shift);

  std::string FText;
  vcl::TImage* FImage = nullptr;
  xp::TXPLabel* FLabel = nullptr;
  xp::TXPExtPanel* FBottomPanel = nullptr;
  std::vector<xp::TXPBitBtn*> FButtons;
};

// Builds the box in the host's theme; without a host theme the class library's dialog, which
// ShowThemedMessageDialog then shows.
std::unique_ptr<TMessageForm> CreateThemedMessageDialog(const rt::TMessageDialogRequest& request);

// The class library's message box, which the dialogs' start-up provides; without it the headless dialog.
extern rt::TMessageDialogProc PlainMessageDialogProc;

// What the theming start-up puts into rt::CreateMessageDialogProc: the themed box when the host has a
// theme, else PlainMessageDialogProc.
vcl::TModalResult ShowThemedMessageDialog(const rt::TMessageDialogRequest& request);

}  // namespace theming

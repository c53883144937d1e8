#pragma once
// The themed one-line input dialog, with an optional validation callback and a file-name mode that
// selects only the base name; it also answers the class library's input query.
#include <functional>
#include <string>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "runtime/text/EnumSet.h"
#include "theming/forms/ServerDialog.h"

namespace dialogs {

enum class TInputBoxOption { iboFileName };
using TInputBoxOptions = rt::EnumSet<TInputBoxOption>;
// Sees the text as it will be returned (trimmed); true accepts it.
using TValidateEvent = std::function<bool(const std::string& text, void* data)>;

class TfrmInputBoxEx : public theming::TServerDialog {
  VCL_CLASS(TfrmInputBoxEx, theming::TServerDialog)

  TfrmInputBoxEx();

  bool ApplyThemeOnCreate() override;
  vcl::TWinControl* GetButtonsPanel() override { return &Panel_Buttons; }
  std::string GetHelpComponentName(const vcl::TComponent& component) override;

  // Fills the dialog; with iboFileName only the base name is selected.
  void Setup(std::string_view caption, std::string_view prompt, std::string_view defaultText,
             TInputBoxOptions options, TValidateEvent onValidate, void* data);

  xp::TXPLabel lblPrompt;
  xp::TXPEdit txtText;
  xp::TXPExtPanel Panel_Buttons;
  xp::TXPBitBtn btnOk;
  xp::TXPBitBtn btnCancel;

 private:
  void txtTextChange();
  void btnOkClick();

  TValidateEvent FOnValidate;
  void* FOnValidateData = nullptr;
  TInputBoxOptions FOptions;
};

// True when the user confirmed; value is then the trimmed text, else empty.
bool ShowInputBoxEx(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                    TInputBoxOptions options, std::string& value, void* validateData = nullptr,
                    TValidateEvent onValidate = {});
// The application's input query: on cancel the value becomes empty.
bool ThemedInputQuery(std::string_view caption, std::string_view prompt, std::string& value);

// Where the file-name mode's selection starts and how long it is, in the edit's character units.
std::pair<int, int> FileNameSelection(std::string_view text);

// The dialogs' start-up: the application's input query and the framework's message boxes.
void InitializeDialogs();

}  // namespace dialogs

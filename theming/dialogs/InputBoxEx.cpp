/*
 * Runs the one-line input dialog and connects this folder's dialogs to the class library and the
 * runtime. ShowInputBoxEx creates the form, Setup fills it, and the OK handler sets the result
 * that ends the modal loop once the text passes. Enabling OK, validating and returning all use the
 * trimmed text, so they judge the same string. InitializeDialogs fills the hooks through which
 * other code reaches the dialogs.
 */
#include "theming/dialogs/InputBoxEx.h"

#include "theming/dialogs/AcrobatReaderWarning.h"
#include "theming/dialogs/MessageForm.h"
#include "theming/dialogs/filters/CustomAutoFilterDialog.h"
#include "theming/dialogs/filters/ThemedFilterControlDialog.h"
#include "theming/dialogs/filters/ThemedFilterDialog.h"

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/InputQuery.h"
#include "platform/vcl/forms/MessageDialogs.h"
#include "runtime/forms/PdfDocuments.h"
#include "runtime/host/HostBinding.h"
#include "theming/forms/ThemedMessageForm.h"

namespace dialogs {

namespace {

std::string Trimmed(std::string_view text) { return std::string(win::Trim(text)); }

}  // namespace

VCL_DEFINE_CLASS(TfrmInputBoxEx) {}

TfrmInputBoxEx::TfrmInputBoxEx() {
  SetBorderStyle(vcl::bsDialog);
  Font().SetName("Segoe UI");
  // 8 points at the 96 pixels per inch the layout is made for; scaling follows.
  Font().SetHeight(-11);
  SetClientWidth(400);
  SetClientHeight(106);
  lblPrompt.SetParent(this);
  lblPrompt.SetBounds(8, 12, 384, 15);
  txtText.SetParent(this);
  txtText.SetBounds(8, 32, 384, 23);
  txtText.SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  txtText.OnChange = [this](vcl::TObject*) { txtTextChange(); };
  Panel_Buttons.SetParent(this);
  Panel_Buttons.SetKind(xp::epkGradient);
  Panel_Buttons.SetHeight(33);
  Panel_Buttons.SetAlign(vcl::alBottom);
  // The buttons end at 236 + 75 = 311 and 317 + 75 = 392, which leaves 6 pixels between them and
  // lines the second up with the edit's right edge, 8 + 384.
  for (auto [button, left, caption] : {std::tuple{&btnOk, 236, "OK"}, std::tuple{&btnCancel, 317, "Cancel"}}) {
    button->SetParent(&Panel_Buttons);
    button->SetBounds(left, 4, 75, 25);
    button->SetAnchors({vcl::akTop, vcl::akRight});
    button->SetCaption(caption);
  }
  btnOk.SetDefault(true);
  btnOk.SetEnabled(false);
  // Unlike Cancel, this button has no modal result of its own, since that would close the dialog
  // before the validation callback could refuse.
  btnOk.OnClick = [this](vcl::TObject*) { btnOkClick(); };
  btnCancel.SetCancel(true);
  btnCancel.SetModalResult(vcl::mrCancel);
  FinishCreate();
}

bool TfrmInputBoxEx::ApplyThemeOnCreate() { return rt::GetInternalOptionBoolean("ThemedDialogs", false); }

std::string TfrmInputBoxEx::GetHelpComponentName(const vcl::TComponent& component) {
  // The form goes by its caption in the help, so the name changes with the title the caller passes
  // to Setup.
  return &component == this ? Caption() : inherited::GetHelpComponentName(component);
}

void TfrmInputBoxEx::Setup(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                           TInputBoxOptions options, TValidateEvent onValidate, void* data) {
  SetCaption(caption);
  lblPrompt.SetCaption(prompt);
  txtText.SetText(defaultText);
  FOnValidate = std::move(onValidate);
  // The pointer is just handed back to the callback; the form neither reads nor frees what it
  // points to.
  FOnValidateData = data;
  FOptions = options;
  // Called directly so that OK has the right state even if setting the text raised no change, as
  // with an empty default.
  txtTextChange();
  if (options.Contains(TInputBoxOption::iboFileName)) {
    const auto [start, length] = FileNameSelection(defaultText);
    // Otherwise the edit would select its whole text on receiving the focus and undo the selection
    // made here.
    txtText.SetAutoSelect(false);
    txtText.SetSelStart(start);
    txtText.SetSelLength(length);
  }
  SetActiveControl(&txtText);
}

void TfrmInputBoxEx::txtTextChange() { btnOk.SetEnabled(!Trimmed(txtText.Text()).empty()); }

void TfrmInputBoxEx::btnOkClick() {
  if (Trimmed(txtText.Text()).empty()) return;
  // The callback judges the text the caller will get.
  if (FOnValidate && !FOnValidate(Trimmed(txtText.Text()), FOnValidateData)) return;
  // Refused text never gets here, so the dialog stays open with what the user typed.
  SetModalResult(vcl::mrOk);
}

// Selects from behind the last delimiter up to the last dot. "C:\docs\report.final.pdf" gives
// start 8 and length 12, "report.final". A dot inside a folder name lies before the start and is
// ignored: "a.b/file" gives 4 and 4. For ".txt" the length is 0.
std::pair<int, int> FileNameSelection(std::string_view text) {
  // A folder may be written with either delimiter.
  const std::u16string wide = win::Utf8ToUtf16(text);
  // Positions are counted in UTF-16 units; in UTF-8 a letter such as "ü" takes two bytes and would
  // shift the selection.
  const std::size_t slash = wide.find_last_of(u"\\/");
  const std::size_t start = slash == std::u16string::npos ? 0 : slash + 1;
  const std::size_t dot = wide.rfind(u'.');
  const std::size_t end = dot != std::u16string::npos && dot >= start ? dot : wide.size();
  return {static_cast<int>(start), static_cast<int>(end - start)};
}

bool ShowInputBoxEx(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                    TInputBoxOptions options, std::string& value, void* validateData, TValidateEvent onValidate) {
  // Clears before defaultText is read, so the caller must not pass a view of this same string as
  // the default.
  value.clear();
  TfrmInputBoxEx form;
  form.Setup(caption, prompt, defaultText, options, std::move(onValidate), validateData);
  if (form.ShowModal() != vcl::mrOk) return false;
  value = Trimmed(form.txtText.Text());
  return true;
}

bool ThemedInputQuery(std::string_view caption, std::string_view prompt, std::string& value) {
  // A separate string is needed because value also serves as the default text, which
  // ShowInputBoxEx would empty before Setup could show it.
  std::string result;
  const bool ok = ShowInputBoxEx(caption, prompt, value, {}, result);
  value = result;
  return ok;
}

// Just assigns the hooks and opens no window; until it has run, callers of these hooks get
// whatever they held before.
void InitializeDialogs() {
  vcl::InputQueryHook = &ThemedInputQuery;
  // The class library's box answers wherever the host has no theme.
  theming::PlainMessageDialogProc = &ShowPlainMessageDialog;
  rt::CreateMessageDialogProc = &theming::ShowThemedMessageDialog;
  vcl::MessageDlgRoutine = &ShowMessageDlgPosHelp;
  rt::AcrobatWarningRoutine = &ShowAcrobatReaderWarning;
  vcl::dxCustomAutoFilterProc = &ShowCustomAutoFilterDialog;
  vcl::cxFilterDialogHandler = std::make_shared<TThemedFilterDialogHandler>();
  // A factory, so each request gets a new dialog, while the filter handler above is one shared
  // object.
  vcl::cxFilterControlDialogFactory = [] { return std::make_unique<TThemedFilterControlDialog>(); };
}

}  // namespace dialogs

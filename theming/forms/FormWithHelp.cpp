/*
 * Completes forms that are built in code, applies the host's theme to them and answers their help
 * requests. FinishCreate replays the loading sequence, scales the form and ends in DoCreate, which
 * calls ApplyTheme if the host has a theme. Theme values are read once into a shared set that
 * Reset marks for reading again. For help, a control is turned into a dotted keyword from its
 * chain of parents, looked up as a topic and opened. The key and help handlers share a flag so
 * that one F1 press is not answered twice.
 */
#include "theming/forms/FormWithHelp.h"

#include <functional>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/HostBridges.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "theming/generators/LayoutGenerator.h"
#include "theming/handlers/ComponentHandlers.h"

namespace theming {

namespace {

// The initial colours stand when there is no theme. dialogFontDefined tells a font named by the
// theme from the built-in fallback, and ApplyTheme assigns the font only in the first case.
struct ThemeValues {
  bool loaded = false;
  vcl::TColor panelColor = vcl::clBtnFace;
  vcl::TColor panelFontColor = vcl::clWindowText;
  vcl::TColor innerBevelColor = vcl::cl3DDkShadow;
  bool showInnerBevel = true;
  vcl::TFont dialogFont;
  bool dialogFontDefined = false;
};

// Kept apart from LoadedValues so that Reset can clear the flags without first triggering a read.
ThemeValues& Values() {
  static ThemeValues values;
  return values;
}

// Leaves the colour untouched when the theme lacks the key, so callers keep their default and can
// use the result to try another key.
bool ReadColor(rt::IUITheme& theme, std::string_view key, std::string_view state, vcl::TColor& color) {
  std::uint32_t value = 0;
  std::int32_t found = 0;
  rt::OleCheck(theme.GetColor(key, state, value, found));
  if (found) color = static_cast<vcl::TColor>(value & 0x00FFFFFF);
  return found != 0;
}

// The name decides: without it the font is unchanged and the result is false, even if a size
// exists. A missing or non-positive size keeps the font's current one.
bool ReadThemeFont(rt::IUITheme& theme, std::string_view prefix, vcl::TFont& font) {
  std::string name;
  std::int32_t found = 0;
  rt::OleCheck(theme.GetAttribute(std::string(prefix) + ".Name", "", "", name, found));
  if (!found) return false;
  font.SetName(name);
  std::int32_t size = 0, sizeFound = 0;
  rt::OleCheck(theme.GetInteger(std::string(prefix) + ".Size", "", size, sizeFound));
  if (sizeFound && size > 0) font.SetSize(size);
  return true;
}

ThemeValues& LoadedValues() {
  ThemeValues& values = Values();
  if (values.loaded) return values;
  // Set before any call that may fail or return early, so the attempt is made once until Reset.
  values.loaded = true;
  values.dialogFont.SetName("Segoe UI");
  values.dialogFont.SetSize(8);
  rt::ComPtr<rt::IUIThemeManager> manager = rt::GetUIThemeManager();
  if (!manager) return values;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  if (!theme) return values;
  ReadColor(*theme, "PanelControl", "", values.panelColor);
  ReadColor(*theme, "PanelControl.Font", "normal", values.panelFontColor);
  // The colour for the "normal" state is preferred; the one without a state is the fallback, and
  // after that the default remains.
  if (!ReadColor(*theme, "Dialog.NC.InnerBevel", "normal", values.innerBevelColor))
    ReadColor(*theme, "Dialog.NC.InnerBevel", "", values.innerBevelColor);
  std::int32_t show = -1;
  rt::OleCheck(theme->GetBoolean("Dialog.NC.InnerBevel", "", -1, show));
  // Only an explicit 0 hides the bevel; the starting value of -1 counts as shown.
  values.showInnerBevel = show != 0;
  values.dialogFontDefined = ReadThemeFont(*theme, "Dialog.Font", values.dialogFont);
  return values;
}

std::string ModuleName() {
  std::string name = rt::ExtractFileName(rt::GetModulePath());
  // Only the last extension is cut: "sample.v2.dll" gives "sample.v2".
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

vcl::TColor TFormWithHelp::TUIThemeResources::GetPanelColor() { return LoadedValues().panelColor; }
vcl::TColor TFormWithHelp::TUIThemeResources::GetPanelFontColor() { return LoadedValues().panelFontColor; }
vcl::TColor TFormWithHelp::TUIThemeResources::GetInnerBevelColor() { return LoadedValues().innerBevelColor; }
bool TFormWithHelp::TUIThemeResources::GetShowInnerBevel() { return LoadedValues().showInnerBevel; }
const vcl::TFont& TFormWithHelp::TUIThemeResources::GetDialogFont() { return LoadedValues().dialogFont; }
bool TFormWithHelp::TUIThemeResources::GetDialogFontDefined() { return LoadedValues().dialogFontDefined; }
// The next getter reads again. dialogFontDefined is cleared here because LoadedValues can return
// before reaching the font, which would leave the old answer in place.
void TFormWithHelp::TUIThemeResources::Reset() { Values().loaded = false; Values().dialogFontDefined = false; }

VCL_DEFINE_CLASS(TFormWithHelp) {
  c.Message(vcl::CM_CHILDKEY, &TFormWithHelp::CMChildKey);
  c.Message(vcl::WM_HELP, &TFormWithHelp::WMHelp);
}

TFormWithHelp::TFormWithHelp() = default;

vcl::TModalResult TFormWithHelp::ShowModal() {
  // In test mode the dialog's class and caption are reported ahead of the modal loop, which would
  // otherwise wait for a user.
  if (rt::IsTestMode())
    rt::TerminateWithTestLine("TFormWithHelp.ShowModal - Running modal dialog " + ClassName() + " " + Caption());
  return inherited::ShowModal();
}

void TFormWithHelp::FinishCreate() {
  // As while a form resource is read: anchors hold still while everything scales, and each control takes
  // its anchor distances afresh when it is loaded.
  std::vector<vcl::TControl*> controls;
  // Walks the whole tree, each parent ahead of its children. The list is fixed before loading
  // begins, so it is not disturbed when a Loaded override moves controls to another parent.
  std::function<void(vcl::TWinControl&)> collect = [&](vcl::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      vcl::TControl* control = parent.Controls(i);
      controls.push_back(control);
      if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control)) collect(*windowed);
    }
  };
  collect(*this);
  BeginLoading();
  // Every control enters the loading state before any leaves the reading state, and all are still
  // loading while the form scales.
  for (vcl::TControl* control : controls) control->BeginLoading();
  EndReading();
  for (vcl::TControl* control : controls) control->EndReading();
  const int screenPPI = vcl::Screen().PixelsPerInch();
  // Scales by the ratio of the two densities: from 96 to 144, a width of 200 becomes 300. Equal
  // densities or a form with scaling off are left alone.
  if (Scaled() && screenPPI > 0 && screenPPI != PixelsPerInch()) ChangeScale(screenPPI, PixelsPerInch());
  for (vcl::TControl* control : controls) control->Loaded();
  // The form is loaded after its controls, and the theme comes last in DoCreate, so it also
  // reaches controls that a Loaded override has added.
  Loaded();
  InitializeForm();
  DoCreate();
}

void TFormWithHelp::Loaded() {
  inherited::Loaded();
  SetShowHint(true);
}

// Without a host manager or a current theme, the form keeps the colours and font it was built
// with.
void TFormWithHelp::DoCreate() {
  if (!ApplyThemeOnCreate()) return;
  rt::ComPtr<rt::IUIThemeManager> manager = rt::GetUIThemeManager();
  if (!manager) return;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  if (theme) ApplyTheme(*theme);
}

void TFormWithHelp::ApplyTheme(rt::IUITheme& theme) {
  if (TUIThemeResources::GetDialogFontDefined()) Font().Assign(TUIThemeResources::GetDialogFont());
  ApplyUITheme(*this, &theme, true);
  // Set after the font and the handlers of ApplyUITheme, so that the panel colours are the ones
  // left on the form itself.
  SetColor(TUIThemeResources::GetPanelColor());
  Font().SetColor(TUIThemeResources::GetPanelFontColor());
}

// A layout generator's metrics take precedence over those of Windows. The custom frame uses this
// for its maximized inset and its caption bounds, so both follow the same source.
int GetThemedSystemMetrics(int index) {
  if (TAbstractUIThemeLayoutGenerator* generator = GetCurrentLayoutGenerator()) return generator->GetSystemMetrics(index);
  return vcl::GetSystemMetrics(index);
}

std::string HelpNameOfClass(const vcl::TObject& object) {
  const std::string& name = object.ClassName();
  // "TOptionsForm" becomes "OptionsForm"; a name without the leading T is returned whole.
  return !name.empty() && name[0] == 'T' ? name.substr(1) : name;
}

std::string TFormWithHelp::GetHelpComponentName(const vcl::TComponent& component) {
  const std::string classHelpName = HelpNameOfClass(component);
  if (component.Name().empty()) return classHelpName;
  // Further instances of a form are named "<class help name>_<n>".
  if (&component == this && component.Name().rfind(classHelpName + "_", 0) == 0) return classHelpName;
  return component.Name();
}

// For server "Srv", an Edit1 inside Panel1 on OptionsForm gives
// "Srv.Dlg.OptionsForm.Panel1.Edit1"; null or the form itself gives "Srv.Dlg.OptionsForm". Each
// parent in between adds a part, so putting a control into another container changes its keyword.
std::string TFormWithHelp::GetHelpKeyword(const vcl::TWinControl* control) {
  std::string serverName;
  rt::GetServerName(ModuleName(), serverName);
  std::string keyword = serverName + ".Dlg." + GetHelpComponentName(*this);
  if (!control || control == this) return keyword;
  std::string path = GetHelpComponentName(*control);
  for (const vcl::TWinControl* parent = control->Parent(); parent; parent = parent->Parent()) {
    // The walk also ends at any other form met on the way, whose name is then not part of the
    // path.
    if (parent == this || dynamic_cast<const vcl::TCustomForm*>(parent)) break;
    path = GetHelpComponentName(*parent) + "." + path;
  }
  return keyword + "." + path;
}

bool TFormWithHelp::GetHelpTopic(vcl::TWinControl* control, std::string& topic) {
  if (!control) return false;
  std::string found;
  // The caller's topic is written only on success.
  if (!rt::GetHelpTopic(GetHelpKeyword(control), found)) return false;
  topic = found;
  return true;
}

void TFormWithHelp::ShowHelp(vcl::TWinControl* control) {
  std::string topic;
  if (control && GetHelpTopic(control, topic)) win::ShellOpenDocument(topic);
}

// The font is left as it is when there is no host or the host reports no dialog font.
void TFormWithHelp::AssignHostDialogFont(vcl::TFont& font) {
  rt::ComPtr<rt::IClient> client = rt::GetClient();
  if (!client) return;
  bool found = false;
  rt::THostFont hostFont;
  rt::OleCheck(client->GetDialogFont(0, found, hostFont));
  if (!found) return;
  font.SetName(hostFont.Name);
  font.SetSize(hostFont.Size);
  font.SetColor(static_cast<vcl::TColor>(hostFont.Color));
}

void TFormWithHelp::CMChildKey(vcl::TMessage& message) {
  if (message.WParam != vcl::VK_F1 || !FHandleHelp) {
    inherited::WndProc(message);
    return;
  }
  // Windows follows F1 with a help message; the flag makes WMHelp skip that one, as the key is
  // dealt with here.
  FIgnoreWhatsThis = true;
  message.Result = 1;
  const vcl::TShiftState shift = vcl::detail::KeyboardShiftState();
  // Plain F1 opens help for the control. With a modifier the key is offered to the host as a
  // shortcut, and if the host declines, the result returns to 0 so the key counts as unhandled.
  if (!shift.Contains(vcl::ssShift) && !shift.Contains(vcl::ssCtrl) && !shift.Contains(vcl::ssAlt))
    ShowHelp(reinterpret_cast<vcl::TWinControl*>(message.LParam));
  else if (!ExecuteClientShortcut(vcl::VK_F1))
    message.Result = 0;
}

void TFormWithHelp::WMHelp(vcl::TMessage& message) {
  if (!FHandleHelp) {
    inherited::WndProc(message);
    return;
  }
  if (!FIgnoreWhatsThis) {
    ClearClientStatusText();
    ShowHelp(reinterpret_cast<vcl::TWinControl*>(message.LParam));
  }
  // Cleared after each handled message, so a single F1 suppresses one help message and later
  // requests work again.
  FIgnoreWhatsThis = false;
}

// Returns true only if the host took the key; without a host or its manager the answer is false
// and the caller goes on with the key.
bool ExecuteClientShortcut(unsigned short key) {
  rt::ComPtr<rt::IClient> client = rt::GetClient();
  if (!client) return false;
  rt::ComPtr<rt::IGUIManager> manager;
  rt::OleCheck(client->GetGUIManager(manager));
  if (!manager) return false;
  const vcl::TShiftState shift = vcl::detail::KeyboardShiftState();
  std::int32_t taken = 0;
  // The modifiers are passed as automation booleans, -1 for pressed and 0 for not.
  rt::OleCheck(manager->ProcessShortcutKey(key, shift.Contains(vcl::ssAlt) ? -1 : 0,
                                           shift.Contains(vcl::ssShift) ? -1 : 0,
                                           shift.Contains(vcl::ssCtrl) ? -1 : 0, taken));
  if (taken) rt::OleCheck(manager->NotifyShortcutProcessed());
  return taken != 0;
}

void SetClientStatusText(int index, std::string_view text) {
  // Calls from other threads are dropped without an error, so the host's interface is reached from
  // the main thread only.
  if (!app::EventLoop::IsMainThread()) return;
  rt::ComPtr<rt::IClient> client = rt::GetClient();
  if (!client) return;
  rt::ComPtr<rt::IGUIManager> manager;
  rt::OleCheck(client->GetGUIManager(manager));
  if (manager) rt::OleCheck(manager->SetStatusText(index, text));
}

void ClearClientStatusText() { SetClientStatusText(-1, ""); }

}  // namespace theming

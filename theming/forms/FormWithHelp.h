#pragma once
// The base of the framework's dialogs: context help keywords built from the module, the form and the
// control's parents; the host's theme applied on creation when the form asks for it; the test-mode
// trace of modal dialogs. Without a host no theme applies, no topic is found and every theme value keeps
// its default.
#include <string>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TFont.h"
#include "runtime/forms/BaseForms.h"
#include "runtime/host/HostInterfaces.h"

namespace theming {

class TFormWithHelp : public rt::TBaseFormWithHelp {
  VCL_CLASS(TFormWithHelp, rt::TBaseFormWithHelp)

  TFormWithHelp();

  bool HandleHelp() const { return FHandleHelp; }
  void SetHandleHelp(bool value) { FHandleHelp = value; }
  bool IgnoreWhatsThis() const { return FIgnoreWhatsThis; }

  // In test mode writes "TFormWithHelp.ShowModal - Running modal dialog <class> <caption>" and ends the
  // process with exit code 1; otherwise the class library's modal loop.
  vcl::TModalResult ShowModal();

  virtual bool GetHelpTopic(vcl::TWinControl* control, std::string& topic);
  virtual std::string GetHelpComponentName(const vcl::TComponent& component);
  // The form's keyword for a null control.
  virtual std::string GetHelpKeyword(const vcl::TWinControl* control);
  virtual bool ApplyThemeOnCreate() { return false; }
  virtual void ApplyTheme(rt::IUITheme& theme);
  virtual void ShowHelp(vcl::TWinControl* control);
  virtual void AssignHostDialogFont(vcl::TFont& font);
  // Nothing here switches the framework's font adjustment on.
  void UpdateFont(vcl::TComponent&) {}

  // Theme values read once per process from the host's current theme.
  class TUIThemeResources {
   public:
    static vcl::TColor GetPanelColor();
    static vcl::TColor GetPanelFontColor();
    static vcl::TColor GetInnerBevelColor();
    static bool GetShowInnerBevel();
    static const vcl::TFont& GetDialogFont();
    static bool GetDialogFontDefined();
    // Tests: read again on the next call.
    static void Reset();
  };

 protected:
  // Scales the layout made at 96 pixels per inch to the screen, then runs Loaded, InitializeForm and
  // DoCreate as reading a form resource does. Called by the most derived constructor once its controls
  // exist.
  void FinishCreate();
  virtual void InitializeForm() {}
  virtual void DoCreate();
  void Loaded() override;
  void CMChildKey(vcl::TMessage& message);
  void WMHelp(vcl::TMessage& message);

 private:
  bool FIgnoreWhatsThis = false;
  bool FHandleHelp = true;
};

// The current layout generator's system metric, else the desktop's.
int GetThemedSystemMetrics(int index);

// The help name of a class: its name without a leading "T".
std::string HelpNameOfClass(const vcl::TObject& object);
// True when the host took the key as its shortcut.
bool ExecuteClientShortcut(unsigned short key);
// The host's status bar; nothing without a host or off the main thread.
void SetClientStatusText(int index, std::string_view text);
void ClearClientStatusText();

}  // namespace theming

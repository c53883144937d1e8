#pragma once
// The root of every form and dialog of the framework: it answers automation requests, ignores the
// system's per-monitor resolution change, and gets an UpdateTheme call for every control inserted into
// it at run time, so a control created later takes the form's theme.
#include <functional>

#include "platform/vcl/forms/TCustomForm.h"

namespace rt {

class TBaseFormWithHelp : public vcl::TForm {
  VCL_CLASS(TBaseFormWithHelp, vcl::TForm)

  TBaseFormWithHelp();
  ~TBaseFormWithHelp() override;

  // Empty here; the themed forms apply their theme to the component.
  virtual void UpdateTheme(vcl::TComponent& component);

 protected:
  void WMGetObject(vcl::TMessage& message);
  void WMDpiChanged(vcl::TMessage& message);
};

// The automation provider of a form for WM_GETOBJECT; the themed controls' start-up sets it. Unset, the
// request is answered with 0.
extern std::function<vcl::LRESULT(TBaseFormWithHelp& form, vcl::TMessage& message)> AutomationControlRoutine;
// Called with every new framework form; nothing here sets it.
extern std::function<void(TBaseFormWithHelp& form)> FormCreatedRoutine;

// The font-adjust routine: gets the description of a font property's font and answers whether it
// changed it. Nothing in this system sets one, so no font changes.
using TFontAdjustRoutine = std::function<bool(vcl::TFont& description)>;
extern TFontAdjustRoutine FontAdjustRoutine;

// Calls proc for each published property of the component whose value is a font, ancestors' first.
void ForEachFontProperty(vcl::TComponent& component, const std::function<void(vcl::TComponent&, vcl::TFont&)>& proc);
// Lets the font-adjust routine change every font property of the component and, depth first in owner order,
// of every component it owns. The fonts keep their colour: the description carries typeface, size and style.
void AdjustComponentFonts(vcl::TComponent& component);

// Library loads restore the floating-point state; control insertions reach the nearest framework form's
// UpdateTheme. RemoveBaseFormHooks undoes both.
void InstallBaseFormHooks();
void RemoveBaseFormHooks();
bool BaseFormHooksInstalled();

}  // namespace rt

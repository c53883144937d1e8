#include "runtime/forms/BaseForms.h"

#include "platform/core/system/DynamicLibrary.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/threads/FPUGuard.h"

namespace rt {

std::function<vcl::LRESULT(TBaseFormWithHelp& form, vcl::TMessage& message)> AutomationControlRoutine;
std::function<void(TBaseFormWithHelp& form)> FormCreatedRoutine;

namespace {

bool hooksInstalled = false;

void InsertControlHook(vcl::TWinControl& parent, vcl::TControl& control) {
  for (vcl::TControl* at = &parent; at; at = at->Parent()) {
    if (auto* form = dynamic_cast<TBaseFormWithHelp*>(at)) {
      form->UpdateTheme(control);
      return;
    }
  }
}

}  // namespace

VCL_DEFINE_CLASS(TBaseFormWithHelp) {
  c.Message(vcl::WM_GETOBJECT, &TBaseFormWithHelp::WMGetObject);
  c.Message(vcl::WM_DPICHANGED, &TBaseFormWithHelp::WMDpiChanged);
}

TBaseFormWithHelp::TBaseFormWithHelp() {
  if (FormCreatedRoutine) FormCreatedRoutine(*this);
}

TBaseFormWithHelp::~TBaseFormWithHelp() = default;

void TBaseFormWithHelp::UpdateTheme(vcl::TComponent&) {}

void TBaseFormWithHelp::WMGetObject(vcl::TMessage& message) {
  message.Result = AutomationControlRoutine ? AutomationControlRoutine(*this, message) : 0;
}

// The forms scale themselves; the system's rescaling on a monitor change would do it twice.
void TBaseFormWithHelp::WMDpiChanged(vcl::TMessage& message) { message.Result = 0; }

void InstallBaseFormHooks() {
  win::SetAfterLoadHook(&ResetFPUControlWord);
  vcl::SetInsertControlHook(&InsertControlHook);
  hooksInstalled = true;
}

void RemoveBaseFormHooks() {
  if (!hooksInstalled) return;
  win::SetAfterLoadHook(nullptr);
  vcl::SetInsertControlHook(nullptr);
  hooksInstalled = false;
}

bool BaseFormHooksInstalled() { return hooksInstalled; }

}  // namespace rt

/*
 * Gives framework forms their shared message handling and connects them to routines that other
 * parts may set. Installed hooks pass each control inserted at run time to the nearest framework
 * form above it, and restore the floating-point state after library loads. Font adjustment is
 * separate: it walks a component's published font properties and then the components it owns.
 */
#include "runtime/forms/BaseForms.h"

#include <set>
#include <string>
#include <vector>

#include "platform/core/system/DynamicLibrary.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TFont.h"
#include "runtime/threads/FPUGuard.h"

namespace rt {

std::function<vcl::LRESULT(TBaseFormWithHelp& form, vcl::TMessage& message)> AutomationControlRoutine;
std::function<void(TBaseFormWithHelp& form)> FormCreatedRoutine;
TFontAdjustRoutine FontAdjustRoutine;

namespace {

bool hooksInstalled = false;

void InsertControlHook(vcl::TWinControl& parent, vcl::TControl& control) {
  // The search starts at the parent itself and stops at the first framework form, so a form nested
  // in another themes its own controls. A parent not yet placed on a framework form gets no call.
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
  // Runs before the constructors of derived forms, so the routine must not rely on their fields,
  // and virtual calls still reach this class's versions.
  if (FormCreatedRoutine) FormCreatedRoutine(*this);
}

TBaseFormWithHelp::~TBaseFormWithHelp() = default;

void TBaseFormWithHelp::UpdateTheme(vcl::TComponent&) {}

void TBaseFormWithHelp::WMGetObject(vcl::TMessage& message) {
  message.Result = AutomationControlRoutine ? AutomationControlRoutine(*this, message) : 0;
}

// The forms scale themselves; the system's rescaling on a monitor change would do it twice.
void TBaseFormWithHelp::WMDpiChanged(vcl::TMessage& message) { message.Result = 0; }

void ForEachFontProperty(vcl::TComponent& component, const std::function<void(vcl::TComponent&, vcl::TFont&)>& proc) {
  const vcl::TMetaClass& leaf = component.ClassType();
  std::vector<const vcl::TMetaClass*> chain;
  // Inserting at the front puts the root class first, which gives the ancestors-first order.
  for (const vcl::TMetaClass* meta = &leaf; meta; meta = meta->ClassParent()) chain.insert(chain.begin(), meta);
  // A property a descendant publishes again is walked once, through the descendant's accessor.
  std::set<std::string, win::TextLessNoCase> walked;
  for (const vcl::TMetaClass* meta : chain)
    for (const vcl::TPropertyInfo& own : meta->OwnProperties()) {
      if (own.Kind != vcl::TPropertyKind::Object || !walked.insert(own.Name).second) continue;
      const vcl::TPropertyInfo* property = leaf.FindProperty(own.Name);
      if (auto* font = dynamic_cast<vcl::TFont*>(&property->GetObject(component))) proc(component, *font);
    }
}

void AdjustComponentFonts(vcl::TComponent& component) {
  if (!FontAdjustRoutine) return;
  ForEachFontProperty(component, [](vcl::TComponent&, vcl::TFont& font) {
    // The routine works on a copy. When it answers false the real font is not assigned at all;
    // otherwise colour and resolution are put back first, so the assignment cannot change them.
    vcl::TFont description;
    description.Assign(font);
    if (!FontAdjustRoutine(description)) return;
    description.SetColor(font.Color());
    description.SetPixelsPerInch(font.PixelsPerInch());
    font.Assign(description);
  });
  // Follows ownership, not the parent chain: a control owned by another component is not reached
  // through its parent.
  for (int i = 0; i < component.ComponentCount(); ++i) AdjustComponentFonts(*component.Components(i));
}

void InstallBaseFormHooks() {
  win::SetAfterLoadHook(&ResetFPUControlWord);
  vcl::SetInsertControlHook(&InsertControlHook);
  hooksInstalled = true;
}

void RemoveBaseFormHooks() {
  // Without an earlier install nothing is cleared, so hooks set by someone else stay in place.
  if (!hooksInstalled) return;
  win::SetAfterLoadHook(nullptr);
  vcl::SetInsertControlHook(nullptr);
  hooksInstalled = false;
}

bool BaseFormHooksInstalled() { return hooksInstalled; }

}  // namespace rt

/*
 * Describes controls to accessibility clients through automation objects. The factory picks an
 * object class from its registered list by priority and the control's ancestry, and
 * UiaReturnRawElementProvider files the created provider in a map keyed by window.
 * DescribeThroughProvider looks there, asks the window with WM_GETOBJECT when nothing is filed,
 * and copies the answers into an accessible element. It is installed as the describer during
 * static initialisation.
 */
#include "controls/basic/core/UIAutomation.h"

#include <map>

#include "controls/basic/core/StringHelpers.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/forms/Accessibility.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/TWinControl.h"

namespace xp {

using namespace vcl;

HRESULT TControlAutomation::get_ProviderOptions(int& options) {
  options = ProviderOptions();
  return rt::S_OK;
}

// An unsupported pattern still answers S_OK, with a null provider, so callers must test the
// pointer as well as the result.
HRESULT TControlAutomation::GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) {
  provider = nullptr;
  // The value pattern is offered for any control type, the invoke pattern only for those
  // SupportsInvoke accepts. Both hand out the same object, and PatternOf then asks it for the
  // interface it wants.
  if ((patternId == UIA_InvokePatternId && SupportsInvoke()) || patternId == UIA_ValuePatternId)
    provider = rt::ComPtr<rt::IInterface>(static_cast<IInvokeProvider*>(this));
  return rt::S_OK;
}

HRESULT TControlAutomation::GetPropertyValue(int propertyId, TVariant& value) {
  // Cleared first, so an unknown property or a missing component leaves an empty value beside
  // S_FALSE.
  value = {};
  if (!FComponent) return rt::S_FALSE;
  switch (propertyId) {
    case UIA_ControlTypePropertyId: value = {VT_I4, GetUIControlType(), false, {}}; break;
    case UIA_NamePropertyId: value = {VT_BSTR, 0, false, GetAutomationName()}; break;
    case UIA_IsEnabledPropertyId: value = {VT_BOOL, 0, GetIsEnabled(), {}}; break;
    case UIA_AutomationIdPropertyId: value = {VT_BSTR, 0, false, GetAutomationId()}; break;
    case UIA_ClassNamePropertyId: value = {VT_BSTR, 0, false, FComponent->ClassName()}; break;
    default: return rt::S_FALSE;
  }
  return rt::S_OK;
}

// A windowed control is answered from the provider map. A component without a window gives S_OK
// and null; only a missing component is an error.
HRESULT TControlAutomation::get_HostRawElementProvider(rt::ComPtr<IRawElementProviderSimple>& provider) {
  provider = nullptr;
  if (auto* window = GetWinControl()) return UiaHostProviderFromHwnd(*window, provider);
  return FComponent ? rt::S_OK : UIA_E_ELEMENTNOTAVAILABLE;
}

bool TControlAutomation::SupportsInvoke() {
  int type = GetUIControlType();
  return type == UIA_ButtonControlTypeId || type == UIA_HyperlinkControlTypeId || type == UIA_MenuItemControlTypeId;
}

// The component's Name, or its class when that is empty: an unnamed TButton gives "vcl.TButton".
std::string TControlAutomation::GetAutomationId() {
  if (!FComponent) return {};
  std::string qualified = "vcl." + FComponent->ClassName();
  std::string id = FComponent->Name();
  std::string lower = win::AsciiLowerCase(qualified);
  // Classes whose name contains one of these markers are identified by class even when the
  // component has a Name. The match is on the lower-cased text, so the markers must be in lower
  // case.
  for (std::string_view marker : {"tviewcomponent", "tpanelframesection", "tpanelframe", "tgraphicalviewframe"})
    if (lower.find(marker) != std::string::npos) id.clear();
  return id.empty() ? qualified : id;
}

std::string TControlAutomation::GetAutomationName() {
  std::string name = GetAutomationId();
  // A control's text takes precedence over the id, which stays as the name for an empty text or a
  // component that is no control.
  if (auto* control = dynamic_cast<TControl*>(FComponent)) {
    std::string text = control->Text();
    if (!text.empty()) name = text;
  }
  // Removes each "&", doubled ones included: "&OK" is announced as "OK".
  std::erase(name, '&');
  return name;
}

// A component without a window counts as enabled as long as it exists.
bool TControlAutomation::GetIsEnabled() {
  if (auto* window = GetWinControl()) return window->Enabled();
  return FComponent != nullptr;
}

TWinControl* TControlAutomation::GetWinControl() const { return dynamic_cast<TWinControl*>(FComponent); }

std::string TBaseControlAutomation::GetStateValue() {
  auto* window = GetWinControl();
  return window ? window->Name() : std::string();
}

bool TBaseControlAutomation::GetStateIsReadOnly() {
  auto* window = GetWinControl();
  // Read-only here means disabled; without a window the answer is false.
  return window ? !window->Enabled() : false;
}

// Goes through the message queue, so S_OK says that the command was posted, not that the click has
// been handled. Without a window nothing is posted.
HRESULT TControlAutomation::PostClick() {
  auto* window = GetWinControl();
  if (!window) return rt::S_FALSE;
  PostMessage(*window, CN_COMMAND, 0, 0);
  return rt::S_OK;
}

// A button's value is its caption, the same text SetStateValue replaces.
std::string TButtonControlAutomation::GetStateValue() {
  auto* control = dynamic_cast<TControl*>(FComponent);
  return control ? control->Caption() : std::string();
}

bool TButtonControlAutomation::GetStateIsReadOnly() {
  auto* window = GetWinControl();
  return window ? !window->Enabled() : false;
}

void TButtonControlAutomation::SetStateValue(const std::string& value) {
  if (auto* control = dynamic_cast<TControl*>(FComponent)) control->SetCaption(value);
}

TCustomForm* TBaseFormAutomation::GetForm() const {
  if (!FComponent) return nullptr;
  auto* form = dynamic_cast<TCustomForm*>(FComponent);
  // A missing component gives null, but one that is not a form is a wiring error and throws.
  if (!form) throw std::bad_cast();
  return form;
}

// True only for a form without a parent and with a border, so embedded and borderless forms are
// excluded.
bool TBaseFormAutomation::AllowWindow() const {
  TCustomForm* form = GetForm();
  return form && !form->Parent() && form->BorderStyle() != bsNone;
}

void TAutomationFactory::RegisterAutomationControl(const TMetaClass& controlClass, const void* key,
                                                   TControlAutomationClass make, TPriority priority) {
  // Registering the same class, key and priority again changes nothing. Classes are compared by
  // the address of their metaclass.
  for (const auto& map : FAutomationControlList)
    if (map.ControlClass == &controlClass && map.AutomationKey == key && map.Priority == priority) return;
  FAutomationControlList.push_back({&controlClass, key, std::move(make), priority});
}

// Goes from high to low priority and, within one priority, in order of registration. A base class
// registered earlier therefore wins over a derived class of the same priority. The result points
// into the list and is null when nothing fits.
const AutomationControlMap* TAutomationFactory::FindAutomationClass(const TControl& control) const {
  for (TPriority priority : {tHigh, tNormal, tNormalLow, tLow})
    for (const auto& map : FAutomationControlList)
      if (map.Priority == priority && control.InheritsFrom(*map.ControlClass)) return &map;
  return nullptr;
}

LRESULT TAutomationFactory::CreateAutomationControl(TWinControl& control, const TMessage& message,
                                                    rt::ComPtr<IControlAutomation>& automation) {
  // An object the caller already holds is reused, so repeated requests for a window keep the same
  // one. Without a registered class the result is 1 and automation stays empty.
  if (!automation) {
    const AutomationControlMap* map = FindAutomationClass(control);
    if (!map) return 1;
    automation = rt::ComPtr<IControlAutomation>(static_cast<IControlAutomation*>(map->AutomationClass(&control).get()));
  }
  auto provider = automation.As<IRawElementProviderSimple>();
  return UiaReturnRawElementProvider(control, message.WParam, message.LParam, provider.get());
}

LRESULT TAutomationFactory::ReleaseAutomationControl(TWinControl& control) {
  // A null provider is the signal to drop the window's map entry.
  return UiaReturnRawElementProvider(control, 0, 0, nullptr);
}

TAutomationFactory& AutomationFactory() {
  // Built on first use, so classes can register from static initialisers in whatever order these
  // run.
  static TAutomationFactory factory;
  return factory;
}

namespace {
// Main thread only, as the controls are.
std::map<const TWinControl*, rt::ComPtr<IRawElementProviderSimple>>& Providers() {
  static std::map<const TWinControl*, rt::ComPtr<IRawElementProviderSimple>> providers;
  return providers;
}
}  // namespace

// The map holds a reference to the provider until the entry is removed. As the key is the window's
// address, a window should be released before it is destroyed, or the entry would outlive it.
LRESULT UiaReturnRawElementProvider(TWinControl& window, WPARAM, LPARAM, IRawElementProviderSimple* provider) {
  if (!provider) {
    Providers().erase(&window);
    return 0;
  }
  Providers()[&window] = rt::ComPtr<IRawElementProviderSimple>(provider);
  return reinterpret_cast<LRESULT>(provider);
}

rt::ComPtr<IRawElementProviderSimple> UiaProviderOfWindow(const TWinControl& window) {
  auto found = Providers().find(&window);
  return found == Providers().end() ? nullptr : found->second;
}

// Answers S_OK even when the window has no entry; provider is then null.
HRESULT UiaHostProviderFromHwnd(TWinControl& window, rt::ComPtr<IRawElementProviderSimple>& provider) {
  provider = UiaProviderOfWindow(window);
  return rt::S_OK;
}

namespace {

TAccessibleRole RoleOfControlType(int controlType) {
  switch (controlType) {
    case UIA_ButtonControlTypeId: return TAccessibleRole::Button;
    case UIA_CheckBoxControlTypeId: return TAccessibleRole::CheckBox;
    case UIA_ComboBoxControlTypeId: return TAccessibleRole::ComboBox;
    case UIA_EditControlTypeId: return TAccessibleRole::Edit;
    case UIA_HyperlinkControlTypeId: return TAccessibleRole::Link;
    case UIA_MenuItemControlTypeId: return TAccessibleRole::MenuItem;
    case UIA_ProgressBarControlTypeId: return TAccessibleRole::ProgressBar;
    case UIA_RadioButtonControlTypeId: return TAccessibleRole::RadioButton;
    case UIA_TextControlTypeId: return TAccessibleRole::Text;
    case UIA_WindowControlTypeId: return TAccessibleRole::Window;
    // A control type without a role of its own is presented as a pane.
    default: return TAccessibleRole::Pane;
  }
}

template <class Pattern>
rt::ComPtr<Pattern> PatternOf(IRawElementProviderSimple& provider, int patternId) {
  rt::ComPtr<rt::IInterface> pattern;
  // Both tests are needed, since GetPatternProvider reports success with a null pointer for a
  // pattern it lacks.
  if (provider.GetPatternProvider(patternId, pattern) != rt::S_OK || !pattern) return nullptr;
  return pattern.As<Pattern>();
}

// The desktop's accessibility sees a windowed control through the provider it answers WM_GETOBJECT with.
bool DescribeThroughProvider(TControl& control, TAccessibleElement& element) {
  auto* window = dynamic_cast<TWinControl*>(&control);
  // Returning false before element is touched covers controls without a window and classes nobody
  // registered.
  if (!window || !AutomationFactory().FindAutomationClass(control)) return false;
  rt::ComPtr<IRawElementProviderSimple> provider = UiaProviderOfWindow(*window);
  if (!provider) {
    // The window may not have been asked yet. Handling this message is its chance to create and
    // file a provider, so the map is read again afterwards.
    window->Perform(WM_GETOBJECT);
    provider = UiaProviderOfWindow(*window);
  }
  if (!provider) return false;
  TVariant value;
  // Each field is overwritten only when the provider answers, so the others keep what the caller
  // put in.
  if (provider->GetPropertyValue(UIA_NamePropertyId, value) == rt::S_OK) element.Name = value.bstrVal;
  if (provider->GetPropertyValue(UIA_ControlTypePropertyId, value) == rt::S_OK)
    element.Role = RoleOfControlType(value.lVal);
  if (provider->GetPropertyValue(UIA_IsEnabledPropertyId, value) == rt::S_OK) element.Enabled = value.boolVal;
  if (auto values = PatternOf<IValueProvider>(*provider, UIA_ValuePatternId)) values->get_Value(element.Value);
  // The lambda holds its own reference to the pattern, so the action can still run after this
  // function has returned.
  if (auto invoke = PatternOf<IInvokeProvider>(*provider, UIA_InvokePatternId))
    element.Invoke = [invoke] { invoke->Invoke(); };
  if (auto toggle = PatternOf<IToggleProvider>(*provider, UIA_TogglePatternId)) {
    toggle->get_ToggleState(element.ToggleState);
    element.Toggle = [toggle] { toggle->Toggle(); };
  }
  return true;
}

// Only the initialiser's side effect matters: it installs the describer, and the comma expression
// gives the constant its value.
[[maybe_unused]] const bool kDescriberSet = (SetAccessibleDescriber(DescribeThroughProvider), true);

}  // namespace

}  // namespace xp

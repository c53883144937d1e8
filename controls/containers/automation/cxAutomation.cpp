/*
 * Answers UI Automation requests for the grid pack's controls. A request reaches AnswerGetObject,
 * which keeps the provider in a slot belonging to the control and lets the factory choose it from
 * the registered classes. For expanding or toggling, the provider hands out a pattern object that
 * calls back into it, and the provider then reads or changes the control.
 * RegisterGridEditorAutomation has to run first, since it sets both the registrations and the
 * routine.
 */
#include "controls/containers/automation/cxAutomation.h"

#include <memory>

#include "platform/vcl/grid/cxControls.h"

namespace xp {

using namespace vcl;

namespace {

// A pattern object keeping its provider alive and forwarding to it.
class TDropDownPattern : public rt::TInterfacedObject<IExpandCollapseProvider> {
 public:
  explicit TDropDownPattern(TcxCustomDropDownEditAutomation& provider)
      : owner_(static_cast<IControlAutomation*>(&provider)), provider_(provider) {}
  HRESULT Expand() override { return provider_.Expand(); }
  HRESULT Collapse() override { return provider_.Collapse(); }
  HRESULT get_ExpandCollapseState(int& state) override { return provider_.Get_ExpandCollapseState(state); }

 private:
  // This counted reference keeps the provider alive for as long as a client holds the pattern;
  // provider_ is a plain reference and would dangle without it.
  rt::ComPtr<IControlAutomation> owner_;
  TcxCustomDropDownEditAutomation& provider_;
};

// The cast gives null both for no component and for one of another kind, so callers need a single
// test.
TcxCustomDropDownEdit* DropDownOf(TComponent* component) { return dynamic_cast<TcxCustomDropDownEdit*>(component); }
TcxCustomCheckBox* CheckBoxOf(TComponent* component) { return dynamic_cast<TcxCustomCheckBox*>(component); }

// The provider kept with a control of the pack, as the themed controls keep theirs.
class TAutomationSlot : public TcxAutomationSlot {
 public:
  explicit TAutomationSlot(TcxControl& control) : control_(control) {}
  ~TAutomationSlot() override {
    // No provider was ever stored, so there is nothing to detach or release.
    if (!automation) return;
    // Detaching comes before the reference is dropped, because a client may still hold the
    // provider after Reset.
    automation->Detach();
    automation.Reset();
    AutomationFactory().ReleaseAutomationControl(control_);
  }
  rt::ComPtr<IControlAutomation> automation;

 private:
  TcxControl& control_;
};

LRESULT AnswerGetObject(TcxControl& control, const TMessage& message, std::unique_ptr<TcxAutomationSlot>& slot) {
  if (!slot) slot = std::make_unique<TAutomationSlot>(control);
  // The static cast relies on this function being the one that fills the slot; another slot class
  // in it would break the cast.
  return AutomationFactory().CreateAutomationControl(control, message, static_cast<TAutomationSlot&>(*slot).automation);
}

}  // namespace

HRESULT TcxCustomDropDownEditAutomation::GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) {
  if (patternId != UIA_ExpandCollapsePatternId) return TControlAutomation::GetPatternProvider(patternId, provider);
  auto pattern = rt::CreateInterfaced<TDropDownPattern>(*this);
  provider = rt::ComPtr<rt::IInterface>(static_cast<IExpandCollapseProvider*>(pattern.get()));
  return rt::S_OK;
}

HRESULT TcxCustomDropDownEditAutomation::Expand() {
  if (TcxCustomDropDownEdit* edit = DropDownOf(Component())) edit->SetDroppedDown(true);
  return rt::S_OK;
}

HRESULT TcxCustomDropDownEditAutomation::Collapse() {
  if (TcxCustomDropDownEdit* edit = DropDownOf(Component())) edit->SetDroppedDown(false);
  return rt::S_OK;
}

HRESULT TcxCustomDropDownEditAutomation::Get_ExpandCollapseState(int& state) {
  TcxCustomDropDownEdit* edit = DropDownOf(Component());
  // Without a drop-down edit the answer is collapsed, still with S_OK.
  state = edit && edit->DroppedDown() ? ExpandCollapseState_Expanded : ExpandCollapseState_Collapsed;
  return rt::S_OK;
}

HRESULT TcxCustomCheckBoxAutomation::GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) {
  if (patternId != UIA_TogglePatternId) return TControlAutomation::GetPatternProvider(patternId, provider);
  auto pattern = rt::CreateInterfaced<TTogglePattern<TcxCustomCheckBoxAutomation>>(*this);
  provider = rt::ComPtr<rt::IInterface>(static_cast<IToggleProvider*>(pattern.get()));
  return rt::S_OK;
}

std::string TcxCustomCheckBoxAutomation::GetStateValue() {
  TcxCustomCheckBox* box = CheckBoxOf(Component());
  if (!box) return "Undefined";
  return box->Checked() ? "Checked" : "Unchecked";
}

void TcxCustomCheckBoxAutomation::SetStateValue(const std::string& value) {
  // Any other text clears the box, including "checked" in lower case and the "Undefined" that
  // GetStateValue can return.
  if (TcxCustomCheckBox* box = CheckBoxOf(Component())) box->SetChecked(value == "Checked");
}

HRESULT TcxCustomCheckBoxAutomation::Toggle() {
  if (TcxCustomCheckBox* box = CheckBoxOf(Component())) box->SetChecked(!box->Checked());
  return rt::S_OK;
}

HRESULT TcxCustomCheckBoxAutomation::Get_ToggleState(int& state) {
  TcxCustomCheckBox* box = CheckBoxOf(Component());
  state = !box ? ToggleState_Indeterminate : box->Checked() ? ToggleState_On : ToggleState_Off;
  return rt::S_OK;
}

void RegisterGridEditorAutomation() {
  TAutomationFactory& factory = AutomationFactory();
  // The two specific providers are registered with tHigh and the one for TcxControl with tLow, so
  // that the general entry does not win over them.
  factory.RegisterAutomationControl<TcxCustomDropDownEdit, TcxCustomDropDownEditAutomation>(tHigh);
  factory.RegisterAutomationControl<TcxCustomCheckBox, TcxCustomCheckBoxAutomation>(tHigh);
  factory.RegisterAutomationControl<TcxControl, TBaseControlAutomation>(tLow);
  cxAutomationControlRoutine = &AnswerGetObject;
}

}  // namespace xp

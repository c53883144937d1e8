#pragma once
// Automation providers for the grid pack's editors: drop-down editors offer expand and collapse, check
// boxes offer toggling. Each acts only when its control is of the kind it serves and reports defaults
// otherwise.
#include "controls/basic/core/UIAutomation.h"

namespace xp {

enum TExpandCollapseState { ExpandCollapseState_Collapsed = 0, ExpandCollapseState_Expanded = 1 };

class TcxCustomDropDownEditAutomation : public TBaseControlAutomation {
 public:
  using TBaseControlAutomation::TBaseControlAutomation;
  HRESULT GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) override;
  int GetUIControlType() override { return UIA_ComboBoxControlTypeId; }
  HRESULT Expand();
  HRESULT Collapse();
  HRESULT Get_ExpandCollapseState(int& state);
};

class TcxCustomCheckBoxAutomation : public TBaseControlAutomation {
 public:
  using TBaseControlAutomation::TBaseControlAutomation;
  HRESULT GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) override;
  int GetUIControlType() override { return UIA_CheckBoxControlTypeId; }
  // "Checked" or "Unchecked"; "Undefined" for another control.
  std::string GetStateValue() override;
  // Checked only for exactly "Checked".
  void SetStateValue(const std::string& value) override;
  HRESULT Toggle();
  HRESULT Get_ToggleState(int& state);
};

// The start-up's registrations: drop-down editors and check boxes get their own providers first, every
// other control of the pack the base provider; the pack's controls answer WM_GETOBJECT through the factory.
void RegisterGridEditorAutomation();

}  // namespace xp

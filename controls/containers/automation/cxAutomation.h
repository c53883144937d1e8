#pragma once
// Automation providers for the grid pack's editors: drop-down editors offer expand and collapse, check
// boxes offer toggling. Each acts only when its control is of the kind it serves and reports defaults
// otherwise.
#include "controls/basic/core/UIAutomation.h"

namespace xp {

inline constexpr int UIA_TogglePatternId = 10015;
// Off 0, on 1, indeterminate 2.
enum TToggleState { ToggleState_Off = 0, ToggleState_On = 1, ToggleState_Indeterminate = 2 };
enum TExpandCollapseState { ExpandCollapseState_Collapsed = 0, ExpandCollapseState_Expanded = 1 };

class IToggleProvider : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{56D00BD0-C4F4-433C-A836-1A52A57E0892}");
  virtual HRESULT Toggle() = 0;
  virtual HRESULT get_ToggleState(int& state) = 0;
};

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
// other control of the pack the base provider.
void RegisterGridEditorAutomation();

}  // namespace xp

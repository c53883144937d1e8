#pragma once
// The grid's "Custom Filter" dialog: one or two conditions on an item, with wildcard hints for "like",
// applied to the filter criteria; and the handler through which the grid shows it.
#include <memory>
#include <string>
#include <vector>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/TPanel.h"
#include "platform/vcl/grid/FilterCriteria.h"
#include "theming/forms/ServerDialog.h"

namespace dialogs {

// A value editor: its text must convert to the item's type; an empty ValidChars takes any character.
class TFilterValueEdit : public xp::TXPEdit {
  VCL_CLASS(TFilterValueEdit, xp::TXPEdit)

  std::u32string ValidChars;

 protected:
  void KeyPress(char32_t& key) override;
};

class TThemedFilterDialog : public theming::TServerDialog {
  VCL_CLASS(TThemedFilterDialog, theming::TServerDialog)

  TThemedFilterDialog(vcl::TcxFilterCriteria& criteria, const void* itemLink, vcl::TcxFilterValueType valueType,
                      std::string_view itemCaption);

  bool ApplyThemeOnCreate() override;
  vcl::TWinControl* GetButtonsPanel() override { return &Panel_Bottom; }
  bool CloseQuery() override;

  // The row's operator combo, for row 1's editor or row 2's.
  xp::TXPComboBox& GetOperatorComboBox(vcl::TWinControl& edit);
  const std::vector<vcl::TcxFilterControlOperator>& SupportedOperators() const { return FSupported; }
  // The operator chosen in a row; nothing for none or row 2's empty item.
  std::optional<vcl::TcxFilterControlOperator> RowOperator(int row);
  void SetRowOperator(int row, std::optional<vcl::TcxFilterControlOperator> op);
  TFilterValueEdit& ValueEdit(int row) { return row == 1 ? FEdit1 : FEdit2; }
  // Writes the rows into the criteria, in one update.
  void ApplyChanges();

  xp::TXPLabel lblTitle, lblColumnCaption;
  vcl::TBevel bvlLine;
  xp::TXPLabel lblSingle, lblSeries;
  xp::TXPLabel lblEdit1PlaceHolder, lblEdit2PlaceHolder;
  xp::TXPComboBox cbOperator1, cbOperator2;
  xp::TXPRadioButton rbAnd, rbOr;
  xp::TXPExtPanel Panel_Bottom;
  xp::TXPBitBtn btnOK, btnCancel;

 private:
  void SetupControls(std::string_view itemCaption);
  void SetupValues();
  void UpdateWildcards(int row);
  void AddRow(vcl::TcxFilterCriteriaItemList& list, int row);
  xp::TXPComboBox& Combo(int row) { return row == 1 ? cbOperator1 : cbOperator2; }

  vcl::TcxFilterCriteria& FCriteria;
  const void* FItemLink;
  vcl::TcxFilterValueType FValueType;
  std::vector<vcl::TcxFilterControlOperator> FSupported;
  TFilterValueEdit FEdit1, FEdit2;
  vcl::TFilterValue FValue1, FValue2;
  std::string FDisplayValue1, FDisplayValue2;
};

// What the grid is given to show its custom filter dialog.
class TThemedFilterDialogHandler : public vcl::IcxFilterDialogHandler {
 public:
  std::unique_ptr<vcl::TCustomForm> CreateFilterDialog(vcl::TcxFilterCriteria& criteria, const void* itemLink,
                                                       vcl::TcxFilterValueType valueType,
                                                       std::string_view itemCaption) override;
  int ShowFilterDialog(vcl::TCustomForm* dialog) override;
  void ApplyFilterDialogChanges(vcl::TCustomForm* dialog) override;
};

}  // namespace dialogs

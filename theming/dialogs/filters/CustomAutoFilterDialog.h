#pragma once
// The tree list's "Custom AutoFilter" dialog: one or two conditions on a column, joined by "and" or "or",
// read from and written back to the grid's filter criteria.
#include <string>
#include <vector>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/grid/FilterCriteria.h"
#include "theming/forms/ServerDialog.h"

namespace dialogs {

// The dialog's operators by tag: 0..8 as a column allows them, 9 ("mask") always.
struct TAutoFilterOperator {
  int Tag;
  const char* Text;
  vcl::TcxFilterOperatorKind Operator;
  bool Negated;
};
const TAutoFilterOperator* FindAutoFilterOperator(int tag);
// The tag a criteria entry shows as; -1 for an operator the dialog does not offer.
int AutoFilterTagOf(vcl::TcxFilterOperatorKind op, bool negated);

class TCustomAutoFilterDialog : public theming::TServerDialog {
  VCL_CLASS(TCustomAutoFilterDialog, theming::TServerDialog)

  TCustomAutoFilterDialog(const void* column, std::string_view columnCaption, const vcl::TdxColumnFilterInfo& info);

  bool ApplyThemeOnCreate() override;
  vcl::TWinControl* GetButtonsPanel() override { return &Panel_Bottom; }
  bool CloseQuery() override;

  void LoadFromCriteria(vcl::TcxFilterCriteria& criteria);
  void SaveToCriteria(vcl::TcxFilterCriteria& criteria);

  xp::TXPLabel lblTitle;
  xp::TXPLabel LColumnName;
  // Where the run-time combos and edits go.
  xp::TXPLabel cbOperator1, cbOperator2, Edit1, Edit2;
  xp::TXPRadioButton rbAnd, rbOr;
  xp::TXPExtPanel Panel_Bottom;
  xp::TXPBitBtn btnOK, btnCancel;

  xp::TXPComboBox& ComboEditFirst() { return FComboEditFirst; }
  // The tags of a row's items, in list order.
  const std::vector<int>& RowTags(int row) const { return FTags[row == 1 ? 0 : 1]; }
  xp::TXPComboBox& ComboEditSecond() { return FComboEditSecond; }
  xp::TXPEdit& EditFirst() { return FEditFirst; }
  xp::TXPEdit& EditSecond() { return FEditSecond; }
  // The tag chosen in a row; -1 for none (or row 2's empty item).
  int RowOperator(int row);
  void SetRowOperator(int row, int tag);

 private:
  void FillOperators(int row);
  xp::TXPComboBox& Combo(int row) { return row == 1 ? FComboEditFirst : FComboEditSecond; }
  xp::TXPEdit& Edit(int row) { return row == 1 ? FEditFirst : FEditSecond; }
  void ShowItem(int row, const vcl::TcxFilterCriteriaItem& item);
  void AddRow(vcl::TcxFilterCriteriaItemList& list, int row);

  const void* FColumn;
  vcl::TdxColumnFilterInfo FInfo;
  xp::TXPComboBox FComboEditFirst, FComboEditSecond;
  xp::TXPEdit FEditFirst, FEditSecond;
  vcl::TFilterValue FFirstValue, FSecondValue;
  std::string FFirstDisplayValue, FSecondDisplayValue;
  std::vector<int> FTags[2];
};

// Shows the dialog for the column, loaded from the criteria; on OK writes it back. True on OK.
bool ShowCustomAutoFilterDialog(vcl::TdxTreeListColumn& column, const vcl::TdxColumnFilterInfo& info,
                                vcl::TcxFilterCriteria& criteria);

}  // namespace dialogs

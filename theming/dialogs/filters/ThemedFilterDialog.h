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
#include "theming/dialogs/filters/FilterDialogTheme.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/grid/FilterCriteria.h"
#include "platform/vcl/grid/cxEditProperties.h"
#include "theming/forms/ServerDialog.h"

namespace dialogs {

// A value editor: its text must convert to the item's type; an empty ValidChars takes any character.
class TFilterValueEdit : public xp::TXPEdit {
  VCL_CLASS(TFilterValueEdit, xp::TXPEdit)

  // The characters of the value type; ValidChars adds the wildcards while the row's operator is like.
  std::u32string TypeChars;
  std::u32string ValidChars;
  // Set by a themed dialog: the editor draws the theme's text-box skin.
  const TFilterDialogTheme* Theme = nullptr;

 protected:
  void KeyPress(char32_t& key) override;
  void Paint() override;
};

// An operator list; with a theme it draws the drop-down skin, the theme's glyph and its items.
class TFilterOperatorComboBox : public xp::TXPComboBox {
  VCL_CLASS(TFilterOperatorComboBox, xp::TXPComboBox)

  const TFilterDialogTheme* Theme() const { return FTheme; }
  // Takes the theme's colours, item height and item drawing.
  void SetTheme(const TFilterDialogTheme& theme);
  void DrawThemedItem(int index, const vcl::TRect& rect, xp::TOwnerDrawState state);
  // Transparent only to take the skin: its drop-down button shows at rest too.
  bool IsButtonVisible(xp::TXPEditButton&, bool show) override { return show; }

 protected:
  void Paint() override;
  void DrawEditButton(xp::TXPEditButton& button) override;

 private:
  const TFilterDialogTheme* FTheme = nullptr;
};

class TThemedFilterDialog : public theming::TServerDialog {
  VCL_CLASS(TThemedFilterDialog, theming::TServerDialog)

  // The value editors are made by the filter-edit support class of the column editor's properties, which
  // must outlive the dialog.
  TThemedFilterDialog(vcl::TcxFilterCriteria& criteria, const void* itemLink,
                      const vcl::TcxCustomEditProperties& editProperties, std::string_view itemCaption,
                      vcl::TcxFilterValueType valueType);
  // The support class for an editor's properties: dates, lookup lists, else texts.
  static const vcl::TcxCustomFilterEditHelper& GetFilterEditHelper(const vcl::TcxCustomEditProperties& properties);

  bool ApplyThemeOnCreate() override;
  vcl::TWinControl* GetButtonsPanel() override { return &Panel_Bottom; }
  bool CloseQuery() override;
  void ApplyTheme(rt::IUITheme& theme) override;

  // The row's operator combo, for row 1's editor or row 2's.
  TFilterOperatorComboBox& GetOperatorComboBox(vcl::TWinControl& edit);
  const std::vector<vcl::TcxFilterControlOperator>& SupportedOperators() const { return FSupported; }
  // The operator chosen in a row; nothing for none or row 2's empty item.
  std::optional<vcl::TcxFilterControlOperator> RowOperator(int row);
  void SetRowOperator(int row, std::optional<vcl::TcxFilterControlOperator> op);
  const vcl::TcxCustomEditProperties& EditProperties() const { return FEditProperties; }
  vcl::TcxFilterValueType ValueTypeClass() const { return FValueTypeClass; }
  // A row's value editor, as the support class made it.
  vcl::TWinControl& ValueEditor(int row) { return row == 1 ? *FEdit1 : *FEdit2; }
  // A row's editor when it is a text editor; std::bad_cast otherwise.
  TFilterValueEdit& ValueEdit(int row) { return dynamic_cast<TFilterValueEdit&>(ValueEditor(row)); }
  // Writes the rows into the criteria, in one update.
  void ApplyChanges();

  xp::TXPLabel lblTitle, lblColumnCaption;
  vcl::TBevel bvlLine;
  xp::TXPLabel lblSingle, lblSeries;
  xp::TXPLabel lblEdit1PlaceHolder, lblEdit2PlaceHolder;
  TFilterOperatorComboBox cbOperator1, cbOperator2;
  xp::TXPRadioButton rbAnd, rbOr;
  xp::TXPExtPanel Panel_Bottom;
  xp::TXPBitBtn btnOK, btnCancel;

 private:
  void SetupControls(std::string_view itemCaption);
  void SetupValues();
  void UpdateWildcards(int row);
  void AddRow(vcl::TcxFilterCriteriaItemList& list, int row);
  TFilterOperatorComboBox& Combo(int row) { return row == 1 ? cbOperator1 : cbOperator2; }
  // Both operator combos and both value editors in the theme's look.
  void ThemeEditors();

  vcl::TcxFilterCriteria& FCriteria;
  const void* FItemLink;
  const vcl::TcxCustomEditProperties& FEditProperties;
  vcl::TcxFilterValueType FValueTypeClass;
  const vcl::TcxCustomFilterEditHelper& FFilterEditHelper;
  std::vector<vcl::TcxFilterControlOperator> FSupported;
  std::unique_ptr<vcl::TWinControl> FEdit1, FEdit2;
  vcl::TFilterValue FValue1, FValue2;
  std::string FDisplayValue1, FDisplayValue2;
  bool FThemed = false;
};

// What the grid is given to show its custom filter dialog.
class TThemedFilterDialogHandler : public vcl::IcxFilterDialogHandler {
 public:
  const vcl::TcxCustomFilterEditHelper& GetFilterEditHelper(const vcl::TcxCustomEditProperties& properties) override;
  std::unique_ptr<vcl::TCustomForm> CreateFilterDialog(vcl::TcxFilterCriteria& criteria, const void* itemLink,
                                                       const vcl::TcxCustomEditProperties& editProperties,
                                                       std::string_view itemCaption,
                                                       vcl::TcxFilterValueType valueType) override;
  int ShowFilterDialog(vcl::TCustomForm* dialog) override;
  void ApplyFilterDialogChanges(vcl::TCustomForm* dialog) override;
};

}  // namespace dialogs

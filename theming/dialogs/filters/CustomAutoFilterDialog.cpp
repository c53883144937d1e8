/*
 * Runs a modal dialog that edits one column's part of a filter as one or two rows of operator and
 * value. The criteria are read into the controls before showing; on OK, CloseQuery converts the
 * typed texts into the value fields, and saving builds criteria entries from those fields. Saving
 * therefore relies on a CloseQuery that has succeeded with mrOk, not on the texts in the edits.
 * Operators travel between the combos and the criteria as small integer tags.
 */
#include "theming/dialogs/filters/CustomAutoFilterDialog.h"

#include <tuple>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/grid/TdxTreeListColumn.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/MessageBoxes.h"

namespace dialogs {

using namespace vcl;

namespace {

// "mask" first, then the column's operators in tag order.
constexpr TAutoFilterOperator kOperators[] = {
    {9, "mask", foLike, false},
    {0, "contains", foContains, false},
    {1, "equals", foEqual, false},
    {2, "does not equal", foEqual, true},
    {3, "is greater than", foGreater, false},
    {4, "is greater than or equal to", foGreaterEqual, false},
    {5, "is less than", foLess, false},
    {6, "is less than or equal to", foLessEqual, false},
    {7, "blanks", foIsNull, false},
    {8, "non blanks", foIsNull, true},
};

bool IsBlanksTag(int tag) { return tag == 7 || tag == 8; }

}  // namespace

const TAutoFilterOperator* FindAutoFilterOperator(int tag) {
  for (const auto& entry : kOperators)
    if (entry.Tag == tag) return &entry;
  return nullptr;
}

// Two forms lead to tag 2: a negated foEqual and foNotEqual. The table turns tag 2 back into a
// negated foEqual, so a foNotEqual entry is saved in that form.
int AutoFilterTagOf(TcxFilterOperatorKind op, bool negated) {
  switch (op) {
    case foIsNull: return negated ? 8 : 7;
    case foLike: return 9;
    case foEqual: return negated ? 2 : 1;
    case foNotEqual: return 2;
    case foContains: return 0;
    case foGreater: return 3;
    case foGreaterEqual: return 4;
    case foLess: return 5;
    case foLessEqual: return 6;
    default: return -1;
  }
}

VCL_DEFINE_CLASS(TCustomAutoFilterDialog) {}

TCustomAutoFilterDialog::TCustomAutoFilterDialog(const void* column, std::string_view columnCaption,
                                                 const TdxColumnFilterInfo& info)
    : FColumn(column), FInfo(info) {
  SetCaption("Custom AutoFilter");
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu, biHelp});
  SetPosition(poScreenCenter);
  Font().SetName("Segoe UI");
  Font().SetHeight(-11);
  SetClientWidth(412);
  SetClientHeight(166);
  using Place = std::tuple<TControl*, int, int, int, int>;
  for (auto [control, left, top, width, height] :
       {Place{&lblTitle, 8, 8, 200, 15}, Place{&LColumnName, 16, 28, 380, 15}, Place{&cbOperator1, 16, 48, 190, 21},
        Place{&Edit1, 214, 48, 190, 21}, Place{&rbAnd, 40, 77, 64, 17}, Place{&rbOr, 112, 77, 64, 17},
        Place{&cbOperator2, 16, 100, 190, 21}, Place{&Edit2, 214, 100, 190, 21}}) {
    control->SetParent(this);
    control->SetBounds(left, top, width, height);
  }
  for (auto* mark : {&cbOperator1, &cbOperator2, &Edit1, &Edit2}) mark->SetVisible(false);
  lblTitle.SetCaption("Show rows where:");
  LColumnName.SetCaption(columnCaption);
  rbAnd.SetCaption("&And");
  rbAnd.SetChecked(true);
  rbOr.SetCaption("&Or");
  Panel_Bottom.SetParent(this);
  Panel_Bottom.SetKind(xp::epkGradient);
  Panel_Bottom.SetHeight(33);
  Panel_Bottom.SetAlign(alBottom);
  for (auto [button, left, text] : {std::tuple{&btnOK, 248, "OK"}, std::tuple{&btnCancel, 329, "Cancel"}}) {
    button->SetParent(&Panel_Bottom);
    button->SetBounds(left, 4, 75, 25);
    button->SetAnchors({akTop, akRight});
    button->SetCaption(text);
  }
  btnOK.SetDefault(true);
  btnOK.SetModalResult(mrOk);
  btnCancel.SetCancel(true);
  btnCancel.SetModalResult(mrCancel);
  FinishCreate();

  // The run-time editors take the marks' places, which the layout has already scaled.
  struct Slot {
    TWinControl* editor;
    TControl* mark;
  };
  for (auto [editor, mark] : {Slot{&FComboEditFirst, &cbOperator1}, Slot{&FEditFirst, &Edit1},
                              Slot{&FComboEditSecond, &cbOperator2}, Slot{&FEditSecond, &Edit2}}) {
    editor->SetParent(&GetClientContainer());
    editor->SetBoundsRect(mark->BoundsRect());
  }
  FillOperators(1);
  FillOperators(2);
  FComboEditFirst.SetTabOrder(0);
  FEditFirst.SetTabOrder(1);
  rbAnd.SetTabOrder(2);
  rbOr.SetTabOrder(3);
  FComboEditSecond.SetTabOrder(4);
  FEditSecond.SetTabOrder(5);
  SetActiveControl(&FEditFirst);
}

bool TCustomAutoFilterDialog::ApplyThemeOnCreate() { return rt::GetInternalOptionBoolean("ThemedDialogs", false); }

// Builds the list and FTags together, so item i of the combo has tag i in the vector; a change to
// one must be made to the other. Tags double as bit numbers: Operators with the value 6 (bits 1
// and 2) gives row 1 the tags 9, 1, 2 and row 2 the tags -1, 9, 1, 2. The tags are appended, so
// this must run once per row.
void TCustomAutoFilterDialog::FillOperators(int row) {
  xp::TXPComboBox& combo = Combo(row);
  std::vector<int>& tags = FTags[row - 1];
  combo.SetStyle(xp::csDropDownList);
  if (row == 2) {
    combo.Items().Add("");
    tags.push_back(-1);
  }
  for (const auto& entry : kOperators) {
    if (entry.Tag != 9 && !(FInfo.Operators & (1u << entry.Tag))) continue;
    combo.Items().Add(entry.Text);
    tags.push_back(entry.Tag);
  }
  combo.SetDropDownCount(combo.Items().Count());
}

int TCustomAutoFilterDialog::RowOperator(int row) {
  const int index = Combo(row).ItemIndex();
  const std::vector<int>& tags = FTags[row - 1];
  return index >= 0 && index < static_cast<int>(tags.size()) ? tags[static_cast<std::size_t>(index)] : -1;
}

void TCustomAutoFilterDialog::SetRowOperator(int row, int tag) {
  const std::vector<int>& tags = FTags[row - 1];
  // A tag the column does not offer leaves -1, which clears the selection. In row 2 the tag -1
  // finds the empty item instead.
  int index = -1;
  for (std::size_t i = 0; i < tags.size(); ++i)
    if (tags[i] == tag) index = static_cast<int>(i);
  Combo(row).SetItemIndex(index);
}

void TCustomAutoFilterDialog::ShowItem(int row, const TcxFilterCriteriaItem& item) {
  SetRowOperator(row, AutoFilterTagOf(item.Operator, item.Negated));
  Edit(row).SetText(item.Value.value_or(""));
}

void TCustomAutoFilterDialog::LoadFromCriteria(TcxFilterCriteria& criteria) {
  TcxFilterCriteriaItem* item = criteria.FindItemByItemLink(FColumn);
  if (!item) return;
  ShowItem(1, *item);
  TcxFilterCriteriaItemList* parent = item->Parent;
  // An entry directly under the root, or alone in its list, is a single condition. Otherwise the
  // list's operator sets the radio buttons and its second entry fills row 2.
  if (!parent || parent == &criteria.Root() || parent->Count() < 2) return;
  (parent->BoolOperator == fboOr ? rbOr : rbAnd).SetChecked(true);
  (parent->BoolOperator == fboOr ? rbAnd : rbOr).SetChecked(false);
  ShowItem(2, (*parent)[1]);
}

bool TCustomAutoFilterDialog::CloseQuery() {
  if (ModalResult() != mrOk) return inherited::CloseQuery();
  // An empty text is no value: the row then filters blanks or non-blanks by its negation.
  auto read = [&](int row, TFilterValue& value, std::string& display) {
    // Row 2's text counts only while an operator is chosen there; leftover text without one is
    // ignored rather than reported as invalid.
    display = row == 1 || RowOperator(2) >= 0 ? Edit(row).Text() : std::string();
    value.reset();
    if (display.empty()) return true;
    value = ConvertFilterValue(display, FInfo.ValueType);
    if (value) return true;
    Edit(row).SetFocus();
    rt::ShowMessageDialog("Invalid value", rt::TMsgDlgType::mtError, {rt::TMsgDlgBtn::mbOK});
    return false;
  };
  // Row 2 is not read when row 1 fails, so at most one message appears. mrNone takes back the OK,
  // which keeps the dialog open for a correction.
  if (!read(1, FFirstValue, FFirstDisplayValue) || !read(2, FSecondValue, FSecondDisplayValue)) {
    SetModalResult(mrNone);
    return false;
  }
  return inherited::CloseQuery();
}

void TCustomAutoFilterDialog::AddRow(TcxFilterCriteriaItemList& list, int row) {
  const TAutoFilterOperator* entry = FindAutoFilterOperator(RowOperator(row));
  if (!entry) return;
  // Copied, so that the move below leaves the field intact.
  TFilterValue value = row == 1 ? FFirstValue : FSecondValue;
  std::string display = row == 1 ? FFirstDisplayValue : FSecondDisplayValue;
  TcxFilterOperatorKind op = entry->Operator;
  if (IsBlanksTag(entry->Tag)) {
    value.reset();
    display.clear();
  } else if (!value) {
    // An operator left without a value becomes a blanks test and keeps its negation: "does not
    // equal" with no text is saved as a negated foIsNull, the same as "non blanks".
    op = foIsNull;
  }
  list.AddItem(FColumn, op, entry->Negated, std::move(value), display);
}

void TCustomAutoFilterDialog::SaveToCriteria(TcxFilterCriteria& criteria) {
  criteria.BeginUpdate();
  // The column's old condition goes first, so saving replaces it. With no operator chosen in
  // either row nothing is added back, and OK then clears the column's condition.
  criteria.RemoveItemByItemLink(FColumn);
  if (RowOperator(2) >= 0) {
    // Two conditions get a list of their own under the root, so their "and" or "or" does not
    // affect how other columns' entries are joined. LoadFromCriteria recognises the pair by this
    // parent.
    TcxFilterCriteriaItemList& list = criteria.Root().AddItemList(rbOr.Checked() ? fboOr : fboAnd);
    AddRow(list, 1);
    AddRow(list, 2);
    if (list.Items.empty()) criteria.Root().Items.pop_back();
  } else {
    AddRow(criteria.Root(), 1);
  }
  criteria.Changed();
  criteria.EndUpdate();
}

bool ShowCustomAutoFilterDialog(TdxTreeListColumn& column, const TdxColumnFilterInfo& info,
                                TcxFilterCriteria& criteria) {
  // The column's address is the link that finds its entries, so the criteria must have been built
  // with the same address. Cancel returns before saving and leaves the criteria as they were.
  TCustomAutoFilterDialog dialog(&column, column.Caption(), info);
  dialog.LoadFromCriteria(criteria);
  if (dialog.ShowModal() != mrOk) return false;
  dialog.SaveToCriteria(criteria);
  return true;
}

}  // namespace dialogs

// The tree list's custom auto-filter dialog: its operator tables, what it reads from the criteria and
// what it writes back, and values that do not fit the column.
#include "theming/dialogs/filters/CustomAutoFilterDialog.h"

#include <gtest/gtest.h>

#include "theming/dialogs/InputBoxEx.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/InputQuery.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace dialogs {
namespace {

using namespace vcl;

// Drives the dialog through the class library's hook, with one column and one criteria object per
// test. Runs within a test share that criteria object, so a later run loads what an earlier one
// stored.
class CustomAutoFilterDialogTest : public theming::test::ThemedFormsTest {
 protected:
  void SetUp() override {
    ThemedFormsTest::SetUp();
    InitializeDialogs();
    column = list.CreateColumn();
    column->SetCaption("Part number");
    // Keeps the text of each message for the assertions and leaves the answer to the headless
    // handler, so no real box blocks the test.
    rt::CreateMessageDialogProc = [this](const rt::TMessageDialogRequest& request) {
      messages.push_back(request.message);
      return rt::HeadlessMessageDialog(request);
    };
  }
  void TearDown() override {
    vcl::InputQueryHook = nullptr;
    vcl::dxCustomAutoFilterProc = nullptr;
    rt::CreateMessageDialogProc = rt::HeadlessMessageDialog;
    ThemedFormsTest::TearDown();
  }
  // Acts on the dialog once it runs modally.
  static void WhenShown(std::function<void(TCustomAutoFilterDialog&)> act) {
    // Has to be called before the modal call, which does not return until the dialog closes. The
    // callback owns the moved action, so a temporary passed by the caller may be gone by the time
    // it runs.
    app::EventLoop::Queue([act = std::move(act)] {
      for (int i = 0; i < Screen().FormCount(); ++i)
        if (auto* dialog = dynamic_cast<TCustomAutoFilterDialog*>(Screen().Forms(i))) return act(*dialog);
      ADD_FAILURE() << "no filter dialog";
    });
  }
  // Runs the hooked dialog, letting `fill` set it up before OK.
  bool RunWithOk(const TdxColumnFilterInfo& info, std::function<void(TCustomAutoFilterDialog&)> fill) {
    WhenShown([fill = std::move(fill)](TCustomAutoFilterDialog& dialog) {
      fill(dialog);
      dialog.btnOK.Click();
    });
    // Runs the modal loop, in which the queued fill and the OK click happen. The result is true
    // once OK has been accepted.
    return dxCustomAutoFilterProc(*column, info, criteria);
  }

  TdxTreeList list;
  TdxTreeListColumn* column = nullptr;
  TcxFilterCriteria criteria;
  std::vector<std::string> messages;
};

TEST_F(CustomAutoFilterDialogTest, OperatorTables) {
  // Each row pairs an operator and its negation with the tag the dialog uses. Negation can select
  // another tag, as foEqual gives 1 plain and 2 negated, while foNotLike has no tag and gives -1.
  struct Inverse {
    TcxFilterOperatorKind op;
    bool negated;
    int tag;
  } inverse[] = {{foIsNull, false, 7}, {foIsNull, true, 8}, {foLike, false, 9},   {foEqual, false, 1},
                 {foEqual, true, 2},   {foContains, false, 0}, {foGreater, false, 3}, {foGreaterEqual, false, 4},
                 {foLess, false, 5},   {foLessEqual, false, 6}, {foNotLike, false, -1}};
  for (const auto& c : inverse) {
    EXPECT_EQ(AutoFilterTagOf(c.op, c.negated), c.tag) << int(c.op) << c.negated;
    // Checks the way back as well: the entry found for a tag must map to that same tag. Tags
    // without an entry are skipped.
    if (const TAutoFilterOperator* entry = FindAutoFilterOperator(c.tag)) {
      EXPECT_EQ(AutoFilterTagOf(entry->Operator, entry->Negated), c.tag);
    }
  }

  // A column allowing equals, does not equal, blanks and non blanks: "mask" first, then tag order.
  TCustomAutoFilterDialog dialog(column, "Part number", {fvtString, (1u << 1) | (1u << 2) | (1u << 7) | (1u << 8)});
  // Bits 1, 2, 7 and 8 of the mask allow the tags of the same numbers. Tag 9 leads although its
  // bit is not set, and the second row starts with an additional -1 for no operator.
  EXPECT_EQ(dialog.RowTags(1), (std::vector<int>{9, 1, 2, 7, 8}));
  EXPECT_EQ(dialog.RowTags(2), (std::vector<int>{-1, 9, 1, 2, 7, 8}));
  // Index 3 of 9, 1, 2, 7, 8 is tag 7, the blanks entry.
  EXPECT_EQ(dialog.ComboEditFirst().Items().Get(3), "blanks");
  EXPECT_EQ(dialog.ComboEditSecond().DropDownCount(), 6);
  EXPECT_EQ(dialog.LColumnName.Caption(), "Part number");
  EXPECT_EQ(dialog.ActiveControl(), &dialog.EditFirst());
}

TEST_F(CustomAutoFilterDialogTest, OneRowGoesToTheRootBothRowsIntoAListOfTheCheckedOperator) {
  // Tag 0 is foContains. The second row has no operator, so the entry goes straight into the root
  // without a list around it.
  ASSERT_TRUE(RunWithOk({}, [](TCustomAutoFilterDialog& dialog) {
    dialog.SetRowOperator(1, 0);
    dialog.EditFirst().SetText("R1");
  }));
  ASSERT_EQ(criteria.Root().Count(), 1);
  EXPECT_EQ(criteria.Root()[0].Operator, foContains);
  EXPECT_EQ(criteria.Root()[0].Value, "R1");
  EXPECT_EQ(criteria.Root()[0].ItemLink, column);

  // The column's old entry goes; both rows join by "or".
  ASSERT_TRUE(RunWithOk({}, [](TCustomAutoFilterDialog& dialog) {
    // Tag 2 is stored as a negated foEqual. Tag 7 is foIsNull, which takes no value, so the text
    // typed in the second row must not reach the criteria.
    dialog.SetRowOperator(1, 2);
    dialog.EditFirst().SetText("R1");
    dialog.SetRowOperator(2, 7);
    dialog.EditSecond().SetText("ignored");
    dialog.rbOr.SetChecked(true);
    dialog.rbAnd.SetChecked(false);
  }));
  // Still one root entry, because the new list replaces the R1 entry of the first run. The
  // assertion on IsItemList guards the cast that follows.
  ASSERT_EQ(criteria.Root().Count(), 1);
  ASSERT_TRUE(criteria.Root()[0].IsItemList());
  auto& joined = static_cast<TcxFilterCriteriaItemList&>(criteria.Root()[0]);
  EXPECT_EQ(joined.BoolOperator, fboOr);
  ASSERT_EQ(joined.Count(), 2);
  EXPECT_EQ(joined[0].Operator, foEqual);
  EXPECT_TRUE(joined[0].Negated);
  EXPECT_EQ(joined[1].Operator, foIsNull);
  EXPECT_FALSE(joined[1].Value.has_value());
  EXPECT_EQ(joined[1].DisplayValue, "");

  // Without a value "equals" filters the blanks.
  ASSERT_TRUE(RunWithOk({}, [](TCustomAutoFilterDialog& dialog) {
    EXPECT_EQ(dialog.RowOperator(1), 2);  // read back from the list above
    EXPECT_TRUE(dialog.rbOr.Checked());
    // Tag 1 with an empty text is stored as a plain foIsNull, the same as tag 7. Setting the
    // second row to -1 drops it, so the list gives way to a single root entry.
    dialog.SetRowOperator(1, 1);
    dialog.EditFirst().SetText("");
    dialog.SetRowOperator(2, -1);
  }));
  ASSERT_EQ(criteria.Root().Count(), 1);
  EXPECT_EQ(criteria.Root()[0].Operator, foIsNull);
  EXPECT_FALSE(criteria.Root()[0].Negated);
}

TEST_F(CustomAutoFilterDialogTest, EntriesLoadAsTheirTags) {
  TcxFilterCriteriaItemList& pair = criteria.Root().AddItemList(fboOr);
  // The tags come from operator and negation together: a negated foEqual loads as 2 and a negated
  // foIsNull as 8.
  pair.AddItem(column, foEqual, true, "5", "5");
  pair.AddItem(column, foIsNull, true, std::nullopt, "");
  TCustomAutoFilterDialog dialog(column, "Part number", {});
  dialog.LoadFromCriteria(criteria);
  EXPECT_EQ(dialog.RowOperator(1), 2);
  EXPECT_EQ(dialog.EditFirst().Text(), "5");
  EXPECT_TRUE(dialog.rbOr.Checked());
  EXPECT_FALSE(dialog.rbAnd.Checked());
  EXPECT_EQ(dialog.RowOperator(2), 8);
}

TEST_F(CustomAutoFilterDialogTest, AValueNotOfTheColumnsTypeKeepsTheDialogOpen) {
  bool refused = false;
  WhenShown([&](TCustomAutoFilterDialog& dialog) {
    dialog.SetRowOperator(1, 3);
    dialog.EditFirst().SetText("next week");
    dialog.btnOK.Click();
    // The modal loop asks CloseQuery once this call returns.
    app::EventLoop::Queue([&] {
      // Runs after the close was refused: the dialog is still visible and its result is back to
      // mrNone, so a proper date can be entered and OK pressed again in the same modal run.
      refused = dialog.Visible() && dialog.ModalResult() == mrNone;
      dialog.EditFirst().SetText("2026-12-24");
      dialog.btnOK.Click();
    });
  });
  // The mask 0x1FF sets bits 0 to 8, which includes tag 3, the foGreater chosen above. The call
  // returns only after the second OK.
  EXPECT_TRUE(dxCustomAutoFilterProc(*column, {fvtDate, 0x1FF}, criteria));
  EXPECT_TRUE(refused);
  EXPECT_EQ(messages, std::vector<std::string>{"Invalid value"});
  ASSERT_EQ(criteria.Root().Count(), 1);
  EXPECT_EQ(criteria.Root()[0].Value, "2026-12-24");
  EXPECT_EQ(criteria.Root()[0].Operator, foGreater);
}

}  // namespace
}  // namespace dialogs

// The grid's custom filter dialog: which operators it offers, what each becomes in the criteria, the
// wildcard hints, entries read back, and the handler the grid shows it through.
#include "controls/dialogs/filters/ThemedFilterDialog.h"

#include <gtest/gtest.h>

#include "controls/dialogs/InputBoxEx.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/InputQuery.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace dialogs {
namespace {

using namespace vcl;

// Checks the dialog that edits a filter of up to two conditions: what its rows offer, how they
// turn into criteria entries and how entries load back into rows. Tests set operators and values
// in the rows, accept the dialog and apply it to the shared criteria. The last test goes through
// the global handler instead, as a grid would. TearDown clears the global hooks so that nothing
// installed here reaches the next test.
class ThemedFilterDialogTest : public theming::test::ThemedFormsTest {
 protected:
  void TearDown() override {
    vcl::InputQueryHook = nullptr;
    vcl::dxCustomAutoFilterProc = nullptr;
    vcl::cxFilterDialogHandler.reset();
    ThemedFormsTest::TearDown();
  }
  TcxFilterCriteria criteria;
  // Only its address is used, to identify the item being filtered.
  int item = 0;
};

TEST_F(ThemedFilterDialogTest, EachOperatorBecomesItsCriteriaEntry) {
  struct Case {
    TcxFilterControlOperator op;
    const char* text;
    TcxFilterOperatorKind kind;
    // A missing value stands for blank. The blanks operators drop any typed text, and "equals"
    // with an empty text ends as the same entry as fcoBlanks.
    TFilterValue value;
    const char* display;
  } cases[] = {
      {fcoEqual, "R1", foEqual, "R1", "R1"},
      {fcoNotEqual, "R1", foNotEqual, "R1", "R1"},
      {fcoLess, "R1", foLess, "R1", "R1"},
      {fcoLessEqual, "R1", foLessEqual, "R1", "R1"},
      {fcoGreater, "R1", foGreater, "R1", "R1"},
      {fcoGreaterEqual, "R1", foGreaterEqual, "R1", "R1"},
      {fcoLike, "R%", foLike, "R%", "R%"},
      {fcoNotLike, "R_", foNotLike, "R_", "R_"},
      {fcoBlanks, "ignored", foEqual, std::nullopt, "blank"},
      {fcoNonBlanks, "", foNotEqual, std::nullopt, "blank"},
      {fcoEqual, "", foEqual, std::nullopt, "blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FilterControlOperatorText(c.op) + " " + c.text);
    // The criteria are shared by the cases, so from the second on the dialog opens on the previous
    // entry. The count of 1 after applying shows that the old entry is replaced, not added to.
    TThemedFilterDialog dialog(criteria, &item, fvtString, "Value");
    dialog.SetRowOperator(1, c.op);
    dialog.ValueEdit(1).SetText(c.text);
    // Closes the dialog as OK would, without showing it. CloseQuery must agree before the changes
    // are applied.
    dialog.SetModalResult(mrOk);
    ASSERT_TRUE(dialog.CloseQuery());
    dialog.ApplyChanges();
    ASSERT_EQ(criteria.Root().Count(), 1);
    const TcxFilterCriteriaItem& entry = criteria.Root()[0];
    EXPECT_EQ(entry.Operator, c.kind);
    EXPECT_EQ(entry.Value, c.value);
    EXPECT_EQ(entry.DisplayValue, c.display);
    // Read back, the entry shows as the operator chosen (an empty "equals" is the blanks).
    EXPECT_EQ(FilterControlOperatorOf(entry), c.value || c.op != fcoEqual ? c.op : fcoBlanks);
  }
}

TEST_F(ThemedFilterDialogTest, OperatorsOfferedAndTheFirstRowsDefault) {
  {
    TThemedFilterDialog text(criteria, &item, fvtString, "Value");
    EXPECT_EQ(text.SupportedOperators().size(), 10u);
    EXPECT_EQ(text.RowOperator(1), fcoLike);
    EXPECT_EQ(text.RowOperator(2), std::nullopt);
    // The second condition is optional, so its list starts with an empty entry.
    EXPECT_EQ(text.cbOperator2.Items().Get(0), "");
    EXPECT_EQ(text.cbOperator1.DropDownCount(), 10);
  }
  {
    TThemedFilterDialog number(criteria, &item, fvtInteger, "Count");
    // Wildcards apply to text only, so an integer item does not offer fcoLike and starts with
    // fcoEqual. Its edit takes digits and the minus sign.
    EXPECT_EQ(std::count(number.SupportedOperators().begin(), number.SupportedOperators().end(), fcoLike), 0);
    EXPECT_EQ(number.RowOperator(1), fcoEqual);
    EXPECT_EQ(number.ValueEdit(1).ValidChars, U"-0123456789");
  }
  // Set before the dialog is built, since the operators offered depend on it: the ten for text
  // lose fcoLike and fcoNotLike, which leaves eight.
  criteria.SetSupportsLike(false);
  TThemedFilterDialog noLike(criteria, &item, fvtString, "Value");
  EXPECT_EQ(noLike.SupportedOperators().size(), 8u);
  EXPECT_EQ(noLike.RowOperator(1), fcoEqual);
}

TEST_F(ThemedFilterDialogTest, LikeInEitherRowShowsTheWildcardHints) {
  TThemedFilterDialog dialog(criteria, &item, fvtString, "Value");
  EXPECT_EQ(dialog.lblSingle.Caption(), "Use _ to represent any single character");
  EXPECT_EQ(dialog.lblSeries.Caption(), "Use % to represent any series of characters");
  struct Case {
    std::optional<TcxFilterControlOperator> first, second;
    bool hints;
  } cases[] = {{fcoLike, std::nullopt, true},
               {fcoEqual, std::nullopt, false},
               {fcoEqual, fcoNotLike, true},
               {fcoBlanks, fcoGreater, false}};
  // One dialog serves all cases, and the expected state alternates, so the hints must also
  // disappear again when the last wildcard operator goes.
  for (const auto& c : cases) {
    dialog.SetRowOperator(1, c.first);
    dialog.SetRowOperator(2, c.second);
    EXPECT_EQ(dialog.lblSingle.Visible(), c.hints);
    EXPECT_EQ(dialog.lblSeries.Visible(), c.hints);
  }
}

TEST_F(ThemedFilterDialogTest, TheHandlerShowsTheDialogLoadedFromTheCriteriaAndAppliesIt) {
  // Installs the handler that the assertion below looks for.
  InitializeDialogs();
  TcxFilterCriteriaItemList& pair = criteria.Root().AddItemList(fboOr);
  pair.AddItem(&item, foLike, false, "C%", "C%");
  pair.AddItem(&item, foEqual, false, std::nullopt, "blank");
  ASSERT_TRUE(cxFilterDialogHandler);
  // The handler returns a general form that the caller owns. The cast to a reference throws if it
  // is of another type.
  std::unique_ptr<TCustomForm> form = cxFilterDialogHandler->CreateFilterDialog(criteria, &item, fvtString, "Part");
  auto& dialog = dynamic_cast<TThemedFilterDialog&>(*form);
  EXPECT_EQ(dialog.Caption(), "Custom Filter");
  EXPECT_EQ(dialog.RowOperator(1), fcoLike);
  EXPECT_EQ(dialog.ValueEdit(1).Text(), "C%");
  EXPECT_TRUE(dialog.rbOr.Checked());
  EXPECT_EQ(dialog.RowOperator(2), fcoBlanks);

  // Queued before the dialog is shown, because the modal call returns only when the dialog closes;
  // the queued code runs inside its loop and clicks OK.
  app::EventLoop::Queue([&] {
    dialog.SetRowOperator(2, std::nullopt);
    dialog.btnOK.Click();
  });
  EXPECT_EQ(cxFilterDialogHandler->ShowFilterDialog(&dialog), int(mrOk));
  // Showing the dialog and applying it are separate steps. With the second row emptied, the "or"
  // group is replaced by one plain entry.
  cxFilterDialogHandler->ApplyFilterDialogChanges(&dialog);
  ASSERT_EQ(criteria.Root().Count(), 1);
  EXPECT_FALSE(criteria.Root()[0].IsItemList());
  EXPECT_EQ(criteria.Root()[0].Value, "C%");
  // No form counts as cancelled.
  EXPECT_EQ(cxFilterDialogHandler->ShowFilterDialog(nullptr), int(mrCancel));
}

}  // namespace
}  // namespace dialogs

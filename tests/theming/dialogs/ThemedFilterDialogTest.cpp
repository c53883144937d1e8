// The grid's custom filter dialog: which operators it offers, what each becomes in the criteria, the
// wildcard hints, entries read back, and the handler the grid shows it through.
#include "theming/dialogs/filters/ThemedFilterDialog.h"

#include <gtest/gtest.h>

#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "theming/dialogs/InputBoxEx.h"
#include "theming/dialogs/filters/FilterEditHelpers.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/InputQuery.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "runtime/files/ResourceScale.h"
#include "tests/theming/ThemedDialogsTestSupport.h"

namespace dialogs {
namespace {

using namespace vcl;

// The properties of a plain text column, which most cases pass; the date and lookup cases pass
// their own, since the type of the properties picks the editor in each row.
const TcxTextEditProperties kTextEditor;

// Gives each case empty criteria and a stand-alone column. The dialogs write to the criteria only
// through ApplyChanges, so a case can compare the entries before and after.
class ThemedFilterDialogTest : public theming::test::ThemedFormsTest {
 protected:
  // The hooks and the handler are process-wide, and InitializeDialogs installs the handler. They
  // are cleared here so that a later test in the same run does not meet them.
  void TearDown() override {
    vcl::InputQueryHook = nullptr;
    vcl::dxCustomAutoFilterProc = nullptr;
    vcl::cxFilterDialogHandler.reset();
    ThemedFormsTest::TearDown();
  }
  TcxFilterCriteria criteria;
  // Only its address is used: it tells the criteria and the dialog which column an entry belongs
  // to.
  int item = 0;
};

// Every round opens a new dialog on the same criteria, so from the second on it starts from the
// entry the last one left. The count of 1 after each round shows that applying replaces the
// column's entry and does not add another.
TEST_F(ThemedFilterDialogTest, EachOperatorBecomesItsCriteriaEntry) {
  // A value of nullopt is the blank. The blanks operators drop whatever text is in the row, so
  // fcoBlanks with "ignored" gives foEqual, nullopt and "blank", the same entry that fcoEqual
  // gives with an empty text.
  struct Case {
    TcxFilterControlOperator op;
    const char* text;
    TcxFilterOperatorKind kind;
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
    TThemedFilterDialog dialog(criteria, &item, kTextEditor, "Value", fvtString);
    dialog.SetRowOperator(1, c.op);
    dialog.ValueEdit(1).SetText(c.text);
    // CloseQuery is asked as if OK had been pressed, and ApplyChanges follows only once it has
    // agreed.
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

// The value type and the criteria both narrow the operators. The first row opens on "like" where
// that is offered and on "equals" elsewhere.
TEST_F(ThemedFilterDialogTest, OperatorsOfferedAndTheFirstRowsDefault) {
  {
    TThemedFilterDialog text(criteria, &item, kTextEditor, "Value", fvtString);
    EXPECT_EQ(text.SupportedOperators().size(), 10u);
    EXPECT_EQ(text.RowOperator(1), fcoLike);
    // The second row starts without an operator, and its list begins with an empty text to choose
    // for that, so a filter can have a single condition.
    EXPECT_EQ(text.RowOperator(2), std::nullopt);
    EXPECT_EQ(text.cbOperator2.Items().Get(0), "");
    EXPECT_EQ(text.cbOperator1.DropDownCount(), 10);
  }
  {
    TThemedFilterDialog number(criteria, &item, kTextEditor, "Count", fvtInteger);
    EXPECT_EQ(std::count(number.SupportedOperators().begin(), number.SupportedOperators().end(), fcoLike), 0);
    EXPECT_EQ(number.RowOperator(1), fcoEqual);
    EXPECT_EQ(number.ValueEdit(1).ValidChars, U"-0123456789");
  }
  // Without support for "like" two operators go, 10 - 2 = 8, and even a text column opens on
  // "equals".
  criteria.SetSupportsLike(false);
  TThemedFilterDialog noLike(criteria, &item, kTextEditor, "Value", fvtString);
  EXPECT_EQ(noLike.SupportedOperators().size(), 8u);
  EXPECT_EQ(noLike.RowOperator(1), fcoEqual);
}

TEST_F(ThemedFilterDialogTest, ADateColumnsRowsOfferTheDateEditor) {
  // Filed under the same item address, so the dialog loads it into its first row: the operator and
  // text checked below come from here.
  criteria.Root().AddItem(&item, foGreater, false, "2026-12-14", "2026-12-14");
  const TcxDateEditProperties dates;
  // Whatever value type the grid passes, a date column's rows compare dates.
  TThemedFilterDialog dialog(criteria, &item, dates, "Released", fvtString);
  // Both calls must return the very same object, not merely equal ones: the helper for a kind of
  // properties is shared.
  EXPECT_EQ(&TThemedFilterDialog::GetFilterEditHelper(dates), &dialog.GetFilterEditHelper(dates));
  // The pointer cast gives null for any other editor, which the next line reports before anything
  // uses it.
  auto* edit = dynamic_cast<TFilterDateEdit*>(&dialog.ValueEditor(1));
  ASSERT_NE(edit, nullptr);
  EXPECT_NE(dynamic_cast<TFilterDateEdit*>(&dialog.ValueEditor(2)), nullptr);
  EXPECT_EQ(std::count(dialog.SupportedOperators().begin(), dialog.SupportedOperators().end(), fcoLike), 0);
  EXPECT_EQ(dialog.RowOperator(1), fcoGreater);
  EXPECT_EQ(edit->Text(), "2026-12-14");
  EXPECT_EQ(edit->ValidChars, U"-0123456789");

  // Up and Down step a day, across the month's end.
  for (auto [key, expected] : {std::pair{VK_UP, "2026-12-15"}, std::pair{VK_DOWN, "2026-12-14"},
                               std::pair{VK_DOWN, "2026-12-13"}}) {
    // The steps add up on one edit: from the 14th to the 15th, back to the 14th, then to the 13th.
    edit->Perform(WM_KEYDOWN, key, 0);
    EXPECT_EQ(edit->Text(), expected);
  }
  edit->SetText("2026-12-31");
  edit->Perform(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(edit->Text(), "2027-01-01");

  // Each character here is a valid one, so ValidChars cannot stop it; the day that does not exist
  // is caught only when the dialog is asked to close.
  edit->SetText("2026-02-30");
  dialog.SetModalResult(mrOk);
  EXPECT_FALSE(dialog.CloseQuery());
  edit->SetText("2026-03-01");
  // Set again so that the second query stands for OK too, whatever the refusal left in the result.
  dialog.SetModalResult(mrOk);
  ASSERT_TRUE(dialog.CloseQuery());
  dialog.ApplyChanges();
  ASSERT_EQ(criteria.Root().Count(), 1);
  EXPECT_EQ(criteria.Root()[0].Operator, foGreater);
  EXPECT_EQ(criteria.Root()[0].Value, "2026-03-01");
}

// A column with a fixed list of values gets a list in place of a text edit, and only the operators
// that compare for equality or blanks.
TEST_F(ThemedFilterDialogTest, ALookupColumnsRowsOfferItsValues) {
  criteria.Root().AddItem(&item, foEqual, false, "Released", "Released");
  TcxLookupComboBoxProperties states;
  states.Items = {"Draft", "Released", "Obsolete"};
  TThemedFilterDialog dialog(criteria, &item, states, "State", fvtString);
  auto* list = dynamic_cast<TFilterLookupComboBox*>(&dialog.ValueEditor(1));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items().Count(), 3);
  // Indexes count from 0, so the loaded "Released" is the second of the three items.
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(dialog.SupportedOperators(),
            (std::vector<TcxFilterControlOperator>{fcoEqual, fcoNotEqual, fcoBlanks, fcoNonBlanks}));
  // ValueEdit gives the row's editor as a text edit, which a list is not, so it throws;
  // ValueEditor is the call that works for every kind of row.
  EXPECT_THROW(dialog.ValueEdit(1), std::bad_cast);

  // Index 2 is "Obsolete"; the criteria receive that text and not the index.
  list->SetItemIndex(2);
  dialog.SetRowOperator(1, fcoNotEqual);
  dialog.SetModalResult(mrOk);
  ASSERT_TRUE(dialog.CloseQuery());
  dialog.ApplyChanges();
  ASSERT_EQ(criteria.Root().Count(), 1);
  EXPECT_EQ(criteria.Root()[0].Operator, foNotEqual);
  EXPECT_EQ(criteria.Root()[0].Value, "Obsolete");
}

TEST_F(ThemedFilterDialogTest, LikeInEitherRowShowsTheWildcardHints) {
  TThemedFilterDialog dialog(criteria, &item, kTextEditor, "Value", fvtString);
  EXPECT_EQ(dialog.lblSingle.Caption(), "Use _ to represent any single character");
  EXPECT_EQ(dialog.lblSeries.Caption(), "Use % to represent any series of characters");
  // One dialog goes through all the cases, so the hints must come and go: shown, hidden, shown by
  // the second row alone, hidden.
  struct Case {
    std::optional<TcxFilterControlOperator> first, second;
    bool hints;
  } cases[] = {{fcoLike, std::nullopt, true},
               {fcoEqual, std::nullopt, false},
               {fcoEqual, fcoNotLike, true},
               {fcoBlanks, fcoGreater, false}};
  for (const auto& c : cases) {
    dialog.SetRowOperator(1, c.first);
    dialog.SetRowOperator(2, c.second);
    EXPECT_EQ(dialog.lblSingle.Visible(), c.hints);
    EXPECT_EQ(dialog.lblSeries.Visible(), c.hints);
  }
}

// Follows the grid's own path: the handler makes the dialog, shows it and then applies it, three
// separate calls on one form.
TEST_F(ThemedFilterDialogTest, TheHandlerShowsTheDialogLoadedFromTheCriteriaAndAppliesIt) {
  InitializeDialogs();
  // Two conditions on a column stand as a list of their own inside the root. Its joining operator
  // becomes the checked radio button, and its entries fill rows 1 and 2 in order.
  TcxFilterCriteriaItemList& pair = criteria.Root().AddItemList(fboOr);
  pair.AddItem(&item, foLike, false, "C%", "C%");
  pair.AddItem(&item, foEqual, false, std::nullopt, "blank");
  ASSERT_TRUE(cxFilterDialogHandler);
  std::unique_ptr<TCustomForm> form = cxFilterDialogHandler->CreateFilterDialog(criteria, &item, kTextEditor, "Part", fvtString);
  auto& dialog = dynamic_cast<TThemedFilterDialog&>(*form);
  EXPECT_EQ(dialog.Caption(), "Custom Filter");
  EXPECT_EQ(dialog.RowOperator(1), fcoLike);
  EXPECT_EQ(dialog.ValueEdit(1).Text(), "C%");
  EXPECT_TRUE(dialog.rbOr.Checked());
  EXPECT_EQ(dialog.RowOperator(2), fcoBlanks);

  // Queued before the dialog is shown, because ShowFilterDialog returns only when the dialog
  // closes. The call runs meanwhile, empties the second row and presses OK.
  app::EventLoop::Queue([&] {
    dialog.SetRowOperator(2, std::nullopt);
    dialog.btnOK.Click();
  });
  EXPECT_EQ(cxFilterDialogHandler->ShowFilterDialog(&dialog), int(mrOk));
  cxFilterDialogHandler->ApplyFilterDialogChanges(&dialog);
  ASSERT_EQ(criteria.Root().Count(), 1);
  // With one condition left there is no pair to join, so the root holds the entry itself and the
  // list is gone.
  EXPECT_FALSE(criteria.Root()[0].IsItemList());
  EXPECT_EQ(criteria.Root()[0].Value, "C%");
  // No dialog to show counts as cancelled, so a caller that checks for mrOk applies nothing.
  EXPECT_EQ(cxFilterDialogHandler->ShowFilterDialog(nullptr), int(mrCancel));
}

// The dialog in the host's theme: the operator combos and value editors draw the theme's skins, glyphs
// and item colours.
class ThemedFilterDialogSkinTest : public theming::test::ThemedDialogsTest {
 protected:
  // The theme that Get returns is shared between dialogs. Dropping it before and after each case
  // keeps one case's host and colours out of the next.
  void SetUp() override {
    ThemedDialogsTest::SetUp();
    TFilterDialogTheme::ResetForTesting();
  }
  void TearDown() override {
    TFilterDialogTheme::ResetForTesting();
    ThemedDialogsTest::TearDown();
  }
  // Paints the control from the bitmap's corner, so the control's coordinates are also the
  // bitmap's. At 24 bits a pixel holds colour alone and can be compared directly.
  static std::unique_ptr<TBitmap> Painted(TWinControl& control) {
    auto surface = std::make_unique<TBitmap>(control.Width(), control.Height());
    surface->SetPixelFormat(pf24bit);
    control.PaintTo(surface->Canvas(), 0, 0);
    return surface;
  }
  // The middle pixel of a square frame's left edge.
  static TColor FrameEdge(TBitmap& skin, int frame) {
    // The frames stand one below another, each as high as the skin is wide: in a skin 20 wide,
    // frame 2 is read at y = 2 * 20 + 10 = 50.
    return skin.Canvas().Pixel(0, frame * skin.Width() + skin.Width() / 2);
  }
  TcxFilterCriteria criteria;
  int item = 0;
};

// Disabled goes before focused, and focused before hot. With 4 frames these are 2, 3 and 1; a
// strip of 3 has no focused frame, so focus takes the hot one, 1.
TEST_F(ThemedFilterDialogSkinTest, TheSkinFrameFollowsTheEditorsStateAndTheFramesThereAre) {
  struct Case {
    int frames;
    bool enabled, focused, hot;
    int frame;
  } cases[] = {
      {4, true, false, false, 0}, {4, true, false, true, 1},  {4, true, true, true, 3},
      {4, false, true, true, 2},  {3, true, true, false, 1},  {3, false, false, false, 2},
      {2, false, false, false, 0}, {2, true, true, false, 1},
      // A frame past the strip falls back to the first.
      {1, true, false, true, 0},  {1, true, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames " << c.enabled << c.focused << c.hot);
    EXPECT_EQ(SkinFrameIndex(c.frames, c.enabled, c.focused, c.hot), c.frame);
  }
}

TEST_F(ThemedFilterDialogSkinTest, EditorsDrawTheThemesSkinFrameOfTheirState) {
  {
    // Without a host the dialog stays unthemed and asks for no skin.
    TThemedFilterDialog plain(criteria, &item, kTextEditor, "Value", fvtString);
    EXPECT_EQ(plain.cbOperator1.Theme(), nullptr);
    EXPECT_EQ(plain.ValueEdit(1).Theme, nullptr);
  }
  // The host is bound before the dialog is made; the dialog above, made without one, has no theme.
  BindHost(true);
  TThemedFilterDialog dialog(criteria, &item, kTextEditor, "Value", fvtString);
  const TFilterDialogTheme& theme = TFilterDialogTheme::Get();
  ASSERT_TRUE(theme.DropdownSkin && theme.TextBoxSkin);
  // Four square frames, so that each pose below, up to frame 3, has one of its own.
  ASSERT_EQ(theme.TextBoxSkin->Height() / theme.TextBoxSkin->Width(), 4);
  for (int row : {1, 2}) {
    SCOPED_TRACE(row);
    TFilterValueEdit& edit = dialog.ValueEdit(row);
    EXPECT_EQ(edit.Theme, &theme);
    EXPECT_EQ(dialog.GetOperatorComboBox(edit).Theme(), &theme);
    EXPECT_EQ(edit.Color(), theme.EditBody);
    EXPECT_EQ(edit.SelectedColor(), theme.EditSelectionBack);
    EXPECT_EQ(edit.SelectedTextColor(), theme.EditSelectionFont);
    EXPECT_EQ(dialog.GetOperatorComboBox(edit).Color(), theme.EditBody);
    EXPECT_EQ(edit.Width(), 210);  // the place mark's width, whatever the theme does to labels
  }

  dialog.Show();
  // The poses pile up on one control, as nothing undoes them: the focused one is still under the
  // mouse, and the disabled one comes after both. The order works because focus outranks hot and
  // disabled outranks focus.
  struct Pose {
    const char* name;
    std::function<void(TWinControl&)> pose;
    int frame;
  } poses[] = {
      {"normal", [](TWinControl&) {}, 0},
      {"hot", [](TWinControl& c) { c.Perform(CM_MOUSEENTER); }, 1},
      {"focused", [](TWinControl& c) { c.SetFocus(); }, 3},
      {"disabled", [](TWinControl& c) { c.SetEnabled(false); }, 2},
  };
  for (auto [editor, skin] : {std::pair<TWinControl*, TBitmap*>{&dialog.ValueEdit(1), theme.TextBoxSkin.get()},
                              std::pair<TWinControl*, TBitmap*>{&dialog.cbOperator2, theme.DropdownSkin.get()}}) {
    for (const auto& p : poses) {
      SCOPED_TRACE(editor->ClassName() + " " + p.name);
      p.pose(*editor);
      auto surface = Painted(*editor);
      // Both pixels lie halfway down the left edge, so they can be compared although the control
      // and the frame need not share a size.
      EXPECT_EQ(surface->Canvas().Pixel(0, editor->Height() / 2), FrameEdge(*skin, p.frame));
    }
  }
}

TEST_F(ThemedFilterDialogSkinTest, TheComboDrawsTheThemesGlyphAndItems) {
  BindHost(true);
  TThemedFilterDialog dialog(criteria, &item, kTextEditor, "Value", fvtString);
  const TFilterDialogTheme& theme = TFilterDialogTheme::Get();
  ASSERT_TRUE(theme.DropdownGlyphParts && theme.GridCheckParts);
  TFilterOperatorComboBox& combo = dialog.cbOperator1;
  dialog.Show();

  // A fully opaque pixel of the glyph's widest row, in the part for the button's state.
  const int part = theme.DropdownGlyphParts->PartSize();
  struct Pose {
    const char* name;
    std::function<void()> pose;
    int part;
  } poses[] = {
      {"normal", [] {}, 0},
      {"hot button", [&] { combo.Button().Perform(CM_MOUSEENTER); }, 1},
      {"hot editor", [&] {
         // The mouse leaves the button first, so that the hot glyph can come only from the editor.
         combo.Button().Perform(CM_MOUSELEAVE);
         combo.Perform(CM_MOUSEENTER);
       }, 1},
      {"disabled", [&] { combo.SetEnabled(false); }, 3},
  };
  for (const auto& p : poses) {
    SCOPED_TRACE(p.name);
    p.pose();
    auto surface = Painted(combo);
    const TRect button = combo.Button().BoundsRect();
    // The glyph is centred in the button, and 3 across and 2 down lead to the chosen pixel. With a
    // button 17 wide and a part of 9, x is Left + 4 + 3. In the strip the same pixel of part 1 is
    // at y = 9 + 2 = 11.
    const int x = button.Left + (button.Width() - part) / 2 + 3, y = button.Top + (button.Height() - part) / 2 + 2;
    EXPECT_EQ(surface->Canvas().Pixel(x, y), theme.DropdownGlyphParts->Parts().Canvas().Pixel(3, p.part * part + 2));
  }
  // Undoes the last pose, so that the list is checked for an enabled combo.
  combo.SetEnabled(true);

  xp::TXPPopupListBox& list = combo.PopupListBox();
  // The check glyph's side plus twice the resource scale: a part of 13 at scale 2 makes items 17
  // high.
  EXPECT_EQ(list.ItemHeight(), theme.GridCheckParts->PartSize() + 2 * rt::GetResourceScale());
  EXPECT_EQ(list.GetBackgroundColor(), theme.EditBody);
  EXPECT_EQ(list.GetFrameColor(), theme.EditBorder);
  // The last case holds both states: disabled wins, so the item keeps the plain background and
  // takes the disabled font colour.
  struct Case {
    xp::TOwnerDrawState state;
    TColor background, text;
  } cases[] = {{{}, theme.EditBody, combo.Font().Color()},
               {{xp::odSelected}, theme.SelectedBack, theme.SelectedFont},
               {{xp::odSelected, xp::odDisabled}, theme.EditBody, theme.DisabledFont}};
  for (const auto& c : cases) {
    auto surface = std::make_unique<TBitmap>(120, 20);
    surface->SetPixelFormat(pf24bit);
    {
      // Lends the list's canvas the bitmap's for this block, so an item can be drawn without
      // opening the popup. The lease ends before the pixels are read.
      TDeviceLease lease(list.Canvas(), &surface->Canvas());
      ASSERT_TRUE(list.OnDrawItem);
      list.OnDrawItem(&list, 0, TRect{0, 0, 120, 20}, c.state);
    }
    EXPECT_EQ(surface->Canvas().Pixel(118, 10), c.background);
    // The text's strokes carry its colour, 2 pixels in.
    int strokes = 0;
    // Only pixels of exactly the text's colour count, not blended edges. ColorToRGB is needed
    // because a colour may be a system one, while a pixel holds plain RGB.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 60; ++x) strokes += surface->Canvas().Pixel(x, y) == ColorToRGB(c.text);
    EXPECT_GT(strokes, 0);
    // Column 1 must be background all the way down, so the text starts no further left than x = 2.
    for (int y = 0; y < 20; ++y) EXPECT_EQ(surface->Canvas().Pixel(1, y), c.background) << y;
  }
}

}  // namespace
}  // namespace dialogs

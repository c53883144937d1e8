// The grid's filter builder: its set-up from the grid's parameters, applying with the events around it
// (also when applying fails), filter files opened and saved, and Escape.
#include "theming/dialogs/filters/ThemedFilterControlDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <fstream>
#include <stdexcept>

#include "theming/dialogs/InputBoxEx.h"
#include "controls/basic/lists/XPCombo.h"
#include "platform/vcl/forms/InputQuery.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/desktop/Messages.h"
#include "tests/theming/ThemedDialogsTestSupport.h"

namespace dialogs {
namespace {

using namespace vcl;

// Builds the dialog the way the grid does, through the factory, and records events and file dialog
// titles for the tests. The dialog edits a copy of the source criteria, which changes only on
// applying.
class ThemedFilterControlDialogTest : public theming::test::ThemedFormsTest {
 protected:
  void SetUp() override {
    ThemedFormsTest::SetUp();
    InitializeDialogs();
    source.Root().AddItem(&part, foLike, false, "R%", "R%");
    // The file dialogs answer with the file the test names.
    FileDialogRoutine = [this](TOpenDialog& dialog) {
      shown.push_back(dialog.Title());
      // An empty name stands for a cancelled file dialog; the title is recorded in either case.
      if (chosen.empty()) return false;
      dialog.SetFileName(chosen);
      return true;
    };
    std::unique_ptr<TCustomForm> form = cxFilterControlDialogFactory();
    // Ownership passes from the factory's base class pointer to the concrete type, whose controls
    // the tests reach directly.
    dialog.reset(dynamic_cast<TThemedFilterControlDialog*>(form.release()));
    ASSERT_TRUE(dialog);
    IFilterControlDialog::Parameters parameters;
    parameters.criteria = &source;
    parameters.links = {&part, &value};
    parameters.captions = {"Part", "Value"};
    parameters.initialDir = Root().string();
    parameters.onBeforeApply = [this] {
      // Notes the state of the Apply button at the moment of the event, which shows whether the
      // buttons were already disabled by then.
      events.push_back(std::string("before") + (dialog->btApply.Enabled() ? " enabled" : " disabled"));
    };
    parameters.onAfterApply = [this] { events.push_back("after"); };
    dialog->SetDialogParameters(parameters);
  }
  void TearDown() override {
    // The dialog goes first, while the criteria, the callbacks' fixture and the base set-up it was
    // built on still exist.
    dialog.reset();
    FileDialogRoutine = nullptr;
    vcl::InputQueryHook = nullptr;
    vcl::dxCustomAutoFilterProc = nullptr;
    vcl::cxFilterDialogHandler.reset();
    vcl::cxFilterControlDialogFactory = nullptr;
    ThemedFormsTest::TearDown();
  }

  // Only the addresses of these two matter: they identify the columns in the criteria and in the
  // links, in the same order as the captions.
  int part = 0, value = 0;
  TcxFilterCriteria source;
  std::unique_ptr<TThemedFilterControlDialog> dialog;
  std::vector<std::string> shown, events;
  std::string chosen;
};

TEST_F(ThemedFilterControlDialogTest, SetUpFromTheGridsParameters) {
  EXPECT_EQ(dialog->Caption(), "Filter builder - [untitled.flt]");
  EXPECT_EQ(dialog->SaveDialog.FileName(), "untitled.flt");
  for (TOpenDialog* files : {&dialog->OpenDialog, static_cast<TOpenDialog*>(&dialog->SaveDialog)}) {
    EXPECT_EQ(files->InitialDir(), Root().string());
    EXPECT_EQ(files->DefaultExt(), "flt");
    EXPECT_EQ(files->Filter(), "Filters (*.flt)|*.flt");
  }
  EXPECT_TRUE(dialog->SaveDialog.Options().Contains(ofOverwritePrompt));
  EXPECT_EQ(dialog->btSave.Hint(), "Save As|Saves the active filter with a new name");
  ASSERT_NE(dialog->FilterControl(), nullptr);
  EXPECT_EQ(dialog->FilterControl()->Left(), 8);
  // The first line is the root's operator and the entries follow, indented by two blanks.
  EXPECT_EQ(dialog->FilterControl()->Lines(), (std::vector<std::string>{"and", "  Part like R%"}));
}

TEST_F(ThemedFilterControlDialogTest, ApplyingFiresBothEventsAndGivesTheButtonsBackAlsoOnFailure) {
  // The entry is added to the dialog's copy; the source reaches a count of 2 only through the
  // click on Apply.
  dialog->FilterControl()->Criteria().Root().AddItem(&value, foGreater, false, "10", "10");
  dialog->btApply.Click();
  EXPECT_EQ(events, (std::vector<std::string>{"before disabled", "after"}));
  EXPECT_EQ(source.Root().Count(), 2);
  EXPECT_TRUE(dialog->btApply.Enabled());

  events.clear();
  // The source's change notification throws, which makes applying fail between the two events.
  source.OnChanged = [] { throw std::runtime_error("the grid refused"); };
  // The exception must reach the caller, yet the after event still has to fire and the buttons
  // must be enabled again, or the dialog would be stuck.
  EXPECT_THROW(dialog->Apply(), std::runtime_error);
  EXPECT_EQ(events, (std::vector<std::string>{"before disabled", "after"}));
  for (auto* button : {&dialog->btOpen, &dialog->btSave, &dialog->btOk, &dialog->btCancel, &dialog->btApply})
    EXPECT_TRUE(button->Enabled());
}

TEST_F(ThemedFilterControlDialogTest, FiltersAreSavedAndOpenedAndAForeignFileIsRefused) {
  chosen = (Root() / "resistors.flt").string();
  dialog->btSave.Click();
  EXPECT_EQ(dialog->Caption(), "Filter builder - [resistors.flt]");
  // Clearing the copy first proves that the line found after opening was read from the file and
  // not left over.
  dialog->FilterControl()->Criteria().Clear();
  dialog->btOpen.Click();
  EXPECT_EQ(dialog->FilterControl()->Lines(), (std::vector<std::string>{"and", "  Part like R%"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"Save the active filter to file", "Open an existing filter"}));

  chosen = (Root() / "notes.flt").string();
  // The extension fits but the content is no filter, so the refusal has to come from reading the
  // file.
  std::ofstream(chosen) << "shopping list\n";
  try {
    dialog->Open();
    ADD_FAILURE() << "opened";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid filter file \"" + chosen + "\"");
  }
  // A refused file must not become the current one: the caption still names the last file that was
  // saved or opened.
  EXPECT_EQ(dialog->Caption(), "Filter builder - [resistors.flt]");
  chosen.clear();
  dialog->btOpen.Click();  // cancelled: nothing changes
  EXPECT_EQ(dialog->FilterControl()->Lines().size(), 2u);
}

TEST_F(ThemedFilterControlDialogTest, EscapeClosesOnlyWhenNoDropDownIsOpen) {
  xp::TXPComboBox combo;
  combo.SetParent(&dialog->GetClientContainer());
  combo.SetBounds(8, 8, 150, 21);
  combo.Items().Add("Part");
  dialog->Show();
  combo.SetFocus();
  auto escape = [&] {
    // The key goes to the dialog's window rather than to the combo, so the dialog itself must
    // notice the open list. Delivery is synchronous, which allows the checks right after each
    // press.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, {}, "\x1b");
    QCoreApplication::sendEvent(detail::WindowOf(*dialog), &press);
  };
  // The first Escape only closes the list and leaves the result at mrNone; the second finds no
  // open list and ends the dialog with mrCancel.
  combo.SetDroppedDown(true);
  escape();
  EXPECT_EQ(dialog->ModalResult(), mrNone);
  EXPECT_FALSE(combo.DroppedDown());
  escape();
  EXPECT_EQ(dialog->ModalResult(), mrCancel);
  dialog->Hide();
}

// The filter control's action menu: the class library's menu, or under the host's theme the host's menu.
class FilterBuilderActionMenuTest : public theming::test::ThemedDialogsTest {
 protected:
  void TearDown() override {
    MenuPresenter = saved;
    ThemedDialogsTest::TearDown();
  }
  // Right-clicks the filter control of a new builder and answers its entries after the menu's choice.
  std::vector<std::string> RightClick() {
    TThemedFilterControlDialog dialog;
    IFilterControlDialog::Parameters parameters;
    parameters.criteria = &source;
    parameters.links = {&part};
    parameters.captions = {"Part"};
    dialog.SetDialogParameters(parameters);
    dialog.FilterControl()->Perform(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    return dialog.FilterControl()->Lines();
  }
  // Taken when the fixture is constructed, before a test replaces the presenter, so the teardown
  // can put the original back.
  TMenuPresenter saved = MenuPresenter;
  TcxFilterCriteria source;
  int part = 0;
};

TEST_F(FilterBuilderActionMenuTest, ClearAllEmptiesTheCopyAndTheThemeShowsTheHostsMenu) {
  source.Root().AddItem(&part, foLike, false, "R%", "R%");
  int presented = 0;
  // Stands in for the user by choosing the first entry without showing a menu, and counts how
  // often the class library's menu was asked for.
  MenuPresenter = [&](TPopupMenu& menu, TPoint) -> TMenuItem* {
    ++presented;
    EXPECT_EQ(menu.Items().Items(0).Caption(), "Clear All");
    return &menu.Items().Items(0);
  };
  // Only the root's operator is left once the R% entry has been cleared.
  EXPECT_EQ(RightClick(), std::vector<std::string>{"and"});
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(source.Root().Count(), 1);  // only the working copy was cleared

  quenor::test::FakeHost& host = BindHost(true);
  // With the host bound, its own menu opens and the presenter is not called, so that count stays
  // at 1. Nothing is cleared this time, which leaves the operator and the R% entry.
  EXPECT_EQ(RightClick().size(), 2u);
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(host.GUIManager().PopupCount, 1);
}

}  // namespace
}  // namespace dialogs

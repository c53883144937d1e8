/*
 * Turns the recurring actions of the walks into simulated clicks and keys on the live window, and
 * into ready-made steps that pair a readiness condition with an action. Main-window steps go
 * through one button lookup for both the condition and the click. Dialog steps instead start from
 * the dialog the run reports and search its controls by caption. Nothing is kept between calls, so
 * controls are looked up afresh each time.
 */
#include "tests/wizard/WalkSupport.h"

#include <gtest/gtest.h>

#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/wizard/DesktopKeys.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/utils/VeilWindow.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/pages/ChoiceFrames.h"

namespace quenor::wizard::test {

// The switch has no default, so a new enum value needs its own case here; a value without one ends
// in the throw.
xp::TXPBitBtn& Button(TWalkRun& Run, TWalkButton Which) {
  auto& c = Run.Window().Controls();
  switch (Which) {
    case TWalkButton::Back: return *c.Button_Back;
    case TWalkButton::Next: return *c.Button_Next;
    case TWalkButton::Cancel: return *c.Button_Cancel;
    case TWalkButton::Finish: return *c.Button_Finish;
    case TWalkButton::Settings: return *c.Button_Settings;
    case TWalkButton::Run: return *c.Button_Run;
  }
  throw std::logic_error("no such button");
}

// Both properties count, since a hidden button can still be enabled.
bool ButtonEnabled(TWalkRun& Run, TWalkButton Which) {
  auto& button = Button(Run, Which);
  return button.Visible() && button.Enabled();
}

TPageFrame_Features& Features(TWalkRun& Run) { return Run.PageFrame<TPageFrame_Features>(); }

TPageFrame_Destination& Destination(TWalkRun& Run) { return Run.PageFrame<TPageFrame_Destination>(); }

// The lambdas capture the button's enum value, not the control, because they run after this
// function has returned.
TWalkStep Press(std::string Name, std::string Shows, TWalkButton Which) {
  return {std::move(Name), std::move(Shows), [Which](TWalkRun& run) { return ButtonEnabled(run, Which); },
          [Which](TWalkRun& run) { run.Click(Button(run, Which)); }};
}

// The first match in absolute order wins, so of two nodes with the same name only the first can be
// reached.
vcl::TdxTreeListNode* TreeNode(xp::TXPTreeList& Tree, const std::string& Name) {
  for (int i = 0; i < Tree.AbsoluteCount(); ++i)
    if (Tree.AbsoluteItems(i)->Text() == " " + Name) return Tree.AbsoluteItems(i);
  return nullptr;
}

void ClickStateImage(TWalkRun& Run, xp::TXPTreeList& Tree, const std::string& Name) {
  vcl::TdxTreeListNode* node = TreeNode(Tree, Name);
  ASSERT_NE(node, nullptr) << Name;
  const vcl::TRect cell = Tree.CellRect(node, 0);
  // Aims a third of the way into the indent column after the node's own level: at level 1 with an
  // indent of 18 and a cell starting at 0, x is 2 * 18 + 6 = 42.
  const int x = cell.Left + (node->Level() + 1) * Tree.IndentWidth() + Tree.IndentWidth() / 3;
  const int y = (cell.Top + cell.Bottom) / 2;
  // Checks the computed point before clicking, so a changed tree layout fails here and not as a
  // click that toggles nothing.
  ASSERT_EQ(Tree.GetHitTestInfoAt(x, y), vcl::htStateIcon) << Name;
  (void)Run;
  vcl::input::ClickAt(Tree, {x, y});
}

void TypeOver(TWalkRun& Run, xp::TXPCustomButtonEdit& Edit, const std::string& Text) {
  vcl::input::ClickAt(Edit, {4, Edit.ClientHeight() / 2});
  // The click puts the caret near the left edge, and backspace deletes leftwards, so the caret
  // must go to the end first.
  Run.Key(vcl::VK_END);
  // The length is read once, before the first backspace, as the text shrinks while the loop runs.
  for (std::size_t i = Edit.StoredText().size(); i > 0; --i) Run.Key(vcl::VK_BACK);
  vcl::input::Type(vcl::input::FormOf(Edit), Text);
}

// Gives an empty string when no page is showing; the link the page may fill in is dropped.
std::string PageStatus(TWalkRun& Run) {
  std::string status;
  TStatusLink link;
  if (IWizardPage* page = Run.Page()) page->GetStatus(status, link);
  return status;
}

bool VeilShows(TWalkRun& Run) {
  (void)Run;
  // A veil that exists but is hidden does not count.
  for (int i = 0; i < vcl::Screen().FormCount(); ++i)
    if (auto* veil = dynamic_cast<TVeilWindow*>(vcl::Screen().Forms(i)); veil && veil->Visible()) return true;
  return false;
}

namespace {

// Searches depth first and strips the ampersands, so "&Yes" matches "Yes". A hidden button is
// passed over, and the search goes on for a visible one with the same caption.
xp::TXPBitBtn* FindButton(vcl::TWinControl& Parent, const std::string& Caption) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    vcl::TControl* control = Parent.Controls(i);
    if (auto* button = dynamic_cast<xp::TXPBitBtn*>(control)) {
      std::string text = button->Caption();
      std::erase(text, '&');
      if (text == Caption && button->Visible()) return button;
    }
    if (auto* inner = dynamic_cast<vcl::TWinControl*>(control))
      if (auto* found = FindButton(*inner, Caption)) return found;
  }
  return nullptr;
}

}  // namespace

// A failed assertion leaves only this function; the calling step carries on after it.
void ClickDialogButton(TWalkRun& Run, const std::string& Caption) {
  vcl::TCustomForm* dialog = Run.Dialog();
  ASSERT_NE(dialog, nullptr) << "no dialog has the keyboard";
  xp::TXPBitBtn* button = FindButton(*dialog, Caption);
  ASSERT_NE(button, nullptr) << dialog->ClassName() << " has no button " << Caption;
  Run.Click(*button);
}

// Without a dialog, or before it has a window, the answer is false and no window id is asked for.
bool DesktopFocusIsOnDialog(TWalkRun& Run) {
  vcl::TCustomForm* dialog = Run.Dialog();
  const vcl::detail::FormWindow* window = dialog ? vcl::detail::WindowOf(*dialog) : nullptr;
  return window && DesktopActiveWindow() == static_cast<uint32_t>(window->winId());
}

// The keys go to whichever window is active on the desktop, not to the run's dialog, so
// DesktopFocusIsOnDialog should hold first.
void CloseByAltF4(TWalkRun&) { PressOnDesktop({kKeysymAltL, kKeysymF4}); }

TWalkStep ProductStartFailed(std::string Name) {
  return {std::move(Name), "TMessageBoxForm", nullptr, [](TWalkRun& run) {
            auto* box = dynamic_cast<TMessageBoxForm*>(run.Dialog());
            ASSERT_NE(box, nullptr);
            const std::string message = box->Label_Message.Caption();
            // Searching backwards from position 0 tests for a prefix; the size check below then
            // demands that some reason follows it.
            EXPECT_EQ(message.rfind("Quenor Studio could not be started.\r\n\r\n", 0), 0u) << message;
            EXPECT_GT(message.size(), std::string("Quenor Studio could not be started.\r\n\r\n").size()) << message;
            run.Key(vcl::VK_RETURN);
          }};
}

// A prefix "welcome" names the steps "welcome-cancel" and "welcome-exit-question". The second
// waits for a visible veil before it reads the box.
std::vector<TWalkStep> LeaveBy(std::string Prefix, std::string Shows) {
  return {Press(Prefix + "-cancel", std::move(Shows), TWalkButton::Cancel),
          {Prefix + "-exit-question", "TMessageBoxForm", VeilShows, [](TWalkRun& run) {
             auto* box = dynamic_cast<TMessageBoxForm*>(run.Dialog());
             ASSERT_NE(box, nullptr);
             EXPECT_EQ(box->Label_Message.Caption(), "Exit Quenor Installer?");
             ClickDialogButton(run, "Yes");
           }}};
}

}  // namespace quenor::wizard::test

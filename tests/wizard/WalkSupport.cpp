#include "tests/wizard/WalkSupport.h"

#include <gtest/gtest.h>

#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/SimulatedInput.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/mainwindow/InstallerFormControls.h"

namespace quenor::wizard::test {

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

bool ButtonEnabled(TWalkRun& Run, TWalkButton Which) {
  auto& button = Button(Run, Which);
  return button.Visible() && button.Enabled();
}

TWalkStep Press(std::string Name, std::string Shows, TWalkButton Which) {
  return {std::move(Name), std::move(Shows), [Which](TWalkRun& run) { return ButtonEnabled(run, Which); },
          [Which](TWalkRun& run) { run.Click(Button(run, Which)); }};
}

vcl::TdxTreeListNode* TreeNode(xp::TXPTreeList& Tree, const std::string& Name) {
  for (int i = 0; i < Tree.AbsoluteCount(); ++i)
    if (Tree.AbsoluteItems(i)->Text() == " " + Name) return Tree.AbsoluteItems(i);
  return nullptr;
}

void ClickStateImage(TWalkRun& Run, xp::TXPTreeList& Tree, const std::string& Name) {
  vcl::TdxTreeListNode* node = TreeNode(Tree, Name);
  ASSERT_NE(node, nullptr) << Name;
  const vcl::TRect cell = Tree.CellRect(node, 0);
  const int x = cell.Left + (node->Level() + 1) * Tree.IndentWidth() + Tree.IndentWidth() / 3;
  const int y = (cell.Top + cell.Bottom) / 2;
  ASSERT_EQ(Tree.GetHitTestInfoAt(x, y), vcl::htStateIcon) << Name;
  (void)Run;
  vcl::input::ClickAt(Tree, {x, y});
}

void TypeOver(TWalkRun& Run, xp::TXPCustomButtonEdit& Edit, const std::string& Text) {
  vcl::input::ClickAt(Edit, {4, Edit.ClientHeight() / 2});
  Run.Key(vcl::VK_END);
  for (std::size_t i = Edit.StoredText().size(); i > 0; --i) Run.Key(vcl::VK_BACK);
  vcl::input::Type(vcl::input::FormOf(Edit), Text);
}

std::string PageStatus(TWalkRun& Run) {
  std::string status;
  TStatusLink link;
  if (IWizardPage* page = Run.Page()) page->GetStatus(status, link);
  return status;
}

}  // namespace quenor::wizard::test

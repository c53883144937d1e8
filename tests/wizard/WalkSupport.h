#pragma once
// What several walks do: the main window's buttons, the feature tree's nodes, typing over an edit's text.
#include <string>
#include <vector>

#include "controls/basic/simple/WinXPButtons.h"
#include "tests/wizard/WizardWalk.h"

namespace vcl {
class TdxTreeListNode;
}
namespace xp {
class TXPTreeList;
class TXPCustomButtonEdit;
}  // namespace xp

namespace quenor::wizard {
class TPageFrame_Destination;
class TPageFrame_Features;
}  // namespace quenor::wizard

namespace quenor::wizard::test {

struct TInstallerFormControls;

enum class TWalkButton { Back, Next, Cancel, Finish, Settings, Run };

xp::TXPBitBtn& Button(TWalkRun& Run, TWalkButton Which);
// Whether the button shows and takes clicks.
bool ButtonEnabled(TWalkRun& Run, TWalkButton Which);
// A step that clicks a button of the main window once Shows shows and the button is enabled.
TWalkStep Press(std::string Name, std::string Shows, TWalkButton Which);

// The frames of the pages on which several walks choose features and folders.
TPageFrame_Features& Features(TWalkRun& Run);
TPageFrame_Destination& Destination(TWalkRun& Run);

// The node whose caption is the name (the tree puts a blank before it), or null.
vcl::TdxTreeListNode* TreeNode(xp::TXPTreeList& Tree, const std::string& Name);
// A click on the node's state image (its check mark).
void ClickStateImage(TWalkRun& Run, xp::TXPTreeList& Tree, const std::string& Name);
// Clicks into the edit, deletes its text by keys and types the new one.
void TypeOver(TWalkRun& Run, xp::TXPCustomButtonEdit& Edit, const std::string& Text);

// The status text the page gives the main window.
std::string PageStatus(TWalkRun& Run);

// Whether a veil dims part of the program's windows.
bool VeilShows(TWalkRun& Run);
// Clicks the button of the dialog with the keyboard whose caption, without its accelerator mark, is the
// text.
void ClickDialogButton(TWalkRun& Run, const std::string& Caption);
// The box that tells why the product chosen on the finish page did not start (the demo product's program
// is no program this machine runs), closed by Enter.
TWalkStep ProductStartFailed(std::string Name);
// Whether the window manager has made the dialog with the keyboard its active window (on a desktop with a
// window manager only): keys pressed on the desktop go to it then.
bool DesktopFocusIsOnDialog(TWalkRun& Run);
// Alt+F4 pressed on the desktop: the window manager closes its active window.
void CloseByAltF4(TWalkRun& Run);
// Cancel on the page, the exit question dimmed over the window, and Yes: the program ends.
std::vector<TWalkStep> LeaveBy(std::string Prefix, std::string Shows);

}  // namespace quenor::wizard::test

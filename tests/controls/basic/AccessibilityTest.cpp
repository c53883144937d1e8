// The desktop's accessibility view of a form of themed controls: elements named, given roles and states
// by the controls' automation providers, and their Invoke and Toggle actions doing what a click does.
#include <gtest/gtest.h>

#include <QAccessible>

#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TApplication.h"
#include "tests/controls/basic/ControlsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// The controls belong to this fixture and form comes from its base, so they are destroyed before
// the form they are parented to.
class AccessibilityTest : public test::ControlsFormTest {
 protected:
  void SetUp() override {
    ControlsFormTest::SetUp();
    form.SetBounds(50, 60, 300, 120);
    form.SetCaption("Setup");
    ok.SetParent(&form);
    ok.SetCaption("&OK");
    ok.SetBounds(10, 10, 75, 25);
    ok.OnClick = [this](TObject*) { ++clicks; };
    check.SetParent(&form);
    check.SetCaption("&Desktop shortcut");
    check.SetBounds(10, 50, 150, 20);
    label.SetParent(&form);
    label.SetCaption("Ready");
    label.SetBounds(10, 80, 100, 20);
    form.Show();
  }

  // Asks Qt afresh on each call. It returns a reference, so a missing view is thrown rather than
  // handed back as null.
  QAccessibleInterface& View() {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(detail::WindowOf(form));
    if (!view) throw std::logic_error("the form window shows no accessibility view");
    return *view;
  }
  // Matches the name the element reports, not the caption as set: "&OK" is found as "OK". The
  // first match wins, and the throw on no match is what AFreedControlLeavesTheView relies on.
  QAccessibleInterface& Child(const QString& name) {
    QAccessibleInterface& view = View();
    for (int i = 0; i < view.childCount(); ++i)
      if (view.child(i)->text(QAccessible::Name) == name) return *view.child(i);
    throw std::logic_error("no element named " + name.toStdString());
  }

  TXPBitBtn ok;
  TXPCheckBox check;
  TXPLabel label;
  int clicks = 0;
};

TEST_F(AccessibilityTest, ElementsTellNameRoleAndPlace) {
  QAccessibleInterface& view = View();
  EXPECT_EQ(view.role(), QAccessible::Window);
  EXPECT_EQ(view.text(QAccessible::Name), "Setup");
  ASSERT_EQ(view.childCount(), 3);
  struct Case {
    const char* name;
    QAccessible::Role role;
  } cases[] = {{"OK", QAccessible::Button}, {"Desktop shortcut", QAccessible::CheckBox}, {"Ready", QAccessible::StaticText}};
  for (const Case& c : cases) {
    QAccessibleInterface& element = Child(c.name);
    EXPECT_EQ(element.role(), c.role) << c.name;
    EXPECT_EQ(element.parent(), &view) << c.name;
    EXPECT_EQ(view.indexOfChild(&element), view.indexOfChild(&Child(c.name))) << "one element per control";
  }
  QRect okRect = Child("OK").rect();
  TPoint origin = ok.ClientOrigin();
  // The element's place is in screen coordinates: the button's client origin, with the 75 by 25
  // size given in SetUp.
  EXPECT_EQ(okRect, QRect(origin.X, origin.Y, 75, 25));
  // A point 5 pixels inside the button must lead back to the very same interface object, as the
  // addresses are compared.
  EXPECT_EQ(view.childAt(origin.X + 5, origin.Y + 5), &Child("OK"));
}

TEST_F(AccessibilityTest, InvokeClicksAndToggleChecks) {
  QAccessibleInterface& button = Child("OK");
  QAccessibleActionInterface* actions = button.actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  // Messages are pumped before the count is read, so the check holds whether the press clicks at
  // once or posts the click.
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);

  QAccessibleInterface& box = Child("Desktop shortcut");
  EXPECT_TRUE(box.state().checkable);
  EXPECT_FALSE(box.state().checked);
  box.actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  Application().ProcessMessages();
  EXPECT_TRUE(check.Checked());
  EXPECT_TRUE(box.state().checked);

  ok.SetEnabled(false);
  // The interface was fetched before the button was disabled, so its state must be read from the
  // control at the time of asking.
  EXPECT_TRUE(button.state().disabled);
  // A label still has an action interface, only with no actions in it.
  EXPECT_TRUE(Child("Ready").actionInterface()->actionNames().isEmpty());
}

TEST_F(AccessibilityTest, AFreedControlLeavesTheView) {
  {
    // The inner block ends this button's life while the form stays up, leaving the three controls
    // of SetUp to be counted.
    TXPBitBtn brief;
    brief.SetParent(&form);
    brief.SetCaption("Brief");
    EXPECT_EQ(Child("Brief").role(), QAccessible::Button);
  }
  EXPECT_EQ(View().childCount(), 3);
  EXPECT_THROW(Child("Brief"), std::logic_error);
}

}  // namespace
}  // namespace xp

// A form's accessibility view: the form window is the root, its visible controls the children; without
// a describer an element shows the caption (accelerator marks removed); a describer gives roles, values,
// states and actions.
#include <gtest/gtest.h>

#include <QAccessible>

#include "platform/vcl/forms/Accessibility.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

class AccessibilityTest : public FormTest {
 protected:
  AccessibilityTest() {
    form.SetBounds(40, 30, 300, 200);
    form.SetCaption("Options");
    for (TTestButton* each : {&first, &second}) each->SetParent(&form);
    // A single ampersand marks the accelerator and a double one stands for a real ampersand, so
    // the accessible name becomes "Save & close".
    first.SetCaption("&Save && close");
    second.SetCaption("Hidden");
    second.SetVisible(false);
    first.SetBounds(10, 20, 80, 24);
    form.Show();
  }
  // The describer is set for the whole process, and a test's describer holds references to that
  // test's locals. Clearing it here keeps later tests from calling into them.
  ~AccessibilityTest() override { SetAccessibleDescriber(nullptr); }

  // Qt owns the interface, so tests use it by reference and do not delete it.
  QAccessibleInterface& View() { return *QAccessible::queryAccessibleInterface(&Window(form)); }

  TForm form;
  // Declared before the buttons, which are constructed with it, and so destroyed after them.
  std::vector<std::string> log;
  TTestButton first{log}, second{log};
};

TEST_F(AccessibilityTest, WithoutADescriberElementsShowTheirCaptions) {
  QAccessibleInterface& view = View();
  EXPECT_EQ(view.role(), QAccessible::Window);
  EXPECT_EQ(view.text(QAccessible::Name), "Options");
  ASSERT_EQ(view.childCount(), 1) << "hidden controls are not shown";
  QAccessibleInterface& element = *view.child(0);
  EXPECT_EQ(element.text(QAccessible::Name), "Save & close");
  EXPECT_EQ(element.role(), QAccessible::Pane);
  EXPECT_TRUE(element.actionInterface()->actionNames().isEmpty());
  // The element fetched earlier is kept on purpose: its state and the child count must follow the
  // controls without a new query.
  first.SetEnabled(false);
  EXPECT_TRUE(element.state().disabled);
  second.SetVisible(true);
  EXPECT_EQ(view.childCount(), 2);
}

TEST_F(AccessibilityTest, ADescriberGivesRolesValuesAndActions) {
  int invoked = 0, toggled = 0;
  SetAccessibleDescriber([&](TControl& control, TAccessibleElement& element) {
    // False declines the control, so only the first button gets a description.
    if (&control != &first) return false;
    element.Role = TAccessibleRole::CheckBox;
    element.Value = "Checked";
    element.Invoke = [&] { ++invoked; };
    element.Toggle = [&] { ++toggled; };
    // 2 is the mixed state: the element then reports itself as both checkable and partly checked.
    element.ToggleState = 2;
    return true;
  });
  QAccessibleInterface& element = *View().child(0);
  EXPECT_EQ(element.role(), QAccessible::CheckBox);
  EXPECT_EQ(element.text(QAccessible::Value), "Checked");
  EXPECT_TRUE(element.state().checkable);
  EXPECT_TRUE(element.state().checkStateMixed);
  QAccessibleActionInterface& actions = *element.actionInterface();
  // Setting both Invoke and Toggle offers both actions, press before toggle; the undescribed
  // element in the test above offers none.
  EXPECT_EQ(actions.actionNames(),
            (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}));
  actions.doAction(QAccessibleActionInterface::pressAction());
  actions.doAction(QAccessibleActionInterface::toggleAction());
  // An unknown action name must be ignored, leaving both counts at 1.
  actions.doAction("unknown");
  EXPECT_EQ(invoked, 1);
  EXPECT_EQ(toggled, 1);
}

}  // namespace
}  // namespace vcl::test

// The class library's plain button and check box, driven by mouse and keys in a shown form.
#include <string>
#include <vector>

#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/controls/standard/StdCtrls.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

class StdCtrlsTest : public FormTest {
 protected:
  // Builds a form with three buttons in a row, at 8, 98 and 188, and a check box above them. All
  // handlers write to the same list, so a test can compare which clicks happened and in what
  // order.
  StdCtrlsTest() {
    form.SetBounds(0, 0, 300, 120);
    int left = 8;
    for (TButton* button : {&ok, &cancel, &other}) {
      button->SetParent(&form);
      button->SetLeft(left);
      button->SetTop(60);
      left += 90;
      // The caption is read at the time of the click, so it does not matter that the captions are
      // set only after this loop. An accelerator's ampersand is part of the recorded text.
      button->OnClick = [this, button](TObject*) { clicked.push_back(button->Caption()); };
    }
    ok.SetCaption("OK");
    ok.SetDefault(true);
    ok.SetModalResult(win::mrOk);
    cancel.SetCaption("Cancel");
    cancel.SetCancel(true);
    cancel.SetModalResult(win::mrCancel);
    other.SetCaption("&Other");
    check.SetParent(&form);
    check.SetBounds(8, 8, 200, 17);
    check.SetCaption("&Don't show this again");
    // The handler runs after the state has changed, so the entry names the new state.
    check.OnClick = [this](TObject*) { clicked.push_back(check.Checked() ? "checked" : "unchecked"); };
    form.Show();
  }

  // Declared before the controls, so it is destroyed after them and is still there while they go.
  TForm form;
  TButton ok, cancel, other;
  TCheckBox check;
  std::vector<std::string> clicked;
};

TEST_F(StdCtrlsTest, EnterAndEscapeClickTheButtonsTheirRolesAndTheFocusName) {
  struct Case {
    TWinControl* focused;
    WORD key;
    std::string clicked;
    win::TModalResult result;
  };
  const Case cases[] = {
      {&check, VK_RETURN, "OK", win::mrOk},          // no button focused: the default one
      {&other, VK_RETURN, "&Other", win::mrNone},    // a focused button takes Enter for itself
      {&cancel, VK_RETURN, "Cancel", win::mrCancel},
      {&other, VK_ESCAPE, "Cancel", win::mrCancel},  // Escape always goes to the cancel button
      {&check, VK_ESCAPE, "Cancel", win::mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked + " after " + std::to_string(c.key));
    clicked.clear();
    // The form keeps the result of the previous row, which would otherwise hide a click that sets
    // none, as with the button "&Other".
    form.SetModalResult(win::mrNone);
    c.focused->SetFocus();
    // The default button is marked as the one Enter will click only while no other button has the
    // focus, which here is the case for the check box.
    EXPECT_EQ(ok.Active(), c.focused != &other && c.focused != &cancel);
    input::Key(form, c.key);
    EXPECT_EQ(clicked, std::vector<std::string>{c.clicked});
    EXPECT_EQ(form.ModalResult(), c.result);
  }
}

TEST_F(StdCtrlsTest, AButtonClicksWhenReleasedOverItAndBySpaceOrItsAccelerator) {
  // Points are given relative to the button and converted to the form's coordinates. (10, 100)
  // lies below the button, so dragging there lifts it and the release does not count.
  const TPoint inside = input::WindowPoint(other, {10, 10});
  input::Press(form, inside);
  EXPECT_TRUE(other.Pressed());
  input::MoveTo(form, input::WindowPoint(other, {10, 100}));
  EXPECT_FALSE(other.Pressed());
  input::Release(form, input::WindowPoint(other, {10, 100}));
  EXPECT_TRUE(clicked.empty()) << "released elsewhere";
  // The click also gives the button the focus, which is why the space bar in the next step reaches
  // it.
  input::Click(other);
  input::Key(form, VK_SPACE);
  input::Key(form, 'O', TShiftState{ssAlt});
  // With the default button disabled, Enter must not add an entry: the three expected ones come
  // from the click, the space bar and Alt+O.
  ok.SetEnabled(false);
  check.SetFocus();
  input::Key(form, VK_RETURN);  // the default button is disabled
  EXPECT_EQ(clicked, (std::vector<std::string>{"&Other", "&Other", "&Other"}));
}

TEST_F(StdCtrlsTest, ACheckBoxTogglesByClickSpaceAndAccelerator) {
  input::Click(check);
  EXPECT_TRUE(check.Focused());
  input::Key(form, VK_SPACE);
  input::Key(form, 'D', TShiftState{ssAlt});
  // The box is checked after three toggles. Clearing it from code changes the state but adds no
  // entry, and the click on the disabled box does neither, so the list ends with "checked"
  // although the box is not.
  check.SetChecked(false);  // set by the program: no click
  check.SetEnabled(false);
  input::Click(check);
  EXPECT_EQ(clicked, (std::vector<std::string>{"checked", "unchecked", "checked"}));
  EXPECT_FALSE(check.Checked());
}

}  // namespace
}  // namespace vcl::test

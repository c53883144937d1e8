// A press on a form that is not the active one asks the control under it whether the form becomes active
// and whether the press goes on; and a control's own hint component, forgotten once freed.
#include <memory>
#include <optional>

#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/TCustomHint.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WindowStacking.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

class MouseActivateTest : public FormTest {
 protected:
  MouseActivateTest() {
    main.SetBounds(0, 0, 200, 150);
    other.SetBounds(250, 0, 200, 150);
    panel.SetBounds(10, 10, 150, 100);
    panel.SetParent(&other);
    button.SetBounds(20, 30, 60, 24);
    button.SetParent(&panel);
    // A control that takes no focus, so the press itself does not activate the form.
    button.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
      log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    button.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
      log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    main.Show();
    ShowWindow(other, SW_SHOWNOACTIVATE);
  }

  // The form window point of a point of the button.
  TPoint OnButton(int x, int y) { return input::WindowPoint(button, {x, y}); }

  Log log;
  Log panelLog;
  TForm main;
  TForm other;
  TTestButton panel{panelLog};
  TTestMark button{clRed};
};

TEST_F(MouseActivateTest, TheAnswerDecidesActivationAndWhetherThePressGoesOn) {
  struct Case {
    TMouseActivate answer;
    bool activates;
    bool pressed;
  };
  for (const Case& c : {Case{maDefault, true, true}, Case{maActivate, true, true}, Case{maActivateAndEat, true, false},
                        Case{maNoActivate, false, true}, Case{maNoActivateAndEat, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    detail::SetActiveForm(&main);
    ASSERT_FALSE(other.Active());
    log.clear();
    button.OnMouseActivate = [&](TObject*, TMouseButton, TShiftState, int, int, int, TMouseActivate& answer) {
      answer = c.answer;
    };
    input::Click(other, OnButton(5, 6));
    EXPECT_EQ(other.Active(), c.activates);
    EXPECT_EQ(main.Active(), !c.activates);
    EXPECT_EQ(log, c.pressed ? (Log{"down 5,6", "up 5,6"}) : Log()) << "an eaten press takes its release with it";
  }
}

TEST_F(MouseActivateTest, TheEventHearsTheButtonThePointAndTheHitTestAndAsksTheParentsForNoAnswer) {
  std::optional<TMouseButton> heardButton;
  TPoint heard, heardByPanel;
  int hitTest = -1;
  button.OnMouseActivate = [&](TObject* sender, TMouseButton b, TShiftState, int x, int y, int hit, TMouseActivate&) {
    EXPECT_EQ(sender, &button);
    heardButton = b;
    heard = {x, y};
    hitTest = hit;
  };
  panel.OnMouseActivate = [&](TObject*, TMouseButton, TShiftState, int x, int y, int, TMouseActivate& answer) {
    heardByPanel = {x, y};
    answer = maNoActivate;
  };
  input::Press(other, OnButton(7, 3), mbRight);
  EXPECT_EQ(heardButton, mbRight);
  EXPECT_EQ(heard, (TPoint{7, 3}));
  EXPECT_EQ(hitTest, HTCLIENT);
  EXPECT_EQ(heardByPanel, (TPoint{27, 33})) << "in the panel's own client coordinates";
  EXPECT_FALSE(other.Active()) << "the panel's answer counts when the button gives none";
  input::Release(other, OnButton(7, 3), mbRight);

  // A press on the active form asks nothing.
  detail::SetActiveForm(&other);
  heardButton.reset();
  input::Click(other, OnButton(7, 3));
  EXPECT_FALSE(heardButton.has_value());
}

TEST(CustomHintTest, AControlForgetsItsHintComponentOnceItIsFreed) {
  TForm form;
  auto& label = form.NewComponent<TTestMark>(clRed);
  auto hint = std::make_unique<TCustomHint>();
  label.SetCustomHint(hint.get());
  EXPECT_EQ(label.CustomHint(), hint.get());
  hint.reset();
  EXPECT_EQ(label.CustomHint(), nullptr);
}

}  // namespace
}  // namespace vcl::test

// Dragging controls onto controls with scripted input on an offscreen form: the threshold, automatic and
// manual starts, the order of what targets hear, refused drops, cancelling, the cursor and controls
// freed while a drag lasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/TValue.h"
#include "platform/vcl/controls/input/DragDrop.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

// A null object also ends up with a null component, so the second test on object itself tells
// "nothing" from an object that is no component and has no name.
std::string NameOf(const TObject* object) {
  const auto* component = dynamic_cast<const TComponent*>(object);
  return component ? component->Name() : object ? "object" : "nothing";
}

std::string At(int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); }

// Three buttons stand in a row on a shown form, and the tests send moves, presses, releases and
// keys to that form's window. The handlers set here append a line to log for what a control hears,
// and a test compares the whole log, so a missing, extra or misplaced event fails it. What the
// buttons report by themselves goes to noise, which keeps the expected lists down to the lines
// written by this fixture.
class DragDropTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form.SetBounds(100, 100, 300, 200);
    int left = 10;
    // S, A and B get the left edges 10, 100 and 190 and are 60 wide, which leaves 30 pixels of
    // bare form between neighbours.
    for (auto [control, name] : {std::pair{&source, "S"}, {&near, "A"}, {&far, "B"}}) {
      control->SetParent(&form);
      control->SetBounds(left, 10, 60, 24);
      control->SetName(name);
      LogMouse(*control);
      left += 90;
    }
    // Replaces the handler LogMouse has just given S, so it has to come after the loop. With
    // pressStarts empty a press is merely logged; with a value the handler itself begins the drag,
    // which is how a manual drag starts in these tests.
    source.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
      log.push_back("S down" + At(x, y));
      if (pressStarts) source.BeginDrag(false, *pressStarts);
    };
    source.OnStartDrag = [this](TObject* sender, TDragObject*&) { log.push_back(NameOf(sender) + " start"); };
    source.OnEndDrag = [this](TObject* sender, TObject* target, int x, int y) {
      log.push_back(NameOf(sender) + " end on " + NameOf(target) + At(x, y));
    };
    form.Show();
  }
  void TearDown() override {
    // The dragged control and the mouse capture are kept outside the fixture, so a test that
    // stopped halfway would hand them on to the next one. They are cleared while the form and its
    // buttons, members of the fixture, still exist.
    if (TControl* dragged = detail::DragControl()) dragged->EndDrag(false);
    detail::SetCaptureControl(nullptr);
    FormTest::TearDown();
  }

  void LogMouse(TControl& control) {
    control.OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState, int x, int y) {
      log.push_back(NameOf(sender) + " down" + At(x, y));
    };
    control.OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int x, int y) {
      log.push_back(NameOf(sender) + " up" + At(x, y));
    };
    control.OnClick = [this](TObject* sender) { log.push_back(NameOf(sender) + " click"); };
  }

  // The control logs drags over it and drops, and answers with `accepts` (nothing: what it was asked).
  void Target(TControl& control, std::optional<bool> accepts) {
    // An empty accepts leaves the accept argument as it came in, so a test can see the answer a
    // handler gives by doing nothing.
    control.OnDragOver = [this, accepts](TObject* sender, TObject* dragged, int, int, TDragState state, bool& accept) {
      // Indexed by the value of TDragState, so the order of the words has to follow the order of
      // the enumeration.
      static const char* const names[] = {"enter", "leave", "move"};
      log.push_back(NameOf(sender) + " " + names[static_cast<int>(state)] + " of " + NameOf(dragged));
      if (accepts) accept = *accepts;
    };
    control.OnDragDrop = [this](TObject* sender, TObject* dragged, int x, int y) {
      log.push_back(NameOf(sender) + " drop of " + NameOf(dragged) + At(x, y));
    };
  }

  void DownAt(const TControl& control, TPoint at) {
    // Brings the mouse over the control with no button held, so the press happens where the mouse
    // already is.
    input::MoveTo(form, input::WindowPoint(control, at));
    input::Press(form, input::WindowPoint(control, at));
  }
  // The move reports the left button as held, unlike the one in DownAt.
  void DragTo(const TControl& control, TPoint at) { input::MoveTo(form, input::WindowPoint(control, at), {ssLeft}); }
  void UpAt(const TControl& control, TPoint at, TMouseButton button = mbLeft) {
    input::Release(form, input::WindowPoint(control, at), button);
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // Members are destroyed in reverse order: the buttons go first, while their parent form and the
  // logs they were given still exist.
  Log log, noise;
  std::optional<int> pressStarts;  // the threshold of a drag the source's press begins
  TForm form;
  TTestButton source{noise}, near{noise}, far{noise};
};

TEST_F(DragDropTest, AManualDragStartsOnlyOnceTheMouseMovedPastTheThreshold) {
  const int dx = GetSystemMetrics(SM_CXDRAG), dy = GetSystemMetrics(SM_CYDRAG);
  ASSERT_GT(dx, 0);
  struct Case {
    int threshold, x, y;
    bool starts;
  };
  // A threshold of -1 takes the system's distances. The mouse has to go beyond the threshold, not
  // just reach it: dx pixels do not start a drag, dx + 1 do, and with 10 a move of 10 stays a
  // press while -11 starts. The axes are judged separately, so -dx together with dy does not start
  // one although the diagonal is longer than either. With 0 a single pixel is enough.
  const Case cases[] = {
      {-1, dx - 1, 0, false}, {-1, dx, 0, false}, {-1, dx + 1, 0, true},  {-1, 0, -dy, false},
      {-1, 0, -dy - 1, true}, {-1, -dx, dy, false}, {10, 10, 0, false},   {10, -11, 0, true},
      {0, 0, 1, true},
  };
  // The short moves stay over S, so S has to be its own target for a started drag to log an enter
  // and a drop.
  Target(source, true);
  const TPoint press{30, 12};
  for (const Case& c : cases) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold) + At(c.x, c.y));
    pressStarts = c.threshold;
    log.clear();
    DownAt(source, press);
    // Holds right after the press, before any movement: a drag still waiting for its threshold
    // already counts as dragging.
    EXPECT_TRUE(source.Dragging());
    const TPoint moved{press.X + c.x, press.Y + c.y};
    DragTo(source, moved);
    EXPECT_EQ(GetCursorPos(), source.ClientToScreen(moved));
    EXPECT_EQ(detail::CursorAt(form, input::WindowPoint(source, moved)), c.starts ? crDrag : crArrow);
    UpAt(source, moved);
    EXPECT_FALSE(source.Dragging());
    // The press ends before the drag takes the mouse; its release goes to the drag.
    Log expected{"S down at 30,12", "S click", "S up at 30,12", "S start"};
    // "S start" is expected in both cases, so OnStartDrag does not show that the threshold was
    // passed. What differs is the enter and the drop, and an end that names the target and the
    // point instead of nothing at 0,0.
    if (c.starts)
      expected.insert(expected.end(), {"S enter of S", "S drop of S" + At(moved.X, moved.Y), "S end on S" + At(moved.X, moved.Y)});
    else
      expected.push_back("S end on nothing at 0,0");
    EXPECT_EQ(log, expected);
  }
}

TEST_F(DragDropTest, AutomaticControlsDragOnAPressAndManualOnesClick) {
  Target(near, std::nullopt);
  // In manual mode S keeps the mouse it was pressed with, so the release over A is heard by S in
  // its own coordinates: A's 5,6 is 105,16 on the form, and less S's corner 10,10 that makes 95,6.
  // No click follows, as the release is outside S.
  for (TDragMode mode : {dmManual, dmAutomatic}) {
    SCOPED_TRACE(mode == dmAutomatic ? "automatic" : "manual");
    source.SetDragMode(mode);
    log.clear();
    DownAt(source, {5, 5});
    EXPECT_EQ(source.Dragging(), mode == dmAutomatic);
    DragTo(near, {5, 6});
    UpAt(near, {5, 6});
    if (mode == dmAutomatic)
      // The press starts the drag at once: the control hears nothing of the mouse, and refuses itself.
      EXPECT_EQ(log, (Log{"S start", "A enter of S", "A drop of S at 5,6", "S end on A at 5,6"}));
    else
      EXPECT_EQ(log, (Log{"S down at 5,5", "S up at 95,6"}));
  }
  // The second press of a double click starts one as well.
  log.clear();
  input::DoubleClick(form, input::WindowPoint(source, {5, 5}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "S start"), 2);
  EXPECT_FALSE(Logged("S down at 5,5"));
}

// The first move over A is an enter and the second a move; coming back later is an enter again.
// Leaving a target is told before the next one is entered, and a release over an accepting target
// gives the drop without a leave. The drag cursor set on S shows over A, which accepts, and gives
// way to crNoDrop over B and the form.
TEST_F(DragDropTest, TargetsHearEnterMovesAndLeaveInOrderAndTheDropGoesToTheLastOne) {
  source.SetDragMode(dmAutomatic);
  source.SetDragCursor(crHandPoint);
  Target(near, std::nullopt);
  Target(far, false);
  DownAt(source, {5, 5});
  DragTo(near, {1, 1});
  DragTo(near, {2, 2});
  EXPECT_EQ(detail::CaptureControl(), &source);
  EXPECT_EQ(detail::CursorAt(form, input::WindowPoint(near, {2, 2})), crHandPoint);
  DragTo(far, {3, 3});
  EXPECT_EQ(detail::CursorAt(form, input::WindowPoint(far, {3, 3})), crNoDrop);
  DragTo(form, {250, 150});  // the form has no OnDragOver: it refuses
  EXPECT_EQ(detail::CursorAt(form, input::WindowPoint(form, {250, 150})), crNoDrop);
  DragTo(near, {7, 8});
  UpAt(near, {7, 8});
  EXPECT_EQ(log, (Log{"S start", "A enter of S", "A move of S", "A leave of S", "B enter of S", "B leave of S",
                      "A enter of S", "A drop of S at 7,8", "S end on A at 7,8"}));
  EXPECT_EQ(detail::CaptureControl(), nullptr);
  EXPECT_EQ(detail::CursorAt(form, input::WindowPoint(near, {7, 8})), crArrow);
}

TEST_F(DragDropTest, ARefusedOrCancelledDragEndsOnNothingAfterTheTargetHearsLeave) {
  struct Case {
    const char* how;
    std::function<void()> end;
  };
  // Three ways to end a drag that must leave the same log. The right button's press and release
  // are missing from it, so B hears neither of them. After Escape and the right press the left
  // button's release is never sent, and the click that follows must work all the same.
  const Case cases[] = {
      {"refused release", [this] { UpAt(far, {4, 4}); }},
      {"Escape", [this] { input::Key(form, VK_ESCAPE); }},
      {"right press",
       [this] {
         input::Press(form, input::WindowPoint(far, {4, 4}), mbRight);
         UpAt(far, {4, 4}, mbRight);
       }},
  };
  source.SetDragMode(dmAutomatic);
  Target(far, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    log.clear();
    DownAt(source, {5, 5});
    DragTo(far, {4, 4});
    c.end();
    EXPECT_FALSE(source.Dragging());
    EXPECT_EQ(log, (Log{"S start", "B enter of S", "B leave of S", "S end on nothing at 0,0"}));
    // The mouse and the keyboard are the controls' again.
    log.clear();
    input::Click(form, input::WindowPoint(far, {4, 4}));
    // Space reaches B because the click before it moved the focus there, hence the second "B
    // click".
    input::Key(form, VK_SPACE);
    EXPECT_EQ(log, (Log{"B down at 4,4", "B click", "B up at 4,4", "B click"}));
  }
}

TEST_F(DragDropTest, AMoveBelowTheThresholdIsNotADragAndTheEndMayComeFromCode) {
  pressStarts = -1;
  Target(near, true);
  DownAt(source, {5, 5});
  DragTo(source, {6, 6});
  EXPECT_EQ(detail::CursorAt(form, input::WindowPoint(source, {6, 6})), crArrow);
  // Passing true asks for a drop, yet without a target that accepted the drag still ends on
  // nothing.
  source.EndDrag(true);  // nothing accepted it yet
  EXPECT_FALSE(source.Dragging());
  EXPECT_EQ(log.back(), "S end on nothing at 0,0");
  EXPECT_THROW(form.BeginDrag(true), EInvalidOperation);
}

TEST_F(DragDropTest, ControlsFreedDuringADragAreForgotten) {
  auto doomed = std::make_unique<TTestButton>(log);
  doomed->SetName("D");
  doomed->SetParent(&form);
  doomed->SetBounds(10, 100, 60, 24);
  Target(*doomed, true);
  source.SetDragMode(dmAutomatic);
  DownAt(source, {5, 5});
  DragTo(*doomed, {3, 3});
  // Frees the control the drag is over at that moment, so the next move must not send a leave to
  // it. The point 40,110 used next lies where the button was and now belongs to the form, which
  // refuses.
  doomed.reset();
  DragTo(form, {40, 110});
  UpAt(form, {40, 110});
  EXPECT_EQ(log.back(), "S end on nothing at 0,0");

  // The dragged control itself: the drag ends without a word.
  auto dragged = std::make_unique<TTestButton>(log);
  dragged->SetParent(&form);
  dragged->SetBounds(10, 100, 60, 24);
  dragged->SetDragMode(dmAutomatic);
  DownAt(*dragged, {5, 5});
  ASSERT_NE(detail::DragControl(), nullptr);
  dragged.reset();
  EXPECT_EQ(detail::DragControl(), nullptr);
  // An ordinary click on A shows that neither the drag nor the capture outlived the freed control.
  input::Click(form, input::WindowPoint(near, {4, 4}));
  EXPECT_EQ(log.back(), "A up at 4,4");
}

TEST_F(DragDropTest, FormTextSetsTheDragProperties) {
  const TMetaClass& meta = source.ClassType();
  ASSERT_TRUE(meta.FindProperty("DragMode")->SetValue(source, TValue::Identifier("dmAutomatic")));
  ASSERT_TRUE(meta.FindProperty("DragKind")->SetValue(source, TValue::Identifier("dkDock")));
  ASSERT_TRUE(meta.FindProperty("DragCursor")->SetValue(source, TValue::Identifier("crHandPoint")));
  EXPECT_EQ(source.DragMode(), dmAutomatic);
  EXPECT_EQ(source.DragKind(), dkDock);
  EXPECT_EQ(source.DragCursor(), crHandPoint);
  for (const char* event : {"OnDragDrop", "OnDragOver", "OnStartDrag", "OnEndDrag", "OnStartDock", "OnEndDock"})
    EXPECT_NE(meta.FindProperty(event), nullptr) << event;
}

// Although A accepts plain drags, none of the expected logs has a line from it: a dock drag does
// not ask OnDragOver.
TEST_F(DragDropTest, ADockDragTellsItsStartAndEndAndMovesTheControlIntoTheSiteItIsReleasedOver) {
  TWinControl site;
  site.SetName("P");
  site.SetParent(&form);
  site.SetBounds(10, 100, 200, 80);
  site.SetDockSite(true);
  Target(near, true);  // a drop target of plain drags is no dock site
  source.OnStartDock = [this](TObject* sender, TDragDockObject*&) { log.push_back(NameOf(sender) + " start dock"); };
  source.OnEndDock = [this](TObject* sender, TObject* target, int x, int y) {
    log.push_back(NameOf(sender) + " end dock on " + NameOf(target) + At(x, y));
  };
  source.SetDragKind(dkDock);
  source.SetDragMode(dmAutomatic);
  struct Case {
    const char* how;
    std::function<void()> end;
    Log expected;
    TWinControl* parent;
  };
  // The release over the site comes last because it changes the parent of S, while the cases
  // before it expect S still on the form.
  const Case cases[] = {
      {"released over no site", [this] { UpAt(near, {4, 4}); }, {"S start dock", "S end dock on nothing at 0,0"}, &form},
      {"Escape over the site",
       [this, &site] {
         DragTo(site, {30, 20});
         input::Key(form, VK_ESCAPE);
       },
       {"S start dock", "S end dock on nothing at 0,0"},
       &form},
      {"released over the site",
       [this, &site] {
         DragTo(site, {30, 20});
         UpAt(site, {30, 20});
       },
       {"S start dock", "S end dock on P at 30,20"},
       &site},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    log.clear();
    DownAt(source, {5, 5});
    DragTo(near, {4, 4});
    EXPECT_EQ(detail::DragCursorNow(), crDefault);
    c.end();
    EXPECT_FALSE(source.Dragging());
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(source.Parent(), c.parent);
  }
  // The corner of S lands on the release point in the site's coordinates and the size stays. The
  // grip at 5,5 inside S is not subtracted, which would have given 25,15.
  EXPECT_EQ(source.BoundsRect(), Bounds(30, 20, 60, 24));
  // The site is a local and is destroyed at the end of the test, while S belongs to the fixture,
  // so S has to leave it first.
  source.SetParent(&form);
}

}  // namespace
}  // namespace vcl::test

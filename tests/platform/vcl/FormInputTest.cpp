// A form with button-like controls driven by input sent to its window: clicks, keys, focus and the tab
// order, accelerators, double clicks, mouse capture, enter and leave, the wheel, cursors and file drops.
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <functional>

#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/controls/input/DropFiles.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/platform/vcl/FormTestSupport.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

class FormInput : public FormTest {
 protected:
  FormInput() {
    form.SetBounds(100, 100, 300, 200);
    ok.SetName("Ok");
    ok.SetCaption("&Ok");
    ok.SetBounds(10, 10, 60, 24);
    ok.SetParent(&form);
    save.SetName("Save");
    save.SetCaption("&Save");
    save.SetBounds(80, 10, 60, 24);
    save.SetParent(&form);
    ok.OnClick = [this](TObject*) { clicks.push_back("Ok"); };
    save.OnClick = [this](TObject*) { clicks.push_back("Save"); };
  }
  ~FormInput() override { detail::SetCaptureControl(nullptr); }

  Log log;
  Log clicks;
  TForm form;
  TTestButton ok{log};
  TTestButton save{log};
};

TEST_F(FormInput, AClickFocusesAndClicksTheControlUnderTheMouse) {
  form.Show();
  ASSERT_TRUE(form.Active());
  Click(form, 15, 20);
  EXPECT_EQ(log, (Log{"Ok down 5,10", "Ok enter", "Ok setfocus", "Ok click", "Ok up 5,10"}));
  EXPECT_EQ(clicks, Log{"Ok"});
  EXPECT_TRUE(ok.Focused());
  EXPECT_EQ(form.ActiveControl(), &ok);

  // Released outside the control: no click.
  log.clear();
  Press(form, 85, 15);
  Release(form, 200, 150);
  EXPECT_EQ(log, (Log{"Save down 5,5", "Ok exit", "Ok killfocus", "Save enter", "Save setfocus", "Save up 120,140"}));
  EXPECT_EQ(clicks, Log{"Ok"});

  // On the form itself, nothing of the buttons.
  log.clear();
  Click(form, 250, 150);
  EXPECT_TRUE(log.empty());
}

TEST_F(FormInput, KeysGoToTheFocusedControlAndTabMovesTheFocus) {
  form.Show();
  ok.SetFocus();
  log.clear();
  Key(form, Qt::Key_Space, " ");
  EXPECT_EQ(log, (Log{"Ok key 32", "Ok click", "Ok char  "}));

  log.clear();
  Key(form, Qt::Key_Tab, "\t");
  EXPECT_TRUE(save.Focused());
  EXPECT_EQ(log, (Log{"Ok exit", "Ok killfocus", "Save enter", "Save setfocus"}));  // no key, no character
  Key(form, Qt::Key_Tab, "\t");
  EXPECT_TRUE(ok.Focused());  // round again
  Key(form, Qt::Key_Backtab, "\t", Qt::ShiftModifier);
  EXPECT_TRUE(save.Focused());

  // The tab order decides, not the order of creation.
  save.SetTabOrder(0);
  ok.SetFocus();
  Key(form, Qt::Key_Tab, "\t");
  EXPECT_TRUE(save.Focused());

  // Controls without TabStop are passed over; hidden ones cannot take the focus.
  ok.SetTabStop(false);
  Key(form, Qt::Key_Tab, "\t");
  EXPECT_TRUE(save.Focused());
  save.Hide();
  EXPECT_THROW(save.SetFocus(), EInvalidOperation);
}

// Keys must not reach a control the user can no longer see or use: hiding or disabling the focused
// control (or a parent of it) and taking it off the form leave the form without an active control.
TEST_F(FormInput, TheFocusLeavesAControlThatIsHiddenDisabledOrRemoved) {
  TTestPanel page;
  page.SetBounds(0, 50, 300, 100);
  page.SetParent(&form);
  TTestButton next{log};
  next.SetName("Next");
  next.SetParent(&page);
  form.Show();
  struct Case {
    const char* what;
    std::function<void()> take;
    std::function<void()> undo;
  } cases[] = {
      {"hidden", [&] { next.Hide(); }, [&] { next.Show(); }},
      {"parent hidden", [&] { page.Hide(); }, [&] { page.Show(); }},
      {"disabled", [&] { next.SetEnabled(false); }, [&] { next.SetEnabled(true); }},
      {"parent disabled", [&] { page.SetEnabled(false); }, [&] { page.SetEnabled(true); }},
      {"removed", [&] { next.SetParent(nullptr); }, [&] { next.SetParent(&page); }},
  };
  for (const auto& test : cases) {
    next.SetFocus();
    log.clear();
    test.take();
    EXPECT_EQ(form.ActiveControl(), nullptr) << test.what;
    EXPECT_FALSE(next.Focused()) << test.what;
    EXPECT_EQ(log, (Log{"Next exit", "Next killfocus"})) << test.what;
    log.clear();
    Key(form, Qt::Key_Space, " ");
    EXPECT_EQ(log, Log{}) << test.what;
    test.undo();
  }
}

TEST_F(FormInput, TheActiveControlMayBeChosenBeforeTheFormShows) {
  form.SetActiveControl(&save);
  EXPECT_FALSE(save.Focused());
  log.clear();
  form.Show();
  EXPECT_TRUE(save.Focused());
  EXPECT_EQ(log, Log{"Save setfocus"});
  form.Hide();
  ok.Hide();
  EXPECT_THROW(form.SetActiveControl(&ok), EInvalidOperation);
}

TEST_F(FormInput, AcceleratorsClickTheirControl) {
  form.Show();
  ok.SetFocus();
  Key(form, Qt::Key_S, "s", Qt::AltModifier);
  EXPECT_EQ(clicks, Log{"Save"});
  // A control that does not want characters lets them act as accelerators without Alt.
  Key(form, Qt::Key_O, "o");
  EXPECT_EQ(clicks, (Log{"Save", "Ok"}));
  Key(form, Qt::Key_X, "x");
  EXPECT_EQ(clicks, (Log{"Save", "Ok"}));
}

TEST_F(FormInput, KeyPreviewLetsTheFormSeeKeysFirst) {
  form.Show();
  ok.SetFocus();
  form.SetKeyPreview(true);
  form.OnKeyDown = [](TObject*, WORD& key, TShiftState shift) {
    EXPECT_EQ(shift.Contains(ssCtrl), GetKeyState(VK_CONTROL) < 0);
    if (key == (VK_F1 + 1)) key = 0;
  };
  log.clear();
  Key(form, Qt::Key_F2, {}, Qt::ControlModifier);
  Key(form, Qt::Key_F3);
  EXPECT_EQ(log, Log{"Ok key " + std::to_string((VK_F1 + 2))});
}

TEST_F(FormInput, TheSecondQuickPressIsADoubleClick) {
  form.Show();
  Press(form, 15, 20);
  Release(form, 15, 20);
  clock_ -= 900;  // 100 ms later
  Press(form, 16, 20);
  Release(form, 16, 20);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Ok dblclick"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Ok down 5,10"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Ok down 6,10"), 1);  // the double click's own press
}

TEST_F(FormInput, TheMouseStaysCapturedWhileTheButtonIsDown) {
  form.Show();
  std::vector<TPoint> moves;
  ok.OnMouseMove = [&](TObject*, TShiftState shift, int x, int y) {
    EXPECT_TRUE(shift.Contains(ssLeft));
    moves.push_back({x, y});
  };
  Press(form, 15, 20);
  EXPECT_TRUE(ok.MouseCapture());
  Move(form, 200, 150, Qt::LeftButton);  // over the form, far from the button
  Release(form, 200, 150);
  EXPECT_FALSE(ok.MouseCapture());
  EXPECT_EQ(moves, (std::vector<TPoint>{{190, 140}}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FormInput, EnterLeaveWheelAndCursor) {
  form.Show();
  ok.SetCursor(crHandPoint);
  Move(form, 15, 20);
  EXPECT_EQ(Window(form).cursor().shape(), Qt::PointingHandCursor);
  Move(form, 90, 20);
  Move(form, 250, 150);
  EXPECT_EQ(Window(form).cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(log, (Log{"Ok mouseenter", "Ok mouseleave", "Save mouseenter", "Save mouseleave"}));

  // The wheel goes to the control under the mouse and on to its parent when it does not use it.
  std::vector<std::string> wheels;
  save.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint at, bool& handled) {
    wheels.push_back("Save " + std::to_string(delta) + " at " + std::to_string(at.X));
    handled = false;
  };
  form.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    wheels.push_back("form " + std::to_string(delta));
    handled = true;
  };
  Wheel(form, 90, 20, -120);
  EXPECT_EQ(wheels, (std::vector<std::string>{"Save -120 at 190", "form -120"}));
}

TEST_F(FormInput, WheelNotchesLeftByOnMouseWheelGoUpOrDown) {
  form.Show();
  std::string notches;
  bool handleWheel = false;
  save.OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) { handled = handleWheel; };
  save.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
    notches += 'u';
    handled = true;
  };
  save.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
    notches += 'd';
    handled = true;
  };
  struct Case {
    int delta;
    const char* notches;  // all so far
  };
  // Parts of a notch add up, across directions too.
  for (Case c : {Case{120, "u"}, {60, "u"}, {60, "uu"}, {-240, "uudd"}, {-90, "uudd"}, {210, "uuddu"}}) {
    Wheel(form, 90, 20, c.delta);
    EXPECT_EQ(notches, c.notches) << c.delta;
  }
  handleWheel = true;
  Wheel(form, 90, 20, 120);
  EXPECT_EQ(notches, "uuddu");
}

TEST_F(FormInput, TheWindowUnderTheMouseMayChooseTheCursor) {
  form.Show();
  save.SetCursor(crHandPoint);
  TCursor answer = crIBeam;
  save.WindowProc = [&, previous = save.WindowProc](TMessage& message) {
    if (message.Msg == WM_SETCURSOR && answer != crNone) {
      EXPECT_EQ(message.WParam, reinterpret_cast<WPARAM>(save.Handle()));
      EXPECT_EQ(message.LParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      SetCursor(answer);
      message.Result = 1;
      return;
    }
    previous(message);
  };
  struct Case {
    TCursor answer;  // crNone: the message is left unanswered
    Qt::CursorShape shape;
  };
  for (Case c : {Case{crIBeam, Qt::IBeamCursor}, {crDefault, Qt::ArrowCursor}, {crNone, Qt::PointingHandCursor}}) {
    answer = c.answer;
    Move(form, 90, 20);
    EXPECT_EQ(Window(form).cursor().shape(), c.shape) << c.answer;
    Move(form, 250, 150);
  }
  SetCursor(crIBeam);  // outside the message: nothing
  EXPECT_EQ(Window(form).cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormInput, FilesDroppedOnAControlThatAcceptsThem) {
  form.Show();
  std::vector<std::string> dropped;
  TPoint where;
  save.WindowProc = [&, previous = save.WindowProc](TMessage& message) {
    if (message.Msg == WM_DROPFILES) {
      auto drop = reinterpret_cast<HDROP>(message.WParam);
      for (UINT i = 0; i < DragQueryFileCount(drop); ++i) dropped.push_back(DragQueryFile(drop, i));
      where = DragQueryPoint(drop);
    }
    previous(message);
  };
  auto drop = [&](int x, int y) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b c.txt")});
    QDropEvent event(QPointF(x, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(form), &event);
    return event.isAccepted();
  };
  EXPECT_FALSE(drop(85, 15));
  DragAcceptFiles(save, true);
  EXPECT_TRUE(drop(85, 15));
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a.txt", "/tmp/b c.txt"}));
  EXPECT_EQ(where, (TPoint{5, 5}));
  EXPECT_FALSE(drop(15, 15));  // the other button does not accept them
}

TEST_F(FormInput, ClipboardText) {
  Clipboard().SetAsText("Quenor \xE2\x9C\x93");
  EXPECT_TRUE(Clipboard().HasFormat(CF_UNICODETEXT));
  EXPECT_EQ(Clipboard().AsText(), "Quenor \xE2\x9C\x93");
  Clipboard().Clear();
  EXPECT_FALSE(Clipboard().HasFormat(CF_TEXT));
}

TEST_F(FormInput, ADisabledControlPassesTheMouseToItsParent) {
  form.Show();
  std::vector<std::string> formClicks;
  form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    formClicks.push_back(std::to_string(x) + "," + std::to_string(y));
  };
  ok.SetEnabled(false);
  Click(form, 15, 20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(formClicks, std::vector<std::string>{"15,20"});
}

// A borderless window that the user drags by any point its controls leave free: its own hit test answers
// the caption everywhere.
class TCaptionEverywhereForm : public TForm {
 public:
  int CaptionPresses = 0;

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_NCHITTEST) {
      message.Result = HTCAPTION;
      return;
    }
    if (message.Msg == WM_NCLBUTTONDOWN) ++CaptionPresses;
    TForm::WndProc(message);
  }
};

TEST_F(FormInput, TheControlUnderTheMouseAnswersTheHitTestBeforeItsForm) {
  TCaptionEverywhereForm window;
  window.SetBorderStyle(bsNone);
  window.SetBounds(100, 100, 300, 200);
  TTestButton button{log};
  button.SetName("Button");
  button.SetBounds(10, 10, 60, 24);
  button.SetParent(&window);
  button.OnClick = [this](TObject*) { clicks.push_back("Button"); };
  window.Show();
  // Scripted input through the window: the click and then Space on the focused button.
  input::Click(button);
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
  EXPECT_EQ(window.CaptionPresses, 0);
  input::Key(window, VK_SPACE);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Button", "Button"}));
  // Where no control is, the window's answer holds.
  input::Click(window, {200, 150});
  EXPECT_EQ(window.CaptionPresses, 1);
  EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
}  // namespace vcl::test

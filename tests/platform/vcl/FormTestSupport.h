#pragma once
// For the window and input tests: a button-like control that logs what reaches it, a mark that paints
// itself in one colour, and input sent to a form's window as the desktop would send it.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl::test {

// Face: clBtnFace, clHighlight while focused; a black frame; clicked by the mouse, Space and its
// accelerator. Every message that matters is logged with the button's name.
class TTestButton : public TCustomControl {
 public:
  explicit TTestButton(std::vector<std::string>& log) : log_(log) {
    SetTabStop(true);
    SetBounds(0, 0, 60, 24);
  }

  int Paints() const { return paints_; }

  void WndProc(TMessage& message) override {
    switch (message.Msg) {
      case CM_ENTER: Log("enter"); break;
      case CM_EXIT: Log("exit"); break;
      case WM_SETFOCUS: Log("setfocus"); break;
      case WM_KILLFOCUS: Log("killfocus"); break;
      case CM_MOUSEENTER: Log("mouseenter"); break;
      case CM_MOUSELEAVE: Log("mouseleave"); break;
      case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char32_t>(message.WParam), Caption())) {
          Click();
          message.Result = 1;
          return;
        }
        break;
      default: break;
    }
    TCustomControl::WndProc(message);
  }

 protected:
  void Paint() override {
    ++paints_;
    Canvas().Brush().SetColor(Focused() ? clHighlight : clBtnFace);
    Canvas().Pen().SetColor(clBlack);
    Canvas().Rectangle(ClientRect());
  }
  void Click() override {
    Log("click");
    TCustomControl::Click();
  }
  void DblClick() override { Log("dblclick"); }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    Log("down " + std::to_string(x) + "," + std::to_string(y));
    if (CanFocus()) SetFocus();
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    Log("up " + std::to_string(x) + "," + std::to_string(y));
    TCustomControl::MouseUp(button, shift, x, y);
  }
  void KeyDown(WORD& key, TShiftState shift) override {
    Log("key " + std::to_string(key));
    if (key == VK_SPACE) Click();
    TCustomControl::KeyDown(key, shift);
  }
  void KeyPress(char32_t& key) override {
    Log(std::string("char ") + static_cast<char>(key));
    TCustomControl::KeyPress(key);
  }

 private:
  void Log(const std::string& what) { log_.push_back(Name() + " " + what); }

  std::vector<std::string>& log_;
  int paints_ = 0;
};

// A graphic control that fills itself with one colour.
class TTestMark : public TGraphicControl {
 public:
  explicit TTestMark(TColor color) : color_(color) {}

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(color_);
    Canvas().FillRect(ClientRect());
  }

 private:
  TColor color_;
};

class FormTest : public quenor::test::GuiTest {
 protected:
  static detail::FormWindow& Window(TCustomForm& form) {
    detail::FormWindow* window = detail::WindowOf(form);
    if (!window) throw std::logic_error("the form has no window");
    return *window;
  }

  // A press and a release of the left button at a point of the form's window.
  void Click(TCustomForm& form, int x, int y, Qt::KeyboardModifiers modifiers = {}) {
    Press(form, x, y, modifiers);
    Release(form, x, y, modifiers);
  }
  void Press(TCustomForm& form, int x, int y, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(form, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, modifiers);
  }
  void Release(TCustomForm& form, int x, int y, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(form, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  void Move(TCustomForm& form, int x, int y, Qt::MouseButtons buttons = Qt::NoButton) {
    SendMouse(form, QEvent::MouseMove, x, y, Qt::NoButton, buttons, {});
  }
  void Wheel(TCustomForm& form, int x, int y, int delta) {
    QWheelEvent event(QPointF(x, y), QPointF(form.Left() + x, form.Top() + y), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&Window(form), &event);
  }
  void Key(TCustomForm& form, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&Window(form), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&Window(form), &release);
  }

  // Milliseconds of the desktop's clock for the mouse events; far apart unless a test brings them close.
  qint64 clock_ = 100000;

 private:
  void SendMouse(TCustomForm& form, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
                 Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(x, y), QPointF(form.Left() + x, form.Top() + y), button, buttons, modifiers);
    if (type == QEvent::MouseButtonPress) clock_ += 1000;
    event.setTimestamp(static_cast<quint64>(clock_));
    QCoreApplication::sendEvent(&Window(form), &event);
  }
};

}  // namespace vcl::test

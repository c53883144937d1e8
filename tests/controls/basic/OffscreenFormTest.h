#pragma once
// For the tests that drive themed controls on an offscreen form: the shared form fixture with mouse input
// sent to a form's window.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/controls/basic/ControlsTestSupport.h"

namespace xp::test {

class OffscreenFormTest : public ControlsFormTest {
 protected:
  void TearDown() override {
    vcl::detail::SetCaptureControl(nullptr);
    ControlsFormTest::TearDown();
  }

  // A mouse event at a point of the form's window; presses are far apart in time (no double clicks).
  void Mouse(vcl::TCustomForm& form, QEvent::Type type, int x, int y, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(x, y), QPointF(form.Left() + x, form.Top() + y), Qt::LeftButton, buttons, {});
    event.setTimestamp(static_cast<quint64>(clock_ += 1000));
    QCoreApplication::sendEvent(vcl::detail::WindowOf(form), &event);
  }
  void Click(vcl::TCustomForm& form, int x, int y) {
    Mouse(form, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    Mouse(form, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
  }
  // Two clicks close enough in time to make a double click.
  void DoubleClick(vcl::TCustomForm& form, int x, int y) {
    for (int i = 0; i < 2; ++i)
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool press = type == QEvent::MouseButtonPress;
        QMouseEvent event(type, QPointF(x, y), QPointF(form.Left() + x, form.Top() + y), Qt::LeftButton,
                          press ? Qt::LeftButton : Qt::NoButton, {});
        event.setTimestamp(static_cast<quint64>(clock_ += 10));
        QCoreApplication::sendEvent(vcl::detail::WindowOf(form), &event);
      }
    clock_ += 1000;
  }
  // A key pressed and released in the form's window (to its focused control).
  void Key(vcl::TCustomForm& form, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(vcl::detail::WindowOf(form), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(vcl::detail::WindowOf(form), &release);
  }
  void Wheel(vcl::TCustomForm& form, int x, int y, int delta, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent event(QPointF(x, y), QPointF(form.Left() + x, form.Top() + y), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vcl::detail::WindowOf(form), &event);
  }

 private:
  qint64 clock_ = 100000;
};

}  // namespace xp::test

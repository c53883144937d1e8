#pragma once
// For the tests that drive themed controls on an offscreen form: a machine of their own, the GUI
// application, the control manager's metrics, and mouse input sent to a form's window.
#include <QCoreApplication>
#include <QMouseEvent>

#include <cstdlib>

#include "controls/basic/XPControlManager.h"
#include "platform/vcl/FormWindow.h"
#include "platform/vcl/GuiApplication.h"
#include "platform/vcl/TCustomForm.h"
#include "platform/vcl/WindowHost.h"
#include "tests/support/MachineRootTest.h"

namespace xp::test {

class OffscreenFormTest : public quenor::test::MachineRootTest {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::EnsureGuiApplication();
  }
  void SetUp() override {
    MachineRootTest::SetUp();
    InitXPMetrics();
  }
  void TearDown() override {
    vcl::detail::SetCaptureControl(nullptr);
    MachineRootTest::TearDown();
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

 private:
  qint64 clock_ = 100000;
};

}  // namespace xp::test

/*
 * Sets the cursor on the program's visible windows directly, without waiting for a mouse event. A
 * cursor chosen on the screen goes to them all; crDefault is resolved separately for each window.
 */
#include "platform/vcl/forms/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include "platform/vcl/desktop/QtInput.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"

namespace vcl::detail {

void ShowScreenCursor() {
  QCoreApplication* application = QCoreApplication::instance();
  // Window cursors may be touched only in a GUI application and on its own thread.
  if (!qobject_cast<QGuiApplication*>(application) || QThread::currentThread() != application->thread()) return;
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm& form = *Screen().Forms(i);
    FormWindow* window = WindowOf(form);
    if (!window || !window->isVisible()) continue;
    TCursor cursor = Screen().Cursor();
    if (cursor == crDefault) {
      const QPoint point = window->mapFromGlobal(QCursor::pos());
      // CursorAt expects window coordinates; a window that the mouse is not inside gets the arrow.
      cursor = window->geometry().contains(QCursor::pos()) ? CursorAt(form, TPoint{point.x(), point.y()}) : crArrow;
    }
    window->setCursor(QCursor(CursorShapeOf(cursor)));
  }
}

}  // namespace vcl::detail

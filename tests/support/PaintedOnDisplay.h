#pragma once
// For a test's child on a virtual display: waits until a window shown there stands on the screen as painted.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace quenor::test {

// Whether the window came to the screen with its painting, within the bound (which is for a display that never
// shows it, not a pace): exposed, the display's answers to showing it (exposure, focus) handled, and an update
// asked after them drawn. A grab of the screen after this sees that drawing, since the server takes one client's
// requests in their order.
inline bool AwaitPainted(QWindow& window, std::chrono::seconds bound = std::chrono::seconds(30)) {
  // Wakes the waits at the bound; until then they sleep between the display's events.
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(bound);
  const auto waiting = [&] { return deadline.isActive(); };
  while (!window.isExposed() && waiting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!window.isExposed()) return false;
  QGuiApplication::sync();
  struct UpdateSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::UpdateRequest) seen = true;
      return false;
    }
  } update;
  window.installEventFilter(&update);
  window.requestUpdate();
  // The update is delivered (and the window drawn) before the call that delivered it returns.
  while (!update.seen && waiting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.removeEventFilter(&update);
  return update.seen;
}

}  // namespace quenor::test

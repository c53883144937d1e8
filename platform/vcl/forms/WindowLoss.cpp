/*
 * Notices when a form's native X window is destroyed and passes that on to the form.
 * FollowWindowLoss installs the filter, on the xcb platform only. The filter looks the destroyed
 * id up among the screen's forms, calls Lost on the match at once, and leaves WM_ENDSESSION to the
 * event loop.
 */
#include "platform/vcl/forms/WindowLoss.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "platform/vcl/classes/Guarded.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"

namespace vcl::detail {

namespace {

class WindowLossFilter final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; it is masked off so that both kinds
    // match.
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    for (int i = 0; i < Screen().FormCount(); ++i) {
      FormWindow* window = WindowOf(*Screen().Forms(i));
      if (!window || window->winId() != destroyed->window) continue;
      window->Lost();
      // Told after the desktop's event is done with; a window gone by then is told nothing.
      QTimer::singleShot(0, window, [window = QPointer<FormWindow>(window)] {
        if (window) Guarded([&] { window->Form().Perform(WM_ENDSESSION, 1, 0); });
      });
      break;
    }
    // False in every case, so Qt still handles the event itself.
    return false;
  }
};

}  // namespace

void FollowWindowLoss() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application || QGuiApplication::platformName() != "xcb") return;
  // Static because the application keeps a pointer to the filter without owning it.
  static WindowLossFilter filter;
  application->installNativeEventFilter(&filter);
}

}  // namespace vcl::detail

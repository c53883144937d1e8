#pragma once
// A window manager (openbox) on a virtual display, for tests of what the desktop does with the program's
// windows: it is ready once it has announced itself on the root window, and stops with the object.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/support/VirtualDisplay.h"
#include "tests/support/XProperties.h"

namespace quenor::test {

class WindowManager {
 public:
  WindowManager(const std::string& program, const std::string& display) {
    pid_ = Spawn({program}, {"DISPLAY=" + display});
    if (pid_ > 0) ready_ = AwaitAnnouncement(display);
  }
  ~WindowManager() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      WaitFor(pid_);
    }
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return ready_; }

 private:
  // A window manager names its check window on the root window (_NET_SUPPORTING_WM_CHECK) once it manages
  // the screen; the root's property changes are watched for it.
  static bool AwaitAnnouncement(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
      xcb_disconnect(connection);
      return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)));
    const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    auto announced = [&] { return WindowProperty32(connection, root, check).size() == 1; };
    // A net against a manager that never comes up, not a measure of its speed.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool ready = announced();
    while (!ready && !xcb_connection_has_error(connection) && std::chrono::steady_clock::now() < patience) {
      pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
      ::poll(&wait, 1, 1000);
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
      ready = announced();
    }
    xcb_disconnect(connection);
    return ready;
  }

  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace quenor::test

#include "platform/vcl/forms/TaskBarListing.h"

#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/vcl/forms/XAtoms.h"

namespace vcl::detail {

void ListOnTaskBar(QWindow& window, bool listed) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  window.create();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t states = XAtom(connection, "_NET_WM_STATE");
  const std::array<xcb_atom_t, 2> skips{XAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                        XAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  if (states == XCB_ATOM_NONE || skips[0] == XCB_ATOM_NONE || skips[1] == XCB_ATOM_NONE) return;
  std::vector<xcb_atom_t> held = XAtomList(connection, id, states);
  const bool skipped = std::all_of(skips.begin(), skips.end(), [&](xcb_atom_t skip) {
    return std::find(held.begin(), held.end(), skip) != held.end();
  });
  if (skipped != listed) return;
  if (!window.isVisible()) {
    // An unmapped window's states are its own: the window manager reads them when it maps the window (and the
    // platform adds its own states to them then).
    for (xcb_atom_t skip : skips) {
      std::erase(held, skip);
      if (!listed) held.push_back(skip);
    }
    SetXAtomList(connection, id, states, held);
  } else {
    // A mapped window's states are the window manager's: it is asked to change them.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = states;
    constexpr uint32_t kRemove = 0, kAdd = 1, kFromApplication = 1;
    event.data.data32[0] = listed ? kRemove : kAdd;
    event.data.data32[1] = skips[0];
    event.data.data32[2] = skips[1];
    event.data.data32[3] = kFromApplication;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_flush(connection);
}

}  // namespace vcl::detail

/*
 * Changes a window's _NET_WM_STATE so that task bar and pager skip it or list it, or so that it
 * stops demanding attention. ListOnTaskBar writes the property itself while the window is hidden
 * and sends the window manager a request once it is visible; AskNoAttention only ever sends the
 * request. Both do nothing without an X connection or when the server gives no atom.
 */
#include "platform/vcl/forms/TaskBarListing.h"

#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/vcl/forms/XAtoms.h"

namespace vcl::detail {

namespace {

// Asks the window manager to add or remove states of a mapped window (its states are the manager's then).
void AskForStates(xcb_connection_t* connection, xcb_window_t window, bool add, xcb_atom_t first, xcb_atom_t second) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = XAtom(connection, "_NET_WM_STATE");
  constexpr uint32_t kRemove = 0, kAdd = 1, kFromApplication = 1;
  event.data.data32[0] = add ? kAdd : kRemove;
  event.data.data32[1] = first;
  event.data.data32[2] = second;
  event.data.data32[3] = kFromApplication;
  // The message goes to the root window, where the window manager listens through the substructure
  // masks; event.window names the window that is meant.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

}  // namespace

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
  // Equal values mean work to do: skipped and to be listed, or not skipped and to be hidden from
  // the lists.
  if (skipped != listed) return;
  if (!window.isVisible()) {
    // An unmapped window's states are its own: the window manager reads them when it maps the window (and the
    // platform adds its own states to them then).
    for (xcb_atom_t skip : skips) {
      // Erasing first avoids a duplicate when just one of the two was held. The other states stay
      // in the list, because the write replaces the whole property.
      std::erase(held, skip);
      if (!listed) held.push_back(skip);
    }
    SetXAtomList(connection, id, states, held);
  } else {
    AskForStates(connection, id, !listed, skips[0], skips[1]);
  }
  // xcb buffers requests; without the flush this one could wait until something else sends the
  // buffer.
  xcb_flush(connection);
}

void AskNoAttention(QWindow& window) {
  xcb_connection_t* connection = XConnection();
  if (!connection || !window.isVisible()) return;
  const xcb_atom_t attention = XAtom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
  if (attention == XCB_ATOM_NONE) return;
  AskForStates(connection, static_cast<xcb_window_t>(window.winId()), false, attention, XCB_ATOM_NONE);
  xcb_flush(connection);
}

}  // namespace vcl::detail

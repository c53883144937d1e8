/*
 * Adds or removes one atom in the window's WM_PROTOCOLS list by reading the list, changing it and
 * writing it back, so that the other protocols listed there stay.
 */
#include "platform/vcl/forms/KeyboardOffers.h"

#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/vcl/forms/XAtoms.h"

namespace vcl::detail {

void OfferKeyboard(QWindow& window, bool takesKeys) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  window.create();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t protocols = XAtom(connection, "WM_PROTOCOLS"), takeFocus = XAtom(connection, "WM_TAKE_FOCUS");
  if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE) return;
  std::vector<xcb_atom_t> listed = XAtomList(connection, id, protocols);
  const bool offered = std::find(listed.begin(), listed.end(), takeFocus) != listed.end();
  // The list already agrees, so a repeated call writes nothing.
  if (offered == takesKeys) return;
  if (takesKeys)
    listed.push_back(takeFocus);
  else
    std::erase(listed, takeFocus);
  SetXAtomList(connection, id, protocols, listed);
  // xcb only queues requests; unflushed, the change could wait in the client's buffer.
  xcb_flush(connection);
}

}  // namespace vcl::detail

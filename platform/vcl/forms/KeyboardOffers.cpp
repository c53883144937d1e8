#include "platform/vcl/forms/KeyboardOffers.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vcl::detail {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The two atoms, asked of the server once for its connection.
struct TProtocolAtoms {
  xcb_connection_t* Connection = nullptr;
  xcb_atom_t Protocols = XCB_ATOM_NONE, TakeFocus = XCB_ATOM_NONE;
};

const TProtocolAtoms& AtomsOf(xcb_connection_t* connection) {
  static TProtocolAtoms atoms;
  if (atoms.Connection != connection)
    atoms = {connection, Atom(connection, "WM_PROTOCOLS"), Atom(connection, "WM_TAKE_FOCUS")};
  return atoms;
}

}  // namespace

void OfferKeyboard(QWindow& window, bool takesKeys) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  window.create();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t protocols = AtomsOf(connection).Protocols, takeFocus = AtomsOf(connection).TakeFocus;
  if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE) return;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, protocols, XCB_ATOM_ATOM, 0, 32), nullptr);
  std::vector<xcb_atom_t> listed;
  if (reply && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    listed.assign(atoms, atoms + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  const bool offered = std::find(listed.begin(), listed.end(), takeFocus) != listed.end();
  if (offered == takesKeys) return;
  if (takesKeys)
    listed.push_back(takeFocus);
  else
    std::erase(listed, takeFocus);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(listed.size()), listed.data());
  xcb_flush(connection);
}

}  // namespace vcl::detail

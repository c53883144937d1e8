#pragma once
// Inside the platform: the program's own connection to the X server (null on any other window system), the
// atoms it names and the window properties that list atoms (a window's protocols, its states).
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vcl::detail {

xcb_connection_t* XConnection();

// The atom of the name, asked of the server; XCB_ATOM_NONE when it gives none.
inline xcb_atom_t XAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The atoms a window's property lists; empty when it has none.
inline std::vector<xcb_atom_t> XAtomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 64), nullptr);
  std::vector<xcb_atom_t> atoms;
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return atoms;
}

inline void SetXAtomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         const std::vector<xcb_atom_t>& atoms) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
}

}  // namespace vcl::detail

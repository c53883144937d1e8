#pragma once
// Reading what a window manager and the program publish on X windows: atoms by name and 32-bit properties.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vcl/forms/XAtoms.h"

namespace quenor::test {

// The atom of the name, made if the server has none yet; XCB_ATOM_NONE on failure.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) { return vcl::detail::XAtom(connection, name); }

// The first 32-bit values of a window property, of any type; empty when it is missing or not 32-bit.
inline std::vector<uint32_t> WindowProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr);
  std::vector<uint32_t> values;
  if (reply && reply->format == 32) {
    auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

// The text of a window property of 8-bit values (a name or title), of any type; empty when it is missing.
inline std::string WindowPropertyText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
  std::string text;
  if (reply && reply->format == 8)
    text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  std::free(reply);
  return text;
}

}  // namespace quenor::test

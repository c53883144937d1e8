/*
 * Finds the X connection Qt itself uses, or null without an application or on another platform.
 */
#include "platform/vcl/forms/XAtoms.h"

#include <QGuiApplication>

namespace vcl::detail {

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace vcl::detail

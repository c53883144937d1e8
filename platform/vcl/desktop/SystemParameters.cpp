/*
 * Answers one query, the lines a wheel notch scrolls, and refuses other actions and a null target.
 */
#include "platform/vcl/desktop/SystemParameters.h"

#include <QGuiApplication>
#include <QStyleHints>

#include "platform/vcl/forms/GuiApplication.h"

namespace vcl {

bool SystemParametersInfo(std::uint32_t action, std::uint32_t, void* value, std::uint32_t) {
  if (action != SPI_GETWHEELSCROLLLINES || !value) return false;
  // The style hints belong to the GUI application, so it is ensured first.
  EnsureGuiApplication();
  *static_cast<unsigned*>(value) = static_cast<unsigned>(QGuiApplication::styleHints()->wheelScrollLines());
  return true;
}

}  // namespace vcl

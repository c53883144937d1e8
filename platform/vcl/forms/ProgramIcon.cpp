/*
 * Loads the icon resource once for each size asked for and keeps the result in a static map;
 * without the resource, callers share one empty icon, and the resource is looked up again on the
 * next call.
 */
#include "platform/vcl/forms/ProgramIcon.h"

#include <map>
#include <memory>

#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/formats/TIcon.h"

namespace vcl {

TIcon& ProgramIcon(int size) {
  static TIcon none;
  if (!FindResource("MAINICON", RT_GROUP_ICON)) return none;
  static std::map<int, std::unique_ptr<TIcon>> icons;
  std::unique_ptr<TIcon>& icon = icons[size];
  if (!icon) {
    icon = std::make_unique<TIcon>();
    icon->SetWidth(size);
    icon->SetHeight(size);
    icon->LoadFromResourceName("MAINICON");
  }
  return *icon;
}

}  // namespace vcl

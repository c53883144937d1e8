#include "platform/vcl/forms/WindowRegions.h"

#include "platform/vcl/controls/ControlMap.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

detail::ControlMap<TRegion>& AllRegions() {
  static detail::ControlMap<TRegion> regions;
  return regions;
}

}  // namespace

int SetWindowRgn(TWinControl& window, std::optional<TRegion> region, bool redraw) {
  auto* form = dynamic_cast<TCustomForm*>(&window);
  if (!window.Parent() && !form) return 0;
  if (region) AllRegions().Put(window, std::move(*region));
  else AllRegions().Erase(window);
  // A top-level form's region masks its window.
  if (!window.Parent()) {
    detail::FormChanged(*form);
    return 1;
  }
  // The parent shows again where the region took the control away.
  if (redraw) window.Parent()->Invalidate();
  return 1;
}

bool GetWindowRgn(const TWinControl& window, TRegion& region) {
  const TRegion* found = detail::WindowRegionOf(window);
  if (!found) return false;
  region = *found;
  return true;
}

namespace detail {

const TRegion* WindowRegionOf(const TControl& control) { return AllRegions().Find(control); }

}  // namespace detail

}  // namespace vcl

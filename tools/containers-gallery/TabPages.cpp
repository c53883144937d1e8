// The tab strip's pictures: plain, with hot tracking and a bold active tab, a disabled tab, and more
// tabs than fit with the scroll buttons on either side.
#include "controls/containers/tabs/XPNiceTabs.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

TXpNiceTabSet& Strip(TCustomForm& form, const TScale& s, int tabs) {
  auto& strip = form.NewComponent<TXpNiceTabSet>();
  UseFont(strip, s);
  strip.SetParent(&form);
  strip.SetBounds(s(10), s(10), s(300), s(21));
  for (int i = 0; i < tabs; ++i) strip.Tabs().Add(i == 0 ? "Schematic" : "Sheet " + std::to_string(i + 1));
  strip.SetTabIndex(1);
  strip.SetHeight(s(40));  // fits the height to the tabs
  return strip;
}

}  // namespace

std::vector<TShot> TabShots() {
  return {
      {"TXpNiceTabSet", "classic", 320, 44, [](TCustomForm& form, const TScale& s) { Strip(form, s, 4); }},
      {"TXpNiceTabSet", "hot", 320, 44,
       [](TCustomForm& form, const TScale& s) {
         auto& strip = Strip(form, s, 4);
         strip.SetOptions(strip.Options().Include(tsoHotTrack).Include(tsoEmphasizeActiveFont));
         TRect r = strip.TabRect(2);
         strip.Perform(WM_MOUSEMOVE, 0, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
       }},
      {"TXpNiceTabSet", "disabled", 320, 44,
       [](TCustomForm& form, const TScale& s) { Strip(form, s, 4).SetTabEnabled(3, false); }},
      {"TXpNiceTabSet", "scrolled", 320, 44, [](TCustomForm& form, const TScale& s) { Strip(form, s, 12); }},
      {"TXpNiceTabSet", "scrolled-right", 320, 44,
       [](TCustomForm& form, const TScale& s) {
         Strip(form, s, 12).SetScrollbuttonsPos(sbpRight);
       }},
  };
}

}  // namespace gallery

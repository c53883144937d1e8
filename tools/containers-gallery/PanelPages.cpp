// The caption panel's pictures: its tab at the top with grip lines, at the bottom, and side captions.
#include "controls/containers/panels/XPPanel.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

TXPPanel& Captioned(TCustomForm& form, const TScale& s, TCaptionPos pos, bool tab) {
  auto& panel = form.NewComponent<TXPPanel>();
  UseFont(panel, s);
  panel.SetParent(&form);
  // The tab's edges are drawn at fixed pixel sizes: the panel is a caption strip 18 pixels across.
  bool across = pos == cpTop || pos == cpBottom;
  panel.SetBounds(s(10), s(10), across ? s(200) : 18, across ? 18 : s(100));
  panel.SetCaption("Libraries");
  panel.SetCaptionPos(pos);
  panel.SetShowTab(tab);
  return panel;
}

}  // namespace

std::vector<TShot> PanelShots() {
  return {
      {"TXPPanel", "top-tab", 220, 120,
       [](TCustomForm& form, const TScale& s) { Captioned(form, s, cpTop, true).SetDrawLines(true); }},
      {"TXPPanel", "bottom-tab", 220, 120,
       [](TCustomForm& form, const TScale& s) { Captioned(form, s, cpBottom, true); }},
      {"TXPPanel", "top-text", 220, 120,
       [](TCustomForm& form, const TScale& s) { Captioned(form, s, cpTop, false).SetDrawLines(true); }},
      {"TXPPanel", "left-text", 220, 120,
       [](TCustomForm& form, const TScale& s) { Captioned(form, s, cpLeft, false).SetDrawLines(true); }},
      {"TXPPanel", "right-tab", 220, 120,
       [](TCustomForm& form, const TScale& s) { Captioned(form, s, cpRight, true); }},
  };
}

}  // namespace gallery

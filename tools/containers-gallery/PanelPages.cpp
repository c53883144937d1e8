// The caption panel's pictures: its tab at the top with grip lines, at the bottom, and side captions.
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/panels/XPExtPanels.h"
#include "controls/containers/panels/XPGroups.h"
#include "controls/containers/panels/XPPanel.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Makes a bare caption strip. Callers choose the side, whether the text sits on a tab, and
// afterwards whether lines are drawn.
TXPPanel& Captioned(TCustomForm& form, const TScale& s, TCaptionPos pos, bool tab) {
  auto& panel = form.NewComponent<TXPPanel>();
  UseFont(panel, s);
  panel.SetParent(&form);
  // The tab's edges are drawn at fixed pixel sizes: the panel is a caption strip 18 pixels across.
  bool across = pos == cpTop || pos == cpBottom;
  // Only the long side is scaled. At 192 pixels per inch a top or bottom strip is 400 by 18 and a
  // left or right one 18 by 200.
  panel.SetBounds(s(10), s(10), across ? s(200) : 18, across ? 18 : s(100));
  panel.SetCaption("Libraries");
  panel.SetCaptionPos(pos);
  panel.SetShowTab(tab);
  return panel;
}

// Builds the panel in its open state. Shots that show it collapsed do so on the returned panel,
// after size, caption and options are in place, because the options also choose the direction of
// the collapse.
TXPCollapsePanel& Collapsible(TCustomForm& form, const TScale& s, TXPCollapsePanelOptions options) {
  auto& panel = form.NewComponent<TXPCollapsePanel>();
  UseFont(panel, s);
  panel.SetParent(&form);
  panel.SetKind(epkGradient);
  // The gradient runs between two system colours, so it follows the colour scheme instead of fixed
  // values.
  panel.SetBeginColor(clWindow);
  panel.SetEndColor(clBtnFace);
  panel.SetBounds(s(10), s(10), s(200), s(100));
  panel.SetCaption("Output");
  panel.SetOptions(options);
  return panel;
}

// Makes the same box for every look, so the pictures differ only in look, options and enabled
// state.
TXPGroupBox& Group(TCustomForm& form, const TScale& s, TXPLookAndFeel look, TXPGroupBoxOptions options) {
  auto& box = form.NewComponent<TXPGroupBox>();
  UseFont(box, s);
  box.SetParent(&form);
  box.SetBounds(s(10), s(10), s(200), s(100));
  // The ampersand marks the D as the access key and is not shown as a character itself.
  box.SetCaption("&Destination");
  box.SetLookAndFeel(look);
  box.SetOptions(options);
  // Header size and caption gap are given to every box, also to those whose options do not ask for
  // a header caption.
  box.SetHeaderSize(s(22));
  box.SetCaptionGap(s(6));
  auto& label = form.NewComponent<TXPLabel>();
  UseFont(label, s);
  label.SetCaption("C:\\Program Files\\Quenor");
  // The label gets its parent before its alignment, so it is aligned within the box and not on the
  // form.
  label.SetParent(&box);
  label.SetAlign(alTop);
  return box;
}

}  // namespace

// Sizes leave 10 pixels around a 200 by 100 control, hence 220 by 120. The caption strips use the
// same size and leave the rest of the form empty.
std::vector<TShot> PanelShots() {
  return {
      {"TXPCollapsePanel", "expanded", 220, 120,
       [](TCustomForm& form, const TScale& s) { Collapsible(form, s, {cpoDrawCollapsedCaption}); }},
      {"TXPCollapsePanel", "collapsed", 220, 120,
       [](TCustomForm& form, const TScale& s) {
         // Collapsing comes after the bounds are set, so the panel goes from its full 200 by 100
         // to the collapsed state.
         Collapsible(form, s, {cpoDrawCollapsedCaption}).SetExpanded(false);
       }},
      {"TXPCollapsePanel", "collapsed-sideways", 220, 120,
       [](TCustomForm& form, const TScale& s) {
         Collapsible(form, s, {cpoDrawCollapsedCaption, cpoHorizontalCollapse}).SetExpanded(false);
       }},
      {"TXPCollapsePanel", "framed-buttons", 220, 120,
       [](TCustomForm& form, const TScale& s) {
         Collapsible(form, s, {cpoDrawCollapsedCaption, cpoUseFramedButtons});
       }},
      {"TXPGroupBox", "classic", 220, 120,
       [](TCustomForm& form, const TScale& s) {
         // This runs after WriteShot has set look 2 and turns the style services off again for
         // this one picture. The switches then stand as look 0 would set them, and WriteShot's
         // closing SetLook(2) turns the services back on for the next shot.
         SetThemeActive(false);
         Group(form, s, xlfNative, {});
       }},
      {"TXPGroupBox", "xp", 220, 120,
       [](TCustomForm& form, const TScale& s) { Group(form, s, xlfNative, {}); }, 1},
      {"TXPGroupBox", "themed", 220, 120,
       [](TCustomForm& form, const TScale& s) { Group(form, s, xlfNative, {}); }},
      {"TXPGroupBox", "flat", 220, 120,
       [](TCustomForm& form, const TScale& s) { Group(form, s, xlfCustom, {}); }},
      {"TXPGroupBox", "header", 220, 120,
       [](TCustomForm& form, const TScale& s) { Group(form, s, xlfCustom, {xgbHeaderCaption}); }},
      {"TXPGroupBox", "header-disabled", 220, 120,
       [](TCustomForm& form, const TScale& s) { Group(form, s, xlfCustom, {xgbHeaderCaption}).SetEnabled(false); }},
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

// The sections panels' pictures: stacked and side-by-side sections with borders and painted bars, and a
// bar being dragged.
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/sections/XPCollapseSections.h"
#include "controls/containers/sections/XPSplit.h"
#include "controls/containers/sections/XPSplit2.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Makes three sections with a label in each. The flag chooses the direction in which they are
// lined up and is set before any section is added.
TXPSectionsPanel& Sections(TCustomForm& form, const TScale& s, bool horizontal) {
  auto& panel = form.NewComponent<TXPSectionsPanel>();
  panel.SetParent(&form);
  panel.SetBounds(s(10), s(10), s(260), s(160));
  panel.SetMargin(s(8));
  panel.SetSplitterWidth(s(5));
  panel.SetHorizontal(horizontal);
  // The handler is called while the form paints, long after this function has returned, so it
  // captures nothing and works only with the bar it is given.
  panel.OnSplitterPaint = [](TObject*, TXPSectionSplitter& bar) {
    bar.Canvas().Brush().SetColor(clBtnShadow);
    TRect r = bar.ClientRect();
    // Draws a line one pixel thick along the middle of the bar. A standing bar 5 pixels wide gets
    // the column from 2 to 3, and one 10 wide at 192 pixels per inch the column from 5 to 6.
    bar.Canvas().FillRect(bar.Vertical() ? Rect(r.Width() / 2, r.Top, r.Width() / 2 + 1, r.Bottom)
                                         : Rect(r.Left, r.Height() / 2, r.Right, r.Height() / 2 + 1));
  };
  const char* names[] = {"Components", "Properties", "Messages"};
  // The sections are added between BeginUpdate and EndUpdate, which must stay paired, so the panel
  // is arranged for the full set and not for each section alone.
  panel.BeginUpdate();
  for (int i = 0; i < 3; ++i) {
    auto& section = form.NewComponent<TXPSection>();
    section.SetMinSize(s(20));
    section.SetShowBorder(true);
    section.SetTransparent(false);
    panel.AddSection(section, false);
    section.SetColor(clWindow);
    // The weights are 2, 1 and 1, so the first section holds half of the total weight.
    section.SetSizeCoef(i == 0 ? 2 : 1);
    auto& label = form.NewComponent<TXPLabel>();
    UseFont(label, s);
    label.SetCaption(names[i]);
    label.SetBounds(s(6), s(4), s(120), s(16));
    label.SetParent(&section);
  }
  panel.EndUpdate();
  return panel;
}

// Unlike the other two builders, this one puts the sections in by setting their parent, and so has
// to distribute them and update the splitters itself at the end.
TXPHeaderCollapseSectionsPanel& HeaderSections(TCustomForm& form, const TScale& s) {
  auto& panel = form.NewComponent<TXPHeaderCollapseSectionsPanel>();
  UseFont(panel, s);
  panel.SetParent(&form);
  panel.SetBounds(s(10), s(10), s(260), s(200));
  // Each metric is read, scaled and written back. This is right only once per new panel, as a
  // second pass would scale the scaled value again.
  for (int i : {THeaderCollapseSectionsPanelMetrics::Margin, THeaderCollapseSectionsPanelMetrics::SplitterWidth,
                THeaderCollapseSectionsPanelMetrics::BeforeLabelGap, THeaderCollapseSectionsPanelMetrics::AfterLabelGap})
    panel.Metrics().Set(i, s(panel.Metrics().Get(i)));
  const char* names[] = {"Installed products", "Downloads", "Log"};
  for (int i = 0; i < 3; ++i) {
    auto& section = form.NewComponent<TXPHeaderCollapseSection>();
    section.SetMinSize(s(20));
    section.SetOptions(section.Options().Include(hcsoShowBorder));
    section.SetTransparent(false);
    section.SetSizeCoef(1);
    section.SetParent(&panel);
    section.SetColor(clWindow);
    section.SetCaption(names[i]);
  }
  // Both calls need the complete set of sections, so they stand after the loop, sizes first and
  // splitters second.
  panel.DistributeSections(0);
  panel.UpdateSplitters();
  return panel;
}

TXPCollapseSectionsPanel& CollapseSections(TCustomForm& form, const TScale& s) {
  auto& panel = form.NewComponent<TXPCollapseSectionsPanel>();
  panel.SetParent(&form);
  panel.SetBounds(s(10), s(10), s(260), s(200));
  panel.SetMargin(s(8));
  panel.SetSplitterWidth(s(5));
  // The collapse button is scaled like the margin and the bars: 9 by 5 becomes 18 by 10 at 192
  // pixels per inch.
  panel.SetCollapseBtnSize({s(9), s(5)});
  panel.BeginUpdate();
  for (int i = 0; i < 4; ++i) {
    auto& section = form.NewComponent<TXPCollapseSection>();
    section.SetCaption("Part " + std::to_string(i + 1));
    section.SetMinSize(s(20));
    section.SetShowBorder(true);
    section.SetTransparent(false);
    panel.AddSection(section, false);
    section.SetColor(clWindow);
    auto& label = form.NewComponent<TXPLabel>();
    UseFont(label, s);
    // The label repeats the section's own caption, so the pictures show which part is open.
    label.SetCaption(section.Caption());
    label.SetBounds(s(6), s(4), s(120), s(16));
    label.SetParent(&section);
  }
  panel.EndUpdate();
  return panel;
}

}  // namespace

std::vector<TShot> SectionShots() {
  return {
      {"TXPHeaderCollapseSectionsPanel", "expanded", 280, 220,
       [](TCustomForm& form, const TScale& s) { HeaderSections(form, s); }},
      {"TXPHeaderCollapseSectionsPanel", "collapsed", 280, 220,
       [](TCustomForm& form, const TScale& s) {
         auto& panel = HeaderSections(form, s);
         // Sections count from 0, so this closes the middle one, "Downloads", and leaves an open
         // one on either side.
         panel.GetSection(1).SetCollapsed(true);
       }},
      {"TXPCollapseSectionsPanel", "open", 280, 220,
       [](TCustomForm& form, const TScale& s) { CollapseSections(form, s); }},
      {"TXPCollapseSectionsPanel", "two-collapsed", 280, 220,
       [](TCustomForm& form, const TScale& s) {
         auto& panel = CollapseSections(form, s);
         // GetSection gives the section under a more general type. The cast holds because
         // CollapseSections puts only collapsible sections into this panel.
         static_cast<TXPCustomCollapseSection&>(*panel.GetSection(1)).SetCollapsed(true);
         static_cast<TXPCustomCollapseSection&>(*panel.GetSection(2)).SetCollapsed(true);
       }},
      {"TXPSectionsPanel", "vertical", 280, 180, [](TCustomForm& form, const TScale& s) { Sections(form, s, false); }},
      {"TXPSectionsPanel", "horizontal", 280, 180,
       [](TCustomForm& form, const TScale& s) { Sections(form, s, true); }},
      {"TXPSectionsPanel", "dragging", 280, 180,
       [](TCustomForm& form, const TScale& s) {
         TXPSectionsPanel& panel = Sections(form, s, false);
         TXPSectionSplitter& bar = panel.GetSection(0)->Splitter();
         // The press lands one pixel below the bar's upper edge, and the move goes straight down
         // by 25 pixels, or 50 at 192 pixels per inch. The left button stays marked as held and no
         // release follows, so the picture catches the drag under way.
         bar.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(s(20), 1));
         bar.Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(s(20), 1 + s(25)));
       }},
  };
}

}  // namespace gallery

// The sections panels' pictures: stacked and side-by-side sections with borders and painted bars, and a
// bar being dragged.
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/sections/XPSplit.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

TXPSectionsPanel& Sections(TCustomForm& form, const TScale& s, bool horizontal) {
  auto& panel = form.NewComponent<TXPSectionsPanel>();
  panel.SetParent(&form);
  panel.SetBounds(s(10), s(10), s(260), s(160));
  panel.SetMargin(s(8));
  panel.SetSplitterWidth(s(5));
  panel.SetHorizontal(horizontal);
  panel.OnSplitterPaint = [](TObject*, TXPSectionSplitter& bar) {
    bar.Canvas().Brush().SetColor(clBtnShadow);
    TRect r = bar.ClientRect();
    bar.Canvas().FillRect(bar.Vertical() ? Rect(r.Width() / 2, r.Top, r.Width() / 2 + 1, r.Bottom)
                                         : Rect(r.Left, r.Height() / 2, r.Right, r.Height() / 2 + 1));
  };
  const char* names[] = {"Components", "Properties", "Messages"};
  panel.BeginUpdate();
  for (int i = 0; i < 3; ++i) {
    auto& section = form.NewComponent<TXPSection>();
    section.SetMinSize(s(20));
    section.SetShowBorder(true);
    section.SetTransparent(false);
    panel.AddSection(section, false);
    section.SetColor(clWindow);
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

}  // namespace

std::vector<TShot> SectionShots() {
  return {
      {"TXPSectionsPanel", "vertical", 280, 180, [](TCustomForm& form, const TScale& s) { Sections(form, s, false); }},
      {"TXPSectionsPanel", "horizontal", 280, 180,
       [](TCustomForm& form, const TScale& s) { Sections(form, s, true); }},
      {"TXPSectionsPanel", "dragging", 280, 180,
       [](TCustomForm& form, const TScale& s) {
         TXPSectionsPanel& panel = Sections(form, s, false);
         TXPSectionSplitter& bar = panel.GetSection(0)->Splitter();
         bar.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(s(20), 1));
         bar.Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(s(20), 1 + s(25)));
       }},
  };
}

}  // namespace gallery

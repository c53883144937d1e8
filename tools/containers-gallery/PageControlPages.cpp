// The light page control's pictures: top and bottom tabs, a hot tab, more tabs than fit, a disabled
// control; and the wizard panel on its first, a middle and its last page.
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/panels/XPWizard.h"
#include "controls/containers/tabs/XPTabs.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Makes a page control with count sheets, each with a label naming it. The count must be at least
// 2, since the second tab is selected at the end.
TXPPageControl& Pages(TCustomForm& form, const TScale& s, int count) {
  auto& pages = form.NewComponent<TXPPageControl>();
  UseFont(pages, s);
  pages.SetParent(&form);
  pages.SetBounds(s(10), s(10), s(300), s(120));
  const char* names[] = {"Schematic", "Board", "Libraries", "Output"};
  for (int i = 0; i < count; ++i) {
    auto& sheet = form.NewComponent<TXPTabSheet>();
    // The test keeps the index inside the four names; later sheets are numbered from 1, so a count
    // of 9 ends with "Sheet 5" to "Sheet 9".
    sheet.SetCaption(i < 4 ? names[i] : "Sheet " + std::to_string(i + 1));
    sheet.SetPageControl(&pages);
    auto& label = form.NewComponent<TXPLabel>();
    UseFont(label, s);
    label.SetCaption("Contents of " + sheet.Caption());
    label.SetBounds(s(12), s(12), s(200), s(20));
    label.SetParent(&sheet);
  }
  pages.SetTabIndex(1);
  return pages;
}

TXPWizard& Wizard(TCustomForm& form, const TScale& scale, int page) {
  // The wizard's parts have their sizes at 96 pixels per inch; the whole is scaled as a form scales it.
  const TScale s{96};
  auto& pages = form.NewComponent<TXPPageControl>();
  auto& wizard = form.NewComponent<TXPWizard>();
  UseFont(wizard, s);
  wizard.SetParent(&form);
  wizard.SetAlign(alClient);
  pages.SetParent(&form);
  const char* captions[] = {"Welcome", "Choose components", "Ready to install"};
  for (int i = 0; i < 3; ++i) {
    auto& sheet = form.NewComponent<TXPTabSheet>();
    sheet.SetPageControl(&pages);
    auto& label = form.NewComponent<TXPLabel>();
    UseFont(label, s);
    label.SetCaption(std::string("The page \"") + captions[i] + "\"");
    label.SetBounds(s(16), s(16), s(300), s(20));
    label.SetParent(&sheet);
    // Captions and instructions are matched to the sheets by position, so each pass adds exactly
    // one of each.
    wizard.PageCaptions().Add(captions[i]);
    wizard.PageInstructions().Add("Step " + std::to_string(i + 1) + " of the installation.");
  }
  // The page control is handed over only when all sheets and their texts exist.
  wizard.SetPageControl(&pages);
  // Loaded is normally called after a form has been read from its resource. This wizard is built
  // in code, so the call is made by hand, before a page is chosen.
  wizard.Loaded();
  wizard.SetCurrentPage(page);
  // The factor is ppi over 96: 1 at 96 and 2 at 192. It comes last so that it takes in everything
  // built above.
  wizard.ChangeScale(scale.ppi, 96);
  return wizard;
}

}  // namespace

// The shots differ in what they do to a finished control. The scrolled one makes nine tabs and
// selects the eighth, which lies beyond the visible width.
std::vector<TShot> PageControlShots() {
  return {
      {"TXPPageControl", "classic", 320, 140, [](TCustomForm& form, const TScale& s) { Pages(form, s, 4); }},
      {"TXPPageControl", "bottom", 320, 140,
       [](TCustomForm& form, const TScale& s) { Pages(form, s, 4).SetTabPosition(tpBottom); }},
      {"TXPPageControl", "hot", 320, 140,
       [](TCustomForm& form, const TScale& s) {
         auto& pages = Pages(form, s, 4);
         // The rectangle is asked for after all tabs exist. Tab 3 is the last of the four and not
         // the selected one, and the middle of its rectangle is a point surely on it.
         TRect r = pages.TabRect(3);
         pages.Perform(WM_MOUSEMOVE, 0, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
       }},
      {"TXPPageControl", "scrolled", 320, 140,
       [](TCustomForm& form, const TScale& s) { Pages(form, s, 9).SetTabIndex(7); }},
      {"TXPPageControl", "disabled", 320, 140,
       [](TCustomForm& form, const TScale& s) { Pages(form, s, 4).SetEnabled(false); }},
      {"TXPWizard", "first-page", 480, 300, [](TCustomForm& form, const TScale& s) { Wizard(form, s, 0); }},
      {"TXPWizard", "middle-page", 480, 300, [](TCustomForm& form, const TScale& s) { Wizard(form, s, 1); }},
      {"TXPWizard", "last-page", 480, 300, [](TCustomForm& form, const TScale& s) { Wizard(form, s, 2); }},
  };
}

}  // namespace gallery

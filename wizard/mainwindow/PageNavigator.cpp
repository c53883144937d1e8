/*
 * Works out where each group of pages stands in the navigator and draws the result.
 * PaintPageNavigator gets one rectangle and state per group from LayOutPageNavigator, draws
 * everything on a bitmap of the panel's size and copies that over in one step. Nothing is kept
 * between paints: theme, font, resolution and page index are taken anew each time. MeanColor
 * samples the bitmap before an item is drawn on it, so the text colour can be fitted to what lies
 * behind.
 */
#include "wizard/mainwindow/PageNavigator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/panels/XPPanels.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/TextLayout.h"
#include "wizard/theme/ControlThemes.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/theme/TTheme.h"

namespace quenor::wizard {

std::vector<TNavigatorGroupLook> LayOutPageNavigator(const std::vector<TPageNavigatorItem>& Groups, int PageIndex,
                                                     int Width, int Height, int ItemHeight) {
  std::vector<TNavigatorGroupLook> looks;
  if (Groups.empty()) return looks;
  const double slot = static_cast<double>(Height) / static_cast<double>(Groups.size());
  // Height 145, three groups and an item height of 25 give a slot of 48.33 and an offset of 11.67,
  // so the tops are 12, 60 and 108. Items taller than their slot make the offset negative and
  // overlap.
  const double offset = (slot - ItemHeight) / 2;
  for (std::size_t i = 0; i < Groups.size(); ++i) {
    // Halves go to the even neighbour, as the default floating-point rounding gives it.
    const int top = static_cast<int>(std::nearbyint(slot * static_cast<double>(i) + offset));
    const TPageNavigatorItem& group = Groups[i];
    // Both limits are inclusive: on page 4, groups 0-3, 4-4 and 5-5 become Passed, Current and
    // Ahead. An index that falls between two groups leaves none Current.
    TNavigatorGroupState state = group.MaxPageIndex < PageIndex ? TNavigatorGroupState::Passed
                                 : group.MinPageIndex <= PageIndex ? TNavigatorGroupState::Current
                                                                   : TNavigatorGroupState::Ahead;
    looks.push_back({vcl::TRect{0, top, Width, top + ItemHeight}, state});
  }
  return looks;
}

namespace {

// The mean of the background an item's text lies on, which the theme's picture may shade.
vcl::TColor MeanColor(vcl::TBitmap& Bitmap, const vcl::TRect& Rect) {
  const int left = std::max(0, Rect.Left), right = std::min(Bitmap.Width(), Rect.Right);
  const int top = std::max(0, Rect.Top), bottom = std::min(Bitmap.Height(), Rect.Bottom);
  // A rectangle wholly outside the bitmap has no pixels, and the division below would be by zero.
  if (left >= right || top >= bottom) return vcl::clBlack;
  std::uint64_t sums[3] = {};
  for (int y = top; y < bottom; ++y) {
    // Needs the 32-bit format the caller sets: four bytes a pixel in the order blue, green, red,
    // the fourth ignored. Hence sums[2] goes first into RGB.
    const auto* row = static_cast<const std::uint8_t*>(Bitmap.ScanLine(y));
    for (int x = left; x < right; ++x)
      for (int c = 0; c < 3; ++c) sums[c] += row[4 * x + c];
  }
  const std::uint64_t count = static_cast<std::uint64_t>(right - left) * static_cast<std::uint64_t>(bottom - top);
  return vcl::RGB(static_cast<int>(sums[2] / count), static_cast<int>(sums[1] / count), static_cast<int>(sums[0] / count));
}

}  // namespace

void PaintPageNavigator(xp::TXPExtPanel& Panel, const std::vector<TPageNavigatorItem>& Groups, int PageIndex) {
  TTheme* theme = TControlThemeManager::Theme();
  if (!theme) return;
  TPageNavigatorTheme& look = theme->PageNavigator();
  vcl::TBitmap bitmap;
  bitmap.SetPixelFormat(vcl::pf32bit);
  bitmap.SetSize(Panel.Width(), Panel.Height());
  vcl::TCanvas& canvas = bitmap.Canvas();
  xp::DrawParentBackground(Panel, canvas.Handle(), nullptr);
  canvas.Font().Assign(Panel.Font());
  // A clear brush lets the text leave its background alone, which is why the style is set back
  // after the active bar is filled.
  canvas.Brush().SetStyle(vcl::bsClear);
  // The theme's item height is a 96 pixels per inch value like the panel's design bounds.
  const int itemHeight = vcl::MulDiv(look.ItemHeight(), vcl::Screen().PixelsPerInch(), 96);
  const auto looks = LayOutPageNavigator(Groups, PageIndex, Panel.Width(), Panel.Height(), itemHeight);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    vcl::TRect rect = looks[i].Rect;
    vcl::TColor color = Panel.Font().Color();
    // Taken before the bar and the mark are drawn, so it is the bare background; a solid bar
    // replaces it below.
    vcl::TColor background = MeanColor(bitmap, rect);
    if (looks[i].State == TNavigatorGroupState::Current) {
      color = look.ActiveFontColor();
      if (look.ActiveBackColor() != vcl::clNone) {
        canvas.Brush().SetStyle(vcl::bsSolid);
        canvas.Brush().SetColor(look.ActiveBackColor());
        canvas.FillRect(rect);
        canvas.Brush().SetStyle(vcl::bsClear);
        background = look.ActiveBackColor();
      }
      // The mark sits at the right edge over the bar, centred in height, and the caption is drawn
      // later, on top of it.
      if (vcl::TGraphic* mark = look.ActiveMarkImage().Graphic(); mark && !mark->Empty())
        canvas.Draw(rect.Right - mark->Width(), rect.Top + (rect.Height() - mark->Height()) / 2, *mark);
    } else if (looks[i].State == TNavigatorGroupState::Ahead) {
      color = look.InactiveFontColor();
    }
    // A theme's dim grey for the groups ahead must still read as text.
    canvas.Font().SetColor(xp::ReadableTextColor(color, background));
    const std::string caption = look.UpperCase() ? win::AsciiUpperCase(Groups[i].Caption) : Groups[i].Caption;
    // Vertical centring works only with a single line, and without the prefix flag an ampersand in
    // a caption would become an underline.
    canvas.DrawText(caption, rect, vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_SINGLELINE | vcl::DT_NOPREFIX);
  }
  Panel.Canvas().Draw(0, 0, bitmap);
}

}  // namespace quenor::wizard

#include "wizard/mainwindow/PageNavigator.h"

#include <cmath>

#include "controls/basic/core/XPControlManager.h"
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
  const double offset = (slot - ItemHeight) / 2;
  for (std::size_t i = 0; i < Groups.size(); ++i) {
    // Halves go to the even neighbour, as the default floating-point rounding gives it.
    const int top = static_cast<int>(std::nearbyint(slot * static_cast<double>(i) + offset));
    const TPageNavigatorItem& group = Groups[i];
    TNavigatorGroupState state = group.MaxPageIndex < PageIndex ? TNavigatorGroupState::Passed
                                 : group.MinPageIndex <= PageIndex ? TNavigatorGroupState::Current
                                                                   : TNavigatorGroupState::Ahead;
    looks.push_back({vcl::TRect{0, top, Width, top + ItemHeight}, state});
  }
  return looks;
}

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
  canvas.Brush().SetStyle(vcl::bsClear);
  // The theme's item height is a 96 pixels per inch value like the panel's design bounds.
  const int itemHeight = vcl::MulDiv(look.ItemHeight(), vcl::Screen().PixelsPerInch(), 96);
  const auto looks = LayOutPageNavigator(Groups, PageIndex, Panel.Width(), Panel.Height(), itemHeight);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    vcl::TRect rect = looks[i].Rect;
    vcl::TColor color = Panel.Font().Color();
    if (looks[i].State == TNavigatorGroupState::Current) {
      color = look.ActiveFontColor();
      if (look.ActiveBackColor() != vcl::clNone) {
        canvas.Brush().SetStyle(vcl::bsSolid);
        canvas.Brush().SetColor(look.ActiveBackColor());
        canvas.FillRect(rect);
        canvas.Brush().SetStyle(vcl::bsClear);
      }
      if (vcl::TGraphic* mark = look.ActiveMarkImage().Graphic(); mark && !mark->Empty())
        canvas.Draw(rect.Right - mark->Width(), rect.Top + (rect.Height() - mark->Height()) / 2, *mark);
    } else if (looks[i].State == TNavigatorGroupState::Ahead) {
      color = look.InactiveFontColor();
    }
    canvas.Font().SetColor(color);
    const std::string caption = look.UpperCase() ? win::AsciiUpperCase(Groups[i].Caption) : Groups[i].Caption;
    canvas.DrawText(caption, rect, vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_SINGLELINE | vcl::DT_NOPREFIX);
  }
  Panel.Canvas().Draw(0, 0, bitmap);
}

}  // namespace quenor::wizard

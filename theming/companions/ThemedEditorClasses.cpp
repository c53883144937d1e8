/*
 * Gives the editor's gutter, popup and hint window their themed images, sizes and painting. The
 * popup takes its frame thickness once, in the constructor, and padding, hit testing and painting
 * all work from that value; without a theme it keeps the base class's painting, hit testing and
 * window parameters. The hint window takes its look from the shared tooltip helpers, and its
 * CalcSize and Paint have to agree on font and margins.
 */
#include "theming/companions/ThemedEditorClasses.h"

#include <algorithm>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "theming/companions/ThemedHintWindow.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;

VCL_DEFINE_CLASS(TQuenorEasyPopupWindow) {}
// Answering the erase message with 1 tells Windows the background is done; Paint then fills the
// whole window, which avoids a flash of background in between.
VCL_DEFINE_CLASS(TQuenorEasyHintWindow) { c.Message(vcl::WM_ERASEBKGND, &TQuenorEasyHintWindow::WMEraseBkgnd); }

void TQuenorEditorGutter::LoadBookmarkImages(vcl::TCustomImageList& imageList) {
  auto* parts = R::MemoBookmarkParts();
  if (!parts || parts->PartSize() <= 0) return;
  // The check above keeps a zero part size out of this division. A remainder is dropped: a strip
  // 170 wide with parts of 16 gives 10 images and leaves the last 10 pixels unused.
  int count = parts->Parts().Width() / parts->PartSize();
  for (int i = 0; i < count; ++i) {
    // The bitmap has the image list's size, not the part's, because an image list holds images of
    // one size.
    auto image = NewSkinBitmap(imageList.Width(), imageList.Height());
    parts->DrawPartBit(image->Canvas(), 0, 0, i * parts->PartSize(), 0);
    imageList.Add(image.get(), nullptr);
  }
}

TQuenorEasyPopupWindow::TQuenorEasyPopupWindow() {
  if (!R::ThemeLoaded()) return;
  // Without a theme this line is not reached and FBorder stays 0 by 0, which is also what Border()
  // then reports.
  FBorder = {vcl::GetSystemMetrics(vcl::SM_CXFRAME), vcl::GetSystemMetrics(vcl::SM_CYFRAME)};
  Padding().SetLeft(FBorder.cx);
  Padding().SetRight(FBorder.cx);
  Padding().SetTop(FBorder.cy);
  Padding().SetBottom(FBorder.cy);
  SetDoubleBuffered(true);
}

bool TQuenorEasyPopupWindow::AllClientArea() const { return R::ThemeLoaded(); }

void TQuenorEasyPopupWindow::CreateParams(vcl::TCreateParams& params) {
  vcl::TEasyPopup::CreateParams(params);
  if (!R::ThemeLoaded()) return;
  params.WindowClassStyle |= vcl::CS_HREDRAW | vcl::CS_VREDRAW;
  params.Style |= vcl::WS_CLIPCHILDREN;
}

// Turns the edge of the client area into resize zones twice as wide as the painted frame. With a
// border of 4 by 4 in a window of 200 by 100 the bands are 8 pixels: the point (3, 95) lies left
// of 8 and below 92 and gives the bottom left corner, while (100, 50) stays client. Answers of the
// base class other than client pass through unchanged.
vcl::LRESULT TQuenorEasyPopupWindow::NCHitTest(vcl::TPoint screenPoint) {
  vcl::LRESULT result = vcl::TEasyPopup::NCHitTest(screenPoint);
  if (!R::ThemeLoaded() || result != vcl::HTCLIENT) return result;
  vcl::TPoint p = ScreenToClient(screenPoint);
  int bandX = 2 * FBorder.cx, bandY = 2 * FBorder.cy;
  bool top = p.Y < bandY, bottom = p.Y > Height() - bandY;
  if (p.X < bandX) return top ? vcl::HTTOPLEFT : bottom ? vcl::HTBOTTOMLEFT : vcl::HTLEFT;
  if (p.X > Width() - bandX) return top ? vcl::HTTOPRIGHT : bottom ? vcl::HTBOTTOMRIGHT : vcl::HTRIGHT;
  return top ? vcl::HTTOP : bottom ? vcl::HTBOTTOM : vcl::HTCLIENT;
}

void TQuenorEasyPopupWindow::PaintWindow(vcl::TCanvas& canvas) {
  if (!R::ThemeLoaded()) {
    vcl::TEasyPopup::PaintWindow(canvas);
    return;
  }
  vcl::TRect r{0, 0, Width(), Height()};
  vcl::TRect inner{r.Left + FBorder.cx, r.Top + FBorder.cy, r.Right - FBorder.cx, r.Bottom - FBorder.cy};
  // Rectangle fills as well as outlines, so the inner area is clipped out to keep the popup's
  // content from being painted over. The scope object has to live until both rectangles are drawn.
  xp::TClipScope clip(canvas.Handle(), inner, true);
  canvas.Pen().SetStyle(vcl::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(R::NCOuterBevelColor());
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(R::NCBackColors(true));
  canvas.Rectangle(r);
  canvas.Pen().SetColor(R::NCInnerBevelColor());
  // One pixel larger than the inner area on each side, so the line falls on the frame's innermost
  // pixels and not in the clipped part. With a border of 4 the left line is at x = 3.
  canvas.Rectangle(vcl::TRect{inner.Left - 1, inner.Top - 1, inner.Right + 1, inner.Bottom + 1});
}

TQuenorEasyHintWindow::TQuenorEasyHintWindow() {
  TakeTooltipLook(*this);
  VCLExtraWidth = TooltipExtraWidth();
  VCLExtraHeight = TooltipExtraHeight();
  OnCalcSize = [this](vcl::TObject*, std::string_view text, vcl::TSize& size, int, void*, bool&) {
    CalcSize(text, size);
  };
}

void TQuenorEasyHintWindow::CreateParams(vcl::TCreateParams& params) {
  TEasyHintWindow::CreateParams(params);
  // Paint draws the frame inside the client area; a system border would add a second line and
  // leave the client smaller than the Width and Height used for painting.
  params.Style &= ~vcl::WS_BORDER;
}

void TQuenorEasyHintWindow::CalcSize(std::string_view text, vcl::TSize& size) {
  // Each line of the text on its own, so that a hint of several lines is not cut to its first when drawn.
  vcl::TSize measured{0, 0};
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    // "a\nbb" gives "a" and then "bb". An empty text still measures one empty line, and a trailing
    // line break adds an empty last one.
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    vcl::TSize lineSize = xp::CalcControlTextSize(Canvas(), vcl::TRect{0, 0, Width(), Height()}, line, 100,
                                                  vcl::epNone, xp::TXPDrawCaptionFlags{}, Font());
    measured.cx = std::max(measured.cx, lineSize.cx);
    measured.cy += lineSize.cy;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Room for the insets Paint takes: the extra width at the left, the smaller margin on the other sides.
  const int m = std::min(VCLExtraWidth, VCLExtraHeight);
  // At 96 pixels per inch the margins are 6 and 2, so text of 100 by 13 gives 108 by 17; Paint
  // takes off 6 at the left and 2 on the other sides and is back at 100 by 13.
  size = {measured.cx + VCLExtraWidth + m, measured.cy + 2 * m};
}

void TQuenorEasyHintWindow::Paint() {
  vcl::TCanvas& canvas = Canvas();
  vcl::TRect rect{0, 0, Width(), Height()};
  FrameTooltip(canvas, rect);
  int m = std::min(VCLExtraWidth, VCLExtraHeight);
  rect.Left += VCLExtraWidth;
  rect.Top += m;
  rect.Right -= m;
  rect.Bottom -= m;
  // CalcSize measured with the window's own font, which the constructor copied from this one.
  // Drawing in a different font would no longer fit the measured size.
  DrawTooltipText(canvas, rect, Caption(), R::TooltipFont());
}

vcl::THintWindowClass TQuenorEasyHint::GetHintWindowClass() {
  return [] { return std::make_unique<TQuenorEasyHintWindow>(); };
}

}  // namespace theming

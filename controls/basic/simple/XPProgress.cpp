/*
 * Keeps a progress bar's range, position and marquee state and paints it. The setters for range,
 * position and look store a value, clamp the position where needed and invalidate; painting then
 * works from the stored fields. Paint takes the track from GetBarGeometry, turns the position into
 * a chunk count and hands both to one of four drawing routines, picked by look and theme mode. In
 * marquee style a timer moves FMarqueeStart, the offset of the sweeping block. Horizontal bars
 * grow from the left, vertical ones from the bottom.
 */
#include "controls/basic/simple/XPProgress.h"

#include <cmath>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/controls/ThemeServices.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPProgressBar) {
  c.Integer("BackgroundColor", &TXPProgressBar::BackgroundColor, &TXPProgressBar::SetBackgroundColor, ColorIdents());
  c.Integer("BarColor", &TXPProgressBar::BarColor, &TXPProgressBar::SetBarColor, ColorIdents());
  c.Integer("FrameColor", &TXPProgressBar::FrameColor, &TXPProgressBar::SetFrameColor, ColorIdents());
  c.Enumeration("LookAndFeel", &TXPProgressBar::LookAndFeel, &TXPProgressBar::SetLookAndFeel);
  c.Integer("MarqueeInterval", &TXPProgressBar::MarqueeInterval, &TXPProgressBar::SetMarqueeInterval);
  c.Integer("Max", &TXPProgressBar::Max, &TXPProgressBar::SetMax);
  c.Integer("Min", &TXPProgressBar::Min, &TXPProgressBar::SetMin);
  c.Enumeration("Orientation", &TXPProgressBar::Orientation, &TXPProgressBar::SetOrientation);
  c.Integer("Position", &TXPProgressBar::Position, &TXPProgressBar::SetPosition);
  c.Boolean("Smooth", &TXPProgressBar::Smooth, &TXPProgressBar::SetSmooth);
  c.Enumeration("State", &TXPProgressBar::State, &TXPProgressBar::SetState);
  c.Integer("Step", &TXPProgressBar::Step, &TXPProgressBar::SetStep);
  c.Enumeration("Style", &TXPProgressBar::Style, &TXPProgressBar::SetStyle);
  c.Event("OnPostPaint");
  c.Reference("CustomHint");
  c.Event("OnMouseActivate");
}

TXPProgressBar::TXPProgressBar()
    : FBackImage(std::make_unique<TAlphaBitmap>()), FBarImage(std::make_unique<TAlphaBitmap>()) {
  SetBounds(0, 0, 150, XPScrollBarSize());
  SetColor(XPWindowColor);
  SetTabStop(false);
  // The handlers capture this, so a change made through the references that BackImage() and
  // BarImage() hand out also reaches ImageChanged.
  FBackImage->OnChange = [this](TObject*) { ImageChanged(); };
  FBarImage->OnChange = [this](TObject*) { ImageChanged(); };
}

TXPProgressBar::~TXPProgressBar() {
  // The timer and both image handlers point back to this object. They are cut off first, so that a
  // tick or an image change cannot call into a bar whose members are being destroyed.
  StopMarquee();
  FBackImage->OnChange = nullptr;
  FBarImage->OnChange = nullptr;
}

void TXPProgressBar::SetMin(int value) {
  if (FMin == value) return;
  FMin = value;
  CheckPosition();
}

void TXPProgressBar::SetMax(int value) {
  if (FMax == value) return;
  FMax = value;
  CheckPosition();
}

void TXPProgressBar::SetPosition(int value) {
  if (FPosition == value) return;
  FPosition = value;
  CheckPosition();
}

// With Min and Max both 0 the position is kept as it is and clamped once either bound changes.
// Otherwise the test against Max comes last and wins: with Min 50 and Max 20, position 30 becomes
// 50 and then 20.
void TXPProgressBar::CheckPosition() {
  if (!(FMin == 0 && FMax == 0)) {
    if (FPosition < FMin) FPosition = FMin;
    if (FPosition > FMax) FPosition = FMax;
  }
  Invalidate();
}

void TXPProgressBar::SetOrientation(TProgressBarOrientation value) {
  if (FOrientation == value) return;
  FOrientation = value;
  // Turning swaps the sides, so 150 by 17 becomes 17 by 150 at the same top left corner. While
  // loading, the stored bounds already belong to the orientation, and an aligned bar gets its size
  // from its parent.
  if (!ComponentState().Contains(csLoading) && Align() == alNone) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

// For values that only painting uses: an unchanged value causes no repaint, and nothing else has
// to be recomputed. A property with a further effect, such as SetStyle with its timer, needs a
// method of its own.
#define XP_SETTER(Name, Type, Field) \
  void TXPProgressBar::Name(Type value) { \
    if (Field == value) return;           \
    Field = value;                        \
    Invalidate();                         \
  }
XP_SETTER(SetSmooth, bool, FSmooth)
XP_SETTER(SetState, TProgressBarState, FState)
XP_SETTER(SetLookAndFeel, TXPLookAndFeel, FLookAndFeel)
XP_SETTER(SetBackgroundColor, TColor, FBackgroundColor)
XP_SETTER(SetBarColor, TColor, FBarColor)
XP_SETTER(SetFrameColor, TColor, FFrameColor)
#undef XP_SETTER

void TXPProgressBar::SetBackImage(const TGraphic* image) {
  if (image) FBackImage->Assign(*image);
  else FBackImage->Assign(nullptr);
}

void TXPProgressBar::SetBarImage(const TGraphic* image) {
  if (image) FBarImage->Assign(*image);
  else FBarImage->Assign(nullptr);
}

void TXPProgressBar::ImageChanged() {
  // Only the custom look draws these images, so in the native look a change would repaint for
  // nothing.
  if (FLookAndFeel == xlfCustom) Invalidate();
}

// There is no test for an unchanged value: setting pbstMarquee again measures the track anew and
// sends the block back to its start.
void TXPProgressBar::SetStyle(TProgressBarStyle value) {
  FStyle = value;
  if (value == pbstMarquee) StartMarquee();
  else StopMarquee();
  Invalidate();
}

void TXPProgressBar::SetMarqueeInterval(int value) {
  FMarqueeInterval = value;
  // The timer exists only while the marquee runs; otherwise the stored value waits for
  // StartMarquee.
  if (FMarqueeTimer) FMarqueeTimer->SetInterval(static_cast<unsigned>(value));
}

void TXPProgressBar::StartMarquee() {
  FCachedBarWidth = GetBarGeometry().L;
  // Starts one block length before the track, so that the block slides in instead of appearing
  // whole.
  FMarqueeStart = -FMarqueeSize;
  if (!FMarqueeTimer) FMarqueeTimer = std::make_unique<TTimer>();
  FMarqueeTimer->SetInterval(static_cast<unsigned>(FMarqueeInterval));
  FMarqueeTimer->SetOnTimer([this](TObject*) { MarqueeTimer(); });
  FMarqueeTimer->SetEnabled(true);
}

void TXPProgressBar::StopMarquee() { FMarqueeTimer.reset(); }

// Invalidate only asks for a later paint, which sees the offset as moved below. With block 128,
// step 4 and a track of 146, the offset runs from -128 up to 148, the first value not below 146,
// and then returns to -128.
void TXPProgressBar::MarqueeTimer() {
  Invalidate();
  if (FMarqueeStart >= FCachedBarWidth) FMarqueeStart = -FMarqueeSize;
  else FMarqueeStart += FMarqueeStep;
}

void TXPProgressBar::ChangeScale(int m, int d) {
  inherited::ChangeScale(m, d);
  // Block and step scale together: at 120/96 they go from 128 and 4 to 160 and 5, still 32 ticks
  // per block length.
  FMarqueeSize = MulDiv(FMarqueeSize, m, d);
  FMarqueeStep = MulDiv(FMarqueeStep, m, d);
}

TBarGeometry TXPProgressBar::GetBarGeometry() {
  TBarGeometry g;
  int mode = GetXPThemeMode();
  bool vertical = FOrientation == pbVertical;
  if (FLookAndFeel == xlfCustom || mode == 0) {
    g.PadX = g.PadY = BarPadding;
    if (!vertical) {
      g.ChunkH = Height() - 2 * g.PadY;
      // The chunk is 3/5 as long as it is thick: a height of 17 with padding 2 leaves 13, and 7.8
      // rounds to 8.
      g.ChunkW = MulDiv(g.ChunkH, 3, 5);
    } else {
      g.ChunkW = Width() - 2 * g.PadX;
      g.ChunkH = MulDiv(g.ChunkW, 3, 5);
    }
  } else {
    g.PadX = 4, g.PadY = 3;
    // These sizes are written for a horizontal bar and turned by the swap below, so a new case has
    // to be set before it.
    if (mode == 2 && IsWindowsVistaOrLater()) g.PadX = g.PadY = 0;
    g.ChunkW = 10, g.ChunkH = 12;
    if (vertical) {
      std::swap(g.PadX, g.PadY);
      std::swap(g.ChunkW, g.ChunkH);
    }
  }
  TRect client = ClientRect();
  g.R = {client.Left + g.PadX, client.Top + g.PadY, client.Right - g.PadX, client.Bottom - g.PadY};
  // C and L both run in the direction of growth, which lets ChunkCount and SmoothLength work
  // without knowing the orientation.
  g.C = vertical ? g.ChunkH : g.ChunkW;
  g.L = vertical ? g.R.Height() : g.R.Width();
  return g;
}

// Rounds up, so a chunk that has only begun is counted too. For 0..100, position 50, length 142,
// chunk 10 and gap 2, a/b is 7100/1200 = 5.92 and the result 6. The small amount taken off keeps
// exact multiples from gaining one: 5 gives 5.999999 and so 5, and position Min gives 0. The
// products are 64 bits wide because position times length can exceed an int.
int TXPProgressBar::ChunkCount(int length, int chunk, int gap) const {
  if (FMax == FMin) return 0;
  long long a = static_cast<long long>(FPosition - FMin) * length;
  long long b = static_cast<long long>(FMax - FMin) * (chunk + gap);
  // No room for a chunk: none rather than a division by zero.
  if (b == 0) return 0;
  long double n = static_cast<long double>(a) / b + 1 - 1e-6L;
  return std::max(0, static_cast<int>(std::trunc(n)));
}

// An empty range counts as full here, whereas ChunkCount returns 0 for it. Halves go to the even
// number: length 145 at 50 of 0..100 is 72.5 and gives 72.
int TXPProgressBar::SmoothLength(int length) const {
  if (FMax == FMin) return length;
  return RoundHalfEven(static_cast<double>(length) * (FPosition - FMin) / (FMax - FMin));
}

TColor TXPProgressBar::GetBarColor() const {
  if (!Enabled()) return XPGrayTextColor;
  return FBarColor == clDefault ? clHighlight : FBarColor;
}

TColor TXPProgressBar::GetBackgroundColor() const {
  if (!Enabled()) return XPLightColor;
  return FBackgroundColor == clDefault ? clBtnFace : FBackgroundColor;
}

// Unlike the other two colours, clDefault is passed on unresolved, because DrawColors takes it as
// the sign for a sunken edge. A disabled bar in the custom look gets a flat frame.
TColor TXPProgressBar::GetFrameColor() const { return Enabled() ? FFrameColor : XPShadowColor; }

// Needed because chunks are counted upwards and the marquee block starts and ends outside the
// track. With length 146, chunk 8 and gap 2 a full bar has 15 chunks, the last from 140 to 148,
// and the clip cuts 2 pixels. Paint's RestoreDC lifts the clip again.
void TXPProgressBar::ClipToBar(const TBarGeometry& g) {
  if (!ControlState().Contains(csPaintCopy)) Canvas().IntersectClipRect(g.R);
}

void TXPProgressBar::Paint() {
  TBarGeometry g = GetBarGeometry();
  int gap = 2, chunk = g.C;
  int mode = GetXPThemeMode();
  if (FLookAndFeel == xlfNative && mode == 1) gap = 0;
  if (FLookAndFeel == xlfNative && mode == 2) {
    TThemeScope theme(this, "PROGRESS");
    int part = FOrientation == pbVertical ? PP_CHUNKVERT : PP_CHUNK;
    int c = 0, s = 0;
    GetThemeMetric(theme.get(), Canvas().Handle(), part, 1, TMT_PROGRESSCHUNKSIZE, c);
    GetThemeMetric(theme.get(), Canvas().Handle(), part, 1, TMT_PROGRESSSPACESIZE, s);
    // The theme's own sizes replace the defaults if at least one is not 0. A gap of 0 then makes
    // DrawThemed paint one continuous fill instead of chunks.
    if (c != 0 || s != 0) chunk = c, gap = s;
  }
  int n = ChunkCount(g.L, chunk, gap);
  int saved = Canvas().SaveDC();
  struct Finish {
    TXPProgressBar& bar;
    int saved;
    // The order matters: restoring first removes the clip to the track, so an OnPostPaint handler
    // can draw over the whole control.
    ~Finish() {
      bar.Canvas().RestoreDC(saved);
      bar.DoPostPaint();
    }
  } finish{*this, saved};
  if (FLookAndFeel == xlfNative) {
    if (mode == 0) DrawColors(g, n, gap, clDefault);
    else if (mode == 1) DrawXPLook(g, ChunkCount(g.L, g.C, 0));
    else DrawThemed(g, n, chunk, gap);
  } else if (IsGraphicEmpty(FBackImage.get()) || IsGraphicEmpty(FBarImage.get())) {
    // The custom look needs both images; until then it is drawn in plain colours.
    DrawColors(g, n, gap, GetFrameColor());
  } else {
    DrawImages(g, n, gap);
  }
}

void TXPProgressBar::DrawColors(const TBarGeometry& g, int n, int gap, TColor frameColor) {
  TCanvas& c = Canvas();
  TRect client = ClientRect();
  if (frameColor == clDefault) {
    TRect r = client;
    DrawEdge(c.Handle(), r, BDR_SUNKENOUTER, BF_RECT);
  } else {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(frameColor);
    c.FrameRect(client);
  }
  TColor back = GetBackgroundColor(), bar = GetBarColor();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(back);
  // A second one-pixel ring inside the frame. Together they cover the default BarPadding of 2, so
  // the fills below need to cover only g.R.
  c.FrameRect({client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1});
  ClipToBar(g);
  auto fill = [&](const TRect& r, TColor color) {
    c.Brush().SetColor(color);
    c.FillRect(r);
  };
  const TRect& R = g.R;
  bool vertical = FOrientation == pbVertical;
  if (FStyle == pbstMarquee) {
    int s = FMarqueeStart, m = FMarqueeSize;
    if (!vertical) {
      // Up to offset 0 the block still touches or overhangs the start, so there is no background
      // before it.
      if (s > 0) fill({R.Left, R.Top, R.Left + s, R.Bottom}, back);
      fill({R.Left + s, R.Top, R.Left + s + m, R.Bottom}, bar);
      fill({R.Left + s + m, R.Top, R.Right, R.Bottom}, back);
    } else {
      if (s > 0) fill({R.Left, R.Bottom - s, R.Right, R.Bottom}, back);
      fill({R.Left, R.Bottom - s - m, R.Right, R.Bottom - s}, bar);
      fill({R.Left, R.Top, R.Right, R.Bottom - s - m}, back);
    }
  } else if (FSmooth) {
    // Bar and remainder are filled as two adjoining rectangles, so no pixel of the track is
    // painted twice.
    int x = SmoothLength(g.L);
    if (!vertical) {
      fill({R.Left, R.Top, R.Left + x, R.Bottom}, bar);
      fill({R.Left + x, R.Top, R.Right, R.Bottom}, back);
    } else {
      fill({R.Left, R.Bottom - x, R.Right, R.Bottom}, bar);
      fill({R.Left, R.Top, R.Right, R.Bottom - x}, back);
    }
  } else {
    int w = g.ChunkW, h = g.ChunkH;
    if (!vertical) {
      for (int i = 0; i < n; ++i) {
        fill(Bounds(R.Left + i * (w + gap), R.Top, w, h), bar);
        fill(Bounds(R.Left + i * (w + gap) + w, R.Top, gap, h), back);
      }
      fill({R.Left + n * (w + gap), R.Top, R.Right, R.Bottom}, back);
    } else {
      // Counts from 1 because each chunk is placed by its upper end. With h 8 and gap 2 the first
      // chunk covers the lowest 8 pixels and its gap the 2 above.
      for (int i = 1; i <= n; ++i) {
        fill(Bounds(R.Left, R.Bottom - i * (h + gap) + gap, w, h), bar);
        fill(Bounds(R.Left, R.Bottom - i * (h + gap), w, gap), back);
      }
      fill({R.Left, R.Top, R.Right, R.Bottom - n * (h + gap)}, back);
    }
  }
}

namespace {
// The inner rectangle lies corner pixels inside each edge and divides the image into nine cells: a
// 20 by 10 image with corner 2 has its centre at 2,2 to 18,8.
void DrawNineGrid(TAlphaBitmap& image, HDC dc, const TRect& dest, int corner) {
  int w = image.Width(), h = image.Height();
  DrawBitmapNineGrid(dest, Rect(corner, corner, w - corner, h - corner), Rect(0, 0, w, h), dc, image.Pixels(),
                     image.SupportsPartialTransparency(), image.Transparent());
}
}  // namespace

void TXPProgressBar::DrawBarImage(const TRect& rect) {
  DrawNineGrid(*FBarImage, Canvas().Handle(), rect, BarImageCornerSize);
}

void TXPProgressBar::DoPostPaint() {
  if (OnPostPaint) OnPostPaint(this);
}

void TXPProgressBar::DrawImages(const TBarGeometry& g, int n, int gap) {
  HDC dc = Canvas().Handle();
  // The parent comes first, to show through where the images are transparent. The back image
  // covers the whole client area and so has to be drawn before the clip is set.
  DrawParentBackground(*this, dc, nullptr);
  DrawNineGrid(*FBackImage, dc, ClientRect(), BackImageCornerSize);
  ClipToBar(g);
  const TRect& R = g.R;
  bool vertical = FOrientation == pbVertical;
  if (FStyle == pbstMarquee) {
    int s = FMarqueeStart, m = FMarqueeSize;
    DrawBarImage(vertical ? TRect{R.Left, R.Bottom - s - m, R.Right, R.Bottom - s}
                          : TRect{R.Left + s, R.Top, R.Left + s + m, R.Bottom});
  } else if (FSmooth) {
    int x = SmoothLength(g.L);
    // At position Min the length is 0, and no bar image is drawn.
    if (x > 0)
      DrawBarImage(vertical ? TRect{R.Left, R.Bottom - x, R.Right, R.Bottom} : TRect{R.Left, R.Top, R.Left + x, R.Bottom});
  } else {
    int w = g.ChunkW, h = g.ChunkH;
    for (int i = 0; i < n; ++i)
      DrawBarImage(vertical ? Bounds(R.Left, R.Bottom - (i + 1) * (h + gap) + gap, w, h)
                            : Bounds(R.Left + i * (w + gap), R.Top, w, h));
  }
}

// The count n must be made for length 10 and gap 0, as the chunks are set edge to edge in steps of
// 10. A missing bar picture leaves out only the frame; a missing chunk picture ends the drawing
// after it.
void TXPProgressBar::DrawXPLook(const TBarGeometry& g, int n) {
  HDC dc = Canvas().Handle();
  DrawParentBackground(*this, dc, nullptr);
  bool vertical = FOrientation == pbVertical;
  TAlphaImage& bar = vertical ? TProgressResources::PrBarVert() : TProgressResources::PrBarHorz();
  TAlphaImage& chunk = vertical ? TProgressResources::ChunkVert() : TProgressResources::ChunkHorz();
  if (bar.Handle()) {
    int w = bar.Width(), h = bar.Height();
    TRect margins = vertical ? Rect(3, 4, w - 3, h - 4) : Rect(4, 3, w - 4, h - 3);
    DrawBitmapNineGrid(ClientRect(), margins, Rect(0, 0, w, h), dc, *bar.Handle(), true, false);
  }
  ClipToBar(g);
  if (!chunk.Handle()) return;
  const TRect& R = g.R;
  int w = chunk.Width(), h = chunk.Height();
  for (int i = 0; i < n; ++i) {
    if (!vertical)
      DrawBitmapNineGrid(Bounds(R.Left + i * 10, R.Top, 10, R.Height()), Rect(0, 6, w, h - 5), Rect(0, 0, w, h), dc,
                         *chunk.Handle(), true, false);
    else
      DrawBitmapNineGrid(Bounds(R.Left, R.Bottom - (i + 1) * 10, R.Width(), 10), Rect(6, 0, w - 5, h), Rect(0, 0, w, h),
                         dc, *chunk.Handle(), true, false);
  }
}

void TXPProgressBar::DrawThemed(const TBarGeometry& g, int n, int chunk, int gap) {
  HDC dc = Canvas().Handle();
  TThemeScope theme(this, "PROGRESS");
  bool vertical = FOrientation == pbVertical;
  TRect client = ClientRect();
  DrawThemeParentBackground(*this, dc, &client);
  DrawThemeBackground(theme.get(), dc, vertical ? PP_BARVERT : PP_BAR, 1, client, nullptr);
  ClipToBar(g);
  const TRect& R = g.R;
  if (gap != 0) {
    TRect r = vertical ? TRect{R.Left, R.Bottom - (chunk + gap), R.Right, R.Bottom} : TRect{R.Left, R.Top, R.Left + chunk, R.Bottom};
    for (int i = 0; i < n; ++i) {
      DrawThemeBackground(theme.get(), dc, vertical ? PP_CHUNKVERT : PP_CHUNK, 1, r, nullptr);
      if (vertical) r = {r.Left, r.Top - (chunk + gap), r.Right, r.Bottom - (chunk + gap)};
      else r = {r.Left + chunk + gap, r.Top, r.Right + chunk + gap, r.Bottom};
    }
    return;
  }
  // With Min equal to Max the whole track stays filled. Otherwise a width of 150 at 50 of 0..200
  // gives 37.5, rounded to 38. The marquee block below replaces either result.
  TRect fill = R;
  if (FMax != FMin) {
    double fraction = static_cast<double>(FPosition - FMin) / (FMax - FMin);
    if (vertical) fill.Top = R.Bottom - RoundHalfEven(R.Height() * fraction);
    else fill.Right = R.Left + RoundHalfEven(R.Width() * fraction);
  }
  if (FStyle == pbstMarquee) {
    int s = FMarqueeStart, m = FMarqueeSize;
    fill = vertical ? TRect{R.Left, R.Bottom - s - m, R.Right, R.Bottom - s} : TRect{R.Left + s, R.Top, R.Left + s + m, R.Bottom};
  }
  // The fill parts exist from Vista on; before that the chunk part is stretched over the fill.
  // Theme states count from 1, so the order normal, error, paused in TProgressBarState must stay
  // as it is.
  if (IsWindowsVistaOrLater())
    DrawThemeBackground(theme.get(), dc, vertical ? PP_FILLVERT : PP_FILL, static_cast<int>(FState) + 1, fill, nullptr);
  else
    DrawThemeBackground(theme.get(), dc, vertical ? PP_CHUNKVERT : PP_CHUNK, 1, fill, nullptr);
}

// The static holder is shared by all progress bars, so the pictures are not kept once per control.
TAlphaImage& TProgressResources::ChunkHorz() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPPROGRESSCHUNKHORZ");
}
TAlphaImage& TProgressResources::ChunkVert() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPPROGRESSCHUNKVERT");
}
TAlphaImage& TProgressResources::PrBarHorz() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPPROGRESSBARHORZ");
}
TAlphaImage& TProgressResources::PrBarVert() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPPROGRESSBARVERT");
}

}  // namespace xp

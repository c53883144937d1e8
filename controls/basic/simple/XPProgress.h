#pragma once
// The themed progress bar: plain colours, two images of the application (custom look), the library's own
// look or the style services; a smooth fill, chunks, or a marquee block sweeping along on a timer.
#include <memory>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/core/XPTypes.h"
#include "controls/basic/drawing/AlphaBitmap.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace vcl {
class TTimer;
}

namespace xp {

class TAlphaImage;

VCL_ENUM(TProgressBarOrientation, pbHorizontal, pbVertical)
VCL_ENUM(TProgressBarState, pbsNormal, pbsError, pbsPaused)
VCL_ENUM(TProgressBarStyle, pbstNormal, pbstMarquee)

// Where the bar draws: its rectangle R, chunk size, padding, length L along the bar and chunk length C.
struct TBarGeometry {
  vcl::TRect R;
  int ChunkW = 0, ChunkH = 0;
  int PadX = 0, PadY = 0;
  int L = 0, C = 0;
};

class TXPProgressBar : public TXPCustomControl {
  VCL_CLASS(TXPProgressBar, TXPCustomControl)

  TXPProgressBar();
  ~TXPProgressBar() override;

  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int Position() const { return FPosition; }
  void SetMin(int value);
  void SetMax(int value);
  void SetPosition(int value);
  int Step() const { return FStep; }
  void SetStep(int value) { FStep = value; }
  void StepIt() { SetPosition(FPosition + FStep); }
  void StepBy(int delta) { SetPosition(FPosition + delta); }

  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation value);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool value);
  TProgressBarState State() const { return FState; }
  void SetState(TProgressBarState value);
  TXPLookAndFeel LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TXPLookAndFeel value);
  vcl::TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(vcl::TColor value);
  vcl::TColor BarColor() const { return FBarColor; }
  void SetBarColor(vcl::TColor value);
  vcl::TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(vcl::TColor value);
  // The custom look's images, copied in (null: none); both must be set for the image drawing. Changing
  // them repaints the custom look.
  TAlphaBitmap& BackImage() { return *FBackImage; }
  TAlphaBitmap& BarImage() { return *FBarImage; }
  void SetBackImage(const vcl::TGraphic* image);
  void SetBarImage(const vcl::TGraphic* image);
  void SetBackImage(const std::unique_ptr<vcl::TBitmap>& image) { SetBackImage(image.get()); }
  void SetBarImage(const std::unique_ptr<vcl::TBitmap>& image) { SetBarImage(image.get()); }
  int BarPadding = 2;
  int BackImageCornerSize = 2;
  int BarImageCornerSize = 2;

  TProgressBarStyle Style() const { return FStyle; }
  void SetStyle(TProgressBarStyle value);
  int MarqueeInterval() const { return FMarqueeInterval; }
  void SetMarqueeInterval(int value);
  int MarqueeStart() const { return FMarqueeStart; }
  // One marquee step (the timer's tick).
  void MarqueeTimer();
  void ChangeScale(int m, int d) override;

  TBarGeometry GetBarGeometry();
  // The number of whole chunks the position fills, for a chunk length and gap.
  int ChunkCount(int length, int chunk, int gap) const;

  vcl::TNotifyEvent OnPostPaint;

 protected:
  void Paint() override;
  // Raises OnPostPaint; runs after every paint, also one that failed.
  virtual void DoPostPaint();
  // The bar image as a nine-grid over the rectangle.
  void DrawBarImage(const vcl::TRect& rect);
  void ImageChanged();

 private:
  void CheckPosition();
  void StartMarquee();
  void StopMarquee();
  vcl::TColor GetBarColor() const;
  vcl::TColor GetBackgroundColor() const;
  vcl::TColor GetFrameColor() const;
  int SmoothLength(int length) const;
  void DrawColors(const TBarGeometry& g, int n, int gap, vcl::TColor frameColor);
  void DrawImages(const TBarGeometry& g, int n, int gap);
  void DrawXPLook(const TBarGeometry& g, int n);
  void DrawThemed(const TBarGeometry& g, int n, int chunk, int gap);
  void ClipToBar(const TBarGeometry& g);

  vcl::TColor FBackgroundColor = vcl::clDefault;
  vcl::TColor FBarColor = vcl::clDefault;
  vcl::TColor FFrameColor = vcl::clDefault;
  int FMin = 0, FMax = 100, FPosition = 0, FStep = 0;
  TProgressBarOrientation FOrientation = pbHorizontal;
  bool FSmooth = false;
  TProgressBarState FState = pbsNormal;
  TXPLookAndFeel FLookAndFeel = xlfNative;
  std::unique_ptr<TAlphaBitmap> FBackImage, FBarImage;
  TProgressBarStyle FStyle = pbstNormal;
  int FMarqueeInterval = 100;
  std::unique_ptr<vcl::TTimer> FMarqueeTimer;
  int FMarqueeStart = 0;
  int FCachedBarWidth = 0;
  int FMarqueeSize = 128;
  int FMarqueeStep = 4;
};

// The own look's images: chunks 10 x 12 and 12 x 10, bars 9 x 19 and 19 x 9.
class TProgressResources {
 public:
  static TAlphaImage& ChunkHorz();
  static TAlphaImage& ChunkVert();
  static TAlphaImage& PrBarHorz();
  static TAlphaImage& PrBarVert();
};

}  // namespace xp

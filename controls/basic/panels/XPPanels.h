#pragma once
// The extended panel: a container painting one of seven decorations (bevelled background, bitmap,
// gradient, plain colour with an optional rounded border, waves across or down, gradient under a bitmap),
// transparent or blended over its parent, optionally clipped to a rounded window region.
#include <memory>
#include <optional>

#include "controls/basic/core/XPControls.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/graphics/TRegion.h"

namespace vcl {
class TBitmap;
class TCanvas;
}  // namespace vcl

namespace xp {

VCL_ENUM(TXPExtPanelKind, epkBackground, epkBitmap, epkGradient, epkSimple, epkWavy, epkGradientWithBitmap,
         epkVerticalWavy)
VCL_ENUM(TGradientPanelStyle, gsLeftToRight, gsTopToBottom, gsTopShadow)
VCL_ENUM(TXPGraphicStretching, xgsNone, xgsStandard, xgsProportional, xgsHorizontal, xgsVertical)

using TXPPanelPaintEvent = vcl::TNotifyEvent;

// Where a bitmap of that size lands in the client area by stretching, alignment and layout.
vcl::TRect XPPanelBitmapRect(const vcl::TRect& client, int bitmapWidth, int bitmapHeight,
                             TXPGraphicStretching stretching, vcl::TAlignment alignment, vcl::TTextLayout layout);
// The lightness of row (or column) i of n in a wavy panel whose colour has lightness l0.
std::uint8_t XPWavyLightness(int i, int n, std::uint8_t l0);

class TXPCustomExtPanel : public TXPCustomControl {
  VCL_CLASS(TXPCustomExtPanel, TXPCustomControl)

  TXPCustomExtPanel();
  ~TXPCustomExtPanel() override;

  // Kept for callers that bracket changes; the panel repaints on each change anyway.
  void BeginUpdate() {}
  void EndUpdate() {}

  TXPExtPanelKind Kind() const { return FKind; }
  void SetKind(TXPExtPanelKind value);
  vcl::TColor BeginColor() const { return FBeginColor; }
  void SetBeginColor(vcl::TColor value);
  vcl::TColor EndColor() const { return FEndColor; }
  void SetEndColor(vcl::TColor value);
  TGradientPanelStyle GradientStyle() const { return FGradientStyle; }
  void SetGradientStyle(TGradientPanelStyle value);
  vcl::TBitmap& Bitmap() { return *FBitmap; }
  // Copies the picture; its transparency follows BitmapTransparent.
  void SetBitmap(const vcl::TBitmap* value);
  bool BitmapTransparent() const { return FBitmapTransparent; }
  void SetBitmapTransparent(bool value);
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment value);
  vcl::TTextLayout Layout() const { return FLayout; }
  void SetLayout(vcl::TTextLayout value);
  TXPGraphicStretching Stretching() const { return FStretching; }
  void SetStretching(TXPGraphicStretching value);
  vcl::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(vcl::TColor value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  int AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(int value);
  bool DesignTransparent() const { return FDesignTransparent; }
  void SetDesignTransparent(bool value);
  bool ShowBorder() const { return FShowBorder; }
  void SetShowBorder(bool value);
  bool ShowTop() const { return FShowTop; }
  void SetShowTop(bool value);
  bool ShowBottom() const { return FShowBottom; }
  void SetShowBottom(bool value);
  bool ShowLeft() const { return FShowLeft; }
  void SetShowLeft(bool value);
  bool ShowRight() const { return FShowRight; }
  void SetShowRight(bool value);
  bool RoundCorners() const { return FRoundCorners; }
  void SetRoundCorners(bool value);
  int Radius() const { return FRadius; }
  void SetRadius(int value);
  bool UseDefaultColor() const { return FUseDefaultColor; }
  void SetUseDefaultColor(bool value);

  // Retired form properties, read and never written.
  void SetStretch(bool value) { SetStretching(value ? xgsStandard : xgsNone); }

  // Replaces all of the panel's own painting.
  TXPPanelPaintEvent OnPaint;

  void AdjustClientRect(vcl::TRect& rect) const override;
  void SetBounds(int left, int top, int width, int height) override;
  void Loaded() override;
  void ChangeScale(int m, int d);
  // The panel counts as transparent (a design-time panel only as the designer shows it).
  bool IsTransparent() const;

 protected:
  virtual bool IsBitmapHidden() const { return false; }
  virtual bool UsesWindowRegion() const { return false; }
  virtual vcl::TRegion CreateWindowRegion() const;

  void Paint() override;
  virtual void PaintBackgroundKind(vcl::TCanvas& canvas, const vcl::TRect& client);
  virtual void PaintBitmapKind(vcl::TCanvas& canvas, const vcl::TRect& client, bool withFill);
  virtual void PaintGradientKind(vcl::TCanvas& canvas, const vcl::TRect& client);
  virtual void PaintSimpleKind(vcl::TCanvas& canvas, const vcl::TRect& client);
  virtual void PaintWavyKind(vcl::TCanvas& canvas, const vcl::TRect& client, bool vertical);
  virtual void PaintBorder(vcl::TCanvas& canvas, const vcl::TRect& client);
  void FillBackground(vcl::TCanvas& canvas, const vcl::TRect& client);
  void CMColorChanged(vcl::TMessage& message);
  void UpdateWindowRegion();
  bool IsDesigning() const;

  TXPExtPanelKind FKind = epkBackground;
  vcl::TColor FBeginColor;
  vcl::TColor FEndColor;
  TGradientPanelStyle FGradientStyle = gsTopShadow;
  std::unique_ptr<vcl::TBitmap> FBitmap;
  bool FBitmapTransparent = false;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  vcl::TTextLayout FLayout = vcl::tlTop;
  TXPGraphicStretching FStretching = xgsNone;
  vcl::TColor FBorderColor;
  bool FTransparent = true;
  int FAlphaBlendValue = 0;
  bool FDesignTransparent = false;
  bool FShowBorder = false;
  bool FShowTop = true, FShowBottom = true, FShowLeft = true, FShowRight = true;
  bool FRoundCorners = false;
  int FRadius = 0;
  bool FUseDefaultColor = true;
  bool FRegion = false;
  int FBorderWidth = 0;

 private:
  // Repaints after a change of something only some kinds draw.
  void Changed(bool drawnByKind);
  int FSettingDefaultColor = 0;
};

class TXPExtPanel : public TXPCustomExtPanel {
  VCL_CLASS(TXPExtPanel, TXPCustomExtPanel)
};

}  // namespace xp

#pragma once
// The large command button of the installer's pages: a focusable flat speed button with a glyph, a caption
// and an optional smaller hint caption under it, a rounded frame when idle and a button face when active,
// cross-fading between the two pre-rendered looks; in the custom look its face comes from a six-frame image.
// A click can close its form with a modal result.
#include <memory>
#include <string>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "platform/core/text/ModalResult.h"

namespace xp {

VCL_ENUM(TVistaSpeedButtonOption, vsbDrawInactiveFrame, vsbDrawFocusRect, vsbDrawHintCaption, vsbDrawActiveButton)
using TVistaSpeedButtonOptions = vcl::TSet<TVistaSpeedButtonOption>;

class TVistaCustomSpeedButton : public TXPCustomSpeedButton {
  VCL_CLASS(TVistaCustomSpeedButton, TXPCustomSpeedButton)

  TVistaCustomSpeedButton();
  ~TVistaCustomSpeedButton() override;

  TVistaSpeedButtonOptions Options() const { return FOptions; }
  void SetOptions(TVistaSpeedButtonOptions value);
  const std::string& HintCaption() const { return FHintCaption; }
  void SetHintCaption(std::string_view value);
  int HintCaptionRows() const { return FHintCaptionRows; }
  void SetHintCaptionRows(int value);
  vcl::TFont& HintFont() { return *FHintFont; }
  win::TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(win::TModalResult value) { FModalResult = value; }
  TXPLookAndFeel LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TXPLookAndFeel value);
  TAlphaBitmap& CustomImage() { return *FCustomImage; }
  void SetCustomImage(const vcl::TPersistent& image);
  // The size of one frame of the custom image's six: side by side when wider than high, else stacked.
  vcl::TSize CustomFrameSize();
  void CalculateAutoSize(int AMaxWidth, vcl::TSize& ASize, int& AHintRows);
  int GetDrawState() override;
  void WndProc(vcl::TMessage& message) override;
  void Loaded() override;
  void TransparentChanged() override;

 protected:
  virtual void PaintNormalBitmap();
  virtual void PaintHotBitmap();
  void DoClick() override;
  void DrawStandardFace(vcl::TRect faceRect, const vcl::TRect& dropRect, bool dropPressed) override;
  void DrawFadingFace(const vcl::TRect& dropRect, bool dropPressed) override;
  void DrawContent(const vcl::TRect& rect, vcl::TColor color, bool fade) override;
  void CalcLayout(const vcl::TRect& rect, vcl::TPoint& size, vcl::TPoint& glyphPos, vcl::TRect& textRect) override;
  TXPDrawCaptionFlags GetTextFlags() override;
  void ButtonChanged() override;
  void Paint() override;
  void KeyPress(char32_t& key) override;
  void WMSetFocus(vcl::TMessage& message);
  void WMKillFocus(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);
  void CMColorChanged(vcl::TMessage& message);
  void CMParentColorChanged(vcl::TMessage& message);

 private:
  void UpdateKindFromLookAndFeel();
  void PaintBackground(vcl::TBitmap& bitmap);

  std::unique_ptr<vcl::TBitmap> FBitmapNormal;
  std::unique_ptr<vcl::TBitmap> FBitmapHot;
  TVistaSpeedButtonOptions FOptions{vsbDrawInactiveFrame, vsbDrawFocusRect, vsbDrawActiveButton};
  std::string FHintCaption;
  int FHintCaptionRows = 1;
  std::unique_ptr<vcl::TFont> FHintFont;
  win::TModalResult FModalResult = win::mrNone;
  TXPLookAndFeel FLookAndFeel = xlfNative;
  std::unique_ptr<TAlphaBitmap> FCustomImage;
};

class TVistaSpeedButton : public TVistaCustomSpeedButton {
  VCL_CLASS(TVistaSpeedButton, TVistaCustomSpeedButton)
};

}  // namespace xp

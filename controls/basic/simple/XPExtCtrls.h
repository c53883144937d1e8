#pragma once
// The themed speed buttons: windowed tool buttons with a glyph and a caption, flat or framed, grouped so
// that one stays down, with an optional drop-down part that opens a menu, and a fading kind whose content
// brightens while the mouse enters. Also the transparent glyph button of panels and the unit's images.
#include <memory>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/core/XPTypes.h"
#include "controls/basic/drawing/AlphaBitmap.h"
#include "platform/vcl/controls/menus/Actions.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/controls/TGraphicControl.h"

namespace vcl {
class TTimer;
}

namespace xp {

class TAlphaImage;

VCL_ENUM(TXPSpeedStyle, xssButton, xssDropDown)
VCL_ENUM(TXPSpeedKind, xskStandard, xskFading)
VCL_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)

// Mouse enter and leave with this wParam change the hot state without fading.
inline constexpr vcl::WPARAM kNoFade = 0xE0;

using TXPSpeedButtonPaintEvent = std::function<void(vcl::TObject* Sender, const vcl::TRect& ARect, int AIndex)>;

class TXPBaseCustomSpeedButton : public TXPCustomTransparentControl {
  VCL_CLASS(TXPBaseCustomSpeedButton, TXPCustomTransparentControl)

  TXPBaseCustomSpeedButton();
  ~TXPBaseCustomSpeedButton() override;

  bool Down() const { return FDown; }
  void SetDown(bool value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value) { FAllowAllUp = value; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  bool Hot() const { return FHot; }
  TButtonState State() const { return FState; }
  int Margin() const { return FMargin; }
  void SetMargin(int value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int value);
  vcl::TButtonLayout Layout() const { return FLayout; }
  void SetLayout(vcl::TButtonLayout value);
  TXPSpeedStyle Style() const { return FStyle; }
  void SetStyle(TXPSpeedStyle value);
  vcl::TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(vcl::TPopupMenu* menu);
  bool DropdownDown() const { return FDropdownDown; }
  TXPSpeedKind Kind() const { return FKind; }
  void SetKind(TXPSpeedKind value);
  TXPFadeMode FadeMode() const { return FFadeMode; }
  int FadeStep() const { return FFadeStep; }
  void SetFadeStrength(TXPFadeStrength value);
  void SetScaleGlyph(bool value);
  void SetShiftContent(bool value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  // One step of a running fade (the fade timer's tick).
  void FadeTimerTick();

  // The draw state 0..5: flat idle, normal, pressed, disabled, down, down and hot.
  virtual int GetDrawState();
  int GetDropDrawState();
  void Click() override {}
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

  TXPSpeedButtonPaintEvent OnPaint;

 protected:
  virtual bool GetShiftContent() { return FShiftContent; }
  virtual void DoClick() { TXPCustomTransparentControl::Click(); }
  virtual void DrawStandardFace(vcl::TRect faceRect, const vcl::TRect& dropRect, bool dropPressed);
  virtual void DrawFadingFace(const vcl::TRect& dropRect, bool dropPressed);
  virtual void DrawFadingGlyph(vcl::TCanvas& canvas, const vcl::TRect& rect);
  virtual void DrawCaption(const vcl::TRect& rect, std::string_view caption, vcl::TColor color);
  virtual void DrawContent(const vcl::TRect& rect, vcl::TColor color, bool fade);
  virtual void CalcLayout(const vcl::TRect& rect, vcl::TPoint& size, vcl::TPoint& glyphPos, vcl::TRect& textRect);
  virtual bool HasDropDown() { return FStyle == xssDropDown; }
  virtual bool CanBeDown() { return true; }
  virtual TXPDrawCaptionFlags GetTextFlags();
  virtual vcl::TEllipsisPosition GetCaptionEllipsis() { return vcl::epNone; }
  virtual bool FadeContent() { return true; }
  virtual void UpdateExclusive();
  virtual void ButtonChanged() { Invalidate(); }
  virtual void UpdateGlyphData() {}
  virtual void DrawGlyph(vcl::TCanvas& canvas, const vcl::TRect& rect, bool enabled) = 0;
  // Gives dest the glyph.
  virtual void AssignGlyphTo(vcl::TPersistent& dest) = 0;
  virtual void PaintGlyph(const vcl::TRect& rect);
  virtual bool GetGlyphSize(vcl::TSize& size, bool unscaled) = 0;
  // The glyph strip and the number of frames it holds.
  virtual void GetGlyph(vcl::TGraphic*& graphic, TNumGlyphs& numGlyphs) = 0;

  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void DblClick() override;
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  void CMDialogChar(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMRepaint(vcl::TMessage& message);
  void CMButtonPressed(vcl::TMessage& message);
  void CNCommand(vcl::TMessage& message);
  void DoSetDown(bool value);
  void SetDropdownDown(bool value);
  void UpdateHotState();
  void StartFade(TXPFadeMode mode);
  void StopFade();
  void DrawArrow(const vcl::TRect& rect, vcl::TColor color, int offset, bool pressed);
  std::unique_ptr<vcl::TControlActionLink> CreateActionLink() override;

  int FMargin = -1;
  int FSpacing = 4;
  int FGroupIndex = 0;
  vcl::TButtonLayout FLayout = vcl::blGlyphLeft;
  TXPSpeedStyle FStyle = xssButton;
  vcl::TPopupMenu* FDropdownMenu = nullptr;
  TXPSpeedKind FKind = xskStandard;
  bool FDown = false, FDragging = false, FAllowAllUp = false, FFlat = false, FHot = false, FDropdownDown = false;
  TXPFadeMode FFadeMode = xfmNone;
  int FFadeStep = 0;
  std::unique_ptr<vcl::TTimer> FFadeTimer;
  TXPFadeStrength FFadeStrength = 3;
  bool FScaleGlyph = true;
  bool FShiftContent = true;
  bool FShowAccelChar = true;
  TButtonState FState = bsUp;
};

class TXPCustomSpeedButton : public TXPBaseCustomSpeedButton {
  VCL_CLASS(TXPCustomSpeedButton, TXPBaseCustomSpeedButton)

  TXPCustomSpeedButton();
  ~TXPCustomSpeedButton() override;

  // A strip with per-pixel alpha; a graphic without it keys out the colour of its bottom-left pixel.
  TAlphaBitmap& Glyph() { return *FGlyph; }
  // Assigned into the glyph, whose change notification calls GlyphChanged.
  void SetGlyph(const vcl::TGraphic& glyph);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  // Values above 4 become 4, below 1 become 1.
  void SetNumGlyphs(TNumGlyphs value);

 protected:
  virtual void GlyphChanged();
  virtual int GetGlyphIndex();
  void DrawFadingGlyph(vcl::TCanvas& canvas, const vcl::TRect& rect) override;
  void UpdateGlyphData() override;
  void DrawGlyph(vcl::TCanvas& canvas, const vcl::TRect& rect, bool enabled) override;
  void AssignGlyphTo(vcl::TPersistent& dest) override;
  bool GetGlyphSize(vcl::TSize& size, bool unscaled) override;
  void GetGlyph(vcl::TGraphic*& graphic, TNumGlyphs& numGlyphs) override;
  void ActionChange(vcl::TObject* sender, bool checkDefaults) override;

  std::unique_ptr<TAlphaBitmap> FGlyph;
  std::unique_ptr<vcl::TBitmap> FVeilBitmap;
  TNumGlyphs FNumGlyphs = 1;
};

// The speed button follows the action's checked state (as Down, in a group that allows all up) and group.
class TXPSpeedButtonActionLink : public vcl::TControlActionLink {
 public:
  explicit TXPSpeedButtonActionLink(TXPBaseCustomSpeedButton* client);

  bool IsCheckedLinked() const override;
  bool IsGroupIndexLinked() const override;
  void SetChecked(bool value) override;
  void SetGroupIndex(int value) override;

 protected:
  void AssignClient(vcl::TObject* client) override;
  TXPBaseCustomSpeedButton* FClient = nullptr;
};

class TXPSpeedButton : public TXPCustomSpeedButton {
  VCL_CLASS(TXPSpeedButton, TXPCustomSpeedButton)
};

class TXPBaseCustomSpeedButtonAutomation : public TButtonControlAutomation {
 public:
  using TButtonControlAutomation::TButtonControlAutomation;
};

// A panel's collapse, expand or close button: a horizontal strip of two frames (normal, hot), or four
// when inversible (normal, hot, inverted, inverted hot).
class TXPTransButton : public vcl::TGraphicControl {
  VCL_CLASS(TXPTransButton, vcl::TGraphicControl)

  TXPTransButton(std::string_view resName = {}, bool inversible = false);
  ~TXPTransButton() override;

  // Loads the named strip, unless a custom glyph was given.
  void UpdateGlyph(std::string_view resName);
  const vcl::TBitmap& Glyph() const { return *FGlyph; }
  void SetGlyph(const vcl::TBitmap& glyph);
  // A custom glyph (a theme's) stays when the owner asks for its resource strip again.
  bool CustomGlyph() const { return FCustomGlyph; }
  void SetCustomGlyph(bool value) { FCustomGlyph = value; }
  bool Inverted() const { return FInverted; }
  // Also clicks once; tells an owner that collapses.
  void SetInverted(bool value);
  bool Hot() const { return FHot; }
  void SetScaleGlyph(bool value);
  void Click() override;
  // The owner told of a new expanded state (a collapsing panel); may be empty.
  std::function<void(bool expanded)> OnInvert;

 protected:
  void Paint() override;
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

 private:
  std::unique_ptr<vcl::TBitmap> FGlyph;
  bool FInversible = false;
  bool FHot = false, FInverted = false, FInSetInverted = false, FInClick = false;
  bool FScaleGlyph = true;
  bool FCustomGlyph = false;
};

// The unit's images, cut in their own pixels.
class TSpeedResources {
 public:
  static TAlphaImage& SpeedButton();
  static TAlphaImage& SpeedSplit();
  static TAlphaImage& SpeedDropDown();
  static TAlphaImage& XPSpinBtnDown();
  static TAlphaImage& XPSpinBtnLeft();
  static TAlphaImage& XPSpinBtnRight();
  static TAlphaImage& XPSpinBtnUp();
  static TAlphaImage& XPSpinGlyphDown();
  static TAlphaImage& XPSpinGlyphUp();
  static TAlphaImage& XPSpinGlyphLeft();
  static TAlphaImage& XPSpinGlyphRight();
  // 16 x 32: 8 x 8 arrow cells, 2 columns and 4 rows.
  static vcl::TBitmap& StdArrows();
};

// The speed button's face strip (TSpeedResources::SpeedButton), for the buttons built on it elsewhere.
TAlphaImage& SpeedButtonResource();

}  // namespace xp

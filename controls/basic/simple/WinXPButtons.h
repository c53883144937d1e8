#pragma once
// The themed push buttons and bit buttons: presses by mouse and space key, hot tracking, default and
// cancel roles with the modal result, two native styles, a custom look from a six-frame image strip, and
// the bit button's glyph with the standard kinds.
#include <memory>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/core/XPTypes.h"
#include "platform/core/text/ModalResult.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPicture.h"

namespace vcl {
class TIcon;
}

namespace xp {

class TAlphaImage;

VCL_ENUM(TXPButtonStyle, xpbsOffice, xpbsWindows)
VCL_ENUM(TWinXPCustomButtonDrawOption, doDrawFocusRect, doShowAccelChar, doShiftContentIfPressed, doSunkenDisabled)
using TWinXPCustomButtonDrawOptions = vcl::TSet<TWinXPCustomButtonDrawOption>;
VCL_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)
// Push-button element states, consecutive; minus tbPushButtonNormal they index image strips.
VCL_ENUM(TThemedButton, tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled,
         tbPushButtonDefaulted, tbPushButtonDefaultedAnimating)

// Posted by the wizard to its Next button: take the focus when possible.
inline constexpr vcl::UINT XPM_TAKEFOCUS = vcl::WM_USER + 15;
inline constexpr vcl::UINT BCM_SETSHIELD = 0x160C;

class TWinXPCustomButtonControl : public TXPCustomControl {
  VCL_CLASS(TWinXPCustomButtonControl, TXPCustomControl)

  TWinXPCustomButtonControl();

  bool Pressed() const { return FPressed; }
  void SetPressed(bool value);
  bool Hot() const { return FHot; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  TXPLookAndFeel LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TXPLookAndFeel value);
  // A press by mouse or key is going on.
  bool IsPressing() const;

  TDrawControlTextEvent OnDrawText;

 protected:
  virtual void KeyClick() { Click(); }
  virtual void BeginPress(int x, int y);
  virtual void TrackPress(int x, int y);
  virtual void EndPress(int x, int y);
  virtual TThemedButton GetDrawState(bool forImage) = 0;
  virtual TThemedButton GetElementState(bool pressed, bool forImage) { (void)pressed; return GetDrawState(forImage); }
  virtual void DoDrawText(vcl::TCanvas& canvas, const vcl::TRect& rect, std::string_view caption, vcl::TFont& font,
                          vcl::TColor fontColor, vcl::TAlignment alignment, vcl::TTextLayout layout,
                          TXPDrawCaptionFlags flags, vcl::TEllipsisPosition ellipsis);

  void WMLButtonDown(vcl::TMessage& message);
  void WMLButtonDblClk(vcl::TMessage& message);
  void WMLButtonUp(vcl::TMessage& message);
  void WMMouseMove(vcl::TMessage& message);
  void WMKeyDown(vcl::TMessage& message);
  void WMKeyUp(vcl::TMessage& message);
  void WMSetFocus(vcl::TMessage& message);
  void WMKillFocus(vcl::TMessage& message);
  void CMRepaint(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  void CNCommand(vcl::TMessage& message);
  void XPMTakeFocus(vcl::TMessage& message);

  bool FMouseDown = false;
  bool FSpaceDown = false;
  bool FPressed = false;
  bool FHot = false;
  bool FWordWrap = false;
  TXPLookAndFeel FLookAndFeel = xlfNative;
};

class TWinXPCustomButton : public TWinXPCustomButtonControl {
  VCL_CLASS(TWinXPCustomButton, TWinXPCustomButtonControl)

  TWinXPCustomButton();
  ~TWinXPCustomButton() override;

  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  win::TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(win::TModalResult value) { FModalResult = value; }
  TXPButtonStyle Style() const { return FStyle; }
  void SetStyle(TXPButtonStyle value);
  // The button Enter would press.
  bool Active() const { return FActive; }
  vcl::TColor HotColor() const { return FHotColor; }
  void SetHotColor(vcl::TColor value);
  vcl::TColor PressedColor() const { return FPressedColor; }
  void SetPressedColor(vcl::TColor value);
  vcl::TColor HotFrameColor() const { return FHotFrameColor; }
  void SetHotFrameColor(vcl::TColor value);
  vcl::TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(vcl::TColor value);
  vcl::TColor DisabledTextColor() const { return FDisabledTextColor; }
  void SetDisabledTextColor(vcl::TColor value);
  TWinXPCustomButtonDrawOptions DrawOptions() const { return FDrawOptions; }
  void SetDrawOptions(TWinXPCustomButtonDrawOptions value);
  void SetDrawFocusRect(bool value);
  bool ShowAccelChar() const { return FDrawOptions.Contains(doShowAccelChar); }
  void SetShowAccelChar(bool value);
  // The six-frame strip of the custom look; null draws only the parent's background and the content.
  vcl::TBitmap* CustomImage() const { return FCustomImage.get(); }
  void SetCustomImage(std::unique_ptr<vcl::TBitmap> image);

  void Click() override;
  // Where the focus rectangle goes: three pixels inside the client area in every look.
  vcl::TRect GetFocusRect() const;

 protected:
  TThemedButton GetDrawState(bool forImage) override;
  void Paint() override;
  virtual bool GetShiftContentIfPressed();
  virtual bool GetSunkenDisabled();
  virtual void DrawCaption(const vcl::TRect& rect, vcl::TColor textColor);
  virtual void DrawContent(const vcl::TRect& rect, vcl::TColor textColor);
  virtual void DrawButton(vcl::TColor textColor, vcl::TRect rect, const vcl::TRect* clipRect, bool enabled,
                          bool pressed, bool hot, bool drawContent);
  void DrawOfficeButton(vcl::TRect rect, vcl::TColor textColor);

  void CMFocusChanged(vcl::TMessage& message);
  void CMDialogKey(vcl::TMessage& message);
  void CMDialogChar(vcl::TMessage& message);

  bool FCancel = false;
  bool FDefault = false;
  win::TModalResult FModalResult = win::mrNone;
  TXPButtonStyle FStyle = xpbsWindows;
  bool FActive = false;
  vcl::TColor FHotColor = 0xD2BDB6;
  vcl::TColor FPressedColor = 0xB59285;
  vcl::TColor FHotFrameColor = 0x6A240A;
  vcl::TColor FFrameColor = vcl::clWindowFrame;
  vcl::TColor FDisabledTextColor = vcl::clGrayText;
  vcl::TColor FActiveTextColor = vcl::clDefault;
  std::unique_ptr<vcl::TBitmap> FCustomImage;
  TWinXPCustomButtonDrawOptions FDrawOptions{doDrawFocusRect, doShowAccelChar};
};

class TXPCustomBitBtn : public TWinXPCustomButton {
  VCL_CLASS(TXPCustomBitBtn, TWinXPCustomButton)

  TXPCustomBitBtn();
  ~TXPCustomBitBtn() override;

  vcl::TPicture& Glyph() { return *FGlyph; }
  void SetGlyph(const vcl::TPicture& value) { FGlyph->Assign(value); }
  vcl::TButtonLayout Layout() const { return FLayout; }
  void SetLayout(vcl::TButtonLayout value);
  int Margin() const { return FMargin; }
  // Values below -1 are ignored.
  void SetMargin(int value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int value);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  // Values outside 1..4 are brought inside.
  void SetNumGlyphs(TNumGlyphs value);
  // bkCustom once Default, Cancel, ModalResult or the glyph no longer match the kind; it stays so.
  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind value);
  bool ScaleGlyph() const { return FScaleGlyph; }
  void SetScaleGlyph(bool value);
  // Without a glyph, the elevation shield takes the glyph's place (Windows Vista and later).
  bool ShowShieldIcon() const { return FShowShieldIcon; }
  void SetShowShieldIcon(bool value);

  void Click() override;
  void ChangeScale(int m, int d) override;

 protected:
  void DrawContent(const vcl::TRect& rect, vcl::TColor textColor) override;
  int GetGlyphIndex();
  void GlyphChanged();
  void BCMSetShield(vcl::TMessage& message);

  std::unique_ptr<vcl::TPicture> FGlyph;
  vcl::TButtonLayout FLayout = vcl::blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  TNumGlyphs FNumGlyphs = 1;
  mutable TBitBtnKind FKind = bkCustom;
  bool FModifiedGlyph = false;
  bool FScaleGlyph = true;
  bool FSettingKind = false;
  bool FShowShieldIcon = false;
};

class TXPBitBtn : public TXPCustomBitBtn {
  VCL_CLASS(TXPBitBtn, TXPCustomBitBtn)
};

class TWinXPCustomButtonControlAutomation : public TButtonControlAutomation {
 public:
  using TButtonControlAutomation::TButtonControlAutomation;
};

// The unit's images: the kinds' glyphs and the own look's push-button strip (five 20 x 23 frames).
class TButtonResources {
 public:
  static vcl::TBitmap& BitBtnGlyph(TBitBtnKind kind);
  static TAlphaImage& PushButton();
  // The small stock shield at the current small-icon size; empty before Windows Vista.
  static vcl::TIcon& ShieldIcon();
};

}  // namespace xp

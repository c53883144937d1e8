#pragma once
// The themed label: the caption through the shared caption drawer (plain or smooth), an optional glyph
// beside it, turned a quarter turn either way, a sunken or coloured disabled look, hot tracking of font
// colour, style and cursor, and link behaviour. Also the fading colour rule and small drawing helpers
// other controls use.
#include <functional>
#include <memory>
#include <string>

#include "controls/basic/core/XPTypes.h"
#include "platform/core/process/Process.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/controls/standard/TCustomLabel.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/TPicture.h"

namespace vcl {
class THintWindow;
}

namespace xp {

VCL_ENUM(TXPFadeMode, xfmNone, xfmFadeIn, xfmFadeOut)
using TXPFadeStrength = int;  // 1..5
VCL_ENUM(TXPLinkStyle, xlsCustom, xlsNavigate, xlsNavigateInNewWindow, xlsOpenExternally)
VCL_ENUM(TXPGlyphLayout, xglLeft, xglRight)
VCL_ENUM(TXPTextOrientation, xtoDefault, xtoVertical, xtoVerticalClockwise)

using TDrawBackgroundEvent =
    std::function<void(vcl::TObject* Sender, vcl::TCanvas& ACanvas, const vcl::TRect& ARect, bool& ADone)>;

struct TXPHotTrack {
  bool TrackFontColor = false;
  vcl::TColor HotFontColor = vcl::clHotLight;
  bool TrackFontStyle = false;
  vcl::TFontStyles HotFontStyle{vcl::fsUnderline};
  bool TrackCursor = false;
  vcl::TCursor HotCursor = vcl::crHandPoint;
};

// Opens an address outside the program: only http, https and mailto addresses, through the desktop's
// opener started with an argument list. Others are logged and not opened. Null when nothing started;
// when no opener could be started, LinkNotOpenedProc is told too.
std::unique_ptr<win::Process> OpenLinkExternally(std::string_view address);
// The program that opens addresses; "xdg-open" by default (found by the platform's program lookup).
extern std::string ExternalLinkOpener;
// Tells the person that the address found no browser, so that they can open it themselves. The user
// interface sets it; without one only the log says so.
extern std::function<void(std::string_view address)> LinkNotOpenedProc;

class TXPCustomLabel : public vcl::TCustomLabel {
  VCL_CLASS(TXPCustomLabel, vcl::TCustomLabel)

  TXPCustomLabel();
  ~TXPCustomLabel() override;

  vcl::TPicture& Glyph() { return *FGlyph; }
  void SetGlyph(const vcl::TPicture& value);
  TXPGlyphLayout GlyphLayout() const { return FGlyphLayout; }
  void SetGlyphLayout(TXPGlyphLayout value);
  TXPHotTrack& HotTrack() { return FHotTrack; }
  void SetHotTrack(const TXPHotTrack& value);
  const std::string& LinkAddress() const { return FLinkAddress; }
  void SetLinkAddress(std::string_view value) { FLinkAddress = value; }
  TXPLinkStyle LinkStyle() const { return FLinkStyle; }
  void SetLinkStyle(TXPLinkStyle value) { FLinkStyle = value; }
  TXPTextOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TXPTextOrientation value);
  bool SmoothDraw() const { return FSmoothDraw; }
  void SetSmoothDraw(bool value);
  bool ExpandTabs() const { return FExpandTabs; }
  void SetExpandTabs(bool value);
  bool SunkenDisabled() const { return FSunkenDisabled; }
  void SetSunkenDisabled(bool value);
  vcl::TColor DisabledFontColor() const { return FDisabledFontColor; }
  void SetDisabledFontColor(vcl::TColor value);
  void SetScaleGlyph(bool value);
  // The caption, under the name layouts of Unicode captions use.
  std::string UnicodeText() const { return Text(); }
  void SetUnicodeText(std::string_view value) { SetText(value); }
  // On mouse enter, a caption wider or higher than the label shows whole in a hint over it until the mouse
  // leaves. The hint follows the caption while the mouse stays: a new text shows in it (or, no longer cut, in
  // the label alone), and the hint goes while the label is hidden or has no parent.
  bool RevealCaptionInHint() const { return FRevealCaptionInHint; }
  void SetRevealCaptionInHint(bool value) { FRevealCaptionInHint = value; }
  void SetParent(vcl::TWinControl* parent) override;
  // The hint revealing the caption while it shows, else null.
  vcl::THintWindow* RevealHintWindow() const { return FRevealHintWindow.get(); }
  // Whether the caption is wider or higher than the label, so that the reveal shows it.
  bool CaptionCut();
  // The reveal as on mouse enter (again, with the caption as it is now) and as on mouse leave, for a reveal
  // the keyboard asks for. A reveal asked for lasts until the conceal: the hint follows the caption meanwhile.
  void RevealCaption();
  void ConcealCaption();
  // The focus frame around the caption, for a control that takes the keys on the label's behalf.
  bool FocusFrame() const { return FFocusFrame; }
  void SetFocusFrame(bool value);

  static TXPDrawCaptionFlags MakeTextFlags(bool enabled, bool sunkenDisabled, bool wordWrap, bool smoothDraw,
                                           bool expandTabs, TXPTextOrientation orientation, bool showAccelChar);

  // The size a caption and glyph need laid out within the width, measured as an enabled label would.
  static vcl::TSize CalculateAutoSize(const std::string& caption, int width, const vcl::TFont& font, bool wordWrap,
                                      bool smoothDraw, bool expandTabs, vcl::TEllipsisPosition ellipsis,
                                      TXPTextOrientation orientation, bool showAccelChar, bool sunkenDisabled,
                                      const vcl::TPicture* glyph, int factor);

  virtual void NavigateLink();
  void Click() override;

  TDrawControlTextEvent OnDrawText;
  TDrawBackgroundEvent OnPaintBackground;
  // The desktop opener the last external link started (its result is not examined).
  std::unique_ptr<win::Process> LastOpener;

 protected:
  void DoDrawText(vcl::TRect& rect, unsigned flags) override;
  void AdjustBounds() override;
  bool CanAutoSize(int& width, int& height) override;
  void Paint() override;
  virtual void DrawCaption(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor color, TXPDrawCaptionFlags flags);
  // Turns a glyph bitmap without alpha transparent, then derives the disabled glyph from it.
  void UpdateDisabledGlyph();
  void ActionChange(vcl::TObject* sender, bool checkDefaults) override;
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);
  void CMParentFontChanged(vcl::TMessage& message);
  void CMCursorChanged(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message);
  void CMVisibleChanged(vcl::TMessage& message);
  void Resize() override;

 private:
  int GlyphFactor() const;
  static vcl::TSize MeasureCaption(vcl::TCanvas& canvas, const vcl::TRect& rect, const std::string& caption,
                                   TXPDrawCaptionFlags flags, vcl::TEllipsisPosition ellipsis, const vcl::TFont& font,
                                   const vcl::TPicture* glyph, int factor);

  std::unique_ptr<vcl::TPicture> FGlyph;
  std::unique_ptr<vcl::TPicture> FGlyphDisabled;
  TXPGlyphLayout FGlyphLayout = xglLeft;
  TXPHotTrack FHotTrack;
  std::string FLinkAddress;
  TXPLinkStyle FLinkStyle = xlsCustom;
  TXPTextOrientation FOrientation = xtoDefault;
  bool FSmoothDraw = false;
  bool FExpandTabs = false;
  bool FSunkenDisabled = true;
  vcl::TColor FDisabledFontColor = vcl::clBtnFace;
  bool FInternalHotTrack = false;
  vcl::TColor FOrigFontColor = vcl::clWindowText;
  vcl::TFontStyles FOrigFontStyle;
  bool FOrigParentFont = true;
  vcl::TCursor FOrigCursor = vcl::crDefault;
  bool FScaleGlyph = true;
  bool FRevealCaptionInHint = false;
  bool FFocusFrame = false;
  bool FRevealAsked = false;
  std::unique_ptr<vcl::THintWindow> FRevealHintWindow;
  // What the reveal shows, and where, so that asking again for the same changes nothing on the screen.
  std::string FRevealedText;
  vcl::TRect FRevealedRect{};
};

class TXPLabel : public TXPCustomLabel {
  VCL_CLASS(TXPLabel, TXPCustomLabel)
};

// Lightness scaled for a fade step (0..8) of the strength (1..5).
vcl::TColor FadeColor(vcl::TColor color, TXPFadeMode mode, int step, TXPFadeStrength strength);

struct TXPNotchMetrics {
  int Size = 2, ShadowOffset = 1, Gap = 1, Count = 0;
  bool Vertical = false;
};
struct TXPNotchColors {
  vcl::TColor Dark = 0x404020, Light = 0xFFFFFF, Middle = 0x808060;
};
void DrawNotches(vcl::TCanvas& canvas, const vcl::TRect& rect, const TXPNotchMetrics& metrics,
                 const TXPNotchColors& colors);
void DrawStandardNotches(vcl::TCanvas& canvas, int width, int height, bool vertical, int count);
// Hatched fill in the colour; nothing for solid and clear styles.
void FillHatch(vcl::HDC dc, const vcl::TRect& rect, vcl::TBrushStyle style, vcl::TColor color);

}  // namespace xp

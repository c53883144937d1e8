/*
 * Draws and runs a speed button that can take the focus and show a second text, the hint caption,
 * below its caption. For the native look ButtonChanged renders a normal and a hot bitmap in
 * advance, and DrawFadingFace mixes them; a custom look takes its face from an image of six
 * frames. CalcLayout, DrawContent and CalculateAutoSize each have their own path when
 * vsbDrawHintCaption is set and otherwise follow the inherited layout. The bitmaps are a cache, so
 * a change to something they show has to go through ButtonChanged, not just Invalidate.
 */
#include "controls/containers/buttons/VistaControls.h"

#include <algorithm>

#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

namespace {
// Theme states of a toolbar button count from 1 while draw states count from 0, so this is added
// to a draw state: 1 (hot) becomes 2.
constexpr int TTB_BUTTON_NORMAL = 1;
}  // namespace

VCL_DEFINE_CLASS(TVistaCustomSpeedButton) {
  c.Message(WM_SETFOCUS, &TVistaCustomSpeedButton::WMSetFocus);
  c.Message(WM_KILLFOCUS, &TVistaCustomSpeedButton::WMKillFocus);
  c.Message(CM_FONTCHANGED, &TVistaCustomSpeedButton::CMFontChanged);
  c.Message(CM_COLORCHANGED, &TVistaCustomSpeedButton::CMColorChanged);
  c.Message(CM_PARENTCOLORCHANGED, &TVistaCustomSpeedButton::CMParentColorChanged);
  c.String("HintCaption", &TVistaCustomSpeedButton::HintCaption, &TVistaCustomSpeedButton::SetHintCaption);
  c.Integer("HintCaptionRows", &TVistaCustomSpeedButton::HintCaptionRows, &TVistaCustomSpeedButton::SetHintCaptionRows);
  c.Enumeration("LookAndFeel", &TVistaCustomSpeedButton::LookAndFeel, &TVistaCustomSpeedButton::SetLookAndFeel);
}

VCL_DEFINE_CLASS(TVistaSpeedButton) {}

TVistaCustomSpeedButton::TVistaCustomSpeedButton()
    : FBitmapNormal(std::make_unique<TBitmap>()),
      FBitmapHot(std::make_unique<TBitmap>()),
      FHintFont(std::make_unique<TFont>()),
      FCustomImage(std::make_unique<TAlphaBitmap>()) {
  SetControlStyle(ControlStyle().Include(csSetCaption));
  SetFlat(true);
  SetMargin(8);
  SetSpacing(8);
  SetTabStop(true);
  UpdateKindFromLookAndFeel();
  FBitmapNormal->SetPixelFormat(pf32bit);
  FBitmapHot->SetPixelFormat(pf32bit);
  // The hint font is a copy of the button's font at three quarters of its size, so 12 points give
  // 9.
  FHintFont->Assign(Font());
  FHintFont->SetSize(MulDiv(Font().Size(), 3, 4));
  // SetCustomImage only assigns the image; the repaint comes from this handler, and just in the
  // look that shows the image.
  FCustomImage->OnChange = [this](TObject*) {
    if (FLookAndFeel == xlfCustom) Invalidate();
  };
  SetBounds(0, 0, 48, 48);
}

// The handler captures this, so it is cleared before the members are destroyed and cannot call
// into a button that is going away.
TVistaCustomSpeedButton::~TVistaCustomSpeedButton() { FCustomImage->OnChange = nullptr; }

void TVistaCustomSpeedButton::UpdateKindFromLookAndFeel() {
  // Only the native look uses the fading kind, the one that needs the two bitmaps.
  SetKind(FLookAndFeel == xlfNative ? xskFading : xskStandard);
}

void TVistaCustomSpeedButton::SetOptions(TVistaSpeedButtonOptions value) {
  if (value == FOptions) return;
  FOptions = value;
  ButtonChanged();
}

void TVistaCustomSpeedButton::SetHintCaption(std::string_view value) {
  if (value == FHintCaption) return;
  FHintCaption = value;
  // A hint caption that is not shown needs no repaint; switching the option on later goes through
  // ButtonChanged.
  if (FOptions.Contains(vsbDrawHintCaption)) Invalidate();
}

void TVistaCustomSpeedButton::SetHintCaptionRows(int value) {
  if (value == FHintCaptionRows) return;
  FHintCaptionRows = value;
  Invalidate();
}

void TVistaCustomSpeedButton::SetLookAndFeel(TXPLookAndFeel value) {
  if (value == FLookAndFeel) return;
  FLookAndFeel = value;
  UpdateKindFromLookAndFeel();
  Invalidate();
}

void TVistaCustomSpeedButton::SetCustomImage(const TPersistent& image) { FCustomImage->Assign(image); }

TSize TVistaCustomSpeedButton::CustomFrameSize() {
  int w = FCustomImage->Width(), h = FCustomImage->Height();
  // The six frames lie along the longer side: an image of 120 by 20 gives frames of 20 by 20. A
  // square image counts as stacked downwards.
  return w > h ? TSize{w / 6, h} : TSize{w, h / 6};
}

void TVistaCustomSpeedButton::Loaded() {
  TXPCustomSpeedButton::Loaded();
  // ButtonChanged returned early while the properties were being read, so the bitmaps are rendered
  // now.
  ButtonChanged();
}

void TVistaCustomSpeedButton::TransparentChanged() {
  TXPCustomSpeedButton::TransparentChanged();
  ButtonChanged();
}

// --- the two looks -----------------------------------------------------------------------------------

void TVistaCustomSpeedButton::ButtonChanged() {
  // Before the button has a place on a form there is nothing to render against.
  if (ComponentState().Contains(csLoading) || !Parent()) return;
  // Both bitmaps are renewed before the inherited call, so a repaint it causes finds them up to
  // date.
  PaintNormalBitmap();
  PaintHotBitmap();
  TXPCustomSpeedButton::ButtonChanged();
}

void TVistaCustomSpeedButton::PaintBackground(TBitmap& bitmap) {
  // The size is set before any option is looked at, so the size check in DrawFadingFace holds even
  // when no frame is drawn.
  bitmap.SetSize(Width(), Height());
  TCanvas& c = bitmap.Canvas();
  if (Transparent()) {
    DrawParentBackground(*this, c.Handle(), nullptr);
  } else {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(Rect(0, 0, Width(), Height()));
  }
}

void TVistaCustomSpeedButton::PaintNormalBitmap() {
  PaintBackground(*FBitmapNormal);
  if (!FOptions.Contains(vsbDrawInactiveFrame)) return;
  TCanvas& c = FBitmapNormal->Canvas();
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(Enabled() ? MixColors(ColorToRGB(clHotLight), ColorToRGB(clWindow), 0.5) : XPShadowColor);
  c.Brush().SetStyle(bsClear);
  c.RoundRect(0, 0, Width(), Height(), 5, 5);
}

void TVistaCustomSpeedButton::PaintHotBitmap() {
  int s = GetDrawState();
  // The hot bitmap must look hot even if it is rendered while the button is at rest, so state 0 is
  // drawn as 1. Pressed and disabled states keep their own number.
  if (s == 0) s = 1;
  PaintBackground(*FBitmapHot);
  if (!FOptions.Contains(vsbDrawActiveButton)) return;
  TCanvas& c = FBitmapHot->Canvas();
  TRect r = Rect(0, 0, Width(), Height());
  switch (GetXPThemeMode()) {
    case 1:
      if (auto* image = SpeedButtonResource().Handle())
        DrawBitmapNineGrid(r, Rect(4, 4, 16, 19), Bounds(0, s * 23, 20, 23), c.Handle(), *image, true, false);
      break;
    case 2: {
      if (IsWindowsVistaOrLater()) {
        TThemeScope theme(this, "BUTTON");
        // Command link states count from 1 as well, hence s + 1. This part exists only from
        // Windows Vista on, so older systems use the toolbar button.
        DrawThemeBackground(theme.get(), c.Handle(), BP_COMMANDLINK, s + 1, r, nullptr);
      } else {
        TThemeScope theme(this, "TOOLBAR");
        DrawThemeBackground(theme.get(), c.Handle(), TP_BUTTON, TTB_BUTTON_NORMAL + s, r, nullptr);
      }
      break;
    }
    default: DrawEdge(c.Handle(), r, s == 2 ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT); break;
  }
}

void TVistaCustomSpeedButton::DrawFadingFace(const TRect&, bool) {
  TCanvas& c = Canvas();
  // Testing one bitmap is enough, since the two are always rendered together. This catches a
  // resize that did not pass through ButtonChanged.
  if (FBitmapNormal->Width() != Width() || FBitmapNormal->Height() != Height()) {
    PaintNormalBitmap();
    PaintHotBitmap();
  }
  int w = Width(), h = Height();
  auto blend = [&](TBitmap& bitmap, int alpha) {
    c.AlphaBlend(0, 0, w, h, bitmap.Canvas(), 0, 0, w, h, static_cast<std::uint8_t>(alpha), false);
  };
  int t = FadeStep();
  switch (FadeMode()) {
    case xfmFadeIn:
      // The step counts in eighths: at step 2 of a fade in, the normal bitmap gets alpha 6 * 255 /
      // 8 = 191 and the hot one 2 * 255 / 8 = 63.
      blend(*FBitmapNormal, (8 - t) * 255 / 8);
      blend(*FBitmapHot, t * 255 / 8);
      break;
    case xfmFadeOut:
      blend(*FBitmapHot, (8 - t) * 255 / 8);
      blend(*FBitmapNormal, t * 255 / 8);
      break;
    default: c.CopyRect(Rect(0, 0, w, h), FBitmapNormal->Canvas(), Rect(0, 0, w, h)); break;
  }
}

void TVistaCustomSpeedButton::DrawStandardFace(TRect faceRect, const TRect& dropRect, bool dropPressed) {
  // A handler takes over the whole face, whatever the look, and gets the draw state to choose by.
  if (OnPaint) {
    OnPaint(this, faceRect, GetDrawState());
    return;
  }
  if (FLookAndFeel == xlfNative) {
    TXPCustomSpeedButton::DrawStandardFace(faceRect, dropRect, dropPressed);
    return;
  }
  if (FCustomImage->Empty()) return;
  TSize frame = CustomFrameSize();
  int index = GetDrawState();
  bool across = FCustomImage->Width() > FCustomImage->Height();
  // The draw state is the frame index: with frames of 20 by 20 side by side, state 2 reads from x
  // = 40 to 60. The grid keeps a border of about 4 pixels unstretched.
  TRect source = across ? Bounds(index * frame.cx, 0, frame.cx, frame.cy) : Bounds(0, index * frame.cy, frame.cx, frame.cy);
  DrawBitmapNineGrid(faceRect, Rect(4, 4, frame.cx - 5, frame.cy - 5), source, Canvas().Handle(),
                     FCustomImage->Pixels(), true, false);
}

int TVistaCustomSpeedButton::GetDrawState() {
  int state = TXPCustomSpeedButton::GetDrawState();
  // A custom image has two extra frames for the focus, 4 at rest and 5 under the mouse. They apply
  // only where the inherited state is 0, so a pressed or disabled button keeps its frame.
  if (FLookAndFeel == xlfCustom && state == 0 && Focused()) return Hot() ? 5 : 4;
  return state;
}

TXPDrawCaptionFlags TVistaCustomSpeedButton::GetTextFlags() {
  TXPDrawCaptionFlags flags = TXPCustomSpeedButton::GetTextFlags();
  if (FOptions.Contains(vsbDrawHintCaption)) flags.Include(dcfMultiline);
  return flags;
}

// --- content -----------------------------------------------------------------------------------------

void TVistaCustomSpeedButton::CalcLayout(const TRect& rect, TPoint& size, TPoint& glyphPos, TRect& textRect) {
  if (!FOptions.Contains(vsbDrawHintCaption)) {
    TXPCustomSpeedButton::CalcLayout(rect, size, glyphPos, textRect);
    return;
  }
  // The rows reserved for the hint caption; each holds a blank, since a last empty line is not measured.
  std::string caption = Caption();
  // With two rows, "Open" is measured as three lines, which makes the text rectangle tall enough
  // for the hint caption.
  for (int i = 0; i < FHintCaptionRows; ++i) caption += "\r\n ";
  TSize g{};
  GetGlyphSize(g, false);
  DrawGlyphAndCaption(Canvas(), rect, Font(), caption, {g.cx, g.cy}, Layout(), Margin(), Spacing(), size, glyphPos,
                      textRect, TXPDrawCaptionFlags{dcfMultiline, dcfNoPrefix});
  // The measured text may be narrow, so the rectangle is widened to 3 pixels from the client edge.
  textRect.Right = ClientWidth() - 3;
}

void TVistaCustomSpeedButton::DrawContent(const TRect& rect, TColor color, bool fade) {
  if (!FOptions.Contains(vsbDrawHintCaption)) {
    TXPCustomSpeedButton::DrawContent(rect, color, fade);
    return;
  }
  TCanvas& c = Canvas();
  if (FLookAndFeel == xlfNative) {
    TRect r{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    int state = GetDrawState();
    // Pressed content moves one pixel right and down; the whole rectangle moves before the layout,
    // so glyph and texts stay together.
    if (GetShiftContent() && (state == 2 || state == 4 || state == 5)) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    TPoint size, glyphPos;
    TRect textRect;
    CalcLayout(r, size, glyphPos, textRect);
    TSize g{};
    if (GetGlyphSize(g, false)) PaintGlyph(Bounds(glyphPos.X, glyphPos.Y, g.cx, g.cy));
    textRect = IntersectRect(textRect, r);
    if (Enabled() && Kind() == xskFading)
      color = FadeColor(color, fade ? FadeMode() : xfmNone, FadeStep(), 3);
    DrawControlText(c, textRect, Caption(), Font(), color, taLeftJustify, tlTop, GetTextFlags(), GetCaptionEllipsis());
    // The hint caption starts at the middle of the text rectangle. With one reserved row, a
    // rectangle from 10 to 36 puts the caption at 10 and the hint at 23.
    textRect.Top = (textRect.Top + textRect.Bottom) / 2;
    textRect.Right = r.Right;
    DrawControlText(c, textRect, FHintCaption, *FHintFont, color, taLeftJustify, tlTop, GetTextFlags(),
                    GetCaptionEllipsis());
    return;
  }
  TRect r{rect.Left + Margin(), rect.Top + Margin(), rect.Right - Margin(), rect.Bottom - Margin()};
  TSize g{};
  if (GetGlyphSize(g, false)) {
    c.Font().Assign(Font());
    int hx = c.TextHeight("X");
    // The glyph is centred on the first text line, not on the button: with a line of 16 and a
    // glyph of 24 it starts 4 pixels above r.Top.
    PaintGlyph(Bounds(r.Left, r.Top + (hx - g.cy) / 2, g.cx, g.cy));
    r.Left += g.cx + Spacing();
  }
  if (!Caption().empty()) {
    TSize t = CalcControlTextSize(c, r, Caption(), 100, epNone, {}, Font());
    DrawControlText(c, r, Caption(), Font(), color, taLeftJustify, tlTop, {}, epEndEllipsis);
    // The hint caption gets what is left below the caption: a top of 8, a caption height of 16 and
    // a spacing of 8 put it at 32.
    r.Top += t.cy + Spacing();
  }
  if (!FHintCaption.empty())
    DrawControlText(c, r, FHintCaption, *FHintFont, color, taLeftJustify, tlTop,
                    TXPDrawCaptionFlags{dcfMultiline, dcfNoPrefix}, epEndEllipsis);
}

void TVistaCustomSpeedButton::CalculateAutoSize(int AMaxWidth, TSize& ASize, int& AHintRows) {
  TCanvas& c = Canvas();
  if (!FOptions.Contains(vsbDrawHintCaption)) {
    TPoint size, glyphPos;
    TRect textRect;
    CalcLayout(ClientRect(), size, glyphPos, textRect);
    ASize = {size.X, size.Y};
    AHintRows = 0;
    return;
  }
  TSize g{};
  GetGlyphSize(g, false);
  TRect bounds = Rect(0, 0, AMaxWidth, 100000);
  TSize t = Caption().empty() ? TSize{} : CalcControlTextSize(c, bounds, Caption(), 100, epNone, {}, Font());
  TSize hm{};
  AHintRows = 0;
  if (!FHintCaption.empty()) {
    hm = CalcControlTextSize(c, bounds, FHintCaption, 100, epNone, {dcfMultiline, dcfNoPrefix}, *FHintFont);
    TSize h1 = CalcControlTextSize(c, Rect(0, 0, 100000, 100000), FHintCaption, 100, epNone, {}, *FHintFont);
    // The row count is the multiline height divided by the height of a single line, so 26 over 13
    // gives 2. The test avoids dividing by zero.
    AHintRows = h1.cy > 0 ? hm.cy / h1.cy : 0;
  }
  // With margin and spacing 8, a glyph of 32 by 32, a caption of 100 by 16 and a hint of 150 by
  // 26, the width is 32 + 8 + 150 + 16 = 206 and the height 16 + 8 + 26 + 16 = 66.
  ASize.cx = (g.cx > 0 ? g.cx + Spacing() : 0) + std::max(hm.cx, t.cx) + 2 * Margin();
  ASize.cy = std::max(t.cy + (hm.cy > 0 ? Spacing() + hm.cy : 0), g.cy) + 2 * Margin();
}

// --- focus, keys and clicks --------------------------------------------------------------------------

void TVistaCustomSpeedButton::WndProc(TMessage& message) {
  if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && !Focused() &&
      !ComponentState().Contains(csDesigning)) {
    if (CanFocus()) SetFocus();
    // If the focus could not be taken, the mouse message is dropped and the button is not pressed.
    // At design time this step is skipped.
    if (!Focused()) return;
  }
  TXPCustomSpeedButton::WndProc(message);
}

void TVistaCustomSpeedButton::KeyPress(char32_t& key) {
  TXPCustomSpeedButton::KeyPress(key);
  // The key is passed by reference and tested after the inherited handler, so a key replaced there
  // does not click.
  if (key == U' ' || key == U'\r') DoClick();
}

void TVistaCustomSpeedButton::DoClick() {
  if (!Enabled()) return;
  // The result is stored before the inherited click, so code run by that click can still change
  // it. It is written on every click, even when it is zero.
  if (TCustomForm* form = GetParentForm(*this)) form->SetModalResult(FModalResult);
  TXPCustomSpeedButton::DoClick();
}

void TVistaCustomSpeedButton::Paint() {
  TXPCustomSpeedButton::Paint();
  if (FOptions.Contains(vsbDrawFocusRect) && Focused()) {
    TRect r = Rect(3, 3, Width() - 3, Height() - 3);
    // The focus rectangle follows the pressed content by one pixel: on a button of 48 by 48 it
    // moves from 3..45 to 4..46.
    if (State() == bsDown || State() == bsExclusive) r = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    Canvas().Font().SetColor(clWhite);
    Canvas().Brush().SetStyle(bsClear);
    Canvas().DrawFocusRect(r);
  }
}

void TVistaCustomSpeedButton::WMSetFocus(TMessage& message) {
  Inherited(message);
  // The focus rectangle and the custom frames 4 and 5 depend on the focus, so gaining or losing it
  // needs a repaint.
  Invalidate();
}

void TVistaCustomSpeedButton::WMKillFocus(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TVistaCustomSpeedButton::CMFontChanged(TMessage& message) {
  Inherited(message);
  // The hint font is derived afresh, so changes made to it directly are lost when the button's
  // font changes.
  FHintFont->Assign(Font());
  FHintFont->SetSize(MulDiv(Font().Size(), 3, 4));
}

void TVistaCustomSpeedButton::CMColorChanged(TMessage& message) {
  Inherited(message);
  // The colour is painted into both bitmaps, so a plain repaint would still show the old one.
  ButtonChanged();
}

void TVistaCustomSpeedButton::CMParentColorChanged(TMessage& message) {
  Inherited(message);
  // The parent's background may be part of the bitmaps too, so they are rendered again here.
  ButtonChanged();
}

}  // namespace xp

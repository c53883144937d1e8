/*
 * Holds the state of a decorated container panel and turns it into pixels. Setters store a value
 * and invalidate the panel when its current kind draws it; those that change the inner area also
 * realign the children. Paint hands the whole job to OnPaint when that is assigned, otherwise it
 * picks one painter by FKind and lays the border on top. The painters share IsTransparent and
 * FillBackground to decide what lies under the decoration, and two free functions do the
 * arithmetic for bitmap placement and wave lightness. The default colour is tracked apart from a
 * chosen one, with a counter telling the panel's own colour changes from those made outside.
 */
#include "controls/basic/panels/XPPanels.h"

#include <algorithm>
#include <cmath>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/Gradients.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPPanelBorder.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/forms/WindowRegions.h"
#include "platform/vcl/graphics/SmoothPath.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPCustomExtPanel) {
  c.Message(CM_COLORCHANGED, &TXPCustomExtPanel::CMColorChanged);
}

// The quoted names are the keys under which form files hold the values, so renaming one breaks
// forms already saved. Colours are registered as integers with ColorIdents, which lets them go by
// constant name. The retired Stretch reads true for any stretching but xgsNone, yet setting it to
// true picks xgsStandard.
VCL_DEFINE_CLASS(TXPExtPanel) {
  c.Enumeration("Kind", &TXPExtPanel::Kind, &TXPExtPanel::SetKind);
  c.Integer("BeginColor", &TXPExtPanel::BeginColor, &TXPExtPanel::SetBeginColor, ColorIdents());
  c.Integer("EndColor", &TXPExtPanel::EndColor, &TXPExtPanel::SetEndColor, ColorIdents());
  c.Enumeration("GradientStyle", &TXPExtPanel::GradientStyle, &TXPExtPanel::SetGradientStyle);
  c.Boolean("BitmapTransparent", &TXPExtPanel::BitmapTransparent, &TXPExtPanel::SetBitmapTransparent);
  c.Enumeration("Alignment", &TXPExtPanel::Alignment, &TXPExtPanel::SetAlignment);
  c.Enumeration("Layout", &TXPExtPanel::Layout, &TXPExtPanel::SetLayout);
  c.Enumeration("Stretching", &TXPExtPanel::Stretching, &TXPExtPanel::SetStretching);
  c.Integer("BorderColor", &TXPExtPanel::BorderColor, &TXPExtPanel::SetBorderColor, ColorIdents());
  c.Integer("BorderWidth", &TXPExtPanel::BorderWidth, &TXPExtPanel::SetBorderWidth);
  c.Boolean("Transparent", &TXPExtPanel::Transparent, &TXPExtPanel::SetTransparent);
  c.Integer("AlphaBlendValue", &TXPExtPanel::AlphaBlendValue, &TXPExtPanel::SetAlphaBlendValue);
  c.Boolean("ShowBorder", &TXPExtPanel::ShowBorder, &TXPExtPanel::SetShowBorder);
  c.Boolean("ShowTop", &TXPExtPanel::ShowTop, &TXPExtPanel::SetShowTop);
  c.Boolean("ShowBottom", &TXPExtPanel::ShowBottom, &TXPExtPanel::SetShowBottom);
  c.Boolean("ShowLeft", &TXPExtPanel::ShowLeft, &TXPExtPanel::SetShowLeft);
  c.Boolean("ShowRight", &TXPExtPanel::ShowRight, &TXPExtPanel::SetShowRight);
  c.Boolean("RoundCorners", &TXPExtPanel::RoundCorners, &TXPExtPanel::SetRoundCorners);
  c.Integer("Radius", &TXPExtPanel::Radius, &TXPExtPanel::SetRadius);
  c.Boolean("UseDefaultColor", &TXPExtPanel::UseDefaultColor, &TXPExtPanel::SetUseDefaultColor);
  // Retired: older form files still hold them.
  c.Boolean("Stretch", [](const TXPExtPanel& p) { return p.Stretching() != xgsNone; }, &TXPExtPanel::SetStretch);
  c.Event("OnPaint");
}

// Scales first, then aligns the scaled size. With a 200 x 100 client and a 50 x 50 bitmap the
// ratios are 4 and 2: proportional takes the smaller and gives 100 x 100, horizontal gives 200 x
// 200, vertical 100 x 100. Centred, the proportional one starts at x = 50.
TRect XPPanelBitmapRect(const TRect& client, int bw, int bh, TXPGraphicStretching stretching, TAlignment alignment,
                        TTextLayout layout) {
  int cw = client.Width(), ch = client.Height();
  // A bitmap side of 0 gives ratio 0 instead of a division by zero.
  double rw = bw ? double(cw) / bw : 0, rh = bh ? double(ch) / bh : 0;
  int w = bw, h = bh;
  switch (stretching) {
    case xgsStandard: w = cw, h = ch; break;
    case xgsProportional: {
      double r = std::min(rw, rh);
      w = int(bw * r), h = int(bh * r);
      break;
    }
    case xgsHorizontal: w = cw, h = int(bh * rw); break;
    case xgsVertical: w = int(bw * rh), h = ch; break;
    default: break;
  }
  // The offsets go negative when the picture is larger than the client: 200 high in a 100 high
  // client, centred, starts at y = -50 and loses both ends equally.
  int x = alignment == taRightJustify ? cw - w : alignment == taCenter ? (cw - w) / 2 : 0;
  int y = layout == tlCenter ? (ch - h) / 2 : layout == tlBottom ? ch - h : 0;
  return Bounds(client.Left + x, client.Top + y, w, h);
}

std::uint8_t XPWavyLightness(int i, int n, std::uint8_t l0) {
  // A sine of amplitude 3 with the row as radians, so a wave repeats about every 6.28 rows, on a
  // slope that loses 20 by the far end. With n = 40 and l0 = 200, row 0 gives 197.26, so 197, and
  // row 20 gives 200 - 10 = 190. The clamp keeps a dark colour from wrapping round below 0. n must
  // not be 0; PaintWavyKind's loop never calls with that.
  double l = 3 * std::sin(i - n / 2.0) + l0 - 20.0 * i / n;
  return static_cast<std::uint8_t>(std::clamp(RoundHalfEven(l), 0, 255));
}

TXPCustomExtPanel::TXPCustomExtPanel()
    : FBeginColor(cl3DDkShadow), FEndColor(clBtnFace), FBitmap(std::make_unique<TBitmap>()),
      FBorderColor(cl3DDkShadow) {
  SetBounds(0, 0, 185, 41);
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  // Matches the initial FTransparent of true: the panel must not claim to cover its whole area.
  style.Exclude(csOpaque);
  SetControlStyle(style);
  SetTabStop(false);
  SetParentColor(false);
  SetUseDefaultColor(true);
  // Edits made straight on the object that Bitmap() returns repaint the panel too, without going
  // through SetBitmap.
  FBitmap->OnChange = [this](TObject*) { Invalidate(); };
}

TXPCustomExtPanel::~TXPCustomExtPanel() = default;

bool TXPCustomExtPanel::IsDesigning() const { return ComponentState().Contains(csDesigning); }

// drawnByKind is worked out by the caller after the new value is stored. When false, the value
// simply waits for a kind that uses it.
void TXPCustomExtPanel::Changed(bool drawnByKind) {
  if (drawnByKind) Invalidate();
}

// Kinds is pasted in as an expression, so it is evaluated at each call against the FKind of that
// moment. Setting an equal value does nothing.
#define XP_PANEL_SETTER(Name, Type, Field, Kinds) \
  void TXPCustomExtPanel::Name(Type value) {      \
    if (Field == value) return;                   \
    Field = value;                                \
    Changed(Kinds);                               \
  }
// epkGradientWithBitmap belongs to both groups because Paint draws both layers for it.
#define XP_GRADIENT_KINDS (FKind == epkGradient || FKind == epkGradientWithBitmap)
#define XP_BITMAP_KINDS (FKind == epkBitmap || FKind == epkGradientWithBitmap)
XP_PANEL_SETTER(SetBeginColor, TColor, FBeginColor, XP_GRADIENT_KINDS)
XP_PANEL_SETTER(SetEndColor, TColor, FEndColor, XP_GRADIENT_KINDS)
XP_PANEL_SETTER(SetGradientStyle, TGradientPanelStyle, FGradientStyle, XP_GRADIENT_KINDS)
XP_PANEL_SETTER(SetAlignment, TAlignment, FAlignment, XP_BITMAP_KINDS)
XP_PANEL_SETTER(SetLayout, TTextLayout, FLayout, XP_BITMAP_KINDS)
XP_PANEL_SETTER(SetStretching, TXPGraphicStretching, FStretching, XP_BITMAP_KINDS)
XP_PANEL_SETTER(SetBorderColor, TColor, FBorderColor, FKind == epkSimple)
XP_PANEL_SETTER(SetRadius, int, FRadius, FKind == epkSimple)
XP_PANEL_SETTER(SetRoundCorners, bool, FRoundCorners, FKind == epkSimple)
XP_PANEL_SETTER(SetShowBorder, bool, FShowBorder, FKind == epkSimple)
XP_PANEL_SETTER(SetShowBottom, bool, FShowBottom, FKind == epkSimple)
XP_PANEL_SETTER(SetShowLeft, bool, FShowLeft, FKind == epkSimple)
XP_PANEL_SETTER(SetShowRight, bool, FShowRight, FKind == epkSimple)
XP_PANEL_SETTER(SetShowTop, bool, FShowTop, true)
XP_PANEL_SETTER(SetAlphaBlendValue, int, FAlphaBlendValue, true)
XP_PANEL_SETTER(SetDesignTransparent, bool, FDesignTransparent, true)
#undef XP_PANEL_SETTER
#undef XP_GRADIENT_KINDS
#undef XP_BITMAP_KINDS

void TXPCustomExtPanel::SetKind(TXPExtPanelKind value) {
  if (FKind == value) return;
  FKind = value;
  UpdateWindowRegion();
  // AdjustClientRect insets the background kind by 3 more pixels, so children may have to move
  // when the kind changes.
  Realign();
  Invalidate();
}

void TXPCustomExtPanel::SetBitmap(const TBitmap* value) {
  if (value) FBitmap->Assign(*value);
  else FBitmap->SetSize(0, 0);
  FBitmap->SetTransparent(FBitmapTransparent);
}

void TXPCustomExtPanel::SetBitmapTransparent(bool value) {
  if (FBitmapTransparent == value) return;
  FBitmapTransparent = value;
  FBitmap->SetTransparent(value);
  Changed(FKind == epkBitmap || FKind == epkGradientWithBitmap);
}

void TXPCustomExtPanel::SetBorderWidth(int value) {
  if (FBorderWidth == value) return;
  FBorderWidth = value;
  Realign();
  Invalidate();
}

void TXPCustomExtPanel::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  // Only the two bitmap kinds tie csOpaque to the flag; in the other kinds the control style stays
  // as it was.
  if (FKind == epkBitmap || FKind == epkGradientWithBitmap) {
    TControlStyle style = ControlStyle();
    if (value) style.Exclude(csOpaque);
    else style.Include(csOpaque);
    SetControlStyle(style);
  }
  Invalidate();
}

void TXPCustomExtPanel::SetUseDefaultColor(bool value) {
  // There is no early return for an equal value: Loaded passes true again just to have the face
  // colour put back.
  FUseDefaultColor = value;
  if (value) {
    // SetColor triggers CMColorChanged, which would clear FUseDefaultColor at once. The counter,
    // raised only around the call, marks the change as the panel's own.
    ++FSettingDefaultColor;
    SetColor(XPFaceColor);
    --FSettingDefaultColor;
  }
  Invalidate();
}

void TXPCustomExtPanel::CMColorChanged(TMessage& message) {
  Inherited(message);
  // A colour set from outside at run time ends the use of the default one. While the form loads or
  // is being designed the flag stands, so streaming a colour does not switch it off.
  if (!FSettingDefaultColor && !ComponentState().Contains(csLoading) && !IsDesigning()) FUseDefaultColor = false;
}

void TXPCustomExtPanel::Loaded() {
  TXPCustomControl::Loaded();
  // Loading may have stored another colour, so the default is applied again once all properties
  // are read.
  if (FUseDefaultColor) SetUseDefaultColor(true);
}

void TXPCustomExtPanel::AdjustClientRect(TRect& rect) const {
  TXPCustomControl::AdjustClientRect(rect);
  // With a border of 2 the background kind insets by 5: a rect of 0, 0, 185, 41 becomes 5, 5, 180,
  // 36. FShowBorder plays no part, so the border's room is kept even when it is not drawn.
  int inset = FBorderWidth + (FKind == epkBackground ? 3 : 0);
  rect = Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

void TXPCustomExtPanel::SetBounds(int left, int top, int width, int height) {
  // Must be compared before the inherited call, which changes Width and Height. A mere move needs
  // no new region, since regions are relative to the window.
  bool resized = width != Width() || height != Height();
  TXPCustomControl::SetBounds(left, top, width, height);
  if (resized) UpdateWindowRegion();
}

void TXPCustomExtPanel::ChangeScale(int m, int d) {
  FRadius = MulDiv(FRadius, m, d);
  // Widths of 0 and 1 are left alone, so a hairline stays a hairline. At 3/2 a radius of 10
  // becomes 15 and a border of 2 becomes 3.
  if (FBorderWidth > 1) FBorderWidth = MulDiv(FBorderWidth, m, d);
}

TRegion TXPCustomExtPanel::CreateWindowRegion() const {
  // The extra 1 makes up for the right and bottom edges, which a GDI rounded region leaves out.
  return TRegion::RoundRect(Rect(0, 0, ClientWidth() + 1, ClientHeight() + 1), 5, 5);
}

void TXPCustomExtPanel::UpdateWindowRegion() {
  // Without a parent there is no window to clip; the constructor's SetBounds ends here.
  if (!Parent()) return;
  // FRegion records that a region is set, so a panel that never had one is left untouched. The old
  // region goes without a redraw because the new one asks for its own.
  if (FRegion) {
    SetWindowRgn(*this, std::nullopt, false);
    FRegion = false;
  }
  if (UsesWindowRegion()) {
    SetWindowRgn(*this, CreateWindowRegion(), true);
    FRegion = true;
  }
}

bool TXPCustomExtPanel::IsTransparent() const {
  // In the designer only the bitmap and simple kinds can count as transparent, and only below full
  // alpha; the other kinds are filled so that they stay visible. FDesignTransparent lifts this and
  // shows the run-time result.
  if (IsDesigning() && !FDesignTransparent)
    return (FKind == epkBitmap || FKind == epkSimple) && FAlphaBlendValue <= 254 && FTransparent;
  return FTransparent;
}

void TXPCustomExtPanel::FillBackground(TCanvas& canvas, const TRect& client) {
  if (!IsTransparent()) {
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(client);
  } else if (IsDesigning() && !FDesignTransparent) {
    FillHatch(&canvas, client, bsDiagCross, Color());
  }
}

void TXPCustomExtPanel::Paint() {
  TCanvas& canvas = Canvas();
  if (OnPaint) {
    OnPaint(this);
    return;
  }
  TRect client = ClientRect();
  switch (FKind) {
    case epkBackground: PaintBackgroundKind(canvas, client); break;
    case epkBitmap: PaintBitmapKind(canvas, client, true); break;
    case epkGradient: PaintGradientKind(canvas, client); break;
    case epkSimple: PaintSimpleKind(canvas, client); break;
    case epkWavy: PaintWavyKind(canvas, client, false); break;
    case epkVerticalWavy: PaintWavyKind(canvas, client, true); break;
    // The order matters: the gradient covers the client, then the bitmap goes over it. withFill is
    // false because a background fill would wipe the gradient out.
    case epkGradientWithBitmap:
      PaintGradientKind(canvas, client);
      PaintBitmapKind(canvas, client, false);
      break;
  }
  PaintBorder(canvas, client);
}

void TXPCustomExtPanel::PaintBackgroundKind(TCanvas& canvas, const TRect& client) {
  switch (GetXPThemeMode()) {
    case 1: {
      int W = client.Width(), H = client.Height();
      // Draws a polyline through the points. LineTo leaves out its end pixel, so a line from 2 to
      // W - 2 ends at W - 3.
      auto line = [&](TColor color, std::initializer_list<TPoint> points) {
        canvas.Pen().SetColor(color);
        canvas.Pen().SetStyle(psSolid);
        auto it = points.begin();
        canvas.MoveTo(it->X, it->Y);
        for (++it; it != points.end(); ++it) canvas.LineTo(it->X, it->Y);
      };
      canvas.Brush().SetColor(TColor(0xF7F7FF));
      canvas.FrameRect(Rect(0, 0, W, H));
      canvas.FrameRect(Rect(1, 1, W - 1, H - 1));
      line(TColor(0x9C9FA0), {{2, 2}, {W - 2, 2}});
      line(TColor(0x9C9FA0), {{2, H - 3}, {W - 2, H - 3}});
      line(TColor(0xB8BABB), {{2, 3}, {2, H - 3}});
      line(TColor(0xB8BABB), {{W - 3, 3}, {W - 3, H - 3}});
      line(clWhite, {{3, H - 4}, {3, 3}, {W - 3, 3}});
      line(TColor(0xD8D8D8), {{W - 4, 4}, {W - 4, H - 4}, {3, H - 4}});
      canvas.Brush().SetColor(TColor(0xD8E9EC));
      canvas.FillRect(Rect(4, 4, W - 3, H - 3));
      break;
    }
    case 2: {
      TThemeScope theme(this, "TAB");
      DrawThemeBackground(theme.get(), &canvas, TABP_PANE, 0, client, nullptr);
      break;
    }
    default: {
      // A copy, because DrawFrameControl takes a rect it may change and client is const.
      TRect face = client;
      DrawFrameControl(&canvas, face, DFC_BUTTON, DFCS_BUTTONPUSH);
      break;
    }
  }
}

void TXPCustomExtPanel::PaintBitmapKind(TCanvas& canvas, const TRect& client, bool withFill) {
  if (withFill && IsTransparent()) DrawParentBackground(*this, &canvas, nullptr);
  // With no picture to show, the panel still needs its background, except over a gradient, which
  // already covers it. Returning here also guarantees that pixel 0, 0 exists for the key colour
  // below.
  if (FBitmap->Empty() || FBitmap->Width() == 0 || FBitmap->Height() == 0 || IsBitmapHidden()) {
    if (withFill) FillBackground(canvas, client);
    return;
  }
  TRect r = XPPanelBitmapRect(client, FBitmap->Width(), FBitmap->Height(), FStretching, FAlignment, FLayout);
  if (withFill) {
    // A transparent picture lets the fill show through, so the fill covers the whole client. An
    // opaque one hides what is under it, so the fill runs with a clip built on r, confined to its
    // own block so that it is gone before the picture is drawn.
    if (FBitmapTransparent) {
      FillBackground(canvas, client);
    } else {
      TClipScope clip(&canvas, r, true);
      FillBackground(canvas, client);
    }
  }
  TCanvas& source = FBitmap->Canvas();
  // The top left pixel names the transparent colour; every pixel of that colour drops out, not
  // only those around the edge.
  TColor key = source.Pixel(0, 0);
  int bw = FBitmap->Width(), bh = FBitmap->Height();
  // Without stretching r has the bitmap's own size, so a plain copy does and no scaling is
  // involved.
  if (FStretching != xgsNone) {
    if (FBitmapTransparent) StretchTransparentBitmap(&canvas, r.Left, r.Top, r.Width(), r.Height(), &source, 0, 0, bw, bh, key);
    else canvas.StretchBlt(r.Left, r.Top, r.Width(), r.Height(), &source, 0, 0, bw, bh, SRCCOPY);
  } else {
    if (FBitmapTransparent) DrawTransparentBitmap(&canvas, r.Left, r.Top, bw, bh, &source, 0, 0, key);
    else canvas.BitBlt(r.Left, r.Top, bw, bh, &source, 0, 0, SRCCOPY);
  }
}

void TXPCustomExtPanel::PaintGradientKind(TCanvas& canvas, const TRect& client) {
  if (FGradientStyle != gsTopShadow) {
    DrawGradientRect(&canvas, client, FBeginColor, FEndColor, FGradientStyle == gsLeftToRight);
    return;
  }
  // Top shadow: four single rows step from the begin colour towards the end colour, and the
  // panel's own colour fills the rest.
  const double shades[4] = {0, 0.6, 0.8, 0.95};
  for (int row = 0; row < 4 && client.Top + row < client.Bottom; ++row) {
    canvas.Brush().SetColor(MixColors(FBeginColor, FEndColor, shades[row]));
    canvas.FillRect(Rect(client.Left, client.Top + row, client.Right, client.Top + row + 1));
  }
  canvas.Brush().SetColor(Color());
  // The min keeps the rect from turning inside out on a panel under 4 pixels high: at height 3 it
  // starts and ends at 3 and is empty.
  canvas.FillRect(Rect(client.Left, std::min(client.Top + 4, client.Bottom), client.Right, client.Bottom));
}

void TXPCustomExtPanel::PaintSimpleKind(TCanvas& canvas, const TRect& client) {
  if (!IsTransparent()) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
    return;
  }
  DrawParentBackground(*this, &canvas, nullptr);
  // Lays the panel colour over the parent's picture with one constant alpha: 128 shows about half
  // of each, and values above 255 count as 255. At 0 the blend is skipped and the parent shows
  // unchanged, apart from the designer's hatch.
  if (FAlphaBlendValue > 0) {
    TBitmap layer(client.Width(), client.Height());
    layer.SetPixelFormat(pf32bit);
    layer.Canvas().Brush().SetColor(Color());
    layer.Canvas().FillRect(Rect(0, 0, client.Width(), client.Height()));
    canvas.AlphaBlend(client.Left, client.Top, client.Width(), client.Height(), layer.Canvas(), 0, 0, client.Width(),
                      client.Height(), static_cast<std::uint8_t>(std::clamp(FAlphaBlendValue, 0, 255)), false);
  } else if (IsDesigning() && !FDesignTransparent) {
    FillHatch(&canvas, client, bsDiagCross, Color());
  }
}

void TXPCustomExtPanel::PaintWavyKind(TCanvas& canvas, const TRect& client, bool vertical) {
  std::uint8_t h = 0, s = 0, l0 = 0;
  // Hue and saturation stay fixed for all strips; only the lightness varies, one pixel row or
  // column at a time.
  ColorToHSL(Color(), h, s, l0);
  int n = vertical ? client.Width() : client.Height();
  for (int i = 0; i < n; ++i) {
    canvas.Brush().SetColor(HSLToColor(h, s, XPWavyLightness(i, n, l0)));
    canvas.FillRect(vertical ? Rect(client.Left + i, client.Top, client.Left + i + 1, client.Bottom)
                             : Rect(client.Left, client.Top + i, client.Right, client.Top + i + 1));
  }
}

void TXPCustomExtPanel::PaintBorder(TCanvas& canvas, const TRect& client) {
  if (!FShowBorder) return;
  if (FRoundCorners) {
    TSmoothPath path = XPPanelBorderPath(client, FRadius, {FShowTop, FShowRight, FShowBottom, FShowLeft});
    // System colours must be resolved first, as the bytes are taken apart below. A TColor holds
    // red in its low byte: 0x9C9FA0 is red A0, green 9F, blue 9C.
    TColor rgb = ColorToRGB(FBorderColor);
    // An alpha of 0 means an opaque border here, not an invisible one.
    std::uint8_t alpha = FAlphaBlendValue ? static_cast<std::uint8_t>(std::clamp(FAlphaBlendValue, 0, 255)) : 255;
    DrawSmoothPath(canvas, path, MakeArgb(alpha, rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF),
                   static_cast<float>(FBorderWidth));
    return;
  }
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetColor(FBorderColor);
  canvas.Pen().SetWidth(FBorderWidth);
  // A wide pen is centred on its line, so the line moves in by half the width: at 4, the top line
  // runs at 2 and the bottom one at Bottom - 2. The right and bottom edges lie outside the client,
  // so they need at least 1: at width 1, a is 0 but b is 1.
  int a = FBorderWidth / 2, b = std::max(a, 1);
  const TRect& c = client;
  auto line = [&](int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  if (FShowTop) line(c.Left, c.Top + a, c.Right, c.Top + a);
  if (FShowBottom) line(c.Left, c.Bottom - b, c.Right, c.Bottom - b);
  if (FShowLeft) line(c.Left + a, c.Top, c.Left + a, c.Bottom);
  if (FShowRight) line(c.Right - b, c.Top, c.Right - b, c.Bottom);
  // The canvas keeps its pen between calls, and PaintBackgroundKind draws its bevel lines without
  // setting a width.
  canvas.Pen().SetWidth(1);
}

}  // namespace xp

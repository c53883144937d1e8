/*
 * Draws a group box in several looks and keeps its child controls clear of the caption. Paint
 * picks the routine: the custom look gets a flat frame or a header strip, the others follow the
 * theme mode. The framed routines share one path: paint the parent's background, measure the
 * caption, draw the frame with the caption's place clipped out, then write the text into the gap.
 * AdjustClientRect reserves room from the font or the header size, so a setter that changes that
 * room must call Realign as well as Invalidate.
 */
#include "controls/containers/panels/XPGroups.h"

#include "controls/basic/core/StringHelpers.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPGroupBox) {}
VCL_DEFINE_CLASS(TXPCustomGroupBox) {
  c.Message(CM_DIALOGCHAR, &TXPCustomGroupBox::CMDialogChar);
  c.Message(CM_ENABLEDCHANGED, &TXPCustomGroupBox::CMEnabledChanged);
  c.Message(CM_TEXTCHANGED, &TXPCustomGroupBox::CMTextChanged);
}

namespace {

constexpr TColor kOwnXPCaption = 0xD54600;

// The caption's place is widened for the gap in the frame and narrowed again for the text: sideways only.
TRect Narrowed(const TRect& r, int d) { return Rect(r.Left + d, r.Top, r.Right - d, r.Bottom); }

}  // namespace

int GroupCaptionIndent() { return 8 * rt::GetResourceScale(); }

TXPCustomGroupBox::TXPCustomGroupBox() {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csDisplayDragImage});
  SetBounds(Left(), Top(), 185, 105);
  SetParentColor(true);
}

void TXPCustomGroupBox::SetColors(int index, TColor value) {
  // The index is not checked, so callers must stay within FColors. Painting uses 0 for the flat
  // frame, 1 for the header strip, 2 for the line at its bottom and 3 for its caption.
  if (FColors[index] == value) return;
  FColors[index] = value;
  Invalidate();
}

void TXPCustomGroupBox::SetLookAndFeel(TXPLookAndFeel value) {
  if (FLookAndFeel == value) return;
  FLookAndFeel = value;
  Realign();
  Invalidate();
}

void TXPCustomGroupBox::SetOptions(TXPGroupBoxOptions value) {
  if (FOptions == value) return;
  FOptions = value;
  Realign();
  Invalidate();
}

void TXPCustomGroupBox::SetHeaderSize(int value) {
  if (FHeaderSize == value) return;
  FHeaderSize = value;
  Realign();
  Invalidate();
}

void TXPCustomGroupBox::SetCaptionGap(int value) {
  if (FCaptionGap == value) return;
  FCaptionGap = value;
  Invalidate();
}

int TXPCustomGroupBox::ZeroHeight() const {
  // A digit is measured so that a box without a caption has a line height too. This sets the
  // canvas font, which is why constness is cast away.
  auto& self = const_cast<TXPCustomGroupBox&>(*this);
  self.Canvas().Font().Assign(Font());
  return self.Canvas().TextHeight("0");
}

void TXPCustomGroupBox::AdjustClientRect(TRect& rect) const {
  TXPCustomControl::AdjustClientRect(rect);
  if (FOptions.Contains(xgbHeaderCaption)) {
    rect.Top += FHeaderSize;
    return;
  }
  // Our controls are always drawn with 3-D borders: the inset is 2.
  rect = Rect(rect.Left + 2, rect.Top + ZeroHeight(), rect.Right - 2, rect.Bottom - 2);
}

void TXPCustomGroupBox::ChangeScale(int m, int d) {
  TXPCustomControl::ChangeScale(m, d);
  FHeaderSize = MulDiv(FHeaderSize, m, d);
  FCaptionGap = MulDiv(FCaptionGap, m, d);
}

TRect TXPCustomGroupBox::CaptionRect(int gap) {
  Canvas().Font().Assign(Font());
  // The accelerator mark is left out of the width because it is not drawn as a character. At scale
  // 1 a text 50 wide with a gap of 4 gives 4 to 62, and Narrowed by the same gap returns the
  // text's own 8 to 58.
  const TSize text = Canvas().TextExtent(RemoveAccelChars(Caption()));
  return Rect(GroupCaptionIndent() - gap, 0, GroupCaptionIndent() + text.cx + gap, text.cy);
}

void TXPCustomGroupBox::Paint() {
  if (FLookAndFeel == xlfCustom) {
    FOptions.Contains(xgbHeaderCaption) ? PaintHeader() : PaintFlatFrame();
    return;
  }
  switch (GetXPThemeMode()) {
    case 2: PaintThemed(); break;
    case 1: PaintOwnXP(); break;
    default: PaintClassic(); break;
  }
}

namespace {

// Draws the frame with the caption's place (widened by the gap) kept out, then the caption inside it.
template <typename Frame>
void FramedCaption(TCanvas& canvas, const TRect& captionRect, bool hasCaption, Frame frame) {
  // The clip ends with its block, so the text the caller draws next is not cut off. Without a
  // caption the rectangle would still be two gaps wide and leave a hole in the frame, hence the
  // other branch.
  if (hasCaption) {
    TClipScope clip(canvas.Handle(), captionRect, true);
    frame();
  } else {
    frame();
  }
}

}  // namespace

void TXPCustomGroupBox::PaintClassic() {
  TCanvas& canvas = Canvas();
  DrawParentBackground(*this, canvas.Handle(), nullptr);
  const bool hasCaption = !Caption().empty();
  const TRect caption = CaptionRect(4);
  // The frame's top runs through the middle of the caption: a height of 13 puts it at 6. Without a
  // caption it moves up to 0.
  const int h = hasCaption ? caption.Height() / 2 : 0;
  FramedCaption(canvas, caption, hasCaption, [&] {
    canvas.Brush().SetStyle(bsSolid);
    // The light frame lies one pixel to the right and below, and the dark one is drawn over it,
    // which gives an etched double line.
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FrameRect(Rect(1, h + 1, Width(), Height()));
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(Rect(0, h, Width() - 1, Height() - 1));
  });
  if (!hasCaption) return;
  TXPDrawCaptionFlags flags;
  if (FSmoothDraw) flags = flags.Include(dcfSmoothText);
  DrawControlText(canvas, Narrowed(caption, 4), Caption(), Font(), Font().Color(), taLeftJustify, tlCenter, flags,
                  epNone, 100);
}

void TXPCustomGroupBox::PaintOwnXP() {
  TCanvas& canvas = Canvas();
  DrawParentBackground(*this, canvas.Handle(), nullptr);
  const bool hasCaption = !Caption().empty();
  const TRect caption = CaptionRect(4);
  // The top comes from the font, not the caption, so it stays put when the caption is empty: a
  // height of 13 gives 13 / 2 - 1 = 5.
  const int l = 0, t = ZeroHeight() / 2 - 1, r = Width(), b = Height();
  FramedCaption(canvas, caption, hasCaption, [&] {
    // Each corner is cut by a two-step diagonal.
    const TPoint path[] = {{l + 2, t},     {r - 3, t},     {r - 3, t + 1}, {r - 2, t + 1}, {r - 2, t + 2},
                           {r - 1, t + 2}, {r - 1, b - 3}, {r - 2, b - 3}, {r - 2, b - 2}, {r - 3, b - 2},
                           {r - 3, b - 1}, {l + 2, b - 1}, {l + 2, b - 2}, {l + 1, b - 2}, {l + 1, b - 3},
                           {l, b - 3},     {l, t + 2},     {l + 1, t + 2}, {l + 1, t + 1}, {l + 2, t + 1},
                           {l + 2, t}};
    canvas.Pen().SetColor(XPShadowColor);
    canvas.MoveTo(path[0].X, path[0].Y);
    // The first step goes nowhere, as the pen already stands on path[0]; the last point repeats
    // the first so that the outline closes.
    for (const TPoint& p : path) canvas.LineTo(p.X, p.Y);
  });
  if (!hasCaption) return;
  TXPDrawCaptionFlags flags;
  if (FSmoothDraw) flags = flags.Include(dcfSmoothText);
  // The font's own colour is passed over: the caption is blue when enabled and takes the frame's
  // colour when disabled.
  DrawControlText(canvas, Narrowed(caption, 4), Caption(), Font(), Enabled() ? kOwnXPCaption : XPShadowColor,
                  taLeftJustify, tlCenter, flags, epNone, 100);
}

void TXPCustomGroupBox::PaintThemed() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  DrawThemeParentBackground(*this, canvas.Handle(), nullptr);
  TRect r = ClientRect();
  const std::string text = RemoveAccelChars(Caption());
  // An empty caption still gets a digit's height, so the frame's top keeps its place; a height of
  // 13 puts it at 6.
  const TSize extent = text.empty() ? TSize{0, canvas.TextHeight("0")} : canvas.TextExtent(text);
  r.Top += extent.cy / 2;
  const bool hasCaption = !Caption().empty();
  const TRect caption = Rect(GroupCaptionIndent() - 4, 0, GroupCaptionIndent() + extent.cx + 4, extent.cy);
  TThemeScope theme(this, "BUTTON");
  FramedCaption(canvas, caption, hasCaption,
                [&] { DrawThemeBackground(theme.get(), canvas.Handle(), BP_GROUPBOX, GBS_NORMAL, r, nullptr); });
  if (!hasCaption) return;
  const TRect inner = Narrowed(caption, 4);
  // The theme may bring its own font and colour for the caption; this option keeps the control's.
  if (FOptions.Contains(xgbIgnoreThemeFont)) {
    TXPDrawCaptionFlags flags;
    if (FSmoothDraw) flags = flags.Include(dcfSmoothText);
    DrawControlText(canvas, inner, Caption(), Font(), Font().Color(), taLeftJustify, tlCenter, flags, epNone, 100);
  } else {
    canvas.Brush().SetStyle(bsClear);
    DrawThemeText(theme.get(), canvas.Handle(), BP_GROUPBOX, Enabled() ? GBS_NORMAL : GBS_DISABLED, Caption(),
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE, inner);
  }
}

void TXPCustomGroupBox::PaintFlatFrame() {
  TCanvas& canvas = Canvas();
  DrawParentBackground(*this, canvas.Handle(), nullptr);
  const bool hasCaption = !Caption().empty();
  // This gap scales like the indent: at scale 2 the cut in the frame begins at 16 - 8 = 8.
  const int gap = 4 * rt::GetResourceScale();
  const TRect caption = CaptionRect(gap);
  FramedCaption(canvas, caption, hasCaption, [&] {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(FColors[0]);
    canvas.FrameRect(Rect(0, ZeroHeight() / 2 - 1, Width(), Height()));
  });
  if (!hasCaption) return;
  TXPDrawCaptionFlags flags;
  if (FSmoothDraw) flags = flags.Include(dcfSmoothText);
  DrawControlText(canvas, Narrowed(caption, gap), Caption(), Font(), Font().Color(), taLeftJustify, tlCenter,
                  flags, epNone, 100);
}

void TXPCustomGroupBox::PaintHeader() {
  TCanvas& canvas = Canvas();
  DrawParentBackground(*this, canvas.Handle(), nullptr);
  const TRect strip = Rect(0, 0, Width(), FHeaderSize);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(FColors[1]);
  canvas.FillRect(strip);
  canvas.Brush().SetColor(FColors[2]);
  // The line takes the strip's last row, inside the room AdjustClientRect reserves: a header of 20
  // has it at row 19.
  canvas.FillRect(Rect(0, FHeaderSize - 1, Width(), FHeaderSize));
  if (Caption().empty()) return;
  // A copy is made bold, so that the control's own font, and the sizes measured from it, stay as
  // they are.
  TFont font;
  font.Assign(Font());
  font.SetStyle(font.Style().Include(fsBold));
  TXPDrawCaptionFlags flags;
  if (FSmoothDraw) flags = flags.Include(dcfSmoothText);
  DrawControlText(canvas, Rect(strip.Left + FCaptionGap, strip.Top, strip.Right + FCaptionGap, strip.Bottom),
                  Caption(), font, Enabled() ? FColors[3] : XPShadowColor, taLeftJustify, tlCenter, flags, epNone,
                  100);
}

void TXPCustomGroupBox::CMDialogChar(TMessage& message) {
  // A box that cannot take the focus, such as a disabled one, leaves the key to the inherited
  // handling.
  if (IsAccel(static_cast<char32_t>(message.WParam), Caption()) && CanFocus()) {
    // The focus goes to the first child that takes it.
    for (int i = 0; i < ControlCount(); ++i) {
      auto* child = dynamic_cast<TWinControl*>(Controls(i));
      if (child && child->CanFocus()) {
        child->SetFocus();
        break;
      }
    }
    // The key counts as handled even if no child could take the focus.
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TXPCustomGroupBox::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
  NotifyControls(CM_ENABLEDCHANGED);
}

void TXPCustomGroupBox::CMTextChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
  Realign();
}

}  // namespace xp

/*
 * Measures, paints and resizes a label made of a caption and an optional glyph, and gives it hot
 * tracking, links and a hint for a cut caption. Measuring and painting both go through DoDrawText:
 * AdjustBounds calls it with DT_CALCRECT and sets the bounds from the result, Paint calls it
 * without. The disabled glyph is derived from the glyph and has to be rebuilt after it changes.
 * Mouse enter and leave swap font and cursor, with FInternalHotTrack raised so that these changes
 * are not taken for the label's normal look. Between reveal and conceal, changes of text,
 * visibility, size or parent run the reveal again.
 */
#include "controls/basic/simple/XPLabels.h"

#include <algorithm>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/BitmapUtils.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/CompatiblePicture.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/core/LinkRoutines.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/core/process/Process.h"
#include "platform/core/process/ProgramLookup.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/menus/Actions.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/THintWindow.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WorkArea.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/graphics/TextLayout.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/text/UrlHelpers.h"

namespace xp {

using namespace vcl;

std::string ExternalLinkOpener = "xdg-open";
std::function<void(std::string_view address)> LinkNotOpenedProc;

std::unique_ptr<win::Process> OpenLinkExternally(std::string_view address) {
  bool allowed = win::StartsText("http://", address) || win::StartsText("https://", address) ||
                 win::StartsText("mailto:", address);
  // A refused address returns before LinkNotOpenedProc is reached, so the callback hears only of
  // permitted addresses for which no opener started.
  if (!allowed) {
    rt::Log("Link not opened (only http, https and mailto addresses are opened): " + rt::MaskUrlCredentials(address));
    return nullptr;
  }
  auto program = win::FindProgram(ExternalLinkOpener);
  std::unique_ptr<win::Process> opener;
  if (!program)
    rt::Log("Link not opened: no " + ExternalLinkOpener + " found");
  else if (!(opener = win::Process::Start({program->string(), std::string(address)})))
    rt::Log("Link not opened: " + program->string() + " cannot be started");
  // The opener is still null both when no program was found and when the start failed, so this one
  // test covers the two cases.
  if (!opener && LinkNotOpenedProc) LinkNotOpenedProc(address);
  return opener;
}

// Every handler bound here calls Inherited first and then reads the label's state, so it works
// with the values the base class has settled.
VCL_DEFINE_CLASS(TXPCustomLabel) {
  c.Message(CM_MOUSEENTER, &TXPCustomLabel::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPCustomLabel::CMMouseLeave);
  c.Message(CM_FONTCHANGED, &TXPCustomLabel::CMFontChanged);
  c.Message(CM_PARENTFONTCHANGED, &TXPCustomLabel::CMParentFontChanged);
  c.Message(CM_CURSORCHANGED, &TXPCustomLabel::CMCursorChanged);
  c.Message(CM_ENABLEDCHANGED, &TXPCustomLabel::CMEnabledChanged);
  c.Message(CM_TEXTCHANGED, &TXPCustomLabel::CMTextChanged);
  c.Message(CM_VISIBLECHANGED, &TXPCustomLabel::CMVisibleChanged);
}
VCL_DEFINE_CLASS(TXPLabel) {
  c.String("Caption", &TXPLabel::Caption, &TXPLabel::SetCaption);
  c.Enumeration("Alignment", &TXPLabel::Alignment, &TXPLabel::SetAlignment);
  c.Enumeration("Layout", &TXPLabel::Layout, &TXPLabel::SetLayout);
  c.Boolean("WordWrap", &TXPLabel::WordWrap, &TXPLabel::SetWordWrap);
  c.Boolean("ShowAccelChar", &TXPLabel::ShowAccelChar, &TXPLabel::SetShowAccelChar);
  c.Boolean("Transparent", &TXPLabel::Transparent, &TXPLabel::SetTransparent);
  for (const char* reference : {"Action", "FocusControl", "PopupMenu"}) c.Reference(reference);
  c.Integer("DisabledFontColor", &TXPLabel::DisabledFontColor, &TXPLabel::SetDisabledFontColor, ColorIdents());
  c.Enumeration("EllipsisPosition", &TXPLabel::EllipsisPosition, &TXPLabel::SetEllipsisPosition);
  c.Boolean("ExpandTabs", &TXPLabel::ExpandTabs, &TXPLabel::SetExpandTabs);
  // Glyph is declared in the base class, so the plain member pointer would have the base's type;
  // the cast turns it into a member pointer of TXPLabel.
  c.Object("Glyph", static_cast<TPicture& (TXPLabel::*)()>(&TXPLabel::Glyph));
  c.Enumeration("GlyphLayout", &TXPLabel::GlyphLayout, &TXPLabel::SetGlyphLayout);
  c.String("LinkAddress", &TXPLabel::LinkAddress, &TXPLabel::SetLinkAddress);
  c.Enumeration("LinkStyle", &TXPLabel::LinkStyle, &TXPLabel::SetLinkStyle);
  c.Enumeration("Orientation", &TXPLabel::Orientation, &TXPLabel::SetOrientation);
  c.Boolean("SmoothDraw", &TXPLabel::SmoothDraw, &TXPLabel::SetSmoothDraw);
  c.Boolean("SunkenDisabled", &TXPLabel::SunkenDisabled, &TXPLabel::SetSunkenDisabled);
  c.String("UnicodeText", &TXPLabel::UnicodeText, &TXPLabel::SetUnicodeText);
  c.Boolean("RevealCaptionInHint", &TXPLabel::RevealCaptionInHint, &TXPLabel::SetRevealCaptionInHint);
  c.Reference("CustomHint");
  c.Event("OnMouseActivate");
}

TXPCustomLabel::TXPCustomLabel()
    : FGlyph(std::make_unique<TCompatiblePicture>()), FGlyphDisabled(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csDisplayDragImage});
  SetTransparent(true);
  // Seeds the look that CMMouseLeave restores, for a label whose font and cursor are not changed
  // before the mouse first passes over it.
  FOrigFontColor = Font().Color();
  FOrigFontStyle = Font().Style();
  FOrigParentFont = ParentFont();
  FOrigCursor = Cursor();
}

// Defined here because the header only forward declares THintWindow, and destroying the unique_ptr
// to it needs the complete type.
TXPCustomLabel::~TXPCustomLabel() = default;

void TXPCustomLabel::SetGlyph(const TPicture& value) {
  FGlyph->Assign(value);
  // Must follow the assignment, as the disabled picture is made from the new glyph. It may also
  // convert the glyph itself to a transparent 32-bit bitmap.
  UpdateDisabledGlyph();
  AdjustBounds();
  Invalidate();
}

// Body of the setters that need nothing more than a new measurement and a repaint; an equal value
// costs neither. SetSunkenDisabled is written out because it has to rebuild the disabled glyph as
// well.
#define LABEL_SETTER(Name, Type, Field) \
  void TXPCustomLabel::Name(Type value) { \
    if (Field == value) return;           \
    Field = value;                        \
    AdjustBounds();                       \
    Invalidate();                         \
  }
LABEL_SETTER(SetGlyphLayout, TXPGlyphLayout, FGlyphLayout)
LABEL_SETTER(SetSmoothDraw, bool, FSmoothDraw)
LABEL_SETTER(SetExpandTabs, bool, FExpandTabs)
LABEL_SETTER(SetScaleGlyph, bool, FScaleGlyph)
#undef LABEL_SETTER

void TXPCustomLabel::SetSunkenDisabled(bool value) {
  if (FSunkenDisabled == value) return;
  FSunkenDisabled = value;
  // UpdateDisabledGlyph picks between greying and washing out a plain bitmap by this property, so
  // the derived picture is stale once it changes.
  UpdateDisabledGlyph();
  AdjustBounds();
  Invalidate();
}

// Only stores the settings: font and cursor take them up at the next mouse enter or leave.
void TXPCustomLabel::SetHotTrack(const TXPHotTrack& value) {
  FHotTrack = value;
  Invalidate();
}

void TXPCustomLabel::SetOrientation(TXPTextOrientation value) {
  if (FOrientation == value) return;
  bool wasVertical = FOrientation != xtoDefault, vertical = value != xtoDefault;
  // Turning between horizontal and either vertical direction swaps the sides, so a label of 100 by
  // 20 becomes 20 by 100. Going from one vertical direction to the other keeps the bounds, and
  // during loading they stay as they were read.
  if (wasVertical != vertical && !ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  FOrientation = value;
  AdjustBounds();
  Invalidate();
}

void TXPCustomLabel::SetDisabledFontColor(TColor value) {
  FDisabledFontColor = value;
  // An enabled label does not paint with this colour, so it needs no repaint.
  if (!Enabled()) Invalidate();
}

TXPDrawCaptionFlags TXPCustomLabel::MakeTextFlags(bool enabled, bool sunkenDisabled, bool wordWrap, bool smoothDraw,
                                                  bool expandTabs, TXPTextOrientation orientation,
                                                  bool showAccelChar) {
  TXPDrawCaptionFlags flags;
  // The sunken look needs both conditions, so an enabled label gets the same flags whatever
  // sunkenDisabled says.
  if (!enabled && sunkenDisabled) flags.Include(dcfSunkenDisabled);
  if (wordWrap) flags.Include(dcfMultiline);
  if (!showAccelChar) flags.Include(dcfNoPrefix);
  if (smoothDraw) flags.Include(dcfSmoothText), flags.Include(dcfCustomUnderline);
  if (expandTabs) flags.Include(dcfExpandTabs);
  // The clockwise direction sets dcfVertical as well as its own flag, so code that asks only
  // whether the text is vertical, as MeasureCaption does, covers both directions.
  if (orientation == xtoVertical) flags.Include(dcfVertical);
  if (orientation == xtoVerticalClockwise) flags.Include(dcfVertical), flags.Include(dcfVertClockwise);
  return flags;
}

// A whole factor on the glyph's pixel size, used alike for measuring and drawing; 1 leaves the
// glyph at its own size.
int TXPCustomLabel::GlyphFactor() const { return FScaleGlyph ? rt::GetResourceScale() : 1; }

void TXPCustomLabel::UpdateDisabledGlyph() {
  TGraphic* graphic = FGlyph->Graphic();
  // Without a usable glyph the derived picture is dropped too, so that no disabled copy of an
  // earlier glyph stays behind.
  if (!graphic || graphic->Empty()) {
    FGlyphDisabled->SetGraphic(nullptr);
    return;
  }
  // A bitmap without alpha keys out its corner colour instead of showing its background box.
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic); bitmap && bitmap->PixelFormat() != pf32bit) {
    // This changes the glyph itself and not the copy, so the enabled look becomes transparent too.
    // On the next call the format is already pf32bit and the step is skipped.
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetTransparent(true);
  }
  // A PNG is greyed through a bitmap made from it, so FGlyph keeps its PNG. This path does not
  // look at FSunkenDisabled.
  if (auto* png = dynamic_cast<TPngImage*>(graphic)) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(*png);
    bitmap->SetPixelFormat(pf32bit);
    GrayscaleBitmap(*bitmap);
    FGlyphDisabled->SetGraphic(std::move(bitmap));
    return;
  }
  // Work goes on in a copy so that the enabled glyph keeps its colours. A graphic that is neither
  // kind of bitmap tested below stays a plain copy and looks the same when disabled.
  FGlyphDisabled->Assign(*FGlyph);
  TGraphic* copy = FGlyphDisabled->Graphic();
  if (auto* alpha = dynamic_cast<TAlphaBitmap*>(copy)) {
    alpha->MakeMonochrome();
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(copy)) {
    bitmap->SetPixelFormat(pf32bit);
    if (FSunkenDisabled) GrayscaleBitmap(*bitmap);
    else WashOutBitmap(*bitmap);
  }
}

// Adds the glyph's place to the size of the text. For horizontal text, a 16 pixel glyph at factor
// 2 with a spacing of 4 takes 36 pixels: in a width of 200 the text wraps at 164, and a text 100
// wide gives a total of 136.
TSize TXPCustomLabel::MeasureCaption(TCanvas& canvas, const TRect& rect, const std::string& caption,
                                     TXPDrawCaptionFlags flags, TEllipsisPosition ellipsis, const TFont& font,
                                     const TPicture* glyph, int factor) {
  canvas.Font().Assign(font);
  bool hasGlyph = glyph && glyph->Graphic() && !glyph->Graphic()->Empty();
  int glyphWidth = hasGlyph ? factor * glyph->Width() : 0, glyphHeight = hasGlyph ? factor * glyph->Height() : 0;
  int g = hasGlyph ? XPGlyphSpacing() + glyphWidth : 0;
  // Beside a glyph the text wraps in what the glyph leaves of the width, as it is drawn.
  TRect textRect = rect;
  // Only horizontal text shares its width with the glyph. The limit at Left keeps the width from
  // going negative when the glyph is wider than the rectangle.
  if (!flags.Contains(dcfVertical)) textRect.Right = std::max(textRect.Left, textRect.Right - g);
  TSize text = CalcControlTextSize(canvas, textRect, caption, 100, ellipsis, flags, font);
  if (flags.Contains(dcfVertical)) return {std::max(text.cx, glyphWidth), text.cy + g};
  return {text.cx + g, std::max(text.cy, glyphHeight)};
}

TSize TXPCustomLabel::CalculateAutoSize(const std::string& caption, int width, const TFont& font, bool wordWrap,
                                        bool smoothDraw, bool expandTabs, TEllipsisPosition ellipsis,
                                        TXPTextOrientation orientation, bool showAccelChar, bool sunkenDisabled,
                                        const TPicture* glyph, int factor) {
  // The screen canvas lets this static method measure without a label or a window. Passing true
  // for enabled keeps the disabled look out of the flags.
  TCanvas& canvas = ScreenCanvas();
  TXPDrawCaptionFlags flags =
      MakeTextFlags(true, sunkenDisabled, wordWrap, smoothDraw, expandTabs, orientation, showAccelChar);
  return MeasureCaption(canvas, Rect(0, 0, width, 0), caption, flags, ellipsis, font, glyph, factor);
}

// Works in two modes. With DT_CALCRECT it draws nothing and rewrites rect to the needed size,
// keeping its top left corner; otherwise it ignores rect and draws in the whole client area. The
// other bits of flags are not looked at: wrapping and tabs come from the label's properties.
void TXPCustomLabel::DoDrawText(TRect& rect, unsigned flags) {
  bool measuring = flags & DT_CALCRECT;
  TCanvas& canvas = Canvas().HandleAllocated() ? Canvas() : ScreenCanvas();
  canvas.Font().Assign(Font());
  // Measuring counts the label as enabled, so its size does not depend on the enabled state.
  // Smoothing follows the same idea: it is kept for measuring and dropped only when a disabled
  // label is drawn.
  bool enabled = Enabled() || measuring;
  TXPDrawCaptionFlags captionFlags =
      MakeTextFlags(enabled, FSunkenDisabled, WordWrap(), FSmoothDraw && (measuring || Enabled()), FExpandTabs,
                    FOrientation, ShowAccelChar());
  int factor = GlyphFactor();
  int gap = XPGlyphSpacing();
  TPicture& picture = enabled ? *FGlyph : *FGlyphDisabled;
  bool hasGlyph = FGlyph->Graphic() && !FGlyph->Graphic()->Empty();
  bool vertical = FOrientation != xtoDefault;
  if (measuring) {
    // An empty caption is measured as one space, so that the label keeps the height of a line
    // instead of collapsing.
    TSize size = MeasureCaption(canvas, rect, Caption().empty() ? " " : Caption(), captionFlags, EllipsisPosition(),
                                Font(), FGlyph.get(), factor);
    rect = Bounds(rect.Left, rect.Top, size.cx, size.cy);
    return;
  }
  // Added after the measuring branch has returned, so the focus frame does not influence the
  // label's size.
  if (FFocusFrame) captionFlags.Include(dcfFocusRect);
  TColor color = Font().Color();
  // The disabled colour belongs to the flat look. The sunken look keeps the font's colour and
  // relies on dcfSunkenDisabled.
  if (!Enabled() && !FSunkenDisabled) color = FDisabledFontColor;
  TRect r = ClientRect();
  if (hasGlyph && picture.Graphic()) {
    int w = factor * picture.Width(), h = factor * picture.Height();
    TRect g;
    // The glyph stands where the text begins and its place plus the gap is cut from r. Upward text
    // begins at the bottom, clockwise text at the top. In a horizontal label 100 wide, a 16 pixel
    // glyph with a gap of 4 covers 0 to 16 and leaves 20 to 100 for the caption.
    if (FGlyphLayout == xglLeft) {
      if (FOrientation == xtoDefault) g = Bounds(r.Left, r.Top, w, h), r.Left += gap + w;
      else if (FOrientation == xtoVertical) g = Bounds(r.Left, r.Bottom - h, w, h), r.Bottom -= gap + h;
      else g = Bounds(r.Right - w, r.Top, w, h), r.Top += gap + h;
    } else {
      // The mirror case puts the glyph where the text ends: at the right, at the top for upward
      // text, at the bottom for clockwise text.
      if (FOrientation == xtoDefault) g = Bounds(r.Right - w, r.Top, w, h), r.Right -= gap + w;
      else if (FOrientation == xtoVertical) g = Bounds(r.Left, r.Top, w, h), r.Top += gap + h;
      else g = Bounds(r.Right - w, r.Bottom - h, w, h), r.Bottom -= gap + h;
    }
    // The room left across the line of text, by which Layout moves the glyph. A 16 pixel glyph in
    // a height of 40 leaves 24, so it moves 12 for tlCenter and 24 for tlBottom.
    int free = vertical ? r.Width() - w : r.Height() - h;
    int shift = Layout() == tlCenter ? free / 2 : Layout() == tlBottom ? free : 0;
    // Clockwise text has its first line at the right edge, so there the shift runs to the left.
    if (FOrientation == xtoDefault) g = {g.Left, g.Top + shift, g.Right, g.Bottom + shift};
    else if (FOrientation == xtoVertical) g = {g.Left + shift, g.Top, g.Right + shift, g.Bottom};
    else g = {g.Left - shift, g.Top, g.Right - shift, g.Bottom};
    canvas.StretchDraw(g, *picture.Graphic());
  }
  DrawCaption(canvas, r, color, captionFlags);
}

void TXPCustomLabel::DrawCaption(TCanvas& canvas, const TRect& rect, TColor color, TXPDrawCaptionFlags flags) {
  std::string caption = Caption();
  // A handler replaces the drawing of the caption entirely, but measuring does not ask it: the
  // label is still sized by the standard text measurement.
  if (OnDrawText)
    OnDrawText(this, canvas, rect, caption, Font(), color, Alignment(), Layout(), flags, EllipsisPosition());
  else
    DrawControlText(canvas, rect, caption, Font(), color, Alignment(), Layout(), flags, EllipsisPosition());
}

bool TXPCustomLabel::CanAutoSize(int& width, int& height) {
  // Aligned to the top or bottom, a wrapped caption takes the width its place gives it and as many lines'
  // height as it makes at that width, whenever the width changes.
  if (!WordWrap() || (Align() != alTop && Align() != alBottom)) return false;
  // The height of 0 is just a start value that measuring overwrites. The width is not written
  // back, even where the wrapped lines turn out narrower.
  TRect r = Rect(0, 0, width, 0);
  DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
  height = r.Height();
  return true;
}

void TXPCustomLabel::AdjustBounds() {
  // While loading, properties arrive one by one, and resizing after each would overwrite bounds
  // from the layout with sizes based on half-set values.
  if (ComponentState().Contains(csLoading) || !AutoSize()) return;
  TRect r = ClientRect();
  DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (WordWrap() ? DT_WORDBREAK : 0));
  int x = Left();
  // Keeps the right edge in place: at Left 50, a label shrinking from 100 to 80 wide moves to 70
  // and still ends at 150. An aligned label is placed by its alignment, so it is left out.
  if (Alignment() == taRightJustify && Align() == alNone) x += Width() - r.Width();
  int w = r.Width(), h = r.Height();
  // The extent that the alignment dictates keeps its present value, and only the other follows the
  // text. With alClient and alCustom neither does.
  switch (Align()) {
    case alTop: case alBottom: w = Width(); break;
    case alLeft: case alRight: h = Height(); break;
    case alClient: case alCustom: w = Width(), h = Height(); break;
    default: break;
  }
  SetBounds(x, Top(), w, h);
}

void TXPCustomLabel::Paint() {
  if (OnPaintBackground) {
    // A handler that sets done suppresses the caption as well. One that leaves it false is
    // followed by the normal painting, and in a label that is not transparent the fill covers what
    // the handler drew.
    bool done = false;
    OnPaintBackground(this, Canvas(), ClientRect(), done);
    if (done) return;
  }
  if (!Transparent()) {
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
  }
  TRect r = ClientRect();
  DoDrawText(r, 0);
}

void TXPCustomLabel::NavigateLink() {
  // Without an address nothing happens for any style, not even the OnClick call of xlsCustom.
  if (FLinkAddress.empty()) return;
  switch (FLinkStyle) {
    case xlsCustom:
      if (OnClick) OnClick(this);
      break;
    case xlsNavigate:
      if (NavigateLinkProc) NavigateLinkProc(FLinkAddress);
      break;
    case xlsNavigateInNewWindow:
      if (NavigateLinkInNewWindowProc) NavigateLinkInNewWindowProc(FLinkAddress);
      break;
    case xlsOpenExternally:
      // A successful start replaces the previous process object; a failed one leaves it in place.
      if (auto opener = OpenLinkExternally(FLinkAddress)) LastOpener = std::move(opener);
      break;
  }
}

void TXPCustomLabel::Click() {
  TCustomLabel::Click();
  // NavigateLink would call OnClick for xlsCustom, and as in the VCL the inherited Click already
  // does that, so the handler would run twice.
  if (FLinkStyle != xlsCustom) NavigateLink();
}

void TXPCustomLabel::CMMouseEnter(TMessage& message) {
  Inherited(message);
  // A hint component of the control's own shows its hints instead.
  if (FRevealCaptionInHint && !CustomHint()) RevealCaption();
  // Comes after the reveal, so a disabled label can still show its cut caption but takes no hot
  // look.
  if (!Enabled()) return;
  FInternalHotTrack = true;
  // Lowers the flag on every way out, exceptions included. If it stayed raised, later font and
  // cursor changes would no longer be recorded as the normal look.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{FInternalHotTrack};
  if (FHotTrack.TrackFontColor) Font().SetColor(FHotTrack.HotFontColor);
  if (FHotTrack.TrackFontStyle) Font().SetStyle(FHotTrack.HotFontStyle);
  if (FHotTrack.TrackCursor) SetCursor(FHotTrack.HotCursor);
}

void TXPCustomLabel::CMMouseLeave(TMessage& message) {
  Inherited(message);
  ConcealCaption();
  FInternalHotTrack = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{FInternalHotTrack};
  // Not tied to Enabled, so a label that was disabled under the mouse also gets its normal look
  // back.
  if (FHotTrack.TrackFontColor) Font().SetColor(FOrigFontColor);
  if (FHotTrack.TrackFontStyle) Font().SetStyle(FOrigFontStyle);
  // Has to come last: as in the VCL, setting the font's colour or style turns ParentFont off, so
  // an earlier restore would be undone.
  if (FHotTrack.TrackFontColor || FHotTrack.TrackFontStyle) SetParentFont(FOrigParentFont);
  if (FHotTrack.TrackCursor) SetCursor(FOrigCursor);
}

bool TXPCustomLabel::CaptionCut() {
  TCanvas& canvas = Canvas().HandleAllocated() ? Canvas() : ScreenCanvas();
  TXPDrawCaptionFlags flags =
      MakeTextFlags(Enabled(), FSunkenDisabled, WordWrap(), FSmoothDraw, FExpandTabs, FOrientation, ShowAccelChar());
  // Measured with epNone, whatever EllipsisPosition says, because the question is whether the full
  // text fits.
  TSize text = CalcControlTextSize(canvas, ClientRect(), Caption(), 100, epNone, flags, Font());
  // Wrapped, it may be too high instead, in what the glyph leaves of the width.
  const TSize needed =
      MeasureCaption(canvas, ClientRect(), Caption(), flags, epNone, Font(), FGlyph.get(), GlyphFactor());
  return Width() < text.cx || Height() < needed.cy;
}

void TXPCustomLabel::RevealCaption() {
  // Set before the checks, so that a label that is hidden or not cut now still brings up the hint
  // if a later change makes it needed.
  FRevealAsked = true;
  // Only over a label that shows, and only for a text cut in it.
  const bool shows = Visible() && Parent() && Parent()->Showing();
  if (!shows || !CaptionCut()) {
    FRevealHintWindow.reset();
    return;
  }
  std::string caption = Caption();
  TCanvas& canvas = Canvas().HandleAllocated() ? Canvas() : ScreenCanvas();
  TXPDrawCaptionFlags flags =
      MakeTextFlags(Enabled(), FSunkenDisabled, WordWrap(), FSmoothDraw, FExpandTabs, FOrientation, ShowAccelChar());
  TSize text = CalcControlTextSize(canvas, ClientRect(), caption, 100, epNone, flags, Font());
  // A new window is made on each call because its font and its own calculation give the rectangle
  // to compare with the one on screen.
  auto hint = Application().HintWindowClass()();
  // The caption reads on in the label's own face and size (at the label's density), in the hint's colours.
  TFont& hintFont = hint->Font();
  // Assign takes over the label's colour along with the face, so the hint's own text colour is
  // saved first and put back afterwards.
  const TColor hintTextColor = hintFont.Color();
  hintFont.SetPixelsPerInch(Font().PixelsPerInch());
  hintFont.Assign(Font());
  hintFont.SetColor(hintTextColor);
  int k = rt::GetResourceScale();
  TPoint origin = ClientOrigin();
  // Lines no longer than the work area holds with the hint's frame around them.
  const int workWidth = Screen().MonitorFromPoint(origin).WorkareaRect.Width();
  TRect rect = hint->CalcHintRect(text.cx, caption, nullptr);
  // The frame adds 2 * k on each side, 4 * k in all. With k of 1, a rectangle of 850 on a work
  // area of 800 is 54 over, so the caption is laid out again 54 narrower than its text. The lower
  // limit of 1 keeps the width positive.
  if (const int over = rect.Width() + 4 * k - workWidth; over > 0)
    rect = hint->CalcHintRect(std::max(1, text.cx - over), caption, nullptr);
  rect = Rect(rect.Left - 2 * k, rect.Top - 2 * k, rect.Right + 2 * k, rect.Bottom + 2 * k);
  // Moves the hint over the label's origin, k up and to the left. With k of 1 and an origin at
  // 300, a text rectangle from 0 to 100 has grown to -2 to 102 and lands at 297 to 401 before it
  // is kept in the work area.
  rect = KeepInWorkArea(
      Rect(rect.Left + origin.X - k, rect.Top + origin.Y - k, rect.Right + origin.X - k, rect.Bottom + origin.Y - k));
  // Returning here destroys the new window and leaves the shown one alone. The window itself is
  // tested too, because the text and rectangle remain stored after the hint has gone.
  if (FRevealHintWindow && FRevealedText == caption && FRevealedRect == rect) return;
  FRevealHintWindow.reset();
  FRevealHintWindow = std::move(hint);
  FRevealedText = caption;
  FRevealedRect = rect;
  FRevealHintWindow->ActivateHintData(rect, caption, nullptr);
}

void TXPCustomLabel::ConcealCaption() {
  // Clearing this stops later changes of text, size, visibility or parent from bringing the hint
  // back.
  FRevealAsked = false;
  FRevealHintWindow.reset();
}

// While a reveal is asked for (the mouse rests on the label), the hint shows the caption as it is now, where
// the label is now, or goes: never a text the label no longer has.
void TXPCustomLabel::CMTextChanged(TMessage& message) {
  Inherited(message);
  if (FRevealAsked) RevealCaption();
}

void TXPCustomLabel::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  if (FRevealAsked) RevealCaption();
}

void TXPCustomLabel::Resize() {
  TCustomLabel::Resize();
  // A new size can cut the caption or make room for it, so the hint may appear or go.
  if (FRevealAsked) RevealCaption();
}

void TXPCustomLabel::SetParent(TWinControl* parent) {
  // Compared before the inherited call, after which Parent() would already be the new parent.
  const bool moved = parent != Parent();
  TCustomLabel::SetParent(parent);
  if (moved && FRevealAsked) RevealCaption();
}

void TXPCustomLabel::SetFocusFrame(bool value) {
  if (FFocusFrame == value) return;
  FFocusFrame = value;
  // A repaint is enough, since the focus frame is not part of the measured size.
  Invalidate();
}

void TXPCustomLabel::ActionChange(TObject* sender, bool checkDefaults) {
  TCustomLabel::ActionChange(sender, checkDefaults);
  // The action's image goes straight into the glyph's bitmap, bypassing SetGlyph, so the disabled
  // picture has to be rebuilt here.
  if (auto* action = dynamic_cast<TCustomAction*>(sender); action && GetActionImage(*action, FGlyph->Bitmap()))
    UpdateDisabledGlyph();
  Invalidate();
}

void TXPCustomLabel::CMFontChanged(TMessage& message) {
  Inherited(message);
  // Changes made by the hot tracking itself stop here; others become the look that mouse leave
  // restores.
  if (FInternalHotTrack) return;
  FOrigFontColor = Font().Color();
  FOrigFontStyle = Font().Style();
  FOrigParentFont = ParentFont();
}

void TXPCustomLabel::CMParentFontChanged(TMessage& message) {
  Inherited(message);
  if (!FInternalHotTrack) FOrigParentFont = ParentFont();
  AdjustBounds();
}

void TXPCustomLabel::CMCursorChanged(TMessage& message) {
  Inherited(message);
  if (!FInternalHotTrack) FOrigCursor = Cursor();
}

void TXPCustomLabel::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  AdjustBounds();
  // Glyph, colour and smoothing can all differ between the enabled and disabled look, even at the
  // same size.
  Invalidate();
}

// Keeps hue and saturation and scales only the lightness, in tenths. System colours are first
// resolved to RGB, since they carry no components to convert.
TColor FadeColor(TColor color, TXPFadeMode mode, int step, TXPFadeStrength strength) {
  std::uint8_t h = 0, s = 0, l = 0;
  ColorToHSL(ColorToRGB(color), h, s, l);
  int lightness = l;
  switch (mode) {
    // The step plays no part here: the colour is held at its darkest, so lightness 200 at strength
    // 3 gives 140.
    case xfmNone: lightness = MulDiv(l, 10 - strength, 10); break;
    case xfmFadeIn: {
      // The factor rises from 10 - strength at step 0 through 10 at step 4 to 10 + strength at
      // step 8. Lightness 200 at strength 3 goes from 140 over 200 to 260, which is cut to 255.
      double f = (2.0 * strength * step) / 8 + 10 - strength;
      lightness = std::min(255, RoundHalfEven(f * l / 10));
      break;
    }
    case xfmFadeOut: {
      // The same range run backwards: bright at step 0, dark at step 8.
      double f = 10 + strength - (2.0 * strength * step) / 8;
      lightness = std::min(255, RoundHalfEven(f * l / 10));
      break;
    }
  }
  return HSLToColor(h, s, static_cast<std::uint8_t>(std::clamp(lightness, 0, 255)));
}

void DrawNotches(TCanvas& canvas, const TRect& rect, const TXPNotchMetrics& m, const TXPNotchColors& colors) {
  if (m.Count <= 0) return;
  // The last notch has no shadow offset or gap after it. Three notches of size 2 with offset 1 and
  // gap 1 take 6 + 4 = 10 pixels; centred in a height of 40 they start at 15, 19 and 23.
  int length = m.Size * m.Count + (m.ShadowOffset + m.Gap) * (m.Count - 1);
  int w = m.Vertical ? m.Size : length, h = m.Vertical ? length : m.Size;
  int x = (rect.Left + rect.Right - w) / 2, y = (rect.Top + rect.Bottom - h) / 2;
  canvas.Brush().SetStyle(bsSolid);
  auto fill = [&](const TRect& r, TColor color) {
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
  };
  for (int i = 0; i < m.Count; ++i) {
    // The order matters: the light square lies offset underneath, the dark one covers part of it,
    // and the middle colour then fills their overlap, a single pixel for size 2 and offset 1.
    fill(Bounds(x + m.ShadowOffset, y + m.ShadowOffset, m.Size, m.Size), colors.Light);
    fill(Bounds(x, y, m.Size, m.Size), colors.Dark);
    if (colors.Middle != colors.Dark) fill({x + m.ShadowOffset, y + m.ShadowOffset, x + m.Size, y + m.Size}, colors.Middle);
    (m.Vertical ? y : x) += m.Size + m.ShadowOffset + m.Gap;
  }
}

void DrawStandardNotches(TCanvas& canvas, int width, int height, bool vertical, int count) {
  int k = rt::GetResourceScale();
  // The empty braces select the default colours of TXPNotchColors.
  DrawNotches(canvas, Rect(0, 0, width, height), {2 * k, k, k, count * k, vertical}, {});
}

void FillHatch(HDC dc, const TRect& rect, TBrushStyle style, TColor color) {
  if (style == bsSolid || style == bsClear) return;
  // The caller goes on using this device context, so the brush and pen settings changed here are
  // saved and put back at the end.
  TBrushStyle oldStyle = dc->Brush().Style();
  TColor oldColor = dc->Brush().Color();
  TPenStyle oldPen = dc->Pen().Style();
  dc->Brush().SetStyle(style);
  dc->Brush().SetColor(ColorToRGB(color));
  dc->Pen().SetStyle(psClear);
  // Without a visible pen, Rectangle stops one pixel short at the right and bottom, as in GDI; the
  // added 1 makes the hatch reach the full rectangle.
  dc->Rectangle(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
  dc->Brush().SetStyle(oldStyle);
  dc->Brush().SetColor(oldColor);
  dc->Pen().SetStyle(oldPen);
}

}  // namespace xp

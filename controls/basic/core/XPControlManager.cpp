/*
 * Keeps one set of colours and one set of sizes for the themed controls, both chosen by the draw
 * mode, and re-measures the sizes when a getter notices another density. Registered images are
 * reloaded and re-coloured when a hidden window hears of a system colour change. The paint helpers
 * at the end keep no state of their own: they borrow the parent's painting, copy a control into a
 * bitmap, or compute a button's layout. The colours, sizes and registry are shared without
 * locking, so use them from one thread.
 */
#include "controls/basic/core/XPControlManager.h"

#include <algorithm>
#include <vector>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPLook.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/controls/TCustomWndProcObject.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

// The platform's styles win over UseXPLook, and both theme tests must hold for them. Without them,
// version 5.0 with UseXPLook gives 1, while 5.1 gives 0.
int GetXPThemeMode() {
  if (IsThemeActive() && IsAppThemed()) return 2;
  if (UseXPLook && !IsWindowsXPOrLater()) return 1;
  return 0;
}

TColor XPWindowColor = clWindow;
TColor XPFaceColor = clBtnFace;
TColor XPHighlightColor = clHighlight;
TColor XPHighlightTextColor = clHighlightText;
TColor XPShadowColor = clBtnShadow;
TColor XPLightColor = clBtnHighlight;
TColor XPGrayTextColor = clGrayText;

// Only mode 1 takes the fixed colours; modes 0 and 2 both keep the system ones. The literals have
// blue in the high byte and red in the low one, so 0xC56A31 is red 0x31, green 0x6A, blue 0xC5.
void UpdateXPColors() {
  bool own = GetXPThemeMode() == 1;
  XPWindowColor = own ? 0xFFFFFF : clWindow;
  XPFaceColor = own ? 0xDEEBEF : clBtnFace;
  XPHighlightColor = own ? 0xC56A31 : clHighlight;
  XPHighlightTextColor = own ? 0xFFFFFF : clHighlightText;
  XPShadowColor = own ? 0xBFC3C4 : clBtnShadow;
  XPLightColor = own ? 0xEDF1F1 : clBtnHighlight;
  XPGrayTextColor = own ? 0x92A1A1 : clGrayText;
}

namespace {

struct TMetrics {
  bool initialized = false;
  int pixelsPerInch = 96, scale = 1;  // the density the sizes were measured at
  int scrollBarSize = 17, glyphSpacing = 3, checkBoxSize = 13, editButtonWidth = 19, dropDownButtonWidth = 13;
  TPoint systemCheckBox{13, 13};
};
TMetrics metrics;

void MeasureXPMetrics() {
  int k = rt::GetResourceScale();
  // The classic check-box bitmap holds 4 x 3 cells.
  std::unique_ptr<TBitmap> checkBoxes = LoadSystemBitmap(OBM_CHECKBOXES);
  // Integer division gives the size of one cell: a 52 x 39 bitmap yields 13 x 13.
  metrics.systemCheckBox = {checkBoxes->Width() / 4, checkBoxes->Height() / 3};
  // Only the own look scales a fixed width, 34 at scale 2; otherwise the system's metric is taken
  // as it is, without multiplying by k.
  metrics.scrollBarSize = GetXPThemeMode() == 1 ? 17 * k : GetSystemMetrics(SM_CXHSCROLL);
  metrics.glyphSpacing = 3 * k;
  metrics.checkBoxSize = 13 * k;
  metrics.editButtonWidth = 19 * k;
  metrics.dropDownButtonWidth = 13 * k;
  metrics.pixelsPerInch = Screen().PixelsPerInch();
  metrics.scale = k;
  // Set last, so that if measuring throws on first use, the next getter starts over instead of
  // trusting half-filled sizes.
  metrics.initialized = true;
}

// The screen's density may change while the program runs (another monitor, a test at another density):
// sizes measured at the old one would draw glyphs too small or too large for their controls.
const TMetrics& Metrics() {
  // First use sets the colours too; a later change of density measures only the sizes and leaves
  // the colours as they were.
  if (!metrics.initialized) InitXPMetrics();
  else if (metrics.pixelsPerInch != Screen().PixelsPerInch() || metrics.scale != rt::GetResourceScale())
    MeasureXPMetrics();
  return metrics;
}

// The pointers are borrowed and nothing here drops a single entry, so a registered image has to
// live until the registry is cleared.
std::vector<TAlphaImage*>& RecolorRegistry() {
  static std::vector<TAlphaImage*> registry;
  return registry;
}

// The manager's hidden window, made with the first registered image: it hears system colour changes.
std::unique_ptr<TCustomWndProcObject>& ManagerWindow() {
  static std::unique_ptr<TCustomWndProcObject> window;
  return window;
}

void EnsureManagerWindow() {
  auto& window = ManagerWindow();
  if (window) return;
  window = std::make_unique<TCustomWndProcObject>();
  window->OnMessage = [](TMessage& message, bool&) {
    if (message.Msg == WM_SYSCOLORCHANGE) XPSysColorChanged();
  };
}

}  // namespace

void InitXPMetrics() {
  UpdateXPColors();
  MeasureXPMetrics();
}

int XPScrollBarSize() { return Metrics().scrollBarSize; }
int XPGlyphSpacing() { return Metrics().glyphSpacing; }
int XPCheckBoxSize() { return Metrics().checkBoxSize; }
int XPEditButtonWidth() { return Metrics().editButtonWidth; }
int XPDropDownButtonWidth() { return Metrics().dropDownButtonWidth; }
void GetSystemCheckBoxSize(TPoint& size) { size = Metrics().systemCheckBox; }

void RecolorAlphaImage(TAlphaImage& image, std::string_view resName) {
  // Loading again restores the source colours. Replacing them in an already re-coloured image
  // would fail, because the white, silver, grey and black to look for may be gone.
  image.LoadFromResource(resName);
  // In this order: a replacement equal to a later source colour is replaced again.
  image.ReplaceColor(0xFFFFFF, clBtnHighlight);
  image.ReplaceColor(0xC0C0C0, clBtnFace);
  image.ReplaceColor(0x808080, clBtnShadow);
  image.ReplaceColor(0x000000, clBtnText);
}

// The image is listed only after it has loaded, so a load that throws leaves no entry behind,
// though anImage already holds the new object.
void CreateAndPrepareAlphaImage(std::unique_ptr<TAlphaImage>& anImage, std::string_view resName) {
  EnsureManagerWindow();
  anImage = std::make_unique<TAlphaImage>();
  RecolorAlphaImage(*anImage, resName);
  auto& registry = RecolorRegistry();
  if (std::find(registry.begin(), registry.end(), anImage.get()) == registry.end()) registry.push_back(anImage.get());
}

void XPSysColorChanged() {
  UpdateXPColors();
  for (TAlphaImage* image : RecolorRegistry()) RecolorAlphaImage(*image, image->ResName());
}

// Dropping the window also ends the listening; the next CreateAndPrepareAlphaImage makes a new
// one.
void ClearRecolorRegistry() {
  RecolorRegistry().clear();
  ManagerWindow().reset();
}

TColor GetParentColor(TControl& control) {
  return control.Parent() ? control.Parent()->Color() : control.Color();
}

// Without a parent nothing is drawn and dc stays untouched.
void DrawParentBackground(TControl& control, HDC dc, const TRect* clipRect) {
  TWinControl* parent = control.Parent();
  if (!parent) return;
  int saved = dc->SaveDC();
  bool doubleBuffered = parent->DoubleBuffered();
  parent->SetDoubleBuffered(false);
  struct Restore {
    HDC dc;
    int saved;
    TWinControl* parent;
    bool doubleBuffered;
    // Runs on every way out, also when the parent's painting throws, so neither the parent's
    // buffering nor the DC's clip and origin stay changed.
    ~Restore() {
      parent->SetDoubleBuffered(doubleBuffered);
      dc->RestoreDC(saved);
    }
  } restore{dc, saved, parent, doubleBuffered};
  // Clipped before the origin moves, because clipRect is in the control's coordinates, not the
  // parent's.
  if (clipRect) dc->IntersectClipRect(*clipRect);
  // The DC's origin is the client origin, which a framed window keeps inside its frame.
  TPoint border{};
  auto* windowed = dynamic_cast<TWinControl*>(&control);
  WINDOWINFO info;
  if (windowed && windowed->HandleAllocated() && GetWindowInfo(windowed->Handle(), info))
    border = {info.rcClient.Left - info.rcWindow.Left, info.rcClient.Top - info.rcWindow.Top};
  TPoint origin = dc->WindowOrg();
  // Moves the parent's coordinates under the control: with Left 10, a frame of 2 and an origin of
  // 0, the parent's x = 12 lands on the DC's x = 0.
  dc->SetWindowOrg({origin.X + border.X + control.Left(), origin.Y + border.Y + control.Top()});
  parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (windowed) parent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), detail::kPaintOwnWindow);
  dc->SetWindowOrg(origin);
}

void PaintControlToBitmap(TWinControl& control, TBitmap& bitmap) {
  bitmap.SetPixelFormat(pf32bit);
  // Full window size first, since the print includes the frame. A 100 x 30 control with a frame of
  // 2 then has its 96 x 26 client area moved from (2, 2) to (0, 0) and the rest cut off.
  bitmap.SetSize(control.Width(), control.Height());
  constexpr LPARAM kAll = 0x1F;  // check visible, non-client, client, erase background, children
  control.Perform(WM_PRINT, reinterpret_cast<WPARAM>(bitmap.Canvas().Handle()), kAll);
  // The client area lies inside the window's frame.
  TRect client = control.ClientRect();
  TPoint frame = detail::ChildFrameOffset(control);
  if (frame.X != 0 || frame.Y != 0)
    bitmap.Canvas().BitBlt(0, 0, client.Width(), client.Height(), bitmap.Canvas().Handle(), frame.X, frame.Y, SRCCOPY);
  bitmap.SetSize(control.ClientWidth(), control.ClientHeight());
}

void DrawGlyphAndCaption(TCanvas& canvas, const TRect& client, const TFont& font, std::string_view caption,
                         TPoint glyphSize, TButtonLayout layout, int margin, int spacing, TPoint& totalSize,
                         TPoint& glyphPos, TRect& textBounds, TXPDrawCaptionFlags textFlags, int maxLines) {
  int clientW = client.Width(), clientH = client.Height();
  int gw = glyphSize.X, gh = glyphSize.Y;
  bool across = layout == blGlyphLeft || layout == blGlyphRight;
  canvas.Font().Assign(font);
  TSize text{};
  if (!caption.empty()) {
    TRect r = client;
    // r is only the room for measuring the text. The glyph takes room only if both its sizes are
    // positive, and a spacing of -1 takes none.
    if (gw > 0 && gh > 0) {
      if (across) r.Right -= gw;
      else r.Bottom -= gh;
      if (spacing > 0) {
        if (across) r.Right -= spacing;
        else r.Bottom -= spacing;
      }
    }
    if (textFlags.Contains(dcfMultiline) && maxLines > 0) {
      TXPDrawCaptionFlags single = textFlags;
      single.Exclude(dcfMultiline);
      // At least 1, as the loop below divides by it.
      int h1 = std::max(1, CalcControlTextSize(canvas, r, caption, 100, epNone, single, font).cy);
      text = CalcControlTextSize(canvas, r, caption, 100, epNone, textFlags, font);
      int guard = 0;
      // With h1 = 13 and maxLines = 2, a height of 39 makes three lines, so the room grows by 16
      // pixels at 96 dpi and the text is measured again. The text may end up wider than the
      // client; guard ends the loop if widening never helps.
      while (text.cy / h1 > maxLines && guard++ < 1000) {
        r.Right += MulDiv(16, Screen().PixelsPerInch(), 96);
        text = CalcControlTextSize(canvas, r, caption, 100, epNone, textFlags, font);
      }
    } else {
      text = CalcControlTextSize(canvas, r, caption, 100, epNone, textFlags, font);
    }
  }
  int tw = text.cx, th = text.cy;
  if (across) {
    // An odd remainder rounds up for the glyph and down for the text: in a height of 24, a glyph
    // of 13 starts at 6 and a text of 13 at 5.
    glyphPos.Y = (clientH - gh + 1) / 2;
    textBounds.Top = (clientH - th) / 2;
  } else {
    glyphPos.X = (clientW - gw + 1) / 2;
    textBounds.Left = (clientW - tw) / 2;
  }
  // The case is chosen by the spacing asked for; without text or glyph the spacing itself is 0.
  bool noSpacing = tw == 0 || gw == 0;
  int s = noSpacing ? 0 : spacing;
  int m = margin;
  int clientAlong = across ? clientW : clientH;
  int glyphAlong = across ? gw : gh, textAlong = across ? tw : th;
  int total = 0;
  // Both free: margin and gap each get a third of the rest. Client 100, glyph 16 and text 40 leave
  // 44, so both are 14 and the text runs from 44 to 84.
  if (m == -1 && spacing == -1) {
    total = glyphAlong + textAlong;
    m = (clientAlong - total) / 3;
    s = noSpacing ? 0 : m;
  } else if (m == -1) {
    // Only the margin is free, so the group is centred: with spacing 4 it is 60 long and starts at
    // 20.
    total = glyphAlong + s + textAlong;
    m = (clientAlong - total) / 2;
  } else if (spacing == -1) {
    // Only the gap is free: the text is centred in what the glyph leaves. With margin 8 that is
    // 76, the gap is 18 and the text starts at 42.
    total = clientAlong - (m + glyphAlong);
    s = noSpacing ? 0 : (total - textAlong) / 2;
  } else {
    total = textAlong + 2 * s;
  }
  if (across) totalSize = {total, std::max(gh, th)};
  else totalSize = {std::max(gw, tw), total};
  switch (layout) {
    case blGlyphLeft:
      glyphPos.X = m;
      textBounds.Left = glyphPos.X + s + gw;
      break;
    case blGlyphRight:
      // Counted from the far edge: client 100, margin 8, glyph 16, spacing 4 and text 40 put the
      // glyph at 76 and the text at 32.
      glyphPos.X = clientW - (m + gw);
      textBounds.Left = glyphPos.X - (s + tw);
      break;
    case blGlyphTop:
      glyphPos.Y = m;
      textBounds.Top = glyphPos.Y + s + gh;
      break;
    case blGlyphBottom:
      glyphPos.Y = clientH - (m + gh);
      textBounds.Top = glyphPos.Y - (s + th);
      break;
  }
  // Up to here positions count from the client's corner; Right and Bottom follow after the shift
  // so that they include it.
  glyphPos.X += client.Left;
  glyphPos.Y += client.Top;
  textBounds.Left += client.Left;
  textBounds.Top += client.Top;
  textBounds.Right = textBounds.Left + tw;
  textBounds.Bottom = textBounds.Top + th;
}

}  // namespace xp

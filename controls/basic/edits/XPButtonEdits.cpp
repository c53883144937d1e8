/*
 * Runs a text edit with up to two buttons inside its frame. The edit owns the buttons as child
 * controls; a button tracks its hot state and hands its painting back to the edit, which draws a
 * face chosen by look and theme mode and then the glyph. Widths are worked out in one place from
 * look, theme and images, and visibility in another, which every paint repeats. The text area and
 * the separator lines follow from the show flags and the buttons' current bounds.
 */
#include "controls/basic/edits/XPButtonEdits.h"

#include <algorithm>
#include <map>
#include <string>

#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/Gradients.h"
#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

// --- glyphs ---------------------------------------------------------------------------------------

namespace {

// One bitmap per resource name, loaded on first use; the name carries the resolution's suffix, so a
// change of resolution (as the gallery makes) finds the other size.
TBitmap& Loaded(std::string_view name, bool scaled) {
  static std::map<std::string, std::unique_ptr<TBitmap>> loaded;
  std::string resource(name);
  if (scaled) resource += rt::GetResourceSuffix();
  // Upper case lets names that differ only in case share one bitmap.
  for (char& c : resource) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::unique_ptr<TBitmap>& slot = loaded[resource];
  if (!slot) {
    slot = std::make_unique<TBitmap>();
    slot->LoadFromResourceName(resource);
  }
  return *slot;
}

}  // namespace

TBitmap& TXPEditResourceManager::DirectoryGlyph() { return Loaded("XPDIR", true); }
TBitmap& TXPEditResourceManager::FileNameGlyph() { return Loaded("XPFILENAME", true); }
TBitmap& TXPEditResourceManager::EllipsisGlyph() { return Loaded("XPELLIPSIS", true); }
TBitmap& TXPEditResourceManager::ComboButton() { return Loaded("XPCOMBOBUTTON", false); }
TBitmap& TXPEditResourceManager::ComboButtonGlyph() {
  // Asked anew on each call, so the arrow follows a change of theme mode. DrawButtonGlyph compares
  // addresses with this result to recognise the stock arrow.
  return GetXPThemeMode() == 0 ? Loaded("STDCOMBO", true) : Loaded("XPCOMBO", true);
}

// --- the button -----------------------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPEditButton) {
  c.Message(CM_MOUSEENTER, &TXPEditButton::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPEditButton::CMMouseLeave);
}

TXPEditButton::TXPEditButton() { SetWidth(19); }

// Null while the button has no such parent, so callers have to check.
TXPCustomButtonEdit* TXPEditButton::Edit() const { return dynamic_cast<TXPCustomButtonEdit*>(Parent()); }

// Disabled wins over pressed, and pressed over hot. The numbers are passed on as theme states and,
// less one, pick the cell in stacked images, so their order must stay as it is.
int TXPEditButton::ButtonState() const {
  if (!Enabled()) return 4;
  if (State() == bsDown) return 3;
  return FHot ? 2 : 1;
}

void TXPEditButton::SetHot(bool value) {
  if (value == FHot) return;
  FHot = value;
  Invalidate();
}

void TXPEditButton::Paint() {
  if (TXPCustomButtonEdit* edit = Edit()) edit->DrawEditButton(*this);
}

void TXPEditButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomButtonEdit* edit = Edit();
  // A speed button takes no focus itself, so a left press gives it to the edit, and does so before
  // the press is handled.
  if (button == mbLeft && edit && !edit->Focused() && edit->CanFocus()) edit->SetFocus();
  TSpeedButton::MouseDown(button, shift, x, y);
}

void TXPEditButton::CMMouseEnter(TMessage& message) {
  Inherited(message);
  FHot = true;
  Invalidate();
  // The edit repaints as well, because its Paint decides again which buttons show, and a hot
  // button counts in that.
  if (TXPCustomButtonEdit* edit = Edit()) edit->Invalidate();
}

void TXPEditButton::CMMouseLeave(TMessage& message) {
  Inherited(message);
  FHot = false;
  Invalidate();
  if (TXPCustomButtonEdit* edit = Edit()) edit->Invalidate();
}

// --- the edit -------------------------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPCustomButtonEdit) {
  c.Boolean("ShowButton", &TXPCustomButtonEdit::ShowButton, &TXPCustomButtonEdit::SetShowButton);
  c.Object("ButtonImage", &TXPCustomButtonEdit::ButtonImage);
  c.Object("Button2Image", &TXPCustomButtonEdit::Button2Image);
  c.Object("DropDownGlyph", &TXPCustomButtonEdit::DropDownGlyph);
  c.Boolean("ShowButton2", &TXPCustomButtonEdit::ShowButton2, &TXPCustomButtonEdit::SetShowButton2);
  c.Boolean("StretchButtonImage", &TXPCustomButtonEdit::StretchButtonImage, &TXPCustomButtonEdit::SetStretchButtonImage);
  c.Integer("HotColor", &TXPCustomButtonEdit::HotColor, &TXPCustomButtonEdit::SetHotColor, ColorIdents());
  c.Event("OnButtonClick");
  c.Event("OnButton2Click");
  c.Message(CM_WANTSPECIALKEY, &TXPCustomButtonEdit::CMWantSpecialKey);
  c.Message(CM_ENABLEDCHANGED, &TXPCustomButtonEdit::CMEnabledChanged);
  c.Message(CM_MOUSEENTER, &TXPCustomButtonEdit::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPCustomButtonEdit::CMMouseLeave);
}

TXPCustomButtonEdit::TXPCustomButtonEdit()
    : FButtonImage(std::make_unique<TCompatibleBitmap>()), FDropDownGlyph(std::make_unique<TCompatibleBitmap>()),
      FButton2Image(std::make_unique<TPicture>()), FButton(std::make_unique<TXPEditButton>()),
      FButton2(std::make_unique<TXPEditButton>()) {
  SetWidth(145);
  FButton->SetAlign(alRight);
  FButton->SetParent(this);
  FButton->SetCursor(crArrow);
  FButton->OnClick = [this](TObject*) {
    // A handler replaces the built-in ButtonClick instead of adding to it.
    if (OnButtonClick) OnButtonClick(this);
    else ButtonClick();
  };
  // Placed beyond the first so that the alignment puts it right-most.
  FButton2->SetVisible(false);
  FButton2->SetAlign(alRight);
  FButton2->SetLeft(Width());
  FButton2->SetParent(this);
  FButton2->SetCursor(crArrow);
  FButton2->OnClick = [this](TObject*) { ClickButton2(); };
  // The widths follow the images at once: there is no later window creation to pick them up.
  auto imageChanged = [this](TObject*) {
    // Only the custom look sizes buttons by their images; in the others a new image changes no
    // width.
    if (LookAndFeel() != xlfCustom) return;
    UpdateButtonWidths();
    Invalidate();
  };
  FButtonImage->OnChange = imageChanged;
  FButton2Image->OnChange = imageChanged;
  UpdateButtonWidths();
  UpdateButtonsVisibility();
}

TXPCustomButtonEdit::~TXPCustomButtonEdit() {
  // The handlers hold a pointer to this edit, so they are detached before anything is freed. The
  // buttons go next, while the edit that is their parent is still whole.
  FButtonImage->OnChange = nullptr;
  FButton2Image->OnChange = nullptr;
  FButton2.reset();
  FButton.reset();
}

// Starts from the scroll bar's width and lets the look override it. The native look in theme mode
// 2 asks the theme for a size and keeps the scroll bar's width if it gets none. The custom look
// takes each button's own image plus the margin on both sides, or the plain width when there is no
// image.
void TXPCustomButtonEdit::UpdateButtonWidths() {
  int width = XPScrollBarSize();
  // MulDiv rounds to the nearest: at 120 pixels per inch 19 becomes 23.75, so 24.
  const int plain = MulDiv(19, Screen().PixelsPerInch(), 96);
  if (LookAndFeel() == xlfNative && GetXPThemeMode() == 2) {
    HTHEME theme = OpenThemeData(this, "SCROLLBAR");
    TSize size;
    if (GetThemePartSize(theme, Canvas().Handle(), 1, 1, size) == S_OK) width = MulDiv(size.cx, Screen().PixelsPerInch(), 96);
    CloseThemeData(theme);
  } else if (LookAndFeel() == xlfCustom) {
    width = FButtonImage->Empty() ? plain : FButtonImage->Width() + 2 * FGlyphMargin;
  }
  FButton->SetWidth(width);
  // In the other looks the second button keeps the width just found for the first.
  if (LookAndFeel() == xlfCustom) {
    // A picture may hold no graphic at all, hence the null test beside the empty one.
    TGraphic* image = FButton2Image->Graphic();
    width = image && !image->Empty() ? image->Width() + 2 * FGlyphMargin : plain;
  }
  FButton2->SetWidth(width);
}

void TXPCustomButtonEdit::ChangeScale(int m, int d) {
  TCustomXPEdit::ChangeScale(m, d);
  // The widths are worked out anew instead of being multiplied by m/d; an unchanged scale or a
  // zero divisor leaves them alone.
  if (m != d && d != 0) UpdateButtonWidths();
}

void TXPCustomButtonEdit::ClickButton2() {
  if (OnButton2Click) OnButton2Click(this);
  else Button2Click();
}

void TXPCustomButtonEdit::SetShowButton(bool value) {
  if (value == FShowButton) return;
  // Set before the calls below, as both the visibility and the text rectangle are derived from it.
  FShowButton = value;
  UpdateButtonsVisibility();
  RecountVisible();
  Invalidate();
}

void TXPCustomButtonEdit::SetShowButton2(bool value) {
  if (value == FShowButton2) return;
  FShowButton2 = value;
  UpdateButtonsVisibility();
  RecountVisible();
  Invalidate();
}

void TXPCustomButtonEdit::SetHotColor(TColor value) {
  if (value == FHotColor) return;
  FHotColor = value;
  Invalidate();
}

void TXPCustomButtonEdit::SetButtonAlignment(TLeftRight value) {
  if (value == FButtonAlignment) return;
  FButtonAlignment = value;
  // Only the first button changes sides; the text rectangle and the separators count the second as
  // sitting on the right.
  FButton->SetAlign(value == taLeftJustify ? alLeft : alRight);
  Realign();
  RecountVisible();
  Invalidate();
}

void TXPCustomButtonEdit::SetGlyphMargin(int value) {
  if (value == FGlyphMargin) return;
  FGlyphMargin = value;
  // The margin enters the widths only in the custom look, and there twice, once for each side of
  // the image.
  UpdateButtonWidths();
  Invalidate();
}

void TXPCustomButtonEdit::SetStretchButtonImage(bool value) {
  if (value == FStretchButtonImage) return;
  FStretchButtonImage = value;
  Invalidate();
}

void TXPCustomButtonEdit::AdjustClientRect(TRect& rect) const {
  TCustomXPEdit::AdjustClientRect(rect);
  AdjustButtonArea(rect);
}

// Aligned children are placed in this rectangle, so the buttons stay inside the frame on all four
// sides.
void TXPCustomButtonEdit::AdjustButtonArea(TRect& rect) const {
  rect = Rect(rect.Left + FFrameSize, rect.Top + FFrameSize, rect.Right - FFrameSize, rect.Bottom - FFrameSize);
}

// A transparent edit shows its buttons only in the designer, while focused or under the mouse. The
// button's own hot state counts too, so that it stays while the mouse is on the button itself.
bool TXPCustomButtonEdit::IsButtonVisible(TXPEditButton& button, bool show) {
  return show && (!Transparent() || ComponentState().Contains(csDesigning) || Focused() || FHot || button.Hot());
}

void TXPCustomButtonEdit::UpdateButtonsVisibility() {
  auto update = [this](TXPEditButton& button, bool show) {
    const bool visible = IsButtonVisible(button, show);
    TControlStyle style = button.ControlStyle();
    // The designer shows controls even when Visible is off, unless this style is set, so both have
    // to change together.
    if (visible) style.Exclude(csNoDesignVisible);
    else style.Include(csNoDesignVisible);
    button.SetControlStyle(style);
    if (visible != button.Visible()) button.SetVisible(visible);
  };
  // Placed beyond the first before it shows or hides, so that the alignment keeps it right-most.
  if (IsButtonVisible(*FButton2, FShowButton2) != FButton2->Visible()) FButton2->SetLeft(Width());
  update(*FButton2, FShowButton2);
  update(*FButton, FShowButton);
}

void TXPCustomButtonEdit::CMMouseEnter(TMessage& message) {
  Inherited(message);
  // Called after the inherited handler, so that the visibility is judged by the hot state that
  // handler leaves.
  UpdateButtonsVisibility();
}

void TXPCustomButtonEdit::CMMouseLeave(TMessage& message) {
  Inherited(message);
  UpdateButtonsVisibility();
}

void TXPCustomButtonEdit::GetButtonDetails(TXPEditButton& button, TThemedButtonDetails& details) {
  details.Part = CP_DROPDOWNBUTTON;
  details.State = button.ButtonState();  // normal, hot, pressed, disabled
}

TRect TXPCustomButtonEdit::GetTextRect() const {
  TRect rect = TCustomXPEdit::GetTextRect();
  // Each button takes its width off the side it sits on.
  int left = 0, right = 0;
  // Goes by the show flags and not by Visible: the text of a transparent edit keeps its place
  // while the buttons come and go.
  if (FShowButton) (FButtonAlignment == taLeftJustify ? left : right) += FButton->Width();
  if (FShowButton2) right += FButton2->Width();
  // With a border of 2 and a button 19 wide, the text's edge moves in by 19 - 2 + 1 = 18; the
  // right side does the same with the signs turned.
  if (left > 0) rect.Left += left - FBorderSize + 1;
  if (right > 0) rect.Right += FBorderSize - right - 1;
  return rect;
}

// Disabled, the buttons take the face the text has then: a dark look's field kept a light button.
TColor TXPCustomButtonEdit::DisabledFace(TColor standard) const {
  return DisabledColor() != clDefault ? DisabledColor() : standard;
}

TRect TXPCustomButtonEdit::GetButtonRect() const { return FShowButton ? FButton->BoundsRect() : TRect{}; }

void TXPCustomButtonEdit::ClickButton() {
  // Goes through the button's Click, so OnButtonClick gets its turn before the built-in action.
  if (FShowButton) FButton->Click();
}

// Null stands for both a missing and an empty image, so callers need one test before they fall
// back to a stock glyph or a plain face.
TGraphic* TXPCustomButtonEdit::ButtonImageOf(TXPEditButton& button) {
  TGraphic* image = &button == FButton2.get() ? FButton2Image->Graphic() : FButtonImage.get();
  return image && !image->Empty() ? image : nullptr;
}

TGraphic& TXPCustomButtonEdit::GetButtonGlyph(TXPEditButton& button) {
  if (TGraphic* image = ButtonImageOf(button)) return *image;
  return &button == FButton2.get() ? TXPEditResourceManager::EllipsisGlyph() : GetDefaultGlyph();
}

void TXPCustomButtonEdit::Paint() {
  // Every paint, not only a transparent one: the edit's transparency may have changed since the last.
  UpdateButtonsVisibility();
  if (!Transparent()) {
    TCanvas& canvas = Canvas();
    const bool own = UseColor() || LookAndFeel() == xlfCustom;
    const int mode = GetXPThemeMode();
    if (FShowButton) {
      TColor fill = Enabled() ? (ReadOnly() && mode != 0 ? XPLightColor : XPWindowColor)
                              : (mode != 0 ? XPLightColor : XPWindowColor);
      TColor text = clNone;
      GetStyledColors(fill, text);
      // An enabled edit's own colour overrides the styled one; a disabled edit keeps the styled
      // fill unless it has a disabled colour of its own.
      if (own) fill = Enabled() ? Color() : DisabledFace(fill);
      canvas.Brush().SetColor(fill);
      canvas.FillRect(FButton->BoundsRect());
    }
    TColor line = own ? Color() : Enabled() ? XPWindowColor : XPLightColor;
    canvas.Pen().SetColor(line);
    // The border's width of lines between the text and the buttons on each side.
    auto lines = [&](int x, int step) {
      for (int i = 0; i < FBorderSize; ++i) {
        canvas.MoveTo(x + i * step, FFrameSize);
        canvas.LineTo(x + i * step, ClientHeight() - FFrameSize);
      }
    };
    const bool left = FButtonAlignment == taLeftJustify;
    if (FShowButton && left) lines(FButton->Left() + FButton->Width(), 1);
    // Ends up as the left edge of the leftmost button on the right, or -1 when there is none. With
    // buttons at 107 and 126 and a border of 2, the lines are drawn at 106 and 105.
    int rightEdge = FShowButton && !left ? FButton->Left() : FShowButton2 ? FButton2->Left() : -1;
    if (FShowButton2 && FButton2->Left() < rightEdge) rightEdge = FButton2->Left();
    if (rightEdge >= 0) lines(rightEdge - 1, -1);
  }
  TCustomXPEdit::Paint();
}

namespace {

// Removes the arrow a theme draws on a drop-down button: every row with a change of colour is repainted
// as a gradient between its ends (the desktop's flat buttons have no other detail to keep).
void EraseThemeGlyph(TCanvas& canvas, const TRect& rect) {
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    TColor first = canvas.Pixel(rect.Left, y);
    bool differs = false;
    for (int x = rect.Left + 1; x < rect.Right && !differs; ++x) differs = canvas.Pixel(x, y) != first;
    if (!differs) continue;
    // The right end is read one pixel past the rectangle. Both callers inset it by 2, so that
    // pixel still belongs to the button.
    TColor from = canvas.Pixel(rect.Left, y), to = canvas.Pixel(rect.Right, y);
    DrawGradientRect(canvas.Handle(), Rect(rect.Left + 1, y, rect.Right, y + 1), from, to, true);
  }
}

// A graphic that is no bitmap strip is drawn whole in the middle of the rectangle, clipped to it.
void DrawGraphicCentered(TCanvas& canvas, const TRect& rect, TGraphic& graphic) {
  const int x = (rect.Left + rect.Right - graphic.Width()) / 2, y = (rect.Top + rect.Bottom - graphic.Height()) / 2;
  // The clipping is undone by restoring the saved state, so later drawing on this canvas is not
  // confined to the rectangle.
  const int saved = canvas.SaveDC();
  canvas.IntersectClipRect(rect);
  canvas.Draw(x, y, graphic);
  canvas.RestoreDC(saved);
}

}  // namespace

void TXPCustomButtonEdit::DrawEditButton(TXPEditButton& button) {
  TCanvas& canvas = button.Canvas();
  TRect rect = button.ClientRect();
  int state = button.ButtonState();
  int mode = GetXPThemeMode();
  if (LookAndFeel() == xlfCustom) {
    // The side towards the edit's frame gives up the frame's width.
    if (button.Align() == alLeft) rect = Rect(rect.Left + FFrameSize, rect.Top + FFrameSize, rect.Right, rect.Bottom - FFrameSize);
    else rect = Rect(rect.Left, rect.Top + FFrameSize, rect.Right - FFrameSize, rect.Bottom - FFrameSize);
    // The button's own image comes first, then the background seen through from behind, and only
    // then a plain framed rectangle.
    if (TGraphic* image = ButtonImageOf(button)) {
      DrawCustomButtonImage(button, rect, *image);
    } else if (PaintsBackImage()) {
      DrawParentBackground(button, canvas.Handle(), nullptr);
    } else {
      // The hot colour serves the pressed state as well; left at its default, both look like the
      // normal state.
      const TColor hot = FHotColor == clDefault ? Color() : FHotColor;
      canvas.Brush().SetColor(state == 2 || state == 3 ? hot : state == 4 ? DisabledFace(XPLightColor) : Color());
      canvas.Pen().SetColor(state == 4 ? XPShadowColor : FrameColor());
      canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
  } else if (mode == 0) {
    // A copy, because DFCS_ADJUSTRECT makes the call shrink the rectangle it is given.
    TRect face = rect;
    unsigned flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (state == 4 ? DFCS_INACTIVE : 0) |
                     (state == 2 ? DFCS_HOT : 0) | (state == 3 ? DFCS_PUSHED : 0);
    DrawFrameControl(canvas.Handle(), face, DFC_BUTTON, flags);
  } else if (mode == 1) {
    TBitmap& face = TXPEditResourceManager::ComboButton();
    // The strip holds cells 15 wide and 16 high, one below the other: state 3 starts at (3 - 1) *
    // 16 = 32. The inner rectangle leaves a margin of 3 pixels on each side of the cell.
    DrawBitmapNineGrid(rect, Rect(3, 3, 12, 13), Bounds(0, (state - 1) * 16, 15, 16), canvas.Handle(), face, false, false);
  } else {
    TThemedButtonDetails details;
    GetButtonDetails(button, details);
    TThemeScope theme(this, "COMBOBOX");
    if (IsWindowsVistaOrLater()) {
      // Drawn on black, which then stays out: what the element leaves untouched keeps the edit's look, and
      // the erased arrow's rows end in black rather than in the edit's frame.
      const int w = rect.Width(), h = rect.Height();
      TBitmap face(w, h);
      face.SetPixelFormat(pf24bit);
      face.Canvas().Brush().SetColor(clBlack);
      face.Canvas().FillRect(Rect(0, 0, w, h));
      DrawThemeBackground(theme.get(), face.Canvas().Handle(), details.Part, details.State, Rect(0, 0, w, h), nullptr);
      // The inset of 2 leaves the button's border out of the erasing.
      EraseThemeGlyph(face.Canvas(), Rect(2, 2, w - 2, h - 2));
      DrawTransparentBitmap(canvas.Handle(), rect.Left, rect.Top, w, h, face.Canvas().Handle(), 0, 0, clBlack);
    } else {
      DrawThemeBackground(theme.get(), canvas.Handle(), details.Part, details.State, rect, nullptr);
      EraseThemeGlyph(canvas, Rect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2));
    }
  }
  // Takes the whole client rectangle and not the one narrowed above, so the glyph is centred on
  // the full button in every look.
  DrawButtonGlyph(button, button.ClientRect());
}

void TXPCustomButtonEdit::DrawCustomButtonImage(TXPEditButton& button, const TRect& rect, TGraphic& graphic) {
  HDC dc = button.Canvas().Handle();
  // Laid down first, so that it shows wherever the image is transparent or does not reach.
  DrawParentBackground(button, dc, nullptr);
  auto* image = dynamic_cast<TBitmap*>(&graphic);
  if (!image) {
    DrawGraphicCentered(button.Canvas(), rect, graphic);
    return;
  }
  // An image higher than wide is four stacked cells: normal, hot, pressed, disabled.
  const int w = image->Width();
  const int h = image->Width() >= image->Height() ? image->Height() : image->Height() / 4;
  // An image 2 wide and 3 high would give cells of height 0, which leaves nothing to draw.
  if (h <= 0) return;
  // An image of 16 by 64 has cells 16 high, and the pressed one starts at 32. A square or wide
  // image is a single cell used for all states.
  TRect cell = Bounds(0, image->Width() >= image->Height() ? 0 : (button.ButtonState() - 1) * h, w, h);
  const bool alpha = image->SupportsPartialTransparency();
  if (FStretchButtonImage)
    DrawBitmapNineGrid(rect, Rect(3, 3, w - 3, h - 3), cell, dc, *image, alpha, image->Transparent());
  else
    DrawBitmapCentered(rect, cell, dc, *image, alpha, image->Transparent());
}

void TXPCustomButtonEdit::DrawButtonGlyph(TXPEditButton& button, const TRect& rect) {
  // In the custom look the button's own image has already been drawn as its face.
  if (LookAndFeel() == xlfCustom && ButtonImageOf(button)) return;
  TGraphic& graphic = GetButtonGlyph(button);
  if (graphic.Empty()) return;
  auto* glyph = dynamic_cast<TBitmap*>(&graphic);
  if (!glyph) {
    DrawGraphicCentered(button.Canvas(), rect, graphic);
    return;
  }
  // A glyph bitmap is two cells side by side, enabled on the left and disabled on the right: 32 by
  // 16 gives cells of 16 by 16.
  int w = glyph->Width() / 2, h = glyph->Height();
  int s = FStretchButtonImage ? rt::GetResourceScale() : 1;
  int x = (rect.Left + rect.Right - w * s) / 2, y = (rect.Top + rect.Bottom - h * s) / 2;
  // A pressed button moves its glyph one pixel right and down in the classic mode and the custom
  // look; in the other modes only the face shows the press.
  if (button.ButtonState() == 3 && (GetXPThemeMode() == 0 || LookAndFeel() == xlfCustom)) {
    ++x;
    ++y;
  }
  int cell = Enabled() ? 0 : w;
  // The bottom left pixel names the transparent colour, so a glyph has to leave that corner empty.
  TColor key = glyph->Canvas().Pixel(0, h - 1);
  TBitmap* source = glyph;
  // On the custom look's own face the stock drop-down arrow takes the text's colour, as the text has to
  // stand out from that face too.
  TBitmap tinted;
  if (LookAndFeel() == xlfCustom && &graphic == &TXPEditResourceManager::ComboButtonGlyph()) {
    tinted.SetPixelFormat(pf24bit);
    tinted.SetSize(w, h);
    // Only the cell for the current state is copied, which is why the offset goes back to 0
    // afterwards. The shared cached glyph itself stays unchanged.
    tinted.Canvas().CopyRect(Rect(0, 0, w, h), glyph->Canvas(), Bounds(cell, 0, w, h));
    TColor ink = ColorToRGB(Enabled() ? Font().Color() : XPShadowColor);
    // Flipping the lowest bit of red is enough: a key of 0xFF00FF gives ink 0xFF00FE, which the
    // eye cannot tell apart.
    if (ink == key) ink ^= 1;  // the key colour would vanish
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        if (tinted.Canvas().Pixel(col, row) != key) tinted.Canvas().SetPixel(col, row, ink);
    source = &tinted;
    cell = 0;
  }
  if (s == 1)
    DrawTransparentBitmap(button.Canvas().Handle(), x, y, w, h, source->Canvas().Handle(), cell, 0, key);
  else
    StretchTransparentBitmap(button.Canvas().Handle(), x, y, w * s, h * s, source->Canvas().Handle(), cell, 0, w, h, key);
}

void TXPCustomButtonEdit::KeyDown(WORD& key, TShiftState shift) {
  TShiftState modifiers;
  // The shift state can also carry mouse buttons. Keeping just these three keys makes the
  // comparison exact: Ctrl+Return clicks even with a mouse button held, while Ctrl+Shift+Return
  // goes on to the inherited handler.
  for (auto item : {ssShift, ssAlt, ssCtrl})
    if (shift.Contains(item)) modifiers.Include(item);
  if (key == VK_RETURN && modifiers == TShiftState{ssCtrl}) {
    ClickButton();
    // A zero key marks it as used, so nothing further acts on it.
    key = 0;
    return;
  }
  TCustomXPEdit::KeyDown(key, shift);
}

void TXPCustomButtonEdit::CMWantSpecialKey(TMessage& message) {
  Inherited(message);
  // Claims Return for the edit, which the form would otherwise give to its default button, so that
  // Ctrl+Return reaches KeyDown. A negative key state means the key is down.
  if (message.WParam == VK_RETURN && (FWantsReturn || GetKeyState(VK_CONTROL) < 0)) message.Result = 1;
}

void TXPCustomButtonEdit::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  // The buttons are controls with an enabled state of their own, which ButtonState reads, so they
  // have to follow the edit to be drawn as disabled and refuse clicks.
  FButton->SetEnabled(Enabled());
  FButton2->SetEnabled(FButton->Enabled());
}

}  // namespace xp

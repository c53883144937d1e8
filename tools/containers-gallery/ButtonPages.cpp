// The command button's pictures: idle, active, focused, disabled, with a hint caption and in the custom look;
// the split button's: normal, hot, pressed, its drop-down part pressed, disabled, classic and custom.
#include "controls/containers/buttons/VistaControls.h"
#include "controls/containers/buttons/XPSplitButton.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Builds the command button that all its shots start from and returns it, so that a shot only has
// to add its own state. Positions and sizes go through the scale.
TVistaSpeedButton& Command(TCustomForm& form, const TScale& s) {
  auto& button = form.NewComponent<TVistaSpeedButton>();
  UseFont(button, s);
  button.SetParent(&form);
  button.SetBounds(s(10), s(10), s(220), s(60));
  button.SetCaption("Typical installation");
  button.SetHintCaption("The features most designers use");
  button.SetOptions(button.Options().Include(vsbDrawHintCaption));
  TBitmap glyph;
  glyph.SetPixelFormat(pf24bit);
  glyph.SetSize(s(24), s(24));
  // The bottom-left pixel's colour is the glyph's transparent colour.
  glyph.Canvas().Brush().SetColor(clFuchsia);
  glyph.Canvas().FillRect(Rect(0, 0, s(24), s(24)));
  // Colours are written blue, green, red, so this is a dark green. The two bars cross into a plus
  // sign, with the transparent colour left around it.
  glyph.Canvas().Brush().SetColor(0x2E7D32);
  glyph.Canvas().FillRect(Rect(s(10), s(4), s(14), s(20)));
  glyph.Canvas().FillRect(Rect(s(4), s(10), s(20), s(14)));
  button.SetGlyph(glyph);
  return button;
}

// Six frames of 20 x 20 side by side: idle, normal, pressed, disabled, down, down and hot.
void CustomFace(TVistaSpeedButton& button) {
  TBitmap strip;
  strip.SetPixelFormat(pf32bit);
  // The strip is in plain pixels and not scaled: six frames of 20 make 120.
  strip.SetSize(120, 20);
  const TColor fills[] = {0xF8F4F0, 0xF0E0D0, 0xC8A080, 0xE0E0E0, 0xD8C0A8, 0xE8D0B8};
  // Each frame is filled with the border colour and then again one pixel further in, which leaves
  // a one-pixel frame. Frame 2 covers x 40 to 59, its inside 41 to 58.
  for (int i = 0; i < 6; ++i) {
    strip.Canvas().Brush().SetColor(0x805030);
    strip.Canvas().FillRect(Bounds(i * 20, 0, 20, 20));
    strip.Canvas().Brush().SetColor(fills[i]);
    strip.Canvas().FillRect(Bounds(i * 20 + 1, 1, 18, 18));
  }
  button.SetCustomImage(strip);
  button.SetLookAndFeel(xlfCustom);
}

// The split button's common starting point, used like the command button's above.
TXPSplitButton& Split(TCustomForm& form, const TScale& s) {
  auto& button = form.NewComponent<TXPSplitButton>();
  UseFont(button, s);
  button.SetParent(&form);
  button.SetBounds(s(10), s(10), s(120), s(30));
  button.SetCaption("Options");
  return button;
}

// A six-frame face, a separator strip (normal, disabled) and an arrow for the custom look.
void CustomSplit(TXPSplitButton& button, const TScale& s) {
  // Held by a unique_ptr because this button's SetCustomImage takes the bitmap over, whereas the
  // command button's is given a local one.
  auto face = std::make_unique<TBitmap>();
  face->SetPixelFormat(pf32bit);
  face->SetSize(120, 20);
  // Entries 1, 4 and 5 are the same colour, so those frames look alike in the pictures.
  const TColor fills[] = {0xF4ECE4, 0xF0DCC8, 0xD0A880, 0xE4E4E4, 0xF0DCC8, 0xF0DCC8};
  for (int i = 0; i < 6; ++i) {
    face->Canvas().Brush().SetColor(0x704020);
    face->Canvas().FillRect(Bounds(i * 20, 0, 20, 20));
    face->Canvas().Brush().SetColor(fills[i]);
    face->Canvas().FillRect(Bounds(i * 20 + 1, 1, 18, 18));
  }
  button.SetCustomImage(std::move(face));
  TBitmap separator;
  separator.SetPixelFormat(pf24bit);
  // Two halves side by side, each s(2) wide: the left one for the normal state, the grey right one
  // for the disabled state.
  separator.SetSize(s(4), s(30));
  separator.Canvas().Brush().SetColor(0x704020);
  separator.Canvas().FillRect(Rect(0, 0, s(2), s(30)));
  separator.Canvas().Brush().SetColor(0xA0A0A0);
  separator.Canvas().FillRect(Rect(s(2), 0, s(4), s(30)));
  button.CustomSeparator().Assign(separator);
  TBitmap arrow;
  arrow.SetPixelFormat(pf24bit);
  arrow.SetSize(s(7), s(4));
  // The same colour as the face's first frame, so the arrow's background blends into it there.
  arrow.Canvas().Brush().SetColor(0xF4ECE4);
  arrow.Canvas().FillRect(Rect(0, 0, s(7), s(4)));
  arrow.Canvas().Brush().SetColor(0x704020);
  // Each row is one unit shorter at both ends, which makes a triangle pointing down: at scale 1
  // the rows span 0 to 7, 1 to 6, 2 to 5 and 3 to 4. Both edges of a row are scaled from whole
  // units, so neighbouring rows meet without gaps at larger scales.
  for (int row = 0; row < 4; ++row) arrow.Canvas().FillRect(Rect(s(row), s(row), s(7 - row), s(row + 1)));
  button.CustomArrow().Assign(arrow);
  button.SetLookAndFeel(xlfCustom);
}

}  // namespace

// Lists the shots as class name, state name, size and a function that fills the form. The sizes
// leave ten units around the button: 120 x 30 gives 140 x 50, and 220 x 60 gives 240 x 80. The
// classic split button is built just like the normal one and differs only in the trailing 0.
std::vector<TShot> ButtonShots() {
  return {
      {"TXPSplitButton", "normal", 140, 50, [](TCustomForm& form, const TScale& s) { Split(form, s); }},
      {"TXPSplitButton", "hot", 140, 50,
       [](TCustomForm& form, const TScale& s) { Split(form, s).Perform(CM_MOUSEENTER); }},
      {"TXPSplitButton", "pressed", 140, 50,
       [](TCustomForm& form, const TScale& s) { Split(form, s).SetPressed(true); }},
      {"TXPSplitButton", "dropdown-pressed", 140, 50,
       [](TCustomForm& form, const TScale& s) {
         auto& button = Split(form, s);
         // Presses four units in from the right edge, at scale 1 the point (116, 10), which lies
         // in the drop-down part. No button-up message follows, so the part is still held down
         // when the picture is taken.
         button.Perform(WM_LBUTTONDOWN, 0, MAKELPARAM(button.Width() - s(4), s(10)));
       }},
      {"TXPSplitButton", "disabled", 140, 50,
       [](TCustomForm& form, const TScale& s) { Split(form, s).SetEnabled(false); }},
      {"TXPSplitButton", "classic", 140, 50, [](TCustomForm& form, const TScale& s) { Split(form, s); }, 0},
      {"TXPSplitButton", "custom", 140, 50,
       [](TCustomForm& form, const TScale& s) { CustomSplit(Split(form, s), s); }},
      {"TXPSplitButton", "custom-disabled", 140, 50,
       [](TCustomForm& form, const TScale& s) {
         auto& button = Split(form, s);
         CustomSplit(button, s);
         // Disabled only after the custom look is complete; the rest matches the custom shot, so
         // the two can be compared.
         button.SetEnabled(false);
       }},
      {"TVistaSpeedButton", "idle", 240, 80, [](TCustomForm& form, const TScale& s) { Command(form, s); }},
      {"TVistaSpeedButton", "hot", 240, 80,
       [](TCustomForm& form, const TScale& s) {
         // Entered and faded in all the way.
         auto& button = Command(form, s);
         button.Perform(CM_MOUSEENTER);
         // The fade is stepped by hand, so the picture does not depend on a running timer.
         for (int step = 0; step < 8; ++step) button.FadeTimerTick();
       }},
      {"TVistaSpeedButton", "focused", 240, 80,
       [](TCustomForm& form, const TScale& s) { form.SetActiveControl(&Command(form, s)); }},
      {"TVistaSpeedButton", "disabled", 240, 80,
       [](TCustomForm& form, const TScale& s) { Command(form, s).SetEnabled(false); }},
      {"TVistaSpeedButton", "custom", 240, 80, [](TCustomForm& form, const TScale& s) { CustomFace(Command(form, s)); }},
      {"TVistaSpeedButton", "custom-hot", 240, 80,
       [](TCustomForm& form, const TScale& s) {
         auto& button = Command(form, s);
         CustomFace(button);
         // With kNoFade sent along, this shot needs no fade steps, unlike the hot one above.
         button.Perform(CM_MOUSEENTER, kNoFade);
       }},
  };
}

}  // namespace gallery

// The command button's pictures: idle, active, focused, disabled, with a hint caption and in the custom look.
#include "controls/containers/buttons/VistaControls.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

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
  strip.SetSize(120, 20);
  const TColor fills[] = {0xF8F4F0, 0xF0E0D0, 0xC8A080, 0xE0E0E0, 0xD8C0A8, 0xE8D0B8};
  for (int i = 0; i < 6; ++i) {
    strip.Canvas().Brush().SetColor(0x805030);
    strip.Canvas().FillRect(Bounds(i * 20, 0, 20, 20));
    strip.Canvas().Brush().SetColor(fills[i]);
    strip.Canvas().FillRect(Bounds(i * 20 + 1, 1, 18, 18));
  }
  button.SetCustomImage(strip);
  button.SetLookAndFeel(xlfCustom);
}

}  // namespace

std::vector<TShot> ButtonShots() {
  return {
      {"TVistaSpeedButton", "idle", 240, 80, [](TCustomForm& form, const TScale& s) { Command(form, s); }},
      {"TVistaSpeedButton", "hot", 240, 80,
       [](TCustomForm& form, const TScale& s) {
         // Entered and faded in all the way.
         auto& button = Command(form, s);
         button.Perform(CM_MOUSEENTER);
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
         button.Perform(CM_MOUSEENTER, kNoFade);
       }},
  };
}

}  // namespace gallery

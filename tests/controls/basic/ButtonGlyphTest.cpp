/*
 * Reads form layouts into an existing button and passes glyph strips between buttons, pictures and
 * bitmaps. The fixture turns a property list into layout text, and ReadFormAsInherited applies
 * that text to the component already on the form. The bit button test reads several layouts into
 * the same button one after another, so each step starts from the state the last one left. The
 * speed button test needs no layout and asks the button for its glyph directly.
 */
#include <gtest/gtest.h>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/CompatiblePicture.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "platform/vcl/classes/FormReader.h"
#include "platform/vcl/classes/FormText.h"
#include "platform/vcl/classes/TFiler.h"
#include "tests/controls/basic/ControlsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

class ButtonGlyphTest : public test::ControlsFormTest {
 protected:
  // A layout of the form with one block for the button.
  std::string Layout(std::vector<TFormProperty> properties) {
    TFormObject button{TFormObject::Kind::Object, "Btn", "TXPBitBtn", 0, std::move(properties), {}};
    return FormatFormText({TFormObject::Kind::Object, "Form", "TForm", 0, {}, {button}});
  }
  static TFormProperty Ident(const char* name, const char* value) { return {name, TValue::Identifier(value)}; }
  static TFormProperty Number(const char* name, int value) { return {name, TValue::Integer(value)}; }
};

TEST_F(ButtonGlyphTest, LayoutsSetTheBitButtonsPublishedPropertiesAndItsGlyphData) {
  auto& button = form.NewComponent<TXPBitBtn>();
  // Layout writes its block for "Btn", so the button needs this name for the block to reach it.
  button.SetName("Btn");
  button.SetParent(&form);
  button.SetCaption("");  // a caption of its own would stay
  ReadFormAsInherited(form, Layout({Ident("Kind", "bkCancel"), Ident("Layout", "blGlyphTop"), Number("Margin", 3),
                                    Number("Spacing", 7), Ident("Style", "xpbsOffice"), Ident("HotColor", "clRed"),
                                    Ident("WordWrap", "True"), Ident("LookAndFeel", "xlfCustom")}));
  EXPECT_EQ(button.Kind(), bkCancel);
  EXPECT_EQ(button.Caption(), "Cancel");
  EXPECT_TRUE(button.Cancel());
  EXPECT_EQ(button.ModalResult(), win::mrCancel);
  EXPECT_EQ(button.Layout(), blGlyphTop);
  EXPECT_EQ(button.Margin(), 3);
  EXPECT_EQ(button.Spacing(), 7);
  EXPECT_EQ(button.Style(), xpbsOffice);
  EXPECT_EQ(button.HotColor(), clRed);
  EXPECT_TRUE(button.WordWrap());
  EXPECT_EQ(button.LookAndFeel(), xlfCustom);

  // A glyph of four frames stored as the picture's data; a glyph of its own makes the kind custom.
  TCompatiblePicture picture;
  TAlphaBitmap strip;
  // A strip 64 wide and 16 high holds 64 / 16 = 4 square frames, which gives the NumGlyphs of 4
  // expected below.
  strip.Assign(*CreateAlphaBitmap(64, 16));
  picture.Assign(strip);
  ReadFormAsInherited(form, Layout(WriteDefinedProperties(picture, nullptr, "Glyph.")));
  ASSERT_NE(button.Glyph().Graphic(), nullptr);
  EXPECT_EQ(button.Glyph().Graphic()->ClassName(), "TAlphaBitmap");
  EXPECT_EQ(button.Glyph().Width(), 64);
  EXPECT_EQ(button.NumGlyphs(), 4);
  EXPECT_EQ(button.Kind(), bkCustom);

  // Frame counts outside the strip's range and refused values.
  ReadFormAsInherited(form, Layout({Number("NumGlyphs", 9)}));
  EXPECT_EQ(button.NumGlyphs(), 4);
  // An identifier that names no kind raises a read error instead of being skipped.
  EXPECT_THROW(ReadFormAsInherited(form, Layout({Ident("Kind", "bkNothing")})), win::EReadError);
}

TEST_F(ButtonGlyphTest, SpeedButtonsHandTheirGlyphOn) {
  // The using declarations make both methods public in the probe, so the test can call them.
  struct Probe : TXPSpeedButton {
    using TXPSpeedButton::AssignGlyphTo;
    using TXPSpeedButton::GetGlyph;
  } probe;
  probe.SetGlyph(*CreateAlphaBitmap(48, 16));
  TGraphic* graphic = nullptr;
  TNumGlyphs frames = 0;
  // Both arguments are outputs: graphic points at the button's own glyph, not at a copy, and
  // frames becomes 48 / 16 = 3.
  probe.GetGlyph(graphic, frames);
  EXPECT_EQ(graphic, &probe.Glyph());
  EXPECT_EQ(frames, 3);
  TAlphaBitmap copy;
  // This fills a bitmap that the caller owns, with the whole strip of 48 by 16 and not a single
  // frame.
  probe.AssignGlyphTo(copy);
  EXPECT_EQ(copy.Width(), 48);
  EXPECT_EQ(copy.Height(), 16);
}

}  // namespace
}  // namespace xp

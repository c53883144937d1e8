/*
 * Reads form text over controls that already stand on a form and checks that the values reach
 * their properties. Each test names and parents its controls, builds a TFormObject tree whose
 * child blocks carry the same names, turns the tree into text with FormatFormText and hands that
 * to ReadFormAsInherited. The results are then read back through the controls' own getters, so the
 * writing and the reading of form text are exercised together. The second test also feeds in an
 * event and expects an exception.
 */
#include <gtest/gtest.h>

#include "controls/basic/drawing/CompatiblePicture.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/FormReader.h"
#include "platform/vcl/classes/FormText.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

class LabelLayoutTest : public test::ControlsFormTest {};

TEST_F(LabelLayoutTest, LayoutsSetTheLabelsTextLinkAndGlyph) {
  auto& label = form.NewComponent<TXPLabel>();
  label.SetName("Info");
  label.SetParent(&form);
  TCompatiblePicture picture;
  TPngImage png;
  // The sides differ on purpose: a glyph read back with width and height swapped would fail the
  // checks for 12 and 10.
  png.Assign(*quenor::test::SolidBitmap(12, 10, clRed));
  picture.Assign(png);
  // The glyph's properties become the block's starting list, under the prefix "Glyph."; the plain
  // ones are appended behind them.
  TFormObject block{TFormObject::Kind::Object, "Info", "TXPLabel", 0, WriteDefinedProperties(picture, nullptr, "Glyph."),
                    {}};
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "e" is one.
  block.Properties.push_back({"UnicodeText", TValue::String("Gr\xC3\xB6\xC3\x9F" "e \xE2\x86\x92 5")});
  block.Properties.push_back({"LinkAddress", TValue::String("https://example.org/")});
  block.Properties.push_back({"LinkStyle", TValue::Identifier("xlsOpenExternally")});
  block.Properties.push_back({"Orientation", TValue::Identifier("xtoVertical")});
  block.Properties.push_back({"EllipsisPosition", TValue::Identifier("epEndEllipsis")});
  block.Properties.push_back({"DisabledFontColor", TValue::Identifier("clMaroon")});
  ReadFormAsInherited(form, FormatFormText({TFormObject::Kind::Object, "Form", "TForm", 0, {}, {block}}));

  EXPECT_EQ(label.Caption(), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x86\x92 5");
  EXPECT_EQ(label.UnicodeText(), label.Caption());
  EXPECT_EQ(label.LinkAddress(), "https://example.org/");
  EXPECT_EQ(label.LinkStyle(), xlsOpenExternally);
  EXPECT_EQ(label.Orientation(), xtoVertical);
  EXPECT_EQ(label.EllipsisPosition(), epEndEllipsis);
  EXPECT_EQ(label.DisabledFontColor(), clMaroon);
  ASSERT_NE(label.Glyph().Graphic(), nullptr);
  EXPECT_EQ(label.Glyph().Width(), 12);
  EXPECT_EQ(label.Glyph().Height(), 10);
}

// What the wizard's layout files write: captions and texts of its controls; events stay refused by name.
TEST_F(LabelLayoutTest, LayoutsSetCaptionsAndTextsAndRefuseEventsByName) {
  auto& label = form.NewComponent<TXPLabel>();
  auto& button = form.NewComponent<TXPBitBtn>();
  auto& check = form.NewComponent<TXPCheckBox>();
  auto& edit = form.NewComponent<TXPEdit>();
  auto& combo = form.NewComponent<TXPComboBox>();
  struct Case {
    // A reference to the base class lets one table hold five different control classes.
    TControl& control;
    const char* name;
    const char* className;
    const char* property;
  };
  const Case cases[] = {{label, "Title", "TXPLabel", "Caption"},
                        {button, "Next", "TXPBitBtn", "Caption"},
                        {check, "Agree", "TXPCheckBox", "Caption"},
                        {edit, "Folder", "TXPEdit", "Text"},
                        {combo, "Instance", "TXPComboBox", "Text"}};
  std::vector<TFormObject> blocks;
  for (const Case& c : cases) {
    c.control.SetName(c.name);
    c.control.SetParent(&form);
    TFormObject block{TFormObject::Kind::Object, c.name, c.className, 0, {}, {}};
    // The text contains the control's own name, so a value that lands in the wrong control is
    // noticed.
    block.Properties.push_back({c.property, TValue::String(std::string(c.name) + " from the layout")});
    blocks.push_back(block);
  }
  // The indexes follow the order of cases: 2 is the check box and 0 the label. Reordering the
  // table means changing them too.
  blocks[2].Properties.push_back({"Checked", TValue::Identifier("True")});
  blocks[0].Properties.push_back({"WordWrap", TValue::Identifier("True")});
  ReadFormAsInherited(form, FormatFormText({TFormObject::Kind::Object, "Form", "TForm", 0, {}, blocks}));
  for (const Case& c : cases) EXPECT_EQ(c.control.Text(), std::string(c.name) + " from the layout");
  EXPECT_TRUE(check.Checked());
  EXPECT_TRUE(label.WordWrap());

  TFormObject refused{TFormObject::Kind::Object, "Title", "TXPLabel", 0, {}, {}};
  refused.Properties.push_back({"OnClick", TValue::Identifier("TitleClick")});
  try {
    ReadFormAsInherited(form, FormatFormText({TFormObject::Kind::Object, "Form", "TForm", 0, {}, {refused}}));
    // Reached only if the read returns normally. The handler then looks for the property's name in
    // the message, so an unrelated error does not pass as the refusal.
    ADD_FAILURE() << "an event was set";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("OnClick"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace xp

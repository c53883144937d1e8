#include <gtest/gtest.h>

#include "controls/basic/drawing/CompatiblePicture.h"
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
  png.Assign(*quenor::test::SolidBitmap(12, 10, clRed));
  picture.Assign(png);
  TFormObject block{TFormObject::Kind::Object, "Info", "TXPLabel", 0, WriteDefinedProperties(picture, nullptr, "Glyph."),
                    {}};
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

}  // namespace
}  // namespace xp

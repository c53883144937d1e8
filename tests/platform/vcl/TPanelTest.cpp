// Panels and bevels: the room the frame, bevels and border take from aligned children, and the pixels
// each look draws.
#include <memory>

#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

// Puts a 200 x 100 panel at (10, 10) on the form, so it covers columns 10 to 209 and rows 10 to
// 109. The form is declared first and therefore destroyed after the panel.
class PanelTest : public FormTest {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 300, 200);
    form.SetColor(clBtnFace);
    panel.SetBounds(10, 10, 200, 100);
    panel.SetParent(&form);
  }
  // Renders the whole form anew for each call, so it shows the latest settings; loops over many
  // pixels take one image instead.
  TColor FormPixel(int x, int y) { return form.GetFormImage()->Canvas().Pixel(x, y); }

  TForm form;
  TPanel panel;
};

TEST_F(PanelTest, AlignedChildrenSitInsideTheFrameBevelsAndBorder) {
  struct Case {
    TPanelBorderStyle border;
    TBevelCut outer, inner;
    int bevelWidth, borderWidth, inset;
  };
  // The inset is 1 for a single border, plus the bevel width for each bevel that is not bvNone,
  // plus the border width. The third case gives 1 + 2 + 2 + 3 = 8. A bvSpace bevel takes its room
  // as well, though it is only space.
  const Case cases[] = {
      {pbsNone, bvRaised, bvNone, 1, 0, 1},  {pbsNone, bvNone, bvNone, 1, 0, 0},
      {pbsSingle, bvRaised, bvLowered, 2, 3, 8}, {pbsNone, bvSpace, bvNone, 3, 0, 3},
      {pbsNone, bvNone, bvRaised, 1, 4, 5},
  };
  TTestMark child(clRed);
  // The child fills what the panel leaves free, so its bounds show the inset, and they must follow
  // each setter without a further call.
  child.SetAlign(alClient);
  child.SetParent(&panel);
  for (const Case& c : cases) {
    panel.SetBorderStyle(c.border);
    panel.SetBevelOuter(c.outer);
    panel.SetBevelInner(c.inner);
    panel.SetBevelWidth(c.bevelWidth);
    panel.SetBorderWidth(c.borderWidth);
    EXPECT_EQ(child.BoundsRect(), Rect(c.inset, c.inset, 200 - c.inset, 100 - c.inset)) << c.inset;
  }
}

TEST_F(PanelTest, RaisedAndLoweredBevelsAndTheCaptionArePainted) {
  panel.SetParentBackground(false);
  // White differs from both bevel colours, so the edges and the caption stand out.
  panel.SetColor(clWhite);
  panel.SetCaption("Components");
  form.Show();
  // Light on the left and shadow on the right makes the panel look raised; the lowered bevel below
  // swaps the two.
  EXPECT_EQ(FormPixel(10, 50), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(FormPixel(209, 50), ColorToRGB(clBtnShadow));
  EXPECT_EQ(FormPixel(12, 12), ColorToRGB(clWhite));
  std::unique_ptr<TBitmap> image = form.GetFormImage();
  bool text = false;
  // Searches around the panel's centre at (110, 60), where the caption is drawn, and stops at the
  // first pixel that is not white.
  for (int x = 60; x < 160 && !text; ++x)
    for (int y = 50; y < 70 && !text; ++y) text = image->Canvas().Pixel(x, y) != ColorToRGB(clWhite);
  EXPECT_TRUE(text);
  panel.SetBevelOuter(bvLowered);
  EXPECT_EQ(FormPixel(10, 50), ColorToRGB(clBtnShadow));
  EXPECT_EQ(FormPixel(209, 50), ColorToRGB(clBtnHighlight));
}

TEST_F(PanelTest, BevelShapesDrawTheirLinesAndTheSpacerNothing) {
  form.SetColor(clWhite);
  TBevel bevel;
  bevel.SetBounds(220, 10, 40, 40);
  bevel.SetParent(&form);
  form.Show();
  struct Case {
    TBevelShape shape;
    TPoint shadow, highlight;
  };
  // The bevel covers columns 220 to 259 and rows 10 to 49. Each line is a shadow with its
  // highlight one pixel further right or down, so the bottom line takes rows 48 and 49.
  const Case cases[] = {
      {bsBox, {220, 20}, {259, 20}},       {bsTopLine, {230, 10}, {230, 11}},
      {bsBottomLine, {230, 48}, {230, 49}}, {bsLeftLine, {220, 30}, {221, 30}},
      {bsRightLine, {258, 30}, {259, 30}},
  };
  for (const Case& c : cases) {
    bevel.SetShape(c.shape);
    EXPECT_EQ(FormPixel(c.shadow.X, c.shadow.Y), ColorToRGB(clBtnShadow)) << int(c.shape);
    EXPECT_EQ(FormPixel(c.highlight.X, c.highlight.Y), ColorToRGB(clBtnHighlight)) << int(c.shape);
  }
  bevel.SetShape(bsSpacer);
  // These points were drawn on by the box or the top line, so white also shows that the old shape
  // is gone.
  for (TPoint p : {TPoint{220, 20}, TPoint{259, 20}, TPoint{230, 10}})
    EXPECT_EQ(FormPixel(p.X, p.Y), ColorToRGB(clWhite));
}

}  // namespace
}  // namespace vcl::test

// The caption panel: which points lie on its caption tab or text at each side, and the tab it draws.
#include "controls/containers/panels/XPPanel.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPPanelTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(40, 40, 320, 240);
    panel.SetParentFont(false);
    panel.Font().SetName("DejaVu Sans");
    panel.Font().SetHeight(-11);
    panel.SetBounds(10, 10, 200, 150);
    panel.SetCaption("Options");
    panel.SetParent(&form);
    panel.Canvas().Font().Assign(panel.Font());
    w = panel.Canvas().TextWidth("Options");
  }

  TXPPanel panel;
  int w = 0;
};

TEST_F(XPPanelTest, PointsOnTheCaptionTabOrTextAtEachSide) {
  struct Case {
    TCaptionPos pos;
    bool tab;
    int x, y;
    bool on;
  };
  // Client 200 x 150.
  const Case cases[] = {
      {cpTop, true, 12, 100, true},     // inside the slanted left edge, low down
      {cpTop, true, 4, 10, false},      // left of the slant near the top
      {cpTop, true, 100, 1, false},     // above the tab
      {cpBottom, true, 12, 5, true},    {cpBottom, true, 5, 140, false},
      {cpLeft, true, 195, 20, true},    {cpLeft, true, 180, 20, false},
      {cpRight, true, 5, 20, true},     {cpRight, true, 20, 20, false},
      {cpTop, false, 3, 100, true},     {cpTop, false, 1, 100, false},
      {cpLeft, false, 150, 5, true},
  };
  for (const Case& c : cases) {
    panel.SetCaptionPos(c.pos);
    panel.SetShowTab(c.tab);
    EXPECT_EQ(panel.IsPointOnCaptionText(c.x, c.y), c.on) << int(c.pos) << " " << c.tab << " " << c.x << "," << c.y;
  }
  // Past the caption's width: off the tab and off the plain text.
  panel.SetCaptionPos(cpTop);
  panel.SetShowTab(true);
  EXPECT_TRUE(panel.IsPointOnCaptionText(w + 16, 50));
  EXPECT_FALSE(panel.IsPointOnCaptionText(w + 30, 50));
  panel.SetShowTab(false);
  EXPECT_FALSE(panel.IsPointOnCaptionText(w + 3, 50));
}

TEST_F(XPPanelTest, TheTopTabIsWhiteWithABlackTopLineAndGripLinesFollowIt) {
  panel.SetColor(clBtnFace);
  panel.SetDrawLines(true);
  form.Show();
  std::unique_ptr<TBitmap> image = form.GetFormImage();
  auto at = [&](int x, int y) { return image->Canvas().Pixel(10 + x, 10 + y); };
  EXPECT_EQ(at(20, 2), ColorToRGB(clBlack));           // the line along the tab's top
  EXPECT_EQ(at(10, 10), ColorToRGB(clWhite));          // the left band
  EXPECT_EQ(at(w + 14, 10), ColorToRGB(clWhite));      // the right band
  EXPECT_EQ(at(w + 22 + 20, 5), TColor(0xA0A0A0));     // a grip line
  EXPECT_EQ(at(w + 22 + 20, 6), ColorToRGB(clBtnFace));
  EXPECT_EQ(at(100, 100), ColorToRGB(clBtnFace));
}

}  // namespace
}  // namespace xp

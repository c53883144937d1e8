// The class library's memo and progress bar: what a user types into a memo and sees wrapped in it, and
// how far the bar fills or how its marquee runs on the clock.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/ManualClock.h"
#include "platform/vcl/controls/standard/TMemo.h"
#include "platform/vcl/controls/standard/TProgressBar.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

class MemoAndProgressBarTest : public FormTest {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 320, 200);
    form.SetColor(clBtnFace);
    memo.SetParent(&form);
    memo.SetBounds(10, 10, 150, 80);
    bar.SetParent(&form);
    bar.SetBounds(10, 120, 200, 17);
  }
  TColor FormPixel(int x, int y) { return form.GetFormImage()->Canvas().Pixel(x, y); }
  // The number of pixels of the bar's inside row that show the highlight colour.
  int FilledPixels() {
    auto image = form.GetFormImage();
    int filled = 0;
    for (int x = bar.Left(); x < bar.Left() + bar.Width(); ++x)
      filled += image->Canvas().Pixel(x, bar.Top() + bar.Height() / 2) == ColorToRGB(clHighlight) ? 1 : 0;
    return filled;
  }

  TForm form;
  TMemo memo;
  TProgressBar bar;
};

TEST_F(MemoAndProgressBarTest, TypingAddsLinesAndBackspaceTakesThemBack) {
  form.Show();
  memo.SetFocus();
  Key(form, Qt::Key_A, "a");
  Key(form, Qt::Key_Return, "\r");
  Key(form, Qt::Key_B, "b");
  Key(form, Qt::Key_C, "c");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"a", "bc"}));
  EXPECT_EQ(memo.Text(), "a\r\nbc");
  for (int i = 0; i < 3; ++i) Key(form, Qt::Key_Backspace, "\b");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"a"}));

  memo.SetReadOnly(true);
  Key(form, Qt::Key_D, "d");
  EXPECT_EQ(memo.Text(), "a");
}

TEST_F(MemoAndProgressBarTest, LongLinesWrapAtBlanksToTheBox) {
  memo.SetLines({"one two three four five six seven eight nine ten", "", "last"});
  const auto shown = memo.DisplayLines();
  ASSERT_GT(shown.size(), 3u);
  for (const auto& line : shown) EXPECT_LE(memo.Canvas().TextWidth(line), memo.ClientWidth()) << line;
  EXPECT_EQ(shown.back(), "last");
  memo.SetWordWrap(false);
  EXPECT_EQ(memo.DisplayLines().size(), 3u);
  // The sunken frame is drawn only with a border of its own.
  EXPECT_NE(FormPixel(10, 10), ColorToRGB(clWindow));
  memo.SetBorderStyle(pbsNone);
  EXPECT_EQ(FormPixel(10, 10), ColorToRGB(clWindow));
}

TEST_F(MemoAndProgressBarTest, TheBarFillsToItsPositionWithinMinAndMax) {
  EXPECT_EQ(FilledPixels(), 0);
  bar.SetPosition(50);
  const int half = FilledPixels();
  EXPECT_GT(half, 60);
  bar.SetPosition(100);
  EXPECT_GT(FilledPixels(), half + 60);
  bar.SetPosition(250);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetMin(60);
  bar.SetPosition(10);
  EXPECT_EQ(bar.Position(), 60);
  EXPECT_EQ(FilledPixels(), 0);
}

TEST_F(MemoAndProgressBarTest, TheMarqueeRunsAcrossOnTheClockAndComesBack) {
  app::ManualClock clock;
  bar.SetStyle(pbstMarquee);
  bar.SetMarqueeInterval(50);
  const int start = bar.MarqueeOffset();
  const int filled = FilledPixels();
  EXPECT_GT(filled, 0);
  clock.Advance(49);
  EXPECT_EQ(bar.MarqueeOffset(), start);
  clock.Advance(1);
  EXPECT_GT(bar.MarqueeOffset(), start);
  std::vector<int> offsets;
  for (int i = 0; i < 40; ++i) {
    clock.Advance(50);
    offsets.push_back(bar.MarqueeOffset());
  }
  // It leaves at the right and enters again from the left.
  EXPECT_NE(std::find_if(offsets.begin(), offsets.end(), [](int offset) { return offset < 0; }), offsets.end());
  bar.SetStyle(pbstNormal);
  clock.Advance(500);
  EXPECT_EQ(bar.MarqueeOffset(), 0);
}

}  // namespace
}  // namespace vcl::test

// The themed scroll bar: range and thumb, repeat on the manual clock, thumb drags, keys, the scroll-bar
// messages, the embedded bar and the custom look.
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPScrollsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 300, 300);
    bar.SetParent(&form);
    bar.SetKind(sbVertical);
    bar.SetBounds(10, 10, 17, 200);
    bar.SetParams(0, 0, 100);
    bar.SetPageSize(10);
    bar.OnScroll = [this](TObject*, TScrollCode code, int& position) { scrolls.push_back({code, position}); };
    form.Show();
  }
  // Positions reached by steps so far, without the end-of-scroll reports.
  std::vector<int> Steps() const {
    std::vector<int> steps;
    for (auto [code, position] : scrolls)
      if (code != scEndScroll) steps.push_back(position);
    return steps;
  }

  app::ManualClock clock;
  TXPScrollBar bar;
  std::vector<std::pair<TScrollCode, int>> scrolls;
};

TEST_F(XPScrollsTest, RangeThumbAndBottom) {
  EXPECT_EQ(bar.UsedMax(), 91);
  TXPScrollLayout layout = bar.Layout();
  EXPECT_EQ(layout.ButtonSize, 17);
  EXPECT_EQ(layout.ThumbSize, 17);  // a tenth of 166 is below the thickness
  bar.SetBounds(10, 10, 17, 300);
  EXPECT_EQ(bar.Layout().ThumbSize, MulDiv(10, 300 - 34, 101));
  WORD key = VK_END;
  bar.Perform(WM_KEYDOWN, key);
  EXPECT_EQ(bar.Position(), 91);
  bar.Perform(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(bar.Position(), 0);
  // Max below Min changes nothing.
  bar.SetParams(5, 50, 10);
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.Position(), 0);
  // A bar shorter than twice its thickness: buttons of half its length.
  bar.SetBounds(10, 10, 17, 30);
  EXPECT_EQ(bar.ButtonSize(), 15);
}

TEST_F(XPScrollsTest, HoldingAButtonRepeatsAfter200ThenEvery30AndPausesOffIt) {
  bar.SetPosition(50);
  Mouse(form, QEvent::MouseButtonPress, 18, 200, Qt::LeftButton);  // the end button
  EXPECT_EQ(Steps(), (std::vector<int>{51}));
  clock.Advance(199);
  EXPECT_EQ(Steps().size(), 1u);
  clock.Advance(1);
  EXPECT_EQ(Steps().size(), 2u);
  clock.Advance(90);
  EXPECT_EQ(Steps().size(), 5u);
  Mouse(form, QEvent::MouseMove, 60, 200, Qt::LeftButton);  // off the button: paused
  clock.Advance(300);
  EXPECT_EQ(Steps().size(), 5u);
  Mouse(form, QEvent::MouseMove, 18, 200, Qt::LeftButton);  // back: a step, then the 200 ms wait again
  EXPECT_EQ(Steps().size(), 6u);
  clock.Advance(199);
  EXPECT_EQ(Steps().size(), 6u);
  clock.Advance(1);
  EXPECT_EQ(Steps().size(), 7u);
  Mouse(form, QEvent::MouseButtonRelease, 18, 200, Qt::NoButton);
  clock.Advance(500);
  EXPECT_EQ(Steps().size(), 7u);
  EXPECT_EQ(scrolls.back().first, scEndScroll);
  EXPECT_EQ(bar.Position(), 57);
}

TEST_F(XPScrollsTest, PagingStopsWhenTheThumbReachesTheMouse) {
  bar.SetLargeChange(10);
  // Near the end of the track, in the area after the thumb.
  Mouse(form, QEvent::MouseButtonPress, 18, 170, Qt::LeftButton);
  clock.Advance(2000);
  Mouse(form, QEvent::MouseButtonRelease, 18, 170, Qt::NoButton);
  TXPScrollLayout layout = bar.Layout();
  EXPECT_EQ(bar.Position(), 80);
  EXPECT_TRUE(layout.Thumb.Contains({5, 160}));  // the thumb stopped under the mouse
}

TEST_F(XPScrollsTest, DraggingTheThumbPastTheEndClampsThenReportsPositionAndEnd) {
  TXPScrollLayout layout = bar.Layout();
  int y = 10 + layout.Thumb.Top + 5;
  Mouse(form, QEvent::MouseButtonPress, 18, y, Qt::LeftButton);
  Mouse(form, QEvent::MouseMove, 18, y + 80, Qt::LeftButton);
  int middle = bar.Position();
  EXPECT_GT(middle, 0);
  EXPECT_LT(middle, 91);
  Mouse(form, QEvent::MouseMove, 18, 290, Qt::LeftButton);
  EXPECT_EQ(bar.Position(), 91);
  Mouse(form, QEvent::MouseButtonRelease, 18, 290, Qt::NoButton);
  ASSERT_GE(scrolls.size(), 3u);
  EXPECT_EQ(scrolls[0].first, scTrack);
  EXPECT_EQ(scrolls[scrolls.size() - 2], std::make_pair(scPosition, 91));
  EXPECT_EQ(scrolls.back().first, scEndScroll);
}

TEST_F(XPScrollsTest, ScrollInfoMessagesChangeOnceAndSetTheLargeChange) {
  int changes = 0;
  bar.OnChange = [&changes](TObject*) { ++changes; };
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  info.nMin = 0, info.nMax = 49, info.nPage = 5, info.nPos = 20, info.nTrackPos = 3;
  bar.Perform(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bar.Position(), 20);  // the position wins over the track position
  EXPECT_EQ(bar.LargeChange(), 4);
  SCROLLINFO read;
  read.fMask = SIF_ALL;
  bar.Perform(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read.nMax, 49);
  EXPECT_EQ(read.nPage, 5u);
  EXPECT_EQ(read.nTrackPos, 20);
  bar.Perform(SBM_SETPOS, 48);
  EXPECT_EQ(bar.Perform(SBM_GETPOS), 45);  // clamped to Max - PageSize + 1
  // A page of 0 allows Max + 1.
  bar.SetPageSize(0);
  bar.SetPosition(100);
  EXPECT_EQ(bar.Position(), 50);
}

TEST_F(XPScrollsTest, AnEmbeddedBarFocusesItsOwnerAndKeepsItsSize) {
  TXPScrollBar& plain = form.NewComponent<TXPScrollBar>();
  plain.SetParent(&form);
  plain.SetBounds(100, 10, 121, 17);
  auto& host = form.NewComponent<TXPScrollBar>();  // any windowed owner that takes the focus
  host.SetParent(&form);
  host.SetBounds(100, 100, 121, 17);
  TXPScrollBar* embedded = &host.NewComponent<TXPScrollBar>();
  embedded->SetParent(&form);
  embedded->SetBelongsToControl(true);
  embedded->SetBounds(100, 200, 121, 17);
  Click(form, 150, 205);
  EXPECT_TRUE(host.Focused());
  embedded->ChangeScale(192, 96);
  EXPECT_EQ(embedded->Height(), 17);
  plain.ChangeScale(192, 96);
  EXPECT_EQ(plain.Height(), 34);
}

TEST_F(XPScrollsTest, CustomLookDisabledAndTheCornerSquare) {
  TXPScrollBar& h = form.NewComponent<TXPScrollBar>();
  h.SetParent(&form);
  form.SetColor(RGB(255, 0, 0));
  h.SetBounds(50, 50, 200, 17);
  h.SetLookAndFeel(xlfCustom);
  h.SetDisabledLightColor(RGB(1, 2, 3));
  h.SetDisabledDarkColor(RGB(9, 9, 9));
  h.SetEnabled(false);
  TBitmap shot;
  PaintControlToBitmap(h, shot);
  int x = h.Layout().AfterThumb.Left + 10;
  EXPECT_EQ(shot.Canvas().Pixel(x, 8), RGB(1, 2, 3));
  EXPECT_EQ(shot.Canvas().Pixel(x, 0), RGB(9, 9, 9));
  EXPECT_EQ(shot.Canvas().Pixel(x, 16), RGB(9, 9, 9));
  int track = h.Layout().Track;
  h.Perform(XPM_SCROLLUSECORNER, 1);
  EXPECT_EQ(h.Layout().Track, track - 17);
  EXPECT_EQ(h.Layout().EndButton.Right, 200 - 17);
  PaintControlToBitmap(h, shot);
  EXPECT_EQ(shot.Canvas().Pixel(195, 8), RGB(255, 0, 0));
}

// A custom look without arrow pictures still shows its arrows, in black or white, whichever stands out
// from the button's colour.
TEST_F(XPScrollsTest, CustomButtonsWithoutArrowPicturesShowReadableArrows) {
  bar.SetLookAndFeel(xlfCustom);
  for (TColor face : {RGB(0x30, 0x30, 0x30), RGB(0xF0, 0xF0, 0xF0)}) {
    bar.SetButtonColor(face);
    TBitmap shot;
    PaintControlToBitmap(bar, shot);
    const TRect button = bar.Layout().StartButton;
    const TColor ink = face == RGB(0x30, 0x30, 0x30) ? clWhite : clBlack;
    int inked = 0;
    for (int y = button.Top + 1; y < button.Bottom - 1; ++y)
      for (int x = button.Left + 1; x < button.Right - 1; ++x) inked += shot.Canvas().Pixel(x, y) == ink;
    EXPECT_GT(inked, 4) << face;
  }
}

TEST_F(XPScrollsTest, ClassicTrackTilesItsPatternFromTheBarsCorner) {
  SetThemeActive(false);
  struct Restore {
    ~Restore() { SetThemeActive(true); }
  } restore;
  ASSERT_EQ(GetXPThemeMode(), 0);
  bar.SetPosition(0);
  TBitmap shot;
  PaintControlToBitmap(form, shot);  // the bar sits at (10, 10), off the form's 8-pixel grid
  TBitmap& pattern = *TXPScrollResources::ScrollPattern();
  ASSERT_NE(pattern.Canvas().Pixel(0, 0), pattern.Canvas().Pixel(1, 0));
  TRect track = bar.Layout().AfterThumb;
  ASSERT_GT(track.Height(), 16);
  // The classic bar has a static edge: its client area starts inside it.
  const TPoint client{bar.ClientOrigin().X - form.ClientOrigin().X, bar.ClientOrigin().Y - form.ClientOrigin().Y};
  ASSERT_EQ(client, (TPoint{11, 11}));
  for (int y = track.Top; y < track.Top + 16; ++y)
    for (int x = track.Left; x < track.Right; ++x)
      ASSERT_EQ(shot.Canvas().Pixel(client.X + x, client.Y + y), pattern.Canvas().Pixel(x % 8, y % 8)) << x << "," << y;
}

}  // namespace
}  // namespace xp

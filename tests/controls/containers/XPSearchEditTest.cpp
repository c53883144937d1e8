// The search edit and its shared suggestion cache: who asks, who gets which answer, edits going away
// before their answer, and the keys that search, clear or fall through to the form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/containers/combo/XPSearch.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Two search edits on an offscreen form go through the full round of a suggestion: a text is set,
// the edit asks through its event, the test answers, and a posted message fills the list. The
// handler records the ask and keeps the callback, so a test decides when the answer comes, and
// Reply then pumps the messages that deliver it. The suggestion cache is one instance shared by
// the edits and by successive tests, so TearDown empties it and sets its expiry period back to 0.
// Further tests send keys, wheel turns and paint requests to the edit and its list.
class XPSearchEditTest : public test::OffscreenFormTest {
 protected:
  struct TAsk {
    TXPCustomSearchEdit* edit;
    std::string text;
  };

  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(100, 100, 400, 300);
    for (auto* edit : {&first, &second}) Place(*edit);
    // Place gives both edits the same bounds, so they are moved apart here; otherwise one would
    // cover the other.
    first.SetTop(10);
    second.SetTop(50);
  }
  void TearDown() override {
    for (auto* edit : {&first, &second})
      if (edit->DroppedDown()) edit->SetDroppedDown(false);
    Cache().Clear();
    Cache().SetExpiryPeriod(0);
    OffscreenFormTest::TearDown();
  }

  static TXPAutoCompleteCache& Cache() { return TXPAutoCompleteCache::Instance(); }

  // Asks are recorded; the answer comes when the test calls Reply.
  void Place(TXPCustomSearchEdit& edit) {
    edit.SetParent(&form);
    edit.SetBounds(10, 10, 200, 24);
    edit.OnGetAutoCompleteEntries = [this](TObject* sender, const std::string& text, const TAutoCompleteCallback& cb) {
      asks.push_back({dynamic_cast<TXPCustomSearchEdit*>(sender), text});
      // The latest ask replaces the callback of the one before. That is enough, because an answer
      // is matched by the text passed with it, not by the edit that asked.
      callback = cb;
    };
  }
  int Reply(const std::string& text, const std::string& lines) {
    int result = callback(text, lines);
    // The callback only posts the answer to the waiting edits; their items change when the
    // messages are processed.
    Application().ProcessMessages();
    return result;
  }
  static std::vector<std::string> ItemsOf(TXPCustomSearchEdit& edit) {
    std::vector<std::string> items;
    for (int i = 0; i < edit.Items().Count(); ++i) items.push_back(edit.Items().Get(i));
    return items;
  }

  TXPSearchEdit first, second;
  std::vector<TAsk> asks;
  // Has no target until an edit has asked, so a test must set a text before it calls Reply.
  TAutoCompleteCallback callback;
};

TEST_F(XPSearchEditTest, TwoEditsAskingForOneTextEachAskOnceAndOneAnswerReachesBoth) {
  form.Show();
  first.SetText("res");
  second.SetText("res");
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].edit, &first);
  EXPECT_EQ(asks[1].edit, &second);
  EXPECT_EQ(asks[1].text, "res");
  // Both edits wait under the same key, so the single Reply below serves them both and empties the
  // entry.
  EXPECT_EQ(Cache().Waiting("res").size(), 2u);

  EXPECT_EQ(Reply("res", "resistor\nreset\nresonator"), 0);
  for (auto* edit : {&first, &second}) {
    EXPECT_EQ(ItemsOf(*edit), (std::vector<std::string>{"resistor", "reset", "resonator"}));
    EXPECT_EQ(edit->DropDownCount(), 3);
  }
  EXPECT_TRUE(second.DroppedDown());
  EXPECT_TRUE(Cache().Waiting("res").empty());
  // Typing the suggestion's text does not bring the suggestions as the edit's text.
  EXPECT_EQ(first.Text(), "res");
}

TEST_F(XPSearchEditTest, AnEditThatTypedOnWaitsOnlyForItsNewText) {
  // The handler changes the text that is asked for, not the text in the edit: "cap" is asked,
  // waited for and answered as "cap*".
  first.OnGetAutoCompleteText = [](TObject*, std::string& text) { text += "*"; };
  first.SetText("ca");
  first.SetText("cap");
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[1].text, "cap*");
  EXPECT_TRUE(Cache().Waiting("ca*").empty());
  ASSERT_EQ(Cache().Waiting("cap*").size(), 1u);

  // This answer is for a text the edit has given up. It goes through the callback of the second
  // ask, yet must not fill the list, since nobody waits for "ca*" any more.
  Reply("ca*", "cable\ncap");
  EXPECT_EQ(first.Items().Count(), 0);  // only cached
  Reply("cap*", "capacitor");
  EXPECT_EQ(ItemsOf(first), std::vector<std::string>{"capacitor"});
}

TEST_F(XPSearchEditTest, ADestroyedEditGetsNothingAlsoWhenItsAnswerWasAlreadyPosted) {
  auto doomed = std::make_unique<TXPSearchEdit>();
  Place(*doomed);
  doomed->SetText("di");
  doomed.reset();
  // The destructor takes the edit off the waiting list, so the late answer below finds no one to
  // deliver to.
  EXPECT_TRUE(Cache().Waiting("di").empty());
  EXPECT_EQ(Reply("di", "diode"), 0);

  // Answered but not yet delivered: the posted copy goes with the edit.
  doomed = std::make_unique<TXPSearchEdit>();
  Place(*doomed);
  doomed->SetText("fu");
  // The callback is called directly instead of through Reply, which would pump the messages and
  // deliver the answer before the edit is destroyed.
  EXPECT_EQ(callback("fu", "fuse"), 0);
  doomed.reset();
  Application().ProcessMessages();
}

TEST_F(XPSearchEditTest, AnEmptyAnswerClosesTheListAndLeavesItClosed) {
  form.Show();
  first.SetText("led");
  Reply("led", "led red\nled green");
  // The list has to be open at this point, or the check for a closed list below would prove
  // nothing.
  ASSERT_TRUE(first.DroppedDown());
  first.SetText("ledx");
  Reply("ledx", "");
  EXPECT_FALSE(first.DroppedDown());
  EXPECT_EQ(first.Items().Count(), 0);
}

TEST_F(XPSearchEditTest, AnswersAreReusedOnlyWithinTheExpiryPeriod) {
  struct Case {
    // With a period of 0 the second edit asks again, which makes 2 asks. Within 3600 seconds it
    // takes the stored answer, so the count stays at 1 and the items arrive without a Reply.
    int seconds;
    std::size_t asksAfterSecondRequest;
  } cases[] = {{0, 2}, {3600, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    Cache().Clear();
    asks.clear();
    Cache().SetExpiryPeriod(c.seconds);
    first.SetText("sw");
    Reply("sw", "switch");
    second.SetText("sw");
    Application().ProcessMessages();
    EXPECT_EQ(asks.size(), c.asksAfterSecondRequest);
    if (c.seconds > 0) {
      EXPECT_EQ(ItemsOf(second), std::vector<std::string>{"switch"});
    }
    // Both texts are reset so that "sw" is a change for each edit in the next round. Asks caused
    // by this do not count, as the next round clears the list first.
    second.SetText("");
    first.SetText("");
  }
}

TEST_F(XPSearchEditTest, EnterSearchesOnlyWithTextAndEscapeClearsBeforeTheFormsCancel) {
  std::vector<std::string> searches;
  first.OnDoSearch = [&](TObject*, const std::string& text) { searches.push_back(text); };
  form.Show();
  first.SetFocus();
  ASSERT_TRUE(first.Focused());

  // Enter is always the edit's, so an empty text does not reach the default button either.
  EXPECT_EQ(first.Perform(CM_WANTSPECIALKEY, VK_RETURN), 1);
  Key(form, Qt::Key_Return, "\r");
  EXPECT_TRUE(searches.empty());
  first.SetText("crystal");
  Key(form, Qt::Key_Return, "\r");
  first.Button().Click();
  // One entry comes from the Enter key and one from the click on the button; the earlier Enter on
  // an empty text added none.
  EXPECT_EQ(searches, (std::vector<std::string>{"crystal", "crystal"}));

  // Setting "crystal" has recorded an ask, which must go before the check that Escape causes none.
  asks.clear();
  EXPECT_EQ(first.Perform(CM_WANTSPECIALKEY, VK_ESCAPE), 1);
  Key(form, Qt::Key_Escape, "\x1b");
  EXPECT_EQ(first.Text(), "");
  EXPECT_TRUE(asks.empty());  // the edit's own clearing asks for nothing
  EXPECT_EQ(first.Perform(CM_WANTSPECIALKEY, VK_ESCAPE), 0);
}

TEST_F(XPSearchEditTest, UpDownAndTheWheelLeaveTheTextAlone) {
  first.SetText("op");
  Reply("op", "opamp\noptocoupler");
  // The list is closed first so that the last check can show that neither Down nor Alt+Down opens
  // it, as they may in an ordinary combo box.
  first.SetDroppedDown(false);
  form.Show();
  first.SetFocus();
  Key(form, Qt::Key_Down);
  Key(form, Qt::Key_Down, {}, Qt::AltModifier);
  Wheel(form, 20, 20, -120);
  EXPECT_EQ(first.Text(), "op");
  EXPECT_FALSE(first.DroppedDown());
}

TEST_F(XPSearchEditTest, TheListsArrowKeysRunRoundFromTheLastItemToTheFirstAndBack) {
  first.SetText("op");
  Reply("op", "opamp\noptocoupler\noscillator");
  TXPPopupListBox& list = first.PopupListBox();
  ASSERT_EQ(list.Count(), 3);
  struct Step {
    WORD key;
    // From the last of three items, 2, Down leads to 0, and from 0 Up leads to 2; the other two
    // steps are plain moves by one.
    int from, to;
  } steps[] = {{VK_DOWN, 2, 0}, {VK_UP, 0, 2}, {VK_DOWN, 0, 1}, {VK_UP, 2, 1}};
  for (const Step& step : steps) {
    list.SetItemIndex(step.from);
    list.Perform(WM_KEYDOWN, step.key);
    EXPECT_EQ(list.ItemIndex(), step.to) << step.key << " from " << step.from;
  }
}

TEST_F(XPSearchEditTest, TheListHasNoScrollBarsAndWritesEveryItemInItsFontsColour) {
  first.SetText("op");
  Reply("op", "opamp\noptocoupler\noscillator");
  TXPPopupListBox& list = first.PopupListBox();
  EXPECT_EQ(list.ScrollBars(), pssNone);
  const TColor font = RGB(0x20, 0xC0, 0x20);
  list.Font().SetColor(font);
  // The selected text gets a colour unlike the font's, so a row written in it would be noticed.
  first.SetSelectedTextColor(RGB(0xC0, 0x20, 0x20));
  list.SetItemIndex(0);
  TBitmap surface(list.Width(), list.Height());
  surface.SetPixelFormat(pf24bit);
  list.PaintTo(surface.Canvas(), 0, 0);
  // The selected first item and the plain second: each has strokes in the font's colour only.
  const int h = list.ItemHeight();
  for (int item : {0, 1}) {
    int strokes = 0, selectedText = 0;
    // The second bound keeps the scan inside the bitmap should the list be lower than two rows.
    for (int y = item * h; y < (item + 1) * h && y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) {
        strokes += surface.Canvas().Pixel(x, y) == font;
        selectedText += surface.Canvas().Pixel(x, y) == ColorToRGB(list.GetSelectedTextColor());
      }
    EXPECT_GT(strokes, 0) << item;
    EXPECT_EQ(selectedText, 0) << item;
  }
}

TEST_F(XPSearchEditTest, EachButtonImageIsDrawnWholeInItsButtonsMiddle) {
  first.SetLookAndFeel(xlfCustom);  // the style services draw no glyph
  first.SetShowButton2(true);
  EXPECT_EQ(first.Button2().Width(), first.Button().Width());
  auto square = [](TColor colour) {
    auto image = std::make_unique<TBitmap>(8, 8);
    image->Canvas().Brush().SetColor(colour);
    image->Canvas().FillRect(Rect(0, 0, 8, 8));
    return image;
  };
  // Paints the whole edit and looks for the 8 x 8 square in the middle of the button. The four
  // corners must have the colour, which rules out a cropped or shifted image, and the pixel left
  // of the top left corner must not, which rules out a stretched one.
  auto drawn = [&](TXPEditButton& button, TColor colour) {
    TBitmap surface(first.Width(), first.Height());
    surface.SetPixelFormat(pf24bit);
    first.PaintTo(surface.Canvas(), 0, 0);
    const TRect at = button.BoundsRect();
    const int left = at.Left + (at.Width() - 8) / 2, top = at.Top + (at.Height() - 8) / 2;
    int hits = 0;
    for (int x : {left, left + 7})
      for (int y : {top, top + 7}) hits += surface.Canvas().Pixel(x, y) == colour;
    return hits == 4 && surface.Canvas().Pixel(left - 1, top) != colour;
  };
  const TColor blue = RGB(0x30, 0x60, 0xD0), green = RGB(0x20, 0xA0, 0x40);
  // The second button shows nothing of its own until it has an image (no magnifier, no ellipsis).
  first.ButtonImage().Assign(*square(blue));
  EXPECT_TRUE(drawn(first.Button(), blue));
  EXPECT_FALSE(drawn(first.Button2(), blue));
  first.SetButton2Image(*square(green));
  EXPECT_TRUE(drawn(first.Button2(), green));
  EXPECT_TRUE(drawn(first.Button(), blue));
}

}  // namespace
}  // namespace xp

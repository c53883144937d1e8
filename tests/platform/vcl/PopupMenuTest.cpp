// Popup menus on the screen, driven by scripted input through the real windows while the menu's loop
// runs: keys, accelerators, the mouse, sub-menus and what closes a menu; context menus asked for by a
// right click, Shift+F10 and the menu key; the menu's look at two resolutions.
#include <functional>
#include <string>
#include <vector>

#include "platform/app/ManualClock.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/AppActivation.h"
#include "platform/vcl/forms/MonitorInfo.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "tests/platform/vcl/FormTestSupport.h"
#include "tests/platform/vcl/MenuTestSupport.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

// Tests address the items by position, so the order in which the constructor adds them matters: 0
// "&Open", 1 the separator, 2 "&Save" (disabled), 3 "Save &As", 4 "&Recent" with its own 0
// "&First" and 1 "S&econd", 5 "E&xit".
class PopupMenuTest : public FormTest {
 protected:
  PopupMenuTest() {
    form.SetBounds(100, 100, 300, 200);
    panel.SetName("Panel");
    panel.SetBounds(10, 10, 200, 150);
    panel.SetParent(&form);
    button.SetName("Button");
    button.SetBounds(20, 20, 60, 24);
    button.SetParent(&panel);
    open = &Add(menu.Items(), "&Open");
    Add(menu.Items(), "-");
    save = &Add(menu.Items(), "&Save");
    save->SetEnabled(false);
    saveAs = &Add(menu.Items(), "Save &As");
    recent = &Add(menu.Items(), "&Recent");
    first = &Add(*recent, "&First");
    second = &Add(*recent, "S&econd");
    exit = &Add(menu.Items(), "E&xit");
    form.Show();
  }
  // Queued calls are keyed by this fixture and their scripts refer to it, so they must be gone
  // before its members are; the mouse capture is global and would carry over into the next test.
  ~PopupMenuTest() override {
    app::EventLoop::RemoveQueuedCalls(this);
    detail::SetCaptureControl(nullptr);
  }

  // Each click is recorded by the caption as written, ampersand included, which is why the
  // expected logs read "&Open" and not "Open".
  TMenuItem& Add(TMenuItem& parent, const char* caption) {
    TMenuItem& item = parent.Add(caption);
    item.OnClick = [this](TObject* sender) { clicked.push_back(static_cast<TMenuItem*>(sender)->Caption()); };
    return item;
  }

  // Pops the menu up at the screen point with the script; the items clicked.
  Log Run(std::function<void(TMenuWindow&)> script, TPoint at = {150, 150}, TPopupMenu* shown = nullptr) {
    clicked.clear();
    // The script has to be queued before Popup, which runs the menu's loop and comes back only
    // once the menu has closed. Each script therefore has to end in something that closes it: a
    // choice, Escape, a press outside or a loss of activation.
    WhenMenuShows(this, std::move(script), ran);
    (shown ? *shown : menu).Popup(at.X, at.Y);
    // Takes back a script that was not delivered, so that it cannot run against the menu of a
    // later Run.
    app::EventLoop::RemoveQueuedCalls(this);
    EXPECT_TRUE(ran);
    EXPECT_EQ(detail::ShownMenuWindow(), nullptr);
    return clicked;
  }

  // Time moves only when a test advances it, so the menu's delays can be checked to the single
  // tick.
  app::ManualClock clock;
  TForm form;
  // Has to stay above the button, which is constructed with it.
  Log log;
  TTestPanel panel;
  TTestButton button{log};
  TPopupMenu menu;
  TMenuItem *open, *save, *saveAs, *recent, *first, *second, *exit;
  Log clicked;
  bool ran = false;
};

TEST_F(PopupMenuTest, KeysMoveOverTheEnabledItemsAndChoose) {
  struct Case {
    const char* name;
    std::vector<WORD> keys;  // letters type their character
    Log chosen;
  };
  // Sub-menu by keys, traced: Up from no selection gives 5, Up again 4, Right opens "&Recent" with
  // its first item selected, Down moves to "S&econd" and Return chooses it. After 'R' and Left the
  // selection is still on 4, so Up lands on 3, "Save &As". Where a key is expected to do nothing
  // or to close only the sub-menu, a further Escape is there to end the loop.
  const Case cases[] = {
      {"first item", {VK_DOWN, VK_RETURN}, {"&Open"}},
      {"separator and disabled item skipped", {VK_DOWN, VK_DOWN, VK_RETURN}, {"Save &As"}},
      {"up from nothing wraps to the last", {VK_UP, VK_RETURN}, {"E&xit"}},
      {"down from the last wraps to the first", {VK_END, VK_DOWN, VK_RETURN}, {"&Open"}},
      {"home", {VK_END, VK_HOME, VK_RETURN}, {"&Open"}},
      {"escape", {VK_DOWN, VK_ESCAPE}, {}},
      {"accelerator", {'X'}, {"E&xit"}},
      {"accelerator of a word's middle", {'A'}, {"Save &As"}},
      {"a disabled item's accelerator does nothing", {'S', VK_ESCAPE}, {}},
      {"sub-menu by keys", {VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, {"S&econd"}},
      {"sub-menu by its accelerator", {'R', 'E'}, {"S&econd"}},
      {"left closes the sub-menu only", {'R', VK_LEFT, VK_UP, VK_RETURN}, {"Save &As"}},
      {"escape closes the sub-menu only", {'R', VK_ESCAPE, VK_ESCAPE}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run([&](TMenuWindow&) {
                for (WORD key : c.keys) ASSERT_TRUE(input::Key(key));
              }),
              c.chosen)
        << c.name;
  }
}

TEST_F(PopupMenuTest, TheMenuShowsAtThePointAndKeepsTheKeyboardFromTheForm) {
  button.SetTabStop(true);
  button.SetFocus();
  // Drops whatever taking the focus has logged, so that an empty log after the run means that no
  // key reached the button.
  log.clear();
  Run([&](TMenuWindow& window) {
    EXPECT_EQ(window.ClientOrigin(), (TPoint{150, 150}));
    EXPECT_EQ(window.Selected(), -1);
    input::Key(VK_DOWN);
    EXPECT_EQ(window.Selected(), 0);
    // Space would press the focused button if the menu let it through.
    input::Key(VK_SPACE);
    input::Key(VK_ESCAPE);
  });
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.empty()) << log.front();
  // Near the screen's bottom-right corner it opens to the left and above.
  Run(
      [&](TMenuWindow& window) {
        // The two directions differ: the right edge lands on the point's x, 1910, while the menu
        // moves up only until its bottom meets the screen's edge at 1080, not the point's y of
        // 1070.
        EXPECT_EQ(window.ClientOrigin().X, 1910 - window.Width());
        EXPECT_EQ(window.ClientOrigin().Y + window.Height(), 1080);
        input::Key(VK_ESCAPE);
      },
      {1910, 1070});
}

// Right and Bottom lie just outside the rectangle, so the rounded-down middle is still inside one
// that is not empty.
TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
TPoint Centre(TMenuWindow& window, int index) { return Centre(window.ItemRect(index)); }

TEST_F(PopupMenuTest, TheMouseSelectsWhatItRestsOnAndChoosesOnRelease) {
  auto centre = [](TMenuWindow& window, int index) { return Centre(window, index); };
  EXPECT_EQ(Run([&](TMenuWindow& window) {
              input::MoveTo(window, centre(window, 3));
              EXPECT_EQ(window.Selected(), 3);
              input::MoveTo(window, centre(window, 2));  // disabled: nothing selected
              EXPECT_EQ(window.Selected(), -1);
              // Both dead clicks must also leave the menu open, or the click on item 3 after them
              // could not choose anything.
              input::ClickAt(window, centre(window, 2));  // nothing happens
              input::ClickAt(window, centre(window, 1));  // the separator neither
              input::ClickAt(window, centre(window, 3));
            }),
            Log{"Save &As"});

  // Resting on an item with a sub-menu opens it; the right button chooses too.
  EXPECT_EQ(Run([&](TMenuWindow& window) {
              input::MoveTo(window, centre(window, 4));
              clock.Advance(kMenuShowDelay);
              // With a sub-menu open this gives the innermost window, so a result other than the
              // parent's window shows that the sub-menu has opened.
              TMenuWindow* sub = detail::ShownMenuWindow();
              ASSERT_NE(sub, &window);
              EXPECT_EQ(&sub->Items(), recent);
              // ItemRect is relative to its window, so the window's origin is added to compare
              // screen positions: the sub-menu starts where the parent item ends.
              EXPECT_EQ(sub->ClientOrigin().X, window.ClientOrigin().X + window.ItemRect(4).Right);
              input::ClickAt(*sub, centre(*sub, 0), mbRight);
            }),
            Log{"&First"});
}

TEST_F(PopupMenuTest, ASubMenuOpensOrClosesOnceTheMouseRestedForTheDelayAndAtOnceOnAClick) {
  EXPECT_EQ(Run([&](TMenuWindow& window) {
              input::MoveTo(window, Centre(window, 4));
              // One tick short of the delay nothing has opened yet; the single tick after it opens
              // the sub-menu.
              clock.Advance(kMenuShowDelay - 1);
              EXPECT_EQ(detail::ShownMenuWindow(), &window);
              clock.Advance(1);
              TMenuWindow* sub = detail::ShownMenuWindow();
              ASSERT_NE(sub, &window);
              // Crossing another item on the way into the sub-menu keeps it and its parent item.
              input::MoveTo(window, Centre(window, 5));
              // The selection follows the mouse at once, while the sub-menu of item 4 stays open
              // until the delay has passed. Reaching the sub-menu before then calls the closing
              // off and gives the selection back to item 4.
              EXPECT_EQ(window.Selected(), 5);
              input::MoveTo(*sub, Centre(*sub, 1));
              clock.Advance(kMenuShowDelay);
              EXPECT_EQ(detail::ShownMenuWindow(), sub);
              EXPECT_EQ(window.Selected(), 4);
              // Resting on another item closes it.
              input::MoveTo(window, Centre(window, 5));
              clock.Advance(kMenuShowDelay);
              EXPECT_EQ(detail::ShownMenuWindow(), &window);
              // A click opens it at once, its first item selected.
              input::ClickAt(window, Centre(window, 4));
              ASSERT_NE(detail::ShownMenuWindow(), &window);
              // Return without a Down before it chooses "&First", which shows that the click
              // selected it.
              input::Key(VK_RETURN);
            }),
            Log{"&First"});
}

TEST_F(PopupMenuTest, AMenuTallerThanTheWorkAreaScrollsBetweenItsArrows) {
  TPopupMenu tall;
  // Enough to overflow at 96 pixels per inch too: on a screen 1080 high, rows of only 8 pixels
  // would already need 1200.
  constexpr int kCount = 150;
  for (int i = 0; i < kCount; ++i) Add(tall.Items(), ("Item " + std::to_string(i)).c_str());
  MONITORINFO monitor;
  GetMonitorInfoAt({150, 150}, monitor);
  for (int ppi : {96, 192}) {
    // Set before the menu pops up, so that its window is measured at this resolution.
    Screen().SetPixelsPerInch(ppi);
    EXPECT_EQ(Run(
                  [&](TMenuWindow& window) {
                    ASSERT_TRUE(window.Scrolls()) << ppi;
                    const TRect bounds = window.BoundsRect(), work = monitor.rcWork;
                    EXPECT_TRUE(bounds.Top >= work.Top && bounds.Bottom <= work.Bottom) << ppi;
                    // The row step is taken from two neighbouring tops, as that is the distance
                    // one scroll step moves the items. Item rectangles move with the scrolling, so
                    // item 0 can lie above the up arrow's lower edge.
                    const int top = window.UpArrowRect().Bottom, row = window.ItemRect(1).Top - window.ItemRect(0).Top;
                    EXPECT_EQ(window.ItemRect(0).Top, top);
                    // The arrow that can scroll no further is grey; the other in the menu's text colour.
                    TBitmap picture;
                    picture.SetSize(window.Width(), window.Height());
                    window.PaintTo(picture.Canvas(), 0, 0);
                    // Counts exact matches only; ColorToRGB turns a system colour into the plain
                    // value that a pixel holds.
                    auto pixelsOf = [&](const TRect& r, TColor color) {
                      int count = 0;
                      for (int y = r.Top; y < r.Bottom; ++y)
                        for (int x = r.Left; x < r.Right; ++x) count += picture.Canvas().Pixel(x, y) == ColorToRGB(color);
                      return count;
                    };
                    EXPECT_GT(pixelsOf(window.UpArrowRect(), clGrayText), 0) << ppi;
                    EXPECT_EQ(pixelsOf(window.UpArrowRect(), clMenuText), 0) << ppi;
                    EXPECT_GT(pixelsOf(window.DownArrowRect(), clMenuText), 0) << ppi;
                    // The keys' selection is scrolled into view.
                    input::Key(VK_END);
                    EXPECT_EQ(window.ItemRect(kCount - 1).Bottom, window.DownArrowRect().Top);
                    input::Key(VK_HOME);
                    EXPECT_EQ(window.ItemRect(0).Top, top);
                    // Resting on the lower arrow scrolls an item per interval; leaving it stops; the arrows
                    // are no items.
                    input::MoveTo(window, Centre(window.DownArrowRect()));
                    EXPECT_EQ(window.ItemAt(Centre(window.DownArrowRect())), -1);
                    // Three intervals make three steps, with none taken on arrival: with a row of
                    // 20 and a top of 15, item 0 ends at 15 - 60 = -45.
                    clock.Advance(3 * kMenuScrollInterval);
                    EXPECT_EQ(window.ItemRect(0).Top, top - 3 * row);
                    input::MoveTo(window, Centre(window, 10));
                    clock.Advance(3 * kMenuScrollInterval);
                    EXPECT_EQ(window.ItemRect(0).Top, top - 3 * row);
                    // The wheel scrolls back up, and no further than the first item.
                    input::Wheel(window, 10 * WHEEL_DELTA);
                    EXPECT_EQ(window.ItemRect(0).Top, top);
                    input::ClickAt(window, Centre(window, 5));
                  },
                  {150, 150}, &tall),
              Log{"Item 5"})
        << ppi;
  }
  // The screen's resolution is shared by all tests and outlives this fixture, so it is put back.
  Screen().SetPixelsPerInch(96);
}

TEST_F(PopupMenuTest, APressOutsideClosesTheMenuAndGoesNowhere) {
  button.SetTabStop(true);
  button.SetFocus();
  for (TMouseButton mouse : {mbLeft, mbRight}) {
    log.clear();
    // Nothing in the script closes the menu but the press itself, so Run returning at all shows
    // that it did. The button's log then shows that the press was not passed on.
    EXPECT_EQ(Run([&](TMenuWindow&) { input::Click(button, mouse); }), Log{});
    EXPECT_TRUE(log.empty()) << log.front();
  }
  // A sub-menu's parent is inside the menu.
  EXPECT_EQ(Run([&](TMenuWindow& window) {
              input::Key(static_cast<WORD>('R'));
              // A point just inside the first item of the parent window: the press chooses there
              // and is not taken for one outside.
              input::ClickAt(window, {window.ItemRect(0).Left + 2, window.ItemRect(0).Top + 2});
            }),
            Log{"&Open"});
}

TEST_F(PopupMenuTest, LosingTheKeyboardOrTheActivationClosesTheMenu) {
  TForm other;
  other.SetBounds(500, 100, 100, 100);
  EXPECT_EQ(Run([&](TMenuWindow&) { other.Show(); }), Log{});
  // The first case left the other form active; the focus and the application's active state are
  // set up again so that the second case sees a real change to inactive.
  form.SetFocus();
  detail::ApplicationActivationChanged(true);
  EXPECT_EQ(Run([&](TMenuWindow&) { detail::ApplicationActivationChanged(false); }), Log{});
  // The active state belongs to the application, not to this fixture, so later tests need it
  // restored.
  detail::ApplicationActivationChanged(true);
}

TEST_F(PopupMenuTest, ContextMenusComeFromARightClickAndTheKeyboard) {
  TPopupMenu panelMenu;
  panelMenu.Items().Add("&Panel");
  TPoint shownAt;
  TComponent* shownFor = nullptr;
  // Stands in for the menu's loop: it records where and for which component a menu was asked for,
  // and returns at once with no item chosen.
  MenuPresenter = [&](TPopupMenu& shown, TPoint at) -> TMenuItem* {
    shownAt = at;
    shownFor = shown.PopupComponent();
    return nullptr;
  };
  // The presenter refers to the locals above, so it must be replaced before they go. Being
  // declared after them, this object is destroyed first, on an early exit too.
  struct Restore {
    ~Restore() { MenuPresenter = TrackPopupMenu; }
  } restore;

  // The button has no menu: the panel's shows, at the mouse.
  panel.SetPopupMenu(&panelMenu);
  input::ClickAt(button, {5, 6}, mbRight);
  EXPECT_EQ(shownFor, &panel);
  EXPECT_EQ(shownAt, button.ClientToScreen({5, 6}));
  // The button's own wins; the keyboard's opens at its top-left corner.
  button.SetPopupMenu(&menu);
  button.SetTabStop(true);
  button.SetFocus();
  for (auto [key, shift] : {std::pair<WORD, TShiftState>{VK_F10, TShiftState{ssShift}}, {VK_APPS, TShiftState{}}}) {
    // Cleared for each key, or the result of the one before would let a key that shows nothing
    // pass.
    shownFor = nullptr;
    input::Key(key, shift);
    EXPECT_EQ(shownFor, &button);
    EXPECT_EQ(shownAt, button.ClientToScreen({0, 0}));
  }
  shownFor = nullptr;
  input::Key(VK_F10);  // without Shift: no menu
  EXPECT_EQ(shownFor, nullptr);
  // OnContextPopup may handle it; a freed menu is forgotten.
  button.OnContextPopup = [](TObject*, TPoint pos, bool& handled) { handled = pos == TPoint{-1, -1}; };
  // A request from the keyboard reaches the event with the position -1,-1, which is what the
  // handler tests for. It leaves the right click further down, at 5,6, unhandled, so that one
  // still looks for a menu.
  input::Key(VK_APPS);
  EXPECT_EQ(shownFor, nullptr);
  {
    TPopupMenu shortLived;
    button.SetPopupMenu(&shortLived);
  }
  EXPECT_EQ(button.PopupMenu(), nullptr);
  // With its own menu gone, the button falls back to the panel's again.
  input::ClickAt(button, {5, 6}, mbRight);
  EXPECT_EQ(shownFor, &panel);
}

TEST_F(PopupMenuTest, DrawnInTheClassicLookAtEitherResolution) {
  open->SetChecked(true);
  for (int ppi : {96, 192}) {
    Screen().SetPixelsPerInch(ppi);
    Run([&](TMenuWindow& window) {
      // Two steps are enough to reach item 3, as the separator and the disabled item are skipped.
      input::Key(VK_DOWN);
      input::Key(VK_DOWN);
      TBitmap picture;
      picture.SetSize(window.Width(), window.Height());
      window.PaintTo(picture.Canvas(), 0, 0);
      TCanvas& c = picture.Canvas();
      const TRect selected = window.ItemRect(3), disabled = window.ItemRect(2), checked = window.ItemRect(0);
      EXPECT_EQ(c.Pixel(0, 0), ColorToRGB(cl3DLight)) << ppi;
      EXPECT_EQ(c.Pixel(window.Width() - 1, window.Height() - 1), ColorToRGB(cl3DDkShadow)) << ppi;
      // Near the right end of the row, clear of the caption, so the pixel shows the selection's
      // background.
      EXPECT_EQ(c.Pixel(selected.Right - 2, selected.Top + 1), ColorToRGB(clHighlight)) << ppi;
      EXPECT_GT(quenor::test::InkCount(c, selected, ColorToRGB(clHighlight)), 0) << ppi;
      EXPECT_GT(quenor::test::InkCount(c, disabled, ColorToRGB(clMenu)), 0) << ppi;
      // The check mark grows with the resolution.
      const int gutter = GetSystemMetrics(SM_CXMENUCHECK);
      const TRect mark = quenor::test::InkBounds(c, Rect(checked.Left, checked.Top, checked.Left + gutter, checked.Bottom),
                                                 ColorToRGB(clMenu));
      // 7 pixels at 96 and 14 at 192.
      EXPECT_EQ(mark.Width(), 7 * ppi / 96) << ppi;
      input::Key(VK_ESCAPE);
    });
  }
  Screen().SetPixelsPerInch(96);
}

TEST_F(PopupMenuTest, ItemImagesShowInTheCheckColumn) {
  TImageList images;
  images.SetSize(20, 20);
  // The list holds this one image, so index 0 is its only valid index.
  images.Add(quenor::test::SolidBitmap(20, 20, clRed).get(), nullptr);
  menu.SetImages(&images);
  struct Case {
    TMenuItem* item;
    int index;
    bool checked;
    // The image keeps its colours on a plain and on a checked item, loses them on the disabled
    // one, and is not drawn for index 3, which the list does not have.
    bool red;  // the image shows in its colours
  } cases[] = {{open, 0, false, true}, {saveAs, 0, true, true}, {save, 0, false, false}, {exit, 3, false, false}};
  for (const Case& c : cases) {
    c.item->SetImageIndex(c.index);
    c.item->SetChecked(c.checked);
  }
  Run([&](TMenuWindow& window) {
    TBitmap picture;
    picture.SetSize(window.Width(), window.Height());
    window.PaintTo(picture.Canvas(), 0, 0);
    TCanvas& canvas = picture.Canvas();
    EXPECT_GE(window.ItemRect(0).Height(), 24) << "items grow to hold their images";
    for (const Case& c : cases) {
      // Finds the item's position by its address. The search ends only for items directly in the
      // menu, so a case must not name one from the sub-menu.
      int index = 0;
      while (&menu.Items().Items(index) != c.item) ++index;
      const TRect row = window.ItemRect(index);
      const TRect column = Rect(row.Left, row.Top, row.Left + 28, row.Bottom);
      int red = 0;
      for (int y = column.Top; y < column.Bottom; ++y)
        for (int x = column.Left; x < column.Right; ++x) red += canvas.Pixel(x, y) == clRed;
      // All 400 pixels are required, so an image that is clipped, scaled or partly covered by a
      // check mark fails as well.
      EXPECT_EQ(red, c.red ? 20 * 20 : 0) << c.item->Caption();
    }
    input::Key(VK_ESCAPE);
  });
}

}  // namespace
}  // namespace vcl::test

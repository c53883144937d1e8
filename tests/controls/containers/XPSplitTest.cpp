// The sections panel: lengths shared by coefficients and minimums, drags in each resize mode with their
// limits, Escape ending a drag, the layout kept in the registry and read back, and refused children.
#include <cmath>
#include <limits>

#include "controls/containers/sections/XPSplit.h"
#include "controls/containers/ContainersStartup.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/forms/FormPlacement.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Fixture for the sections panel tests, run against a shown 400 by 400 form. MakePanel builds a
// panel with known free length, Drag feeds mouse events to the form as a user would, and Heights
// reads the outcome back for comparison. The layout root hook is a global shared by all the tests,
// so TearDown clears it. Tests that build several panels in a loop free each one before making the
// next.
class XPSplitTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 400);
    form.Show();
  }
  void TearDown() override {
    // InitializeContainers and the root hook test leave their mark on this global. Clearing it
    // here also covers a test that an ASSERT ended early; otherwise the next test would compute
    // its layout key under a foreign root.
    SectionsLayoutRootProc = nullptr;
    OffscreenFormTest::TearDown();
  }

  // A vertical panel whose free length is `free` for the given sections (margin 8, bars 5).
  TXPSectionsPanel& MakePanel(int free, const std::vector<double>& coefs, int minSize,
                              std::vector<bool> resizeable = {}) {
    auto& panel = form.NewComponent<TXPSectionsPanel>();
    panel.SetName("Sections");
    const int n = static_cast<int>(coefs.size());
    // The height is worked back from the free length: two margins of 8 and a bar between
    // neighbours. Three sections with 100 free give 100 + 16 + 10 = 126.
    panel.SetBounds(10, 10, 200, free + 16 + (n - 1) * 5);
    panel.SetParent(&form);
    panel.BeginUpdate();
    for (int i = 0; i < n; ++i) {
      auto& section = form.NewComponent<TXPSection>();
      // Matters for a section that is not resizeable, which keeps this 40 whatever its coefficient
      // says.
      section.SetHeight(40);
      section.SetMinSize(minSize);
      // An empty list leaves the sections at their default. A list that is given needs an entry
      // for every coefficient, since the index is not checked.
      if (!resizeable.empty()) section.SetResizeable(resizeable[i]);
      panel.AddSection(section, false);
      section.SetSizeCoef(coefs[i]);
    }
    panel.EndUpdate();
    return panel;
  }
  // Reads the sections in panel order, so the result compares directly with an expected list. It
  // is of use only for vertical panels, where the height is the shared length.
  static std::vector<int> Heights(const TXPCustomSectionsPanel& panel) {
    std::vector<int> heights;
    for (int i = 0; i < panel.SectionCount(); ++i) heights.push_back(panel.GetSection(i)->Height());
    return heights;
  }
  // Presses on section i's bar, moves by dy and, unless told otherwise, lets go.
  void Drag(TXPCustomSectionsPanel& panel, int i, int dy, bool release = true) {
    // Each section has its own bar, the one that follows it. The mouse helpers take form
    // coordinates, so the panel's offset is added to the bar's, and 2 pixels down is the middle
    // row of a bar 5 high.
    TXPSectionSplitter& bar = panel.GetSection(i)->Splitter();
    const int x = panel.Left() + bar.Left() + 20, y = panel.Top() + bar.Top() + 2;
    Mouse(form, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    // The move comes in two steps, so a result that added up the offsets of the single moves
    // instead of measuring from the press would come out wrong: 20 must not become 10 + 20.
    Mouse(form, QEvent::MouseMove, x, y + dy / 2, Qt::LeftButton);
    Mouse(form, QEvent::MouseMove, x, y + dy, Qt::LeftButton);
    if (release) Mouse(form, QEvent::MouseButtonRelease, x, y + dy, Qt::NoButton);
  }
};

// The layout expectations rest on this rounding. Halves go to the even neighbour, so 2.5 falls and
// 3.5 rises, while 2.6 rounds as usual.
TEST(XPSplitRounding, HalvesGoToEven) {
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-2.5), -2);
  EXPECT_EQ(RoundEven(2.6), 3);
}

TEST_F(XPSplitTest, LengthsAreSharedByCoefficientsAboveTheMinimums) {
  struct Case {
    const char* name;
    int free;
    std::vector<double> coefs;
    int minSize;
    std::vector<bool> resizeable;
    std::vector<int> expected;
  };
  // Shares are free length times coefficient over the sum. Three equal shares of 100 are 33.3
  // each, so two round to 33 and the last takes 34. With {1, 1, 2} and a minimum of 30 the shares
  // 25, 25 and 50 become 30, 30 and the 40 that remain. For 101 the half 50.5 rounds to the even
  // 50 and leaves 51. A fixed 40 leaves 60 for two sections.
  const std::vector<Case> cases = {
      {"equal shares, the last takes the remainder", 100, {1, 1, 1}, 10, {}, {33, 33, 34}},
      {"every share at the minimum overruns", 100, {1, 1, 1}, 50, {}, {50, 50, 50}},
      {"small shares pinned, the rest to the free one", 100, {1, 1, 2}, 30, {}, {30, 30, 40}},
      {"two halves of an odd length", 101, {1, 1}, 10, {}, {50, 51}},
      {"a section that is not resizeable keeps its length", 100, {1, 1, 1}, 10, {true, false, true}, {30, 40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXPSectionsPanel& panel = MakePanel(c.free, c.coefs, c.minSize, c.resizeable);
    EXPECT_EQ(Heights(panel), c.expected);
    // Sections and bars follow each other from the top margin, bars 5 high, the last bar hidden.
    int y = 8;
    // The same walk holds in the overrun case: three sections of 50 end at 168 in a panel only 126
    // high, so nothing is squeezed or moved back to fit.
    for (int i = 0; i < panel.SectionCount(); ++i) {
      TXPCustomSection& section = *panel.GetSection(i);
      // The panel is 200 wide, so between margins of 8 each section runs from 8 to 192.
      EXPECT_EQ(section.BoundsRect(), Rect(8, y, 192, y + c.expected[i]));
      y += c.expected[i];
      EXPECT_EQ(section.Splitter().Top(), y);
      // The last bar has no section after it to resize, so it is hidden, yet its top is still kept
      // at the end of its section.
      EXPECT_EQ(section.Splitter().Visible(), i + 1 < panel.SectionCount());
      y += 5;
    }
    panel.Free();
  }
}

TEST_F(XPSplitTest, PinnedSectionsShareWhatIsLeftAndTakeNewCoefficients) {
  // Both resizeable shares (67) fall under the minimum of 70; with the fixed 10 there are 60 left over.
  TXPSectionsPanel& panel = MakePanel(200, {1, 1, 1}, 70, {true, true, false});
  // MakePanel gives every section the same minimum and height, so the fixed one gets its own 10
  // and 10 here, and the explicit Rearrange brings the lengths up to date.
  panel.GetSection(2)->SetMinSize(10);
  panel.GetSection(2)->SetHeight(10);
  panel.Rearrange();
  EXPECT_EQ(Heights(panel), (std::vector<int>{95, 95, 10}));
  // The fixed 10 leaves 190 of the 200, half for each of the two, so the new coefficient is 0.475,
  // which is 95 / 200. Coefficients are rewritten when the minimums overrule the shares.
  EXPECT_DOUBLE_EQ(panel.GetSection(0)->SizeCoef(), (190.0 / 200) * 0.5);
}

TEST_F(XPSplitTest, HorizontalPanelsLayOutAlongX) {
  TXPSectionsPanel& panel = MakePanel(100, {1, 1, 1}, 10);
  // A width of 126 gives the same 100 free pixels along x as the helper gave along y. The sections
  // are then 33, 33 and 34 wide: 8 to 41, a bar to 46, the second to 79 and its bar to 84. Across,
  // 80 less two margins gives 8 to 72.
  panel.SetBounds(10, 10, 126, 80);
  panel.SetHorizontal(true);
  EXPECT_EQ(panel.GetSection(0)->BoundsRect(), Rect(8, 8, 41, 72));
  EXPECT_EQ(panel.GetSection(1)->Splitter().BoundsRect(), Rect(79, 8, 84, 72));
  EXPECT_TRUE(panel.GetSection(0)->Splitter().Vertical());
}

TEST_F(XPSplitTest, DragsMoveSectionsByTheResizeMode) {
  struct Case {
    const char* name;
    TXPResizeMode mode;
    int bar, dy;
    std::vector<int> expected;
  };
  // Every case starts at 60, 60, 60 with a minimum of 20 and keeps the sum of 180. A push of 60
  // takes 40 from the second section, which is then at 20, and the other 20 from the third.
  // Dragging up by 80 stops after 40, when the dragged section itself reaches 20. A push of 150
  // stops at 140, because the two later sections need 20 each.
  const Case cases[] = {
      {"adjacent: the next section gives", xrmAdjacent, 0, 20, {80, 40, 60}},
      {"adjacent: the push carries on at the minimum", xrmAdjacent, 0, 60, {120, 20, 40}},
      {"adjacent: up to the dragged section's minimum", xrmAdjacent, 1, -80, {60, 20, 100}},
      {"standard: the last section gives", xrmStandard, 0, 20, {80, 60, 40}},
      {"proportional: the later sections share", xrmProportional, 0, 20, {80, 50, 50}},
      {"limited by what the later sections need", xrmAdjacent, 0, 150, {140, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXPSectionsPanel& panel = MakePanel(180, {1, 1, 1}, 20);
    panel.SetResizeMode(c.mode);
    // An ASSERT, because the expected lengths mean nothing from another starting point.
    ASSERT_EQ(Heights(panel), (std::vector<int>{60, 60, 60}));
    Drag(panel, c.bar, c.dy);
    EXPECT_EQ(Heights(panel), c.expected);
    panel.Free();
  }
}

TEST_F(XPSplitTest, EscapeEndsADragAtTheLastTrackedPlace) {
  TXPSectionsPanel& panel = MakePanel(180, {1, 1, 1}, 20);
  int keys = 0;
  // Counts the key presses that reach the form's own handler, to show which of them the drag keeps
  // for itself.
  form.OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keys; };
  // The button stays down, so the drag is still open and nothing has been laid out yet.
  Drag(panel, 0, 30, false);
  TXPSectionSplitter& bar = panel.GetSection(0)->Splitter();
  EXPECT_TRUE(bar.InSizing());
  EXPECT_EQ(Heights(panel), (std::vector<int>{60, 60, 60}));  // the pattern line shows the drag meanwhile
  EXPECT_EQ(panel.ControlCount(), 7);                         // three sections, three bars, the line
  // Escape does not undo the drag: the 30 pixels tracked so far are applied, giving 90 and 30, and
  // the line is removed from the panel.
  Key(form, Qt::Key_Escape);
  EXPECT_FALSE(bar.InSizing());
  EXPECT_EQ(Heights(panel), (std::vector<int>{90, 30, 60}));
  EXPECT_EQ(panel.ControlCount(), 6);
  // Letting go afterwards changes nothing, and the form's own key handler is back.
  Mouse(form, QEvent::MouseButtonRelease, 40, 100, Qt::NoButton);
  EXPECT_EQ(Heights(panel), (std::vector<int>{90, 30, 60}));
  // Escape was taken by the drag and never got to the form, whereas the plain key below is counted
  // again.
  EXPECT_EQ(keys, 0);
  Key(form, Qt::Key_A, "a");
  EXPECT_EQ(keys, 1);
}

TEST_F(XPSplitTest, TheLayoutKeyFollowsTheRootHook) {
  struct Case {
    bool root;
    const char* key;
    const char* expected;
  };
  // Without the hook the key is used as it stands. With it the key is appended to the root, and an
  // empty key is replaced by the form's class name.
  const Case cases[] = {
      {false, "", ""},
      {false, "Layouts\\Main", "Layouts\\Main"},
      {true, "", "Software\\Quenor\\Forms\\TForm"},
      {true, "Main", "Software\\Quenor\\Forms\\Main"},
  };
  TXPSectionsPanel& panel = MakePanel(100, {1}, 10);
  for (const Case& c : cases) {
    SectionsLayoutRootProc = c.root ? std::function<std::string()>([] { return "Software\\Quenor\\Forms"; })
                                    : nullptr;
    panel.SetRegistryKey(c.key);
    EXPECT_EQ(panel.GetLayoutKey(), c.expected) << c.key;
  }
  SectionsLayoutRootProc = nullptr;
  // With neither a root nor a key there is no place to read from, and LoadLayout reports this by
  // returning false.
  panel.SetRegistryKey("");
  EXPECT_FALSE(panel.LoadLayout());
}

TEST_F(XPSplitTest, TheLayoutSurvivesInTheRegistry) {
  {
    TXPSectionsPanel& panel = MakePanel(180, {1, 1, 1}, 20);
    // The second panel finds the values because it has both the same key and the same name: the
    // name is the prefix of each stored value.
    panel.SetRegistryKey("Software\\Quenor\\Layouts");
    panel.SetSaveInRegistry(true);
    Drag(panel, 0, 30);
    ASSERT_EQ(panel.GetSection(0)->Height(), 90);
    // Hidden after the drag, so that both a changed length and a changed visibility have to come
    // back.
    panel.GetSection(2)->SetVisible(false);
    panel.Free();  // saves
  }
  TXPSectionsPanel& panel = MakePanel(180, {1, 1, 1}, 20);
  panel.SetRegistryKey("Software\\Quenor\\Layouts");
  panel.SetSaveInRegistry(true);
  // Called by hand, since this panel is built in code and no form stream is read that would end
  // with it.
  panel.Loaded();
  EXPECT_FALSE(panel.GetSection(2)->Visible());
  EXPECT_DOUBLE_EQ(panel.GetSection(0)->SizeCoef(), 90);
  EXPECT_DOUBLE_EQ(panel.GetSection(1)->SizeCoef(), 30);
  // Two visible sections share 185: 90 against 30.
  EXPECT_EQ(panel.GetSection(0)->Height(), RoundEven(185 * 90.0 / 120));
  // Saving is switched off so that the panel does not write its layout again when it goes away
  // with the form.
  panel.SetSaveInRegistry(false);
}

TEST_F(XPSplitTest, AfterTheStartUpTheLayoutLivesUnderTheFormsKey) {
  const std::string forms = "Software\\Quenor\\Corvane\\Forms";
  // The forms key has to be in place before the layout is used. No RegistryKey is set on the
  // panels here, so the path comes from the root and the form's class name alone.
  rt::SetFormsRegistryKey(forms);
  InitializeContainers();
  {
    TXPSectionsPanel& panel = MakePanel(180, {1, 1, 1}, 20);
    panel.SetSaveInRegistry(true);
    Drag(panel, 0, 30);
    panel.Free();  // saves
  }
  // Reads the registry directly, which proves where the value lies and not just that the panel
  // finds it again. The default of 0 tells a missing value from the stored 90.
  win::TRegistryIniFile stored(forms + "\\TForm");
  EXPECT_DOUBLE_EQ(stored.ReadFloat("", "Sections_SizeCoef0", 0), 90);
  TXPSectionsPanel& panel = MakePanel(180, {1, 1, 1}, 20);
  panel.SetSaveInRegistry(true);
  panel.Loaded();
  EXPECT_DOUBLE_EQ(panel.GetSection(0)->SizeCoef(), 90);
  panel.SetSaveInRegistry(false);
  // TearDown resets only the hook, so the forms key is put back here.
  rt::SetFormsRegistryKey({});
}

TEST_F(XPSplitTest, StoredValuesThatAreNoSharesAreIgnored) {
  // A share must be finite and not negative. NaN needs a case of its own, as every ordering
  // comparison with it is false and a plain range check can miss it.
  const double bad[] = {-1.0, std::numeric_limits<double>::infinity(), std::nan("")};
  for (double value : bad) {
    {
      win::TRegistryIniFile file("Software\\Quenor\\Bad");
      file.WriteFloat("", "Sections_SizeCoef0", value);
      file.WriteString("", "Sections_Visibility0", "maybe");
    }
    TXPSectionsPanel& panel = MakePanel(100, {1, 1}, 10);
    panel.SetRegistryKey("Software\\Quenor\\Bad");
    // Loading still counts as done, because the key exists. Only the single values are dropped, so
    // the coefficient stays 1, the section stays visible and 100 is split into 50 and 50.
    ASSERT_TRUE(panel.LoadLayout());
    EXPECT_DOUBLE_EQ(panel.GetSection(0)->SizeCoef(), 1) << value;
    EXPECT_TRUE(panel.GetSection(0)->Visible());
    EXPECT_EQ(Heights(panel), (std::vector<int>{50, 50}));
    panel.Free();
  }
}

TEST_F(XPSplitTest, ForeignChildrenAndContainersAreRefused) {
  TXPSectionsPanel& panel = MakePanel(100, {1}, 10);
  TXPUpDown stranger;
  try {
    stranger.SetParent(&panel);
    // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
    FAIL() << "no exception";
  } catch (const rt::Exception& e) {
    EXPECT_STREQ(e.what(), "TXPUpDown can't be inserted into TXPSectionsPanel.");
  }
  auto& section = form.NewComponent<TXPSection>();
  try {
    section.SetParent(&form);
    FAIL() << "no exception";
  } catch (const rt::Exception& e) {
    EXPECT_STREQ(e.what(), "TXPSection can be inserted only in TXPCustomSectionsPanel.");
  }
}

TEST_F(XPSplitTest, DragLinesInvertWhatLiesBeneath) {
  // Inverting takes each channel from 255: 10, 20, 30 becomes 245, 235, 225.
  const TColor under = RGB(10, 20, 30), inverted = RGB(245, 235, 225);
  form.SetColor(under);
  struct Case {
    bool pattern;
    const char* name;
  };
  for (Case c : {Case{true, "pattern"}, Case{false, "line"}}) {
    SCOPED_TRACE(c.name);
    TXPSplitterDragLine line;
    line.SetPattern(c.pattern);
    line.SetBounds(13, 21, 40, 5);  // off the form's 8-pixel grid: the checker starts at the line's corner
    line.SetParent(&form);
    TBitmap shot;
    PaintControlToBitmap(form, shot);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(shot.Canvas().Pixel(13 + x, 21 + y), !c.pattern || (x + y) % 2 == 0 ? inverted : under)
            << x << "," << y;
    // The pixel just left of the line keeps the form's colour, so the inversion stays within the
    // bounds.
    EXPECT_EQ(shot.Canvas().Pixel(12, 21), under);
    // The line is a local of this round and is detached before it is destroyed, leaving the form
    // bare for the next one.
    line.SetParent(nullptr);
  }
}

}  // namespace
}  // namespace xp

// The header collapse sections panel: height shares with truncation and minimums, headers that collapse
// their sections, bars that stop at the minimums below them, and coefficients and collapsed states kept in
// the registry.
#include "controls/containers/sections/XPSplit2.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPicture.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Panels of stacked sections are built on a shown form, and their section heights are compared
// with hand-computed shares. MakePanel creates the panel and its sections, distributes the height
// and then refreshes the bars, so a test starts from a settled layout. From there the tests click
// headers, drag a bar with mouse events, or free the panel and load its layout into a new one.
// Panels are reached through references and belong to the form, so a test that builds several
// frees each before making the next.
class XPSplit2Test : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 400);
    form.Show();
  }

  struct SectionShape {
    float coef;
    bool resizeable = true;
    bool collapsed = false;
  };
  // A panel with `free` pixels to share (margins 8) among sections of minimum 10 (no headers unless asked).
  TXPHeaderCollapseSectionsPanel& MakePanel(int free, const std::vector<SectionShape>& shapes, bool headers = false,
                                            int minSize = 10) {
    auto& panel = form.NewComponent<TXPHeaderCollapseSectionsPanel>();
    panel.SetName("Stack");
    // The 16 extra pixels are the margins of 8 above and below. Headers are not counted here, so
    // with headers shown the sections share less than `free`.
    panel.SetBounds(10, 10, 200, free + 16);
    panel.SetParent(&form);
    for (const SectionShape& shape : shapes) {
      auto& section = form.NewComponent<TXPHeaderCollapseSection>();
      section.SetMinSize(minSize);
      TXPHeaderCollapseSectionOptions options{hcsoCollapsible};
      if (shape.resizeable) options = options.Include(hcsoResizeable);
      if (headers) options = options.Include(hcsoShowHeader);
      section.SetOptions(options);
      // This height lasts only for a section that is not resizeable; the others get theirs from
      // the distribution below.
      section.SetHeight(30);
      section.SetSizeCoef(shape.coef);
      section.SetParent(&panel);
      section.SetCaption("Section");
      if (shape.collapsed) section.SetCollapsed(true);
    }
    panel.DistributeSections(0);
    // The bars come after the distribution because they depend on where the sections ended up.
    panel.UpdateSplitters();
    return panel;
  }
  static std::vector<int> Heights(const TXPCustomHeaderCollapseSectionsPanel& panel) {
    std::vector<int> heights;
    for (int i = 0; i < panel.SectionCount(); ++i) heights.push_back(panel.GetSection(i).Height());
    return heights;
  }
};

TEST_F(XPSplit2Test, HeightIsSharedByTruncatedCoefficientsAboveTheMinimums) {
  struct Case {
    const char* name;
    int free;
    std::vector<SectionShape> shapes;
    std::vector<int> expected;
  };
  // Worked shares: 101 * 0.5 truncates to 50 twice, and the pixel left over goes to the first.
  // With coefficients of 0 each section gets its minimum of 10, and the first takes the other 70.
  // A fixed section of 30 leaves 70, halved to 35. A share of 5 is raised to 10, so the second
  // gets 90 instead of 95.
  const std::vector<Case> cases = {
      {"truncation, the first takes the remainder", 101, {{0.5f}, {0.5f}}, {51, 50}},
      {"all coefficients 0", 100, {{0}, {0}, {0}}, {80, 10, 10}},
      {"a section that is not resizeable keeps its height", 100, {{1}, {1, false}, {1}}, {35, 30, 35}},
      {"a raised share leaves less to the later ones", 100, {{0.05f}, {0.95f}}, {10, 90}},
      {"a collapsed section keeps only its header", 100, {{0.5f}, {0.5f, true, true}}, {100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXPHeaderCollapseSectionsPanel& panel = MakePanel(c.free, c.shapes);
    EXPECT_EQ(Heights(panel), c.expected);
    // The first section starts below the margin of 8, and without headers each next one starts
    // where the last ends.
    int y = 8;
    for (int i = 0; i < panel.SectionCount(); ++i) {
      EXPECT_EQ(panel.GetSection(i).Top(), y);
      y += c.expected[i];
    }
    panel.Free();
  }
}

TEST_F(XPSplit2Test, HeadersCollapseTheirSectionsWhenCollapsible) {
  TXPHeaderCollapseSectionsPanel& panel = MakePanel(200, {{0.5f}, {0.5f}}, true);
  TXPCustomHeaderCollapseSection& first = panel.GetSection(0);
  const int header = first.HeaderHeight();
  // The label has 8 pixels above it and 4 below it within the header.
  ASSERT_EQ(header, first.HeaderLabel().Height() + 8 + 4);
  EXPECT_EQ(first.Top(), 8 + header);
  EXPECT_EQ(first.HeaderLabel().Top(), 8 + 8);
  EXPECT_TRUE(first.Splitter().Visible());
  EXPECT_FALSE(panel.GetSection(1).Splitter().Visible());  // the last bar never shows
  EXPECT_EQ(first.HeaderLabel().Glyph().Bitmap().Width(), 7);
  int collapses = 0;
  first.OnCollapse = [&](TObject*) { ++collapses; };
  // The rectangle is taken by value and relative to the panel, so the clicks add the panel's
  // position. It still fits the second click, because the first header does not move when its
  // section collapses.
  TRect label = first.HeaderLabel().BoundsRect();
  Click(form, panel.Left() + label.Left + 20, panel.Top() + label.Top + label.Height() / 2);
  EXPECT_TRUE(first.Collapsed());
  EXPECT_EQ(collapses, 1);
  EXPECT_EQ(first.Height(), 0);
  EXPECT_FALSE(first.Splitter().Visible());
  // The collapsed section keeps its header, so both headers are taken off the 200 pixels and the
  // second section gets the rest.
  EXPECT_EQ(panel.GetSection(1).Height(), 200 - 2 * header);
  // Without hcsoCollapsible the header neither collapses nor shows a glyph.
  first.SetCollapsed(false);
  first.SetOptions(first.Options().Exclude(hcsoCollapsible));
  EXPECT_TRUE(first.HeaderLabel().Glyph().Bitmap().Empty());
  Click(form, panel.Left() + label.Left + 20, panel.Top() + label.Top + label.Height() / 2);
  EXPECT_FALSE(first.Collapsed());
}

TEST_F(XPSplit2Test, ABarStopsAtTheMinimumsBelowIt) {
  struct Case {
    int dy;
    std::vector<int> expected;
  };
  // Three sections of 60 with a minimum of 20: a drag by 30 makes the first 90 and leaves 45 for
  // each of the others. A drag by 100 stops at 180 - 2 * 20 = 140, and one by -100 stops at 20,
  // leaving 160 to be halved.
  const Case cases[] = {{30, {90, 45, 45}}, {100, {140, 20, 20}}, {-100, {20, 80, 80}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dy);
    // With headers the bars lie in the gaps above the next headers, clear of the sections.
    TXPHeaderCollapseSectionsPanel& panel = MakePanel(180, {{1}, {1}, {1}}, true, 20);
    // The panel grows by its three headers, so that the full 180 pixels remain for the sections.
    panel.SetHeight(16 + 180 + 3 * panel.GetSection(0).HeaderHeight());
    ASSERT_EQ(Heights(panel), (std::vector<int>{60, 60, 60}));
    split2::TXPSectionSplitter& bar = panel.GetSection(0).Splitter();
    const int x = panel.Left() + bar.Left() + 20, y = panel.Top() + bar.Top() + 2;
    Mouse(form, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    Mouse(form, QEvent::MouseMove, x, y + c.dy, Qt::LeftButton);
    Mouse(form, QEvent::MouseButtonRelease, x, y + c.dy, Qt::NoButton);
    EXPECT_EQ(Heights(panel), c.expected);
    panel.Free();
  }
}

TEST_F(XPSplit2Test, CoefficientsAndCollapsedStatesSurviveInTheRegistry) {
  {
    TXPHeaderCollapseSectionsPanel& panel = MakePanel(180, {{1}, {1}, {1}}, true, 20);
    panel.SetRegistryKey("Software\\Quenor\\Stack");
    panel.SetSaveInRegistry(true);
    panel.GetSection(0).SetSizeCoef(0.7f);
    panel.GetSection(1).SetSizeCoef(0.3f);
    panel.GetSection(2).SetCollapsed(true);
    panel.Free();  // saves
  }
  // The new panel starts with equal coefficients and nothing collapsed, so the values checked
  // below can only come from the registry.
  TXPHeaderCollapseSectionsPanel& panel = MakePanel(180, {{1}, {1}, {1}}, true, 20);
  panel.SetRegistryKey("Software\\Quenor\\Stack");
  ASSERT_TRUE(panel.LoadLayout());
  EXPECT_FLOAT_EQ(panel.GetSection(0).SizeCoef(), 0.7f);
  EXPECT_FLOAT_EQ(panel.GetSection(1).SizeCoef(), 0.3f);
  EXPECT_FALSE(panel.GetSection(0).Collapsed());
  EXPECT_TRUE(panel.GetSection(2).Collapsed());
  // The loaded state must reach the layout too, not just the flag.
  EXPECT_EQ(panel.GetSection(2).Height(), 0);
}

}  // namespace
}  // namespace xp

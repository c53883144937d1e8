// The features page: toggling features in the tree (required, partly selected, own components, hidden
// branches), the size text, the marks of what the user changed surviving Back and Next, input by mouse
// and keys, the scroll bar and the state images at the screen's density and on either face of the tree, and
// when the page may be left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/tree/XPTreeList.h"
#include "engine/shared/InstallerHelpers.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/graphics/TFont.h"
#include "runtime/files/Images.h"
#include "runtime/text/Format.h"
#include "tests/wizard/ChoicePagesSupport.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/FeaturesPage.h"

namespace quenor::wizard::test {
namespace {

using ::testing::HasSubstr;

// Editor has a component of its own and a required child; Simulation has none; Examples has one; the
// hidden branch never shows.
const char* kTree =
    "<feature name=\"Editor\" description=\"Schematic and board editors.\" selected=\"true\"><components>"
    "<component name=\"C1\"/></components><features><feature name=\"Core\" required=\"true\"/>"
    "<feature name=\"Scripting\" selected=\"true\"/><feature name=\"Secret\" hidden=\"true\" selected=\"true\">"
    "<features><feature name=\"SecretChild\" selected=\"true\"/></features></feature></features></feature>"
    "<feature name=\"Simulation\" selected=\"true\"><features><feature name=\"Spice\" selected=\"true\"/>"
    "<feature name=\"Signal\" selected=\"true\"/></features></feature>"
    "<feature name=\"Examples\" selected=\"true\"><components><component name=\"C2\"/></components><features>"
    "<feature name=\"Tutorials\" selected=\"true\"/></features></feature>";

class FeaturesPageTest : public ChoicePagesTest {
 protected:
  TWizardPageFeatures& OpenFeatures() {
    LoadDescriptionOnce();
    return OpenAs<TWizardPageFeatures>("TWizardPageFeatures");
  }
  void LoadDescriptionOnce() {
    if (!loaded_) LoadDescription(kTree);
    loaded_ = true;
  }
  static TPageFrame_Features& View(TWizardPageFeatures& page) { return dynamic_cast<TPageFrame_Features&>(*page.Frame()); }
  static vcl::TdxTreeListNode* Node(TWizardPageFeatures& page, const std::string& name) {
    auto& tree = *View(page).Tree_Features;
    for (int i = 0; i < tree.AbsoluteCount(); ++i)
      if (tree.AbsoluteItems(i)->Text() == " " + name) return tree.AbsoluteItems(i);
    return nullptr;
  }
  static engine::TInstallationFeature& Feature(const vcl::TdxTreeListNode* node) {
    return *static_cast<engine::TInstallationFeature*>(node->Data());
  }
  static void Toggle(TWizardPageFeatures& page, const std::string& name) {
    auto* node = Node(page, name);
    ASSERT_NE(node, nullptr) << name;
    View(page).Tree_Features->SetFocusedNode(node);
    page.FeaturesController()->ToggleFocusedFeature();
  }
  // Every node in tree order: name, state image (F, T, P, G) and the feature's selection (+ or -).
  static std::string Describe(TWizardPageFeatures& page) {
    auto& tree = *View(page).Tree_Features;
    std::string text;
    for (int i = 0; i < tree.AbsoluteCount(); ++i) {
      auto* node = tree.AbsoluteItems(i);
      text += (text.empty() ? "" : " ") + node->Text().substr(1) + ":" + "FTPG"[node->StateIndex()] +
              (Feature(node).Selected() ? "+" : "-");
    }
    return text;
  }
  static bool DrawnBold(TWizardPageFeatures& page, const std::string& name) {
    auto& tree = *View(page).Tree_Features;
    vcl::TBitmap bitmap;
    vcl::TFont font;
    vcl::TColor color = vcl::clWhite;
    bool done = false;
    tree.Columns(0)->OnCustomDraw(&tree, bitmap.Canvas(), vcl::TRect{}, Node(page, name), tree.Columns(0), name, font,
                                  color, false, false, done);
    return font.Style().Contains(vcl::fsBold);
  }
  static std::string SizeText(std::int64_t download, std::int64_t install) {
    return rt::Format(
        "To install the selected features approximately %s will be downloaded.\r\nThis will require %s of disk "
        "space to install.",
        {engine::FormatByteSize(download), engine::FormatByteSize(install)});
  }

  bool loaded_ = false;
};

TEST_F(FeaturesPageTest, TogglesFollowTheTreeRules) {
  const std::string initial =
      "Editor:T+ Core:G+ Scripting:T+ Simulation:T+ Spice:T+ Signal:T+ Examples:T+ Tutorials:T+";
  struct TCase {
    std::vector<std::string> Toggles;
    std::string Expected;
  };
  const TCase cases[] = {
      // A required feature never changes.
      {{"Core"}, initial},
      {{"Scripting"}, "Editor:P+ Core:G+ Scripting:F- Simulation:T+ Spice:T+ Signal:T+ Examples:T+ Tutorials:T+"},
      // The parent's new state reaches every child, but a required child stays selected, so the parent
      // stays in the installation, partly.
      {{"Editor"}, "Editor:P+ Core:G+ Scripting:F- Simulation:T+ Spice:T+ Signal:T+ Examples:T+ Tutorials:T+"},
      {{"Editor", "Editor"},
       "Editor:P+ Core:G+ Scripting:F- Simulation:T+ Spice:T+ Signal:T+ Examples:T+ Tutorials:T+"},
      {{"Scripting", "Scripting"}, initial},
      {{"Spice"}, "Editor:T+ Core:G+ Scripting:T+ Simulation:P+ Spice:F- Signal:T+ Examples:T+ Tutorials:T+"},
      // The last child unselected takes a parent without components of its own along.
      {{"Spice", "Signal"}, "Editor:T+ Core:G+ Scripting:T+ Simulation:F- Spice:F- Signal:F- Examples:T+ Tutorials:T+"},
      {{"Simulation"}, "Editor:T+ Core:G+ Scripting:T+ Simulation:F- Spice:F- Signal:F- Examples:T+ Tutorials:T+"},
      {{"Spice", "Simulation"},
       "Editor:T+ Core:G+ Scripting:T+ Simulation:F- Spice:F- Signal:F- Examples:T+ Tutorials:T+"},
      {{"Simulation", "Simulation"}, initial},
      {{"Simulation", "Signal"},
       "Editor:T+ Core:G+ Scripting:T+ Simulation:P+ Spice:F- Signal:T+ Examples:T+ Tutorials:T+"},
      // A parent with components of its own stays partly selected without any selected child.
      {{"Tutorials"}, "Editor:T+ Core:G+ Scripting:T+ Simulation:T+ Spice:T+ Signal:T+ Examples:P+ Tutorials:F-"},
      {{"Tutorials", "Examples"},
       "Editor:T+ Core:G+ Scripting:T+ Simulation:T+ Spice:T+ Signal:T+ Examples:F- Tutorials:F-"},
      {{"Examples", "Examples"}, initial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Toggles));
    TearDown();
    SetUp();
    loaded_ = false;
    auto& page = OpenFeatures();
    ASSERT_EQ(Describe(page), initial);
    for (const auto& name : c.Toggles) Toggle(page, name);
    EXPECT_EQ(Describe(page), c.Expected);
    // The hidden branch stays out of the tree and out of the toggles.
    EXPECT_EQ(Node(page, "Secret"), nullptr);
    EXPECT_EQ(Node(page, "SecretChild"), nullptr);
    EXPECT_TRUE(Data().InstallManager().SchemaNew().Features().FindByName("Secret")->Selected());
  }
}

TEST_F(FeaturesPageTest, TheFirstFeatureIsFocusedAndTheSizesFollowTheChoice) {
  auto& page = OpenFeatures();
  auto& view = View(page);
  EXPECT_EQ(view.Tree_Features->FocusedNode(), Node(page, "Editor"));
  EXPECT_EQ(view.Label_FeatureDescription->Caption(), "Schematic and board editors.");
  EXPECT_EQ(view.Label_InstallSize->Caption(), SizeText(2 << 20, 4 << 20));
  Toggle(page, "Examples");
  EXPECT_EQ(view.Label_InstallSize->Caption(), SizeText(1 << 20, 2 << 20));
  // A feature without a description clears the text.
  view.Tree_Features->SetFocusedNode(Node(page, "Simulation"));
  EXPECT_EQ(view.Label_FeatureDescription->Caption(), "");
  // Packages read from the folder beside the setup are not downloaded: only the room is told.
  Data().InstallManager().SetLocatorType(engine::TLocatorType::Offline);
  Toggle(page, "Examples");
  EXPECT_EQ(view.Label_InstallSize->Caption(), "This will require 4.0 MB of disk space to install.");
}

// In the plain look the tree kept its dark face and drew the names black on it: 1.41:1.
TEST_F(FeaturesPageTest, TheNamesReadOnTheTreesOwnFace) {
  auto& tree = *View(OpenFeatures()).Tree_Features;
  EXPECT_GE(xp::ContrastRatio(tree.Font().Color(), tree.Color()), xp::kReadableContrast);
  EXPECT_GE(xp::ContrastRatio(tree.HighlightTextColor(), tree.HighlightColor()), xp::kReadableContrast);
}

TEST_F(FeaturesPageTest, OnlyHiddenFeaturesLeaveAnEmptyTree) {
  LoadDescription("<feature name=\"Secret\" hidden=\"true\" description=\"Not shown.\" selected=\"true\">"
                  "<components><component name=\"C1\"/></components></feature>");
  loaded_ = true;
  auto& page = OpenFeatures();
  EXPECT_EQ(View(page).Tree_Features->Count(), 0);
  EXPECT_EQ(View(page).Label_FeatureDescription->Caption(), "");
  // Nothing to toggle.
  page.FeaturesController()->ToggleFocusedFeature();
  EXPECT_EQ(View(page).Label_InstallSize->Caption(), SizeText(1 << 20, 2 << 20));
}

TEST_F(FeaturesPageTest, ChangesStayBoldAndBranchesOpenAfterBackAndNext) {
  auto& first = OpenFeatures();
  Toggle(first, "Scripting");
  Node(first, "Editor")->SetExpanded(true);
  EXPECT_TRUE(DrawnBold(first, "Scripting"));
  EXPECT_FALSE(DrawnBold(first, "Spice"));
  IWizardPage* next = first.GoForward();
  ASSERT_EQ(next->PageIndex(), 5);
  ASSERT_TRUE(first.Leave(next));
  EXPECT_EQ(first.FeaturesController(), nullptr);
  first.ReleaseControls();

  auto& again = OpenFeatures();
  EXPECT_EQ(Describe(again),
            "Editor:P+ Core:G+ Scripting:F- Simulation:T+ Spice:T+ Signal:T+ Examples:T+ Tutorials:T+");
  EXPECT_TRUE(DrawnBold(again, "Scripting"));
  for (const char* name : {"Editor", "Core", "Spice", "Examples"}) EXPECT_FALSE(DrawnBold(again, name)) << name;
  EXPECT_TRUE(Node(again, "Editor")->Expanded());
  EXPECT_FALSE(Node(again, "Simulation")->Expanded());
  // Back to the first state is no change.
  Toggle(again, "Scripting");
  EXPECT_FALSE(DrawnBold(again, "Scripting"));
}

TEST_F(FeaturesPageTest, TheStateImageAndSpaceToggle) {
  auto& page = OpenFeatures();
  auto& tree = *View(page).Tree_Features;
  tree.FullExpand();
  auto clickStateImage = [&](const std::string& name) {
    auto* node = Node(page, name);
    const vcl::TRect cell = tree.CellRect(node, 0);
    const int x = cell.Left + (node->Level() + 1) * tree.IndentWidth() + 6;
    const int y = (cell.Top + cell.Bottom) / 2;
    ASSERT_EQ(tree.GetHitTestInfoAt(x, y), vcl::htStateIcon) << name;
    tree.Perform(vcl::WM_LBUTTONDOWN, vcl::MK_LBUTTON, vcl::MAKELPARAM(x, y));
    tree.Perform(vcl::WM_LBUTTONUP, 0, vcl::MAKELPARAM(x, y));
  };
  clickStateImage("Core");
  EXPECT_EQ(Describe(page), "Editor:T+ Core:G+ Scripting:T+ Simulation:T+ Spice:T+ Signal:T+ Examples:T+ Tutorials:T+");
  clickStateImage("Spice");
  EXPECT_EQ(Describe(page), "Editor:T+ Core:G+ Scripting:T+ Simulation:P+ Spice:F- Signal:T+ Examples:T+ Tutorials:T+");
  // A click on the caption only focuses.
  const vcl::TRect caption = tree.CellRect(Node(page, "Signal"), 0);
  tree.Perform(vcl::WM_LBUTTONDOWN, vcl::MK_LBUTTON, vcl::MAKELPARAM(caption.Right - 4, caption.Top + 4));
  tree.Perform(vcl::WM_LBUTTONUP, 0, vcl::MAKELPARAM(caption.Right - 4, caption.Top + 4));
  EXPECT_EQ(tree.FocusedNode(), Node(page, "Signal"));
  EXPECT_TRUE(Feature(Node(page, "Signal")).Selected());
  tree.Perform(vcl::WM_CHAR, ' ', 0);
  EXPECT_EQ(Describe(page), "Editor:T+ Core:G+ Scripting:T+ Simulation:F- Spice:F- Signal:F- Examples:T+ Tutorials:T+");
  tree.SetFocusedNode(Node(page, "Core"));
  tree.Perform(vcl::WM_CHAR, ' ', 0);
  EXPECT_TRUE(Feature(Node(page, "Core")).Selected());
}

TEST_F(FeaturesPageTest, TheScrollBarShowsOnlyWhileTheTreeScrolls) {
  auto& page = OpenFeatures();
  auto& tree = *View(page).Tree_Features;
  auto& bar = *View(page).ScrollBar_Features;
  tree.SetAlign(vcl::alNone);
  tree.SetHeight(200);
  tree.FullCollapse();
  EXPECT_FALSE(bar.Visible());
  tree.SetHeight(40);
  tree.FullExpand();
  EXPECT_TRUE(bar.Visible());
  tree.SetHeight(200);
  tree.FullCollapse();
  EXPECT_FALSE(bar.Visible());
}

TEST_F(FeaturesPageTest, TheStateImagesHaveTheScreensDensity) {
  const auto savedProc = rt::ScreenPixelsPerInchProc;
  rt::ScreenPixelsPerInchProc = [] { return vcl::Screen().PixelsPerInch(); };
  for (int ppi : {96, 192}) {
    SCOPED_TRACE(ppi);
    TearDown();
    SetUp();
    loaded_ = false;
    vcl::Screen().SetPixelsPerInch(ppi);
    form_->SetBounds(0, 0, 600 * ppi / 96, 500 * ppi / 96);
    auto& page = OpenFeatures();
    auto& tree = *View(page).Tree_Features;
    ASSERT_NE(tree.StateImages(), nullptr);
    const int size = 16 * ppi / 96;
    EXPECT_EQ(tree.StateImages()->Width(), size);
    EXPECT_EQ(tree.StateImages()->Height(), size);
    // The whole image is the state icon.
    auto* node = Node(page, "Editor");
    const vcl::TRect cell = tree.CellRect(node, 0);
    const int x = cell.Left + tree.IndentWidth() + size - 2;
    EXPECT_EQ(tree.GetHitTestInfoAt(x, (cell.Top + cell.Bottom) / 2), vcl::htStateIcon);
    EXPECT_GE(cell.Height(), size);
  }
  rt::ScreenPixelsPerInchProc = savedProc;
}

// Each check state reads on the tree's dark face and on the plain look's light one: the empty box is the face
// inside with an edge that shows, and a marked box's mark stands out from the box around it.
TEST_F(FeaturesPageTest, TheCheckStatesReadOnTheDarkTreeAndTheLightOne) {
  auto& images = *View(OpenFeatures()).Tree_Features->StateImages();
  const int unit = images.Width() / 16;
  for (const vcl::TColor face : {vcl::TColor(0x302820), vcl::ColorToRGB(vcl::clWindow)}) {
    SCOPED_TRACE(face);
    vcl::TBitmap drawn;
    drawn.SetPixelFormat(vcl::pf32bit);
    drawn.SetSize(images.Width(), images.Height());
    const auto pixel = [&drawn](int x, int y) {
      const auto* row = static_cast<const std::uint8_t*>(drawn.ScanLine(y));
      return vcl::TColor(row[4 * x + 2] | row[4 * x + 1] << 8 | row[4 * x] << 16);
    };
    for (int state = 0; state < 4; ++state) {
      SCOPED_TRACE(state);
      drawn.Canvas().Brush().SetColor(face);
      drawn.Canvas().FillRect({0, 0, drawn.Width(), drawn.Height()});
      images.Draw(drawn.Canvas(), 0, 0, state);
      double edge = 1;
      for (int x = 0; x < 4 * unit; ++x) edge = std::max(edge, xp::ContrastRatio(pixel(x, 8 * unit), face));
      EXPECT_GE(edge, 3.0);
      if (state == 0) {
        EXPECT_LT(xp::ContrastRatio(pixel(8 * unit, 8 * unit), face), 1.1);
      } else if (state < 3) {
        // A point of the check mark, or the middle of the partly-selected square.
        const int markY = state == 1 ? 9 : 8;
        EXPECT_GE(xp::ContrastRatio(pixel(8 * unit, markY * unit), pixel(4 * unit, 4 * unit)), 3.0);
      }
    }
  }
}

TEST_F(FeaturesPageTest, WhereThePageGoesAndWhenItMayBeLeft) {
  LoadDescriptionOnce();
  struct TCase {
    TInstallMode Mode;
    bool Updates;
    int Back;  // -1: no Back
    int Next;
  };
  const TCase cases[] = {
      {TInstallMode::imInstall, false, 1, 5},
      {TInstallMode::imInstall, true, 2, 5},
      {TInstallMode::imModify, false, -1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    Data().InstallManager().Installations().Clear();
    if (c.Updates) AddInstalledBuild("{B1}", "24.1.0.1", "C:\\Q1", "C:\\D1");
    Data().SetInstallMode(c.Mode);
    auto* page = CreateWizardPage("TWizardPageFeatures", &Data());
    EXPECT_EQ(page->CanGoBack(), c.Back >= 0);
    if (c.Back >= 0) {
      EXPECT_EQ(page->GoBack()->PageIndex(), c.Back);
    }
    EXPECT_EQ(page->GoForward()->PageIndex(), c.Next);
  }
  Data().SetInstallMode(TInstallMode::imInstall);
  auto& page = OpenFeatures();
  // Closing the window keeps the page.
  EXPECT_FALSE(page.Leave(nullptr));
  EXPECT_NE(page.FeaturesController(), nullptr);
  EXPECT_TRUE(page.Leave(CreateWizardPage("TWizardPageEULA", &Data())));
  EXPECT_EQ(page.FeaturesController(), nullptr);
  // Refusing to leave costs the question only on Cancel.
  dialogs_.Answer = false;
  EXPECT_FALSE(page.Cancel());
  EXPECT_EQ(dialogs_.Asked, std::vector<std::string>{"Exit Quenor Installer?"});
}

}  // namespace
}  // namespace quenor::wizard::test

// The finish frame's picture: hidden unless the theme's "Frame_Finish" layout shows it, with the picture
// the layout carries.
#include "controls/basic/panels/XPPanels.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/graphics/TPicture.h"
#include "tests/wizard/FinishLayout.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/pages/PageFrames.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {

namespace {

// Builds the finish frame once under a theme made from no files and once under a theme with a
// single layout file, checking the image control as constructed and again after
// InitializeControls.
class FinishFrameTest : public WizardTest {};

TEST_F(FinishFrameTest, ThePictureShowsOnlyWhereTheLayoutShowsIt) {
  struct TCase {
    const char* name;
    bool withLayout;
  } cases[] = {{"no layout", false}, {"a layout with the picture", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> files;
    if (c.withLayout) files.push_back({"Frame_Finish.layout", FinishLayoutWithPicture(40, 30, vcl::clRed)});
    TControlThemeManager::Initialize(MakeTheme(files));
    TPageFrame_Finish frame;
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(frame.Image_Finish, nullptr);
    // Checked before InitializeControls runs, so these three settings must come with construction,
    // in both cases.
    EXPECT_EQ(frame.Image_Finish->Parent(), frame.Panel_Finish);
    EXPECT_TRUE(frame.Image_Finish->Center());
    EXPECT_TRUE(frame.Image_Finish->Transparent());
    frame.InitializeControls();
    EXPECT_EQ(frame.Image_Finish->Visible(), c.withLayout);
    // The unequal sides, 40 by 30, would expose swapped dimensions; with no layout the picture
    // stays empty and measures 0 by 0.
    EXPECT_EQ(frame.Image_Finish->Picture().Width(), c.withLayout ? 40 : 0);
    EXPECT_EQ(frame.Image_Finish->Picture().Height(), c.withLayout ? 30 : 0);
  }
}

}  // namespace
}  // namespace quenor::wizard::test

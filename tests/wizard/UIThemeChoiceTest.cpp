// The theme choice page: which theme its list names as the default, what it writes back, and that a
// product without a list shows light and leaves its files alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "controls/basic/simple/XPCheckControls.h"
#include "engine/installation/WizardServices.h"
#include "engine/shared/QuenorInstallation.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/controls/standard/TShape.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/pages/ChooseUIThemePage.h"
#include "wizard/pages/PageRegistration.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramFolder = "C:\\Program Files\\Quenor\\Studio";
constexpr const char* kMerrow = "C:\\Program Files\\Quenor\\Studio\\System\\QuenorStudio.Merrow";
constexpr const char* kThemes = "C:\\Program Files\\Quenor\\Studio\\System\\Themes\\Themes.xml";

// Drives the real page against files under the test's program folder. `SetUp` registers the pages
// and sets the services before it builds the installation data, whose program path leads the page
// to the `.Merrow` file and from there to the theme list. The tests then run the page with `Walk`,
// or by clicks, and compare the list on disk.
class UIThemeChoiceTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    RegisterInstallerPages();
    engine::SetWizardServices(&services_);
    pages_ = std::make_unique<TWizardPageList>();
    data_ = std::make_unique<TInstallationData>();
    LoadDescription(*data_);
    engine::TQuenorProductInstallation installed(true);
    installed.ProgramsInstallPath = kProgramFolder;
    data_->InstallManager().SetInstallation(&installed);
  }
  // Undoes `SetUp` in reverse: the data and the page list go while the services are still set, and
  // the base class comes last.
  void TearDown() override {
    data_.reset();
    pages_.reset();
    engine::SetWizardServices(nullptr);
    WizardTest::TearDown();
  }
  // The `.Merrow` file gives only a bare file name, yet the list is written to `System\Themes`,
  // which is where the page must look for it.
  void WriteThemes(const std::string& themes) {
    WriteFile(kMerrow, "[Merrow]\r\nThemesFileName=Themes.xml\r\n");
    WriteFile(kThemes, themes);
  }
  // Enters the page, picks a theme when asked (else keeps what it showed) and leaves through Finish.
  // Answers whether the page opened on dark.
  bool Walk(std::optional<bool> chooseDark = std::nullopt) {
    IWizardPage* page = CreateWizardPage("TWizardPageChooseUITheme", data_.get());
    page->CreateControls(&form_, &form_);
    EXPECT_TRUE(page->Enter(nullptr));
    // The `dynamic_cast` to a reference throws if the page is of another kind, but the
    // `static_cast` of its frame is unchecked and relies on the page name passed above.
    auto& frame = static_cast<TPageFrame_ChooseUITheme&>(*dynamic_cast<TWizardPageAbstract&>(*page).Frame());
    // Kept before any choice is made, because the return value tells how the page opened and not
    // what was picked.
    const bool dark = frame.DarkUITheme();
    EXPECT_EQ(frame.Radio_DarkUI->Checked(), dark);
    EXPECT_EQ(frame.Radio_LightUI->Checked(), !dark);
    EXPECT_EQ(frame.Shape_DarkUI->Visible(), dark);
    EXPECT_EQ(frame.Shape_LightUI->Visible(), !dark);
    // What a click on the button does.
    if (chooseDark) (*chooseDark ? frame.Radio_DarkUI : frame.Radio_LightUI)->SetChecked(true);
    EXPECT_EQ(frame.DarkUITheme(), chooseDark.value_or(dark));
    EXPECT_NE(frame.Radio_DarkUI->Checked(), frame.Radio_LightUI->Checked());
    EXPECT_EQ(frame.Shape_DarkUI->Visible(), frame.Radio_DarkUI->Checked());
    EXPECT_FALSE(data_->LaunchAppUponFinish());
    // Leaving the page is what saves the choice, so callers read the list only after `Walk` has
    // returned.
    EXPECT_TRUE(page->Leave(nullptr));
    page->ReleaseControls();
    return dark;
  }
  // Lists bare names, of folders as well as files, so a leftover temporary file would show up.
  // They are sorted because the iterator gives them in no fixed order.
  std::vector<std::string> ProgramFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Host(kProgramFolder)))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  }

  TInstallerWizardServices services_;
  std::unique_ptr<TWizardPageList> pages_;
  std::unique_ptr<TInstallationData> data_;
  vcl::TForm form_;
};

// Wraps both the input and the expected result, so the two texts can differ only in their bodies.
std::string ThemesFile(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- start theme -->\r\n<themes>\r\n" + body + "</themes>\r\n";
}

TEST_F(UIThemeChoiceTest, TheDefaultThemeAndWhatFinishWrites) {
  struct TCase {
    const char* Name;
    std::string Body;
    bool OpensDark;
    bool ChooseDark;
    std::string Saved;
  };
  // In the third case light is the last of the two to be marked, so the page opens on light; Blue,
  // which is neither, does not count and keeps its mark. Saving writes `True` and `False` in one
  // spelling, so `TRUE` changes even when the choice stays the same. An entry without a name is
  // left as it is.
  const TCase cases[] = {
      {"dark default, light chosen",
       "\t<theme name=\"Quenor Light\" default=\"False\"/>\r\n\t<theme name=\"Quenor Dark\" default=\"True\"/>\r\n", true,
       false, "\t<theme name=\"Quenor Light\" default=\"True\"/>\r\n\t<theme name=\"Quenor Dark\" default=\"False\"/>\r\n"},
      {"last default wins (dark)",
       "<theme name=\"light\" default=\"true\"/><theme name=\"DARK\" default=\"TRUE\"/>", true, true,
       "<theme name=\"light\" default=\"False\"/><theme name=\"DARK\" default=\"True\"/>"},
      {"last default wins (light); an attribute missing is added",
       "<theme name=\"Dark\" default=\"True\"/><theme name=\"Light\" default=\"True\"/><theme name=\"Blue\" default=\"True\"/>",
       false, true, "<theme name=\"Dark\" default=\"True\"/><theme name=\"Light\" default=\"False\"/><theme name=\"Blue\" "
                    "default=\"True\"/>"},
      {"no default: light; the attribute is added",
       "<THEME name=\"Dark\"/>\r\n<theme name=\"Light\"/>", false, true,
       "<THEME name=\"Dark\" default=\"True\"/>\r\n<theme name=\"Light\" default=\"False\"/>"},
      {"a name with both words is both, written last as light",
       "<theme name=\"Light on Dark\" default=\"False\"/><theme name=\"Dark\" default=\"True\"/>", false, true,
       "<theme name=\"Light on Dark\" default=\"False\"/><theme name=\"Dark\" default=\"True\"/>"},
      {"only a dark theme", "<theme name=\"Dark\"/><theme default=\"True\"/>", false, true,
       "<theme name=\"Dark\" default=\"True\"/><theme default=\"True\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteThemes(ThemesFile(c.Body));
    EXPECT_EQ(Walk(c.ChooseDark), c.OpensDark);
    EXPECT_EQ(ReadFile(kThemes), ThemesFile(c.Saved));
  }
}

TEST_F(UIThemeChoiceTest, TheSavedFileDiffersOnlyInDefaultAttributes) {
  // Holds what a rewrite by an XML library could easily lose: a byte order mark, comments, runs of
  // blanks, a tab, and one line that ends in `\n` among others in `\r\n`.
  const std::string original =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<!-- Themes of Quenor Studio; the product reads the default one. -->\r\n"
      "<themes version=\"2\">\r\n"
      "    <theme name=\"Quenor Light\" file=\"Light\\Light.theme\" default=\"True\">\r\n"
      "        <!-- kept -->\r\n"
      "        <colors accent=\"#1B90B3\">  spaced text  </colors>\r\n"
      "    </theme>\r\n"
      "\t<theme name=\"Quenor Dark\" file=\"Dark\\Dark.theme\" default=\"False\"/>\n"
      "</themes>\r\n";
  WriteThemes(original);
  EXPECT_FALSE(Walk(true));
  std::string expected = original;
  // The order matters. The first replacement turns the light theme's mark into a second
  // `default="False"`, so the next one searches from the end to reach the dark theme's. The
  // lengths 14 and 15 are those of the two attribute texts.
  expected.replace(expected.find("default=\"True\""), 14, "default=\"False\"");
  expected.replace(expected.rfind("default=\"False\""), 15, "default=\"True\"");
  EXPECT_EQ(ReadFile(kThemes), expected);
  EXPECT_FALSE(fs::exists(Host(std::string(kThemes) + ".tmp")));
}

TEST_F(UIThemeChoiceTest, WithoutAListTheProductShowsLightAndNothingIsSaved) {
  struct TCase {
    const char* Name;
    const char* Merrow;  // null: no ".Merrow" file
    const char* ThemesXml;  // null: no list file
  };
  // Each list present marks dark as the default, so a page that opens on light shows that the list
  // was not used.
  const TCase cases[] = {
      {"no .Merrow", nullptr, "<themes><theme name=\"Dark\" default=\"True\"/></themes>"},
      {"no key", "[Merrow]\r\nOther=Themes.xml\r\n", "<themes><theme name=\"Dark\" default=\"True\"/></themes>"},
      {"no list file", "[Merrow]\r\nThemesFileName=Themes.xml\r\n", nullptr},
      {"no themes element", "[Merrow]\r\nThemesFileName=Themes.xml\r\n", "<list><theme name=\"Dark\" default=\"True\"/></list>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears what the case before wrote, since a case with a null entry relies on that file not
    // being there.
    fs::remove_all(Host(kProgramFolder));
    fs::create_directories(Host(std::string(kProgramFolder) + "\\System\\Themes"));
    if (c.Merrow) WriteFile(kMerrow, c.Merrow);
    if (c.ThemesXml) WriteFile(kThemes, c.ThemesXml);
    const std::vector<std::string> before = ProgramFiles();
    // Dark is chosen here, so there is a changed choice to save and the files must still stay as
    // they were. Comparing names finds added or removed files; comparing the list's text finds one
    // rewritten in place.
    EXPECT_FALSE(Walk(true));
    EXPECT_EQ(ProgramFiles(), before);
    if (c.ThemesXml) {
      EXPECT_EQ(ReadFile(kThemes), c.ThemesXml);
    }
  }
}

TEST_F(UIThemeChoiceTest, ClickingAPreviewChoosesItsThemeAndFocusesItsButton) {
  WriteThemes(ThemesFile("<theme name=\"Light\"/><theme name=\"Dark\"/>"));
  form_.SetBounds(0, 0, 600, 600);
  // The form is shown first because a control can take the focus only in a visible window, and the
  // checks below ask which button has it.
  form_.Show();
  IWizardPage* page = CreateWizardPage("TWizardPageChooseUITheme", data_.get());
  page->CreateControls(&form_, &form_);
  ASSERT_TRUE(page->Enter(nullptr));
  auto& frame = static_cast<TPageFrame_ChooseUITheme&>(*dynamic_cast<TWizardPageAbstract&>(*page).Frame());
  frame.Image_DarkUI->Click();
  EXPECT_TRUE(frame.DarkUITheme());
  EXPECT_TRUE(frame.Radio_DarkUI->Checked());
  EXPECT_TRUE(frame.Radio_DarkUI->Focused());
  frame.Image_LightUI->Click();
  EXPECT_FALSE(frame.DarkUITheme());
  EXPECT_TRUE(frame.Radio_LightUI->Focused());
  page->Leave(nullptr);
  page->ReleaseControls();
}

}  // namespace
}  // namespace quenor::wizard::test

// The install walk: a new installation of the demo product from the welcome page to the theme choice,
// with the user's turns on the way (the licence's language kept over Back, a parent feature toggled, a
// destination that holds a file, the improvement programme joined, the idle group veiled while
// installing, the dark theme chosen).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "controls/basic/dialogs/FolderDialog.h"
#include "controls/basic/dialogs/NewFolderDialog.h"
#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/SimulatedInput.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"
#include "tests/wizard/WalkSupport.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/ChooseUIThemePage.h"
#include "wizard/pages/InstallPage.h"
#include "wizard/pages/LicencePage.h"
#include "wizard/pages/ProductImprovementPage.h"
#include "wizard/pages/TextPageFrame.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/theme/TTheme.h"
#include "wizard/utils/VeilWindow.h"

namespace quenor::wizard::test {
namespace {

using B = TWalkButton;

constexpr const char* kChosenPrograms = "C:\\Apps\\Quenor Studio";

TPageFrame_EULA& Licence(TWalkRun& run) { return run.PageFrame<TPageFrame_EULA>(); }
// The language the list shows (its text stands a little in from the edge).
std::string Language(TWalkRun& run) {
  // When the text is empty or all blanks, find_first_not_of gives npos. The std::min turns that
  // into the text's size, so substr returns an empty string instead of throwing.
  const std::string text = Licence(run).Combo_EULA_Language->Text();
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}
// Casting to a reference throws std::bad_cast when the dialog on top is of another class, so a
// step that runs too early fails there instead of working on the wrong window.
xp::TFolderDialog& FolderDialog(TWalkRun& run) { return dynamic_cast<xp::TFolderDialog&>(*run.Dialog()); }
// A double click on the folder picker's row with this text.
void OpenRow(TWalkRun& run, const std::string& text) {
  auto& list = FolderDialog(run).List_Items;
  // The click goes 20 pixels in from the row's left edge and halfway down it, in the list's
  // coordinates, which WindowPoint turns into the dialog's.
  const vcl::TRect row = list.ItemRect(list.Items().IndexOf(text));
  vcl::input::DoubleClick(FolderDialog(run), vcl::input::WindowPoint(list, {row.Left + 20, (row.Top + row.Bottom) / 2}));
}

// The bytes a size the features page gives stands for ("16 MB", "147 KB").
double BytesSaid(const std::string& Text, const std::string& Before, const std::string& After) {
  // Finds the number and unit between the two texts and multiplies by 1024 to the unit's power:
  // "16 MB" gives 16 x 1024 x 1024 = 16777216. Without a match it returns -1, which no size can
  // be, so a comparison with a real size fails. Both texts become part of the regular expression
  // unescaped, so characters such as "." or "(" in them would act as operators.
  std::smatch found;
  if (!std::regex_search(Text, found, std::regex(Before + "([0-9.]+) (B|KB|MB|GB)" + After))) return -1;
  const std::string unit = found[2];
  const int power = unit == "B" ? 0 : unit == "KB" ? 1 : unit == "MB" ? 2 : 3;
  return std::stod(found[1]) * std::pow(1024.0, power);
}

TWizardWalk MakeInstallWalk() {
  // The steps and the closing check run after this function has returned, so what they hand on to
  // each other lives in shared strings captured by value. sizeText carries the size label from
  // before the toggle to the step that looks for a change, and chosenSize carries the final one to
  // Ended.
  auto sizeText = std::make_shared<std::string>();
  auto chosenSize = std::make_shared<std::string>();
  TWizardWalk walk;
  walk.Name = "install";
  walk.Start = [](const TWalkMachine& machine) {
    // Left in the default folder: the destination page refuses it until another folder is chosen.
    machine.WriteFile(std::string(kDefaultPrograms) + "\\left-over.txt", "x");
    return std::vector<std::string>{"-DebugSetup:" + DemoSetup(1)};
  };
  // The order is the user's path. A step gives its name, the class of the page or dialog it
  // belongs to, a condition or nullptr, and the user's turn or nullptr. Later steps build on
  // earlier ones: the folder made in the picker, for example, is the text found in the destination
  // edit afterwards.
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) {
         auto& combo = *Licence(run).Combo_EULA_Language;
         EXPECT_EQ(Language(run), "English");
         // Next stays off until the agreement is accepted, which the walk does only after the trip
         // back to the welcome page.
         EXPECT_FALSE(ButtonEnabled(run, B::Next));
         run.Click(combo);
       }},
      {"licence-languages", "TWizardPageEULA", [](TWalkRun& run) { return Licence(run).Combo_EULA_Language->DroppedDown(); },
       [](TWalkRun& run) {
         // German is the entry right below English, so one Down reaches it and Return closes the
         // list. The next step's condition looks for the closed list.
         run.Key(vcl::VK_DOWN);
         run.Key(vcl::VK_RETURN);
       }},
      {"licence-german", "TWizardPageEULA", [](TWalkRun& run) { return !Licence(run).Combo_EULA_Language->DroppedDown(); },
       [](TWalkRun& run) {
         EXPECT_EQ(Language(run), "German");
         run.Click(Button(run, B::Back));
       }},
      Press("welcome-again", "TWizardPageMain", B::Next),
      {"licence-kept", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) {
         // Coming back through Next must show the language chosen before Back, not English again.
         EXPECT_EQ(Language(run), "German");
         run.Click(*Licence(run).Radio_Agree);
       }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      {"features", "TWizardPageFeatures", nullptr,
       [sizeText](TWalkRun& run) {
         auto& tree = *Features(run).Tree_Features;
         *sizeText = Features(run).Label_InstallSize->Caption();
         // Toggles the parent feature. The caption is saved before the click, because the next
         // step recognises the finished toggle by a caption that differs from it.
         ClickStateImage(run, tree, "Studio");
       }},
      {"features-toggled", "TWizardPageFeatures",
       [sizeText](TWalkRun& run) { return Features(run).Label_InstallSize->Caption() != *sizeText; },
       [chosenSize](TWalkRun& run) {
         *chosenSize = Features(run).Label_InstallSize->Caption();
         auto& tree = *Features(run).Tree_Features;
         // The required child keeps its parent partly chosen.
         EXPECT_EQ(TreeNode(tree, "Studio")->StateIndex(), 2);
         run.Click(Button(run, B::Next));
       }},
      {"destination-taken", "TWizardPageDestination", [](TWalkRun& run) { return !ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         // The page starts with the default folder, where Start has put a file, so Next is off and
         // the status line gives the reason.
         EXPECT_EQ(Destination(run).Edit_TargetPrograms->Text(), kDefaultPrograms);
         EXPECT_EQ(PageStatus(run), kNotEmptyLeftOver);
         // Browse: the folder picker opens at the folder typed.
         auto& edit = *Destination(run).Edit_TargetPrograms;
         // The browse button is a part of the edit, so the click is aimed at the middle of its
         // rectangle in the edit's own coordinates.
         const vcl::TRect button = edit.Button().BoundsRect();
         vcl::input::ClickAt(edit, {button.Left + button.Width() / 2, button.Top + button.Height() / 2});
       }},
      {"destination-browse", "TFolderDialog", nullptr,
       [](TWalkRun& run) {
         EXPECT_EQ(FolderDialog(run).Edit_Path.Text(), kDefaultPrograms);
         // The picker wears the wizard's theme over the veiled window, borderless like the message boxes,
         // its title written inside above what it holds.
         auto& picker = FolderDialog(run);
         TTheme& theme = *TControlThemeManager::Theme();
         EXPECT_TRUE(VeilShows(run));
         EXPECT_EQ(picker.BorderStyle(), vcl::bsNone);
         auto* title = dynamic_cast<xp::TXPLabel*>(picker.FindComponent(kLibraryDialogTitle));
         ASSERT_NE(title, nullptr);
         EXPECT_EQ(title->Caption(), picker.Caption());
         EXPECT_TRUE(title->Visible());
         EXPECT_EQ(title->Font().Color(), vcl::clWhite);
         EXPECT_LT(title->BoundsRect().Bottom, picker.Label_Path.Top());
         EXPECT_LE(picker.Button_OK.BoundsRect().Bottom, picker.ClientHeight());
         EXPECT_EQ(picker.Color(), theme.GetParamColor("Form", "Color", vcl::clNone));
         // Input fields take their colours from the theme's "Edit" section, while the dialog's
         // face above takes its own from "Form".
         for (vcl::TControl* field : std::initializer_list<vcl::TControl*>{&picker.Edit_Path, &picker.List_Items}) {
           EXPECT_EQ(field->Color(), theme.GetParamColor("Edit", "Color", vcl::clNone));
           EXPECT_EQ(field->Font().Color(), theme.GetParamColor("Edit", "FontColor", vcl::clNone));
         }
         for (vcl::TControl* text : std::initializer_list<vcl::TControl*>{&picker.Label_Path, &picker.Button_OK})
           EXPECT_EQ(text->Font().Color(), vcl::clWhite);
         // The message line stays red, light enough to read on the dark face (its deep red read at 2.69:1).
         const auto red = static_cast<std::uint32_t>(picker.Label_Message.Font().Color());
         // A colour keeps red in its lowest byte, green in the next and blue in the third. The
         // text counts as red when the first is larger than both others.
         EXPECT_TRUE((red & 0xFF) > ((red >> 8) & 0xFF) && (red & 0xFF) > ((red >> 16) & 0xFF)) << std::hex << red;
         EXPECT_GE(xp::ContrastRatio(picker.Label_Message.Font().Color(), picker.Color()), xp::kReadableContrast);
         // Two steps up lead to the drive's root: the folder made next is expected as C:\Apps.
         OpenRow(run, "..");
         OpenRow(run, "..");
         run.Click(FolderDialog(run).Button_NewFolder);
       }},
      {"destination-new-folder", "TNewFolderDialog", nullptr,
       [](TWalkRun& run) {
         auto& name = dynamic_cast<xp::TNewFolderDialog&>(*run.Dialog()).Edit_Name;
         // Empties the suggested name as a user would, going to its end and pressing Backspace
         // once per stored character. Keys go to the focused control, so the name field must
         // already have the focus.
         run.Key(vcl::VK_END);
         for (std::size_t i = name.StoredText().size(); i > 0; --i) run.Key(vcl::VK_BACK);
         vcl::input::Type(*run.Dialog(), "Apps");
         run.Key(vcl::VK_RETURN);
       }},
      {"destination-folder-made", "TFolderDialog",
       [](TWalkRun& run) { return FolderDialog(run).Edit_Path.Text() == "C:\\Apps"; },
       [](TWalkRun& run) { run.Click(FolderDialog(run).Button_OK); }},
      {"destination-browsed", "TWizardPageDestination", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         // The picked folder is taken as it is, with no product folder added, so the walk types
         // the full path over it.
         EXPECT_EQ(Destination(run).Edit_TargetPrograms->Text(), "C:\\Apps");
         TypeOver(run, *Destination(run).Edit_TargetPrograms, kChosenPrograms);
       }},
      {"destination-new", "TWizardPageDestination", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_EQ(Destination(run).Edit_TargetPrograms->Text(), kChosenPrograms);
         EXPECT_EQ(PageStatus(run), "");
         run.Click(*Destination(run).Button_InstallProgramsDefault);
       }},
      {"destination-default", "TWizardPageDestination", [](TWalkRun& run) { return !ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         // The default button brings back the refused folder and its message. The chosen folder is
         // then typed again, since Ended looks for the installed files there.
         EXPECT_EQ(Destination(run).Edit_TargetPrograms->Text(), kDefaultPrograms);
         EXPECT_EQ(PageStatus(run), kNotEmptyLeftOver);
         TypeOver(run, *Destination(run).Edit_TargetPrograms, kChosenPrograms);
       }},
      Press("destination-chosen", "TWizardPageDestination", B::Next),
      {"improvement", "TWizardPageProductImprovement", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      {"improvement-joined", "TWizardPageProductImprovement", nullptr,
       [](TWalkRun& run) {
         EXPECT_TRUE(run.PageFrame<TPageFrame_Text>().Radio_Agree->Checked());
         run.Click(Button(run, B::Next));
       }},
      Press("ready", "TWizardPageReady", B::Next),
      {"install", "TWizardPageInstall",
       [](TWalkRun& run) {
         // False while another page shows, or while the install page has no veil or a hidden one.
         // The step has no turn of its own: the theme page follows without a click.
         auto* page = dynamic_cast<TWizardPageInstall*>(run.Page());
         return page && page->Veil() && page->Veil()->Visible();
       },
       nullptr},
      {"theme-choice", "TWizardPageChooseUITheme", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_ChooseUITheme>().Radio_DarkUI); }},
      {"theme-dark", "TWizardPageChooseUITheme",
       [](TWalkRun& run) { return run.PageFrame<TPageFrame_ChooseUITheme>().Radio_DarkUI->Checked(); },
       [](TWalkRun& run) { run.Click(Button(run, B::Finish)); }},
  };
  walk.Ended = [chosenSize](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    // The space the page said the chosen features take is what the install wrote, within a tenth.
    const double said = BytesSaid(*chosenSize, "This will require ", " of disk space");
    // Adds up the three places the install writes to: the programs, the documents and the shared
    // data.
    const auto written = static_cast<double>(machine.BytesBelow(kChosenPrograms) + machine.BytesBelow(kDefaultDocuments) +
                                             machine.BytesBelow("C:\\ProgramData\\Quenor"));
    EXPECT_GT(written, 0);
    // For 100 MB written, anything from 90 to 110 MB passes. A caption that did not match gives -1
    // and fails here.
    EXPECT_NEAR(said, written, written / 10) << *chosenSize;
    const std::string themes = machine.ReadFile(std::string(kChosenPrograms) + "\\System\\Themes\\Themes.xml");
    // The dark theme marked as default in the installed file, and the light one not, shows that
    // the choice on the last page was written to disk.
    EXPECT_THAT(themes, ::testing::HasSubstr("name=\"Quenor Dark\" file=\"Dark.theme\" default=\"True\""));
    EXPECT_THAT(themes, ::testing::HasSubstr("name=\"Quenor Light\" file=\"Light.theme\" default=\"False\""));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeInstallWalk());

}  // namespace
}  // namespace quenor::wizard::test

// A walk that goes wrong: folders typed wrong on the destination page (the warning tells each one's
// state as it is now and goes once they are right, Ctrl+A takes a path box's whole text, both folders
// leading out of the machine are named whole below the folders), then a package
// that fails its check, the retry declined, and the failure told with its reason and the log's place
// before the program ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/WalkSupport.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/mainwindow/InstallerFormControls.h"
#include "wizard/pages/ChoiceFrames.h"
#include "wizard/pages/TextPageFrame.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using B = TWalkButton;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kRelative = "Cannot install into \"abc\": it is not a full path with a drive or a network share.";
constexpr const char* kNoDrive = "Cannot install into \"Q:\\Docs\": the drive Q: does not exist.";

// Build 1 whose description expects another digest of its first package than the package has.
std::string SetupWithACorruptPackage() {
  return DemoSetupWithPayload("corrupt-package", [](const fs::path& payload) {
    const fs::path description = payload / "Installation.Release";
    std::stringstream text;
    text << std::ifstream(description).rdbuf();
    const std::string changed = std::regex_replace(text.str(), std::regex("md5=\"[0-9A-Fa-f]{32}\""),
                                                   "md5=\"" + std::string(32, '0') + "\"",
                                                   std::regex_constants::format_first_only);
    std::ofstream(description, std::ios::trunc) << changed;
  });
}

xp::TXPLabel& StatusLine(TWalkRun& run) { return *run.Window().Controls().Label_InstallError; }

TMessageBoxForm& Box(TWalkRun& run) { return dynamic_cast<TMessageBoxForm&>(*run.Dialog()); }

TWizardWalk MakeFailedInstallWalk() {
  TWizardWalk walk;
  walk.Name = "failed-install";
  walk.Start = [](const TWalkMachine& machine) {
    machine.LinkOut("C:\\Linked");
    return std::vector<std::string>{"-DebugSetup:" + SetupWithACorruptPackage()};
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      Press("features", "TWizardPageFeatures", B::Next),
      {"destination", "TWizardPageDestination", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) { TypeOver(run, *Destination(run).Edit_TargetPrograms, "abc"); }},
      {"destination-relative", "TWizardPageDestination",
       [](TWalkRun& run) { return !ButtonEnabled(run, B::Next) && StatusLine(run).Visible(); },
       [](TWalkRun& run) {
         EXPECT_EQ(PageStatus(run), kRelative);
         EXPECT_EQ(StatusLine(run).Caption(), kRelative);
         TypeOver(run, *Destination(run).Edit_TargetDocuments, "Q:\\Docs");
       }},
      {"destination-both", "TWizardPageDestination",
       [](TWalkRun& run) { return StatusLine(run).Caption().find("Q:") != std::string::npos; },
       [](TWalkRun& run) {
         // One line for each folder, never a warning left from an earlier value; wrapped, each shows whole.
         EXPECT_EQ(StatusLine(run).Caption(), std::string(kRelative) + "\r\n" + kNoDrive);
         ExpectWholeText(StatusLine(run));
         auto& programs = *Destination(run).Edit_TargetPrograms;
         vcl::input::ClickAt(programs, {4, programs.ClientHeight() / 2});
         run.Key('A', vcl::TShiftState{vcl::ssCtrl});
         EXPECT_EQ(programs.SelText(), "abc");
         vcl::input::Type(vcl::input::FormOf(programs), "C:\\Apps\\Quenor Studio");
         EXPECT_EQ(programs.Text(), "C:\\Apps\\Quenor Studio");
       }},
      {"destination-documents-wrong", "TWizardPageDestination",
       [](TWalkRun& run) { return StatusLine(run).Caption() == kNoDrive; },
       [](TWalkRun& run) {
         TypeOver(run, *Destination(run).Edit_TargetPrograms, "C:\\Linked\\Quenor Studio");
         TypeOver(run, *Destination(run).Edit_TargetDocuments, "C:\\Linked\\Documents");
       }},
      {"destination-leads-out", "TWizardPageDestination",
       [](TWalkRun& run) { return StatusLine(run).Caption().find("\"C:\\Linked\\Documents\"") != std::string::npos; },
       [](TWalkRun& run) {
         // Both folders' refusals, each naming where it leads and the link, whole below the folders.
         EXPECT_EQ(StatusLine(run).Caption(), PageStatus(run));
         EXPECT_THAT(StatusLine(run).Caption(), HasSubstr("\r\nCannot install into"));
         ExpectWholeText(StatusLine(run));
         const auto& folders = *Destination(run).Panel_DestinationFolders;
         EXPECT_LE(folders.Top() + folders.Height(), StatusLine(run).Top());
         TypeOver(run, *Destination(run).Edit_TargetPrograms, "C:\\Apps\\Quenor Studio");
         run.Click(*Destination(run).Button_InstallDocumentsDefault);
       }},
      {"destination-fixed", "TWizardPageDestination", [](TWalkRun& run) { return ButtonEnabled(run, B::Next); },
       [](TWalkRun& run) {
         EXPECT_EQ(PageStatus(run), "");
         EXPECT_FALSE(StatusLine(run).Visible());
         run.Click(Button(run, B::Next));
       }},
      Press("improvement", "TWizardPageProductImprovement", B::Next),
      Press("ready", "TWizardPageReady", B::Next),
      {"retry", "TMessageBoxForm", nullptr,
       [](TWalkRun& run) {
         EXPECT_THAT(Box(run).Label_Message.Caption(), HasSubstr("is corrupted"));
         EXPECT_THAT(Box(run).Label_Message.Caption(), HasSubstr("Do you want to retry?"));
         // Over the install page, the question takes the keys: Escape answers No.
         run.Key(vcl::VK_ESCAPE);
       }},
      {"failed", "TMessageBoxForm",
       [](TWalkRun& run) { return Box(run).Label_Message.Caption().find("failed") != std::string::npos; },
       [](TWalkRun& run) {
         const std::string message = Box(run).Label_Message.Caption();
         EXPECT_THAT(message, StartsWith("The installation of Quenor Studio failed.\r\n\r\n"));
         EXPECT_THAT(message, HasSubstr("is corrupted"));
         // The walk's program logs under its own name.
         EXPECT_THAT(message,
                     HasSubstr("\r\n\r\nDetails are in the log file \"C:\\Users\\Public\\Documents\\Quenor\\Logs\\"));
         EXPECT_THAT(message, EndsWith(".log\"."));
         // Every line whole, the log's long path too, and the box on the screen.
         ExpectWholeText(Box(run).Label_Message);
         EXPECT_LE(Box(run).Panel_Back.Left() + Box(run).Panel_Back.Width(), Box(run).ClientWidth());
         EXPECT_LE(Box(run).Width(), vcl::Screen().WorkAreaRect().Width());
         run.Key(vcl::VK_RETURN);
       }},
  };
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(machine.Exists("C:\\Apps\\Quenor Studio\\QuenorStudio.exe"));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeFailedInstallWalk());

// The boxes shown since the walk began.
int& BoxesShown() {
  static int shown = 0;
  return shown;
}

// The same package failing its check with nobody at the window: each question whether to retry answered Yes by
// its countdown, three times; then the run ends, and its reason stays on the screen, in a box without a countdown,
// for whoever comes back to it. Real countdowns: the walk waits them out, at one density.
TWizardWalk MakeNobodyAnswersWalk() {
  TWizardWalk walk;
  walk.Name = "nobody-answers";
  walk.AtBothDensities = false;
  walk.Start = [](const TWalkMachine&) {
    BoxesShown() = 0;
    TMessageBoxForm::SetShowHook([](TMessageBoxForm&) { ++BoxesShown(); });
    return std::vector<std::string>{"-DebugSetup:" + SetupWithACorruptPackage()};
  };
  walk.Steps = {
      Press("welcome", "TWizardPageMain", B::Next),
      {"licence", "TWizardPageEULA", nullptr,
       [](TWalkRun& run) { run.Click(*run.PageFrame<TPageFrame_Text>().Radio_Agree); }},
      Press("licence-accepted", "TWizardPageEULA", B::Next),
      Press("features", "TWizardPageFeatures", B::Next),
      Press("destination", "TWizardPageDestination", B::Next),
      Press("improvement", "TWizardPageProductImprovement", B::Next),
      Press("ready", "TWizardPageReady", B::Next),
  };
  for (int question = 1; question <= 3; ++question)
    walk.Steps.push_back({"retry-" + std::to_string(question), "TMessageBoxForm",
                          [question](TWalkRun&) { return BoxesShown() == question; },
                          [](TWalkRun& run) {
                            EXPECT_THAT(Box(run).Label_Message.Caption(), HasSubstr("Do you want to retry?"));
                          }});
  walk.Steps.push_back(
      {"failed", "TMessageBoxForm", [](TWalkRun&) { return BoxesShown() == 4; },
       [](TWalkRun& run) {
         TMessageBoxForm::SetShowHook(nullptr);
         const std::string message = Box(run).Label_Message.Caption();
         EXPECT_THAT(message, StartsWith("The installation of Quenor Studio failed.\r\n\r\n"));
         EXPECT_THAT(message, HasSubstr("is corrupted"));
         EXPECT_THAT(message, HasSubstr("Nobody answered whether to retry: the countdown answered Yes 3 times."));
         ExpectWholeText(Box(run).Label_Message);
         // No countdown closes it: its one button is the plain OK.
         for (const xp::TXPBitBtn* button : {&Box(run).Button_One, &Box(run).Button_Two, &Box(run).Button_Three})
           EXPECT_THAT(button->Caption(), Not(HasSubstr("(")));
         run.Key(vcl::VK_RETURN);
       }});
  walk.Ended = [](const TWalkMachine& machine, int exitCode) {
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(machine.Exists("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"));
  };
  return walk;
}

REGISTER_WIZARD_WALK(MakeNobodyAnswersWalk());

}  // namespace
}  // namespace quenor::wizard::test

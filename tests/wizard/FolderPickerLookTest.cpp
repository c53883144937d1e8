// The folder picker and its New Folder prompt as the wizard shows them, in the plain look and in the demo
// product's dark theme: the red line that says why a folder is refused reads on the face it is drawn on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ios>

#include "controls/basic/dialogs/FolderDialog.h"
#include "controls/basic/dialogs/NewFolderDialog.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/wizard/DrawnText.h"
#include "tests/wizard/WizardTestSupport.h"
#include "tools/demo-product/DemoContent.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {
namespace {

class FolderPickerLookTest : public WizardTest {};

// The dark picker's deep red was lightened to 4.5:1 as a colour, and its thin strokes drew #C55354 on
// #161A20, 3.94:1.
TEST_F(FolderPickerLookTest, ARefusedFolderIsSaidInRedThatReadsOnTheFace) {
  struct Dialog {
    const char* name;
    const char* picture;
    // Shows the dialog, refuses what is typed and answers the form and its message line.
    std::function<void(const std::function<void(vcl::TCustomForm&, xp::TXPLabel&)>&)> refuse;
  } dialogs[] = {
      {"the picker at a folder that does not exist", "folder-missing",
       [](const auto& look) {
         xp::TFolderDialog picker("Choose the destination");
         picker.OpenFolder("C:\\");
         TControlThemeManager::InitLibraryDialog(picker, vcl::clWhite);
         picker.Show();
         picker.Edit_Path.SetText("C:\\Missing");
         vcl::input::Click(picker.Button_OK);
         EXPECT_EQ(picker.Message(), "The folder \"C:\\Missing\" does not exist.");
         look(picker, picker.Label_Message);
       }},
      {"New Folder under a name with a colon", "new-folder-refused",
       [](const auto& look) {
         xp::TNewFolderDialog prompt("C:\\");
         TControlThemeManager::InitLibraryDialog(prompt, vcl::clWhite);
         prompt.Show();
         prompt.Edit_Name.SetText("a:b");
         vcl::input::Click(prompt.Button_OK);
         EXPECT_NE(prompt.Label_Message.Caption().find("cannot contain"), std::string::npos);
         look(prompt, prompt.Label_Message);
       }},
  };
  for (const bool dark : {false, true}) {
    if (dark) {
      tools::WriteDemoPayloadExtras(Host("C:\\Payload"));
      TControlThemeManager::Initialize("C:\\Payload\\Theme");
      ASSERT_NE(TControlThemeManager::Theme(), nullptr);
    }
    for (int ppi : {96, 192}) {
      vcl::Screen().SetPixelsPerInch(ppi);
      for (const auto& dialog : dialogs) {
        SCOPED_TRACE(std::string(dialog.name) + (dark ? ", dark, " : ", plain, ") + std::to_string(ppi) + " ppi");
        const std::string picture = std::string(dialog.picture) + (dark ? "-dark-" : "-plain-") + std::to_string(ppi);
        dialog.refuse([&picture](vcl::TCustomForm& form, xp::TXPLabel& message) {
          const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "wizard" / "screenshots";
          std::filesystem::create_directories(folder);
          vcl::TPngImage png;
          png.Assign(*form.GetFormImage());
          png.SaveToFile((folder / (picture + ".png")).string());
          const TDrawnText drawn = DrawnTextOf(form, message);
          EXPECT_GE(drawn.Contrast(), xp::kReadableContrast) << std::hex << drawn.Stroke << " on " << drawn.Face;
          // Still red.
          const auto red = static_cast<std::uint32_t>(drawn.Stroke);
          EXPECT_GT(red & 0xFF, (red >> 8) & 0xFF) << std::hex << red;
          EXPECT_GT(red & 0xFF, (red >> 16) & 0xFF) << std::hex << red;
        });
      }
    }
  }
}

}  // namespace
}  // namespace quenor::wizard::test

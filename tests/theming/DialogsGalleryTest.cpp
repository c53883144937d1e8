#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/process/Process.h"
#include "tests/support/MachineRootTest.h"

namespace theming {
namespace {

namespace fs = std::filesystem;

class DialogsGalleryTest : public quenor::test::MachineRootTest {
 protected:
  std::unique_ptr<win::Process> Run(const std::vector<std::string>& arguments) {
    win::ProcessOptions options;
    options.output = win::StreamTarget::Capture;
    options.errorOutput = win::StreamTarget::Capture;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"QUENOR_MACHINE_ROOT", Root().string()}};
    std::vector<std::string> all{QUENOR_DIALOGS_GALLERY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    auto process = win::Process::Start(all, options);
    EXPECT_NE(process, nullptr);
    if (process) process->Wait();
    return process;
  }
};

TEST_F(DialogsGalleryTest, WritesThePicturesAndTheirList) {
  const fs::path folder = Root() / "gallery";
  auto process = Run({folder.string()});
  ASSERT_TRUE(process);
  EXPECT_EQ(process->ExitCode(), 0u) << process->ErrorOutput();
  std::ifstream list(folder / "gallery.txt");
  std::stringstream text;
  text << list.rdbuf();
  EXPECT_EQ(text.str(),
            "input-box-96.png TfrmInputBoxEx 400x106\n"
            "transfer-96.png TAbstractTransferForm 450x190\n"
            "input-box-192.png TfrmInputBoxEx 800x212\n"
            "transfer-192.png TAbstractTransferForm 900x380\n");
  for (const char* name : {"input-box-96.png", "transfer-192.png"}) EXPECT_GT(fs::file_size(folder / name), 1000u);
}

TEST_F(DialogsGalleryTest, InTestModeTheModalInputBoxWritesItsLineAndEndsWithExitCodeOne) {
  auto process = Run({"--modal", "input-box", "-TestMode"});
  ASSERT_TRUE(process);
  EXPECT_EQ(process->ExitCode(), 1u) << process->ErrorOutput();
  EXPECT_EQ(process->Output(), "TFormWithHelp.ShowModal - Running modal dialog TfrmInputBoxEx Rename\n");
}

}  // namespace
}  // namespace theming

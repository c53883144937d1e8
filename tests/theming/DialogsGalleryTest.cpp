/*
 * Runs the dialogs gallery program as a child process and judges it from outside, by its exit
 * code, its output and the files it writes. One test has it draw the dialogs into a folder and
 * compares the list it leaves there with the expected names, classes and sizes. The other asks for
 * one modal dialog at a time in test mode, where the program prints a line and ends instead of
 * waiting for a user. Both go through the same helper, which starts the program, waits for its end
 * and hands back the finished process.
 */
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
  // Blocks until the program has ended, so the exit code and output are complete on return. A
  // failed start is recorded and gives null, which callers must check before they use the result.
  std::unique_ptr<win::Process> Run(const std::vector<std::string>& arguments) {
    win::ProcessOptions options;
    options.output = win::StreamTarget::Capture;
    options.errorOutput = win::StreamTarget::Capture;
    // The offscreen platform lets Qt run without a display, and the machine root points the
    // program at this test's own folder.
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"QUENOR_MACHINE_ROOT", Root().string()}};
    std::vector<std::string> all{QUENOR_DIALOGS_GALLERY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    auto process = win::Process::Start(all, options);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and doesn't compile in a
    // function that returns one.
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
  // Lines with a size are matched up to the line's end. Those further down that stop after the
  // class name leave the size open.
  EXPECT_NE(text.str().find("input-box-96.png TfrmInputBoxEx 400x106\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("transfer-192.png TAbstractTransferForm 900x380\n"), std::string::npos);
  EXPECT_NE(text.str().find("message-confirmation-96.png TMessageForm "), std::string::npos);
  EXPECT_NE(text.str().find("themed-message-192.png TMessageForm "), std::string::npos);
  EXPECT_NE(text.str().find("auto-filter-96.png TCustomAutoFilterDialog 412x166\n"), std::string::npos);
  EXPECT_NE(text.str().find("custom-filter-96.png TThemedFilterDialog "), std::string::npos);
  EXPECT_NE(text.str().find("filter-builder-192.png TThemedFilterControlDialog "), std::string::npos);
  EXPECT_NE(text.str().find("custom-filter-themed-96.png TThemedFilterDialog "), std::string::npos);
  // A missing file fails too, since file_size throws for it.
  for (const char* name : {"input-box-96.png", "transfer-192.png", "message-error-192.png", "themed-message-96.png",
                           "framed-maximized-96.png", "filter-builder-96.png"})
    EXPECT_GT(fs::file_size(folder / name), 1000u) << name;
}

TEST_F(DialogsGalleryTest, InTestModeModalDialogsWriteTheirLineAndEndWithExitCodeOne) {
  struct Case {
    const char* dialog;
    const char* line;
  } cases[] = {
      {"input-box", "TFormWithHelp.ShowModal - Running modal dialog TfrmInputBoxEx Rename\n"},
      {"plain-message", "CMShowingProc - Running modal dialog TMessageForm Error\n"},
      {"themed-message", "Running TMessageForm The package could not be downloaded.\n"},
      {"framed-dialog", "TFormWithHelp.ShowModal - Running modal dialog TServerDialog Board Options\n"},
      {"open-file", "CommonDialogExecuteProc - Running modal dialog TOpenDialog\n"},
      {"save-file", "CommonDialogExecuteProc - Running modal dialog TSaveDialog\n"},
  };
  // Each dialog needs a process of its own, because the first modal dialog ends the program.
  for (const auto& c : cases) {
    auto process = Run({"--modal", c.dialog, "-TestMode"});
    ASSERT_TRUE(process);
    EXPECT_EQ(process->ExitCode(), 1u) << process->ErrorOutput();
    // The whole output is compared, so one extra line on standard output fails the case.
    EXPECT_EQ(process->Output(), c.line);
  }
}

}  // namespace
}  // namespace theming

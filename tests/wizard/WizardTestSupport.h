#pragma once
// Shared by the wizard's tests: a machine of its own, the GUI application offscreen, the log caught, a
// manual clock, and helpers to make a theme folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/ManualClock.h"
#include "tests/support/MachineRootTest.h"
#include "wizard/download/Win7Taskbar.h"

namespace quenor::wizard {
class TInstallationData;
}  // namespace quenor::wizard

namespace xp {
class TXPLabel;
}  // namespace xp

namespace vcl {
class TControl;
class TCustomForm;
}  // namespace vcl

namespace quenor::wizard::test {

class WizardTest : public quenor::test::MachineRootTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> Logged();
  // Loads a description with one empty package into the data's engine.
  void LoadDescription(TInstallationData& data, bool hasPreferences = false, const char* locator = "Offline");
  // A theme folder with these files (name, content) under the machine's C:\Payload\Theme.
  std::string MakeTheme(const std::vector<std::pair<std::string, std::string>>& files);
  // A PNG of one colour (RGB or, with alpha, RGBA) at the host path.
  static void WritePng(const std::filesystem::path& file, int width, int height, unsigned rgb, bool alpha);

  // Time moves only when a test advances it or something sleeps.
  app::ManualClock clock;

 private:
  std::mutex logLock_;
  std::vector<std::string> logged_;
};

// Expects every line of a wrapped label whole: its text, wrapped in the width its glyph leaves, is no wider
// than that and no higher than the label, and the label lies inside its parent's client area.
void ExpectWholeText(xp::TXPLabel& label);

// Expects each control's lower right corner inside the form's client area.
void ExpectInsideForm(vcl::TCustomForm& form, std::initializer_list<vcl::TControl*> controls);

// Poses an installed build "{B1}" of Quenor Studio 24.1.0.1 in the usual folders, which the install-mode
// page offers for update.
void AddPosedInstalledBuild(TInstallationData& data);

// Records what reaches the taskbar: progress values in thousandths of the total, and the states' flags.
class TRecordingTaskbar : public ITaskbarList3 {
 public:
  void SetProgressValue(vcl::TWinControl*, std::uint64_t Completed, std::uint64_t Total) override {
    values.push_back(Completed * 1000 / Total);
  }
  void SetProgressState(vcl::TWinControl*, std::uint32_t Flags) override { states.push_back(Flags); }
  std::vector<std::uint64_t> values;
  std::vector<std::uint32_t> states;
};

}  // namespace quenor::wizard::test

#include "tests/wizard/DemoSetup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "tests/support/ProgramRuns.h"

namespace quenor::wizard::test {

namespace {

namespace fs = std::filesystem;

struct TDemoProduct {
  fs::path Folder;
  explicit TDemoProduct(bool Preferences)
      : Folder(fs::temp_directory_path() /
               ((Preferences ? "quenor-wizard-demo-preferences-" : "quenor-wizard-demo-") + std::to_string(getpid()))) {
    fs::remove_all(Folder);
    const std::string launcher = quenor::test::WriteSetupLauncher(Folder.string(), QUENOR_INSTALLER);
    std::vector<std::string> arguments{QUENOR_DEMO_PRODUCT, "--installer", launcher};
    if (Preferences) arguments.emplace_back("--preferences");
    arguments.push_back((Folder / "out").string());
    const auto made = quenor::test::RunProgram(arguments);
    EXPECT_EQ(made.ExitCode, 0) << made.Output;
  }
  ~TDemoProduct() {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
};

}  // namespace

std::string DemoSetup(int Build, bool Preferences) {
  const auto made = [](bool preferences) -> const TDemoProduct& {
    if (preferences) {
      static TDemoProduct withPreferences(true);
      return withPreferences;
    }
    static TDemoProduct plain(false);
    return plain;
  };
  return (made(Preferences).Folder / "out" / ("build" + std::to_string(Build)) / "QuenorInstaller").string();
}

}  // namespace quenor::wizard::test

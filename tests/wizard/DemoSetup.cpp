#include "tests/wizard/DemoSetup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/ProgramRuns.h"

namespace quenor::wizard::test {

namespace {

namespace fs = std::filesystem;

struct TDemoProduct {
  fs::path Folder = fs::temp_directory_path() / ("quenor-wizard-demo-" + std::to_string(getpid()));
  TDemoProduct() {
    fs::remove_all(Folder);
    const std::string launcher = quenor::test::WriteSetupLauncher(Folder.string(), QUENOR_INSTALLER);
    const auto made = quenor::test::RunProgram({QUENOR_DEMO_PRODUCT, "--installer", launcher, (Folder / "out").string()});
    EXPECT_EQ(made.ExitCode, 0) << made.Output;
  }
  ~TDemoProduct() {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
};

}  // namespace

std::string DemoSetup(int Build) {
  static TDemoProduct product;
  return (product.Folder / "out" / ("build" + std::to_string(Build)) / "QuenorInstaller").string();
}

}  // namespace quenor::wizard::test

#include "tests/wizard/DemoSetup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "tests/support/ProgramRuns.h"
#include "tools/demo-product/DemoProduct.h"

namespace quenor::wizard::test {

namespace {

namespace fs = std::filesystem;

fs::path DemoFolder(const std::string& name) {
  return fs::temp_directory_path() / ("quenor-wizard-demo-" + std::to_string(getpid()) + name);
}

// A made product's folder, removed when the program ends.
struct TDemoProduct {
  fs::path Folder;
  explicit TDemoProduct(fs::path folder) : Folder(std::move(folder)) { fs::remove_all(Folder); }
  ~TDemoProduct() {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  TDemoProduct(const TDemoProduct&) = delete;
  TDemoProduct& operator=(const TDemoProduct&) = delete;
  std::string Setup(int Build) const {
    return (Folder / "out" / ("build" + std::to_string(Build)) / "QuenorInstaller").string();
  }
};

}  // namespace

std::string DemoSetup(int Build) {
  static const TDemoProduct product(DemoFolder(""));
  static const bool made = [] {
    const std::string launcher = quenor::test::WriteSetupLauncher(product.Folder.string(), QUENOR_INSTALLER);
    const auto run =
        quenor::test::RunProgram({QUENOR_DEMO_PRODUCT, "--installer", launcher, (product.Folder / "out").string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    return run.ExitCode == 0;
  }();
  (void)made;
  return product.Setup(Build);
}

std::string DemoSetupWithPayload(const std::string& Name,
                                 const std::function<void(const fs::path& Payload)>& EditPayload) {
  static std::map<std::string, TDemoProduct> products;
  if (auto found = products.find(Name); found != products.end()) return found->second.Setup(1);
  const TDemoProduct& product = products.try_emplace(Name, DemoFolder("-" + Name)).first->second;
  tools::TDemoProductOptions options;
  options.Installer = quenor::test::WriteSetupLauncher(product.Folder.string(), QUENOR_INSTALLER);
  options.XDelta = QUENOR_XDELTA_LIBRARY;
  options.EditPayload = EditPayload;
  tools::MakeDemoProduct(product.Folder / "out", options);
  return product.Setup(1);
}

}  // namespace quenor::wizard::test

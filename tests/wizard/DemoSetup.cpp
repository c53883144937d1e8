/*
 * Gives tests the paths of demo setup files from two sources. DemoSetup only composes a path below
 * the folder the build filled, while DemoSetupWithPayload makes a product in the temporary folder
 * the first time a name is asked for. Products made that way stay in a map for the life of the
 * process, and their folders go when the map is destroyed at exit.
 */
#include "tests/wizard/DemoSetup.h"

#include <unistd.h>

#include <filesystem>
#include <map>

#include "tests/support/ProgramRuns.h"
#include "tools/demo-product/DemoProduct.h"

namespace quenor::wizard::test {

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs that run at the same time out of each other's folders.
fs::path DemoFolder(const std::string& name) {
  return fs::temp_directory_path() / ("quenor-wizard-demo-" + std::to_string(getpid()) + name);
}

// A made product's folder, removed when the program ends.
struct TDemoProduct {
  fs::path Folder;
  // Clears what an earlier process with the same id may have left.
  explicit TDemoProduct(fs::path folder) : Folder(std::move(folder)) { fs::remove_all(Folder); }
  ~TDemoProduct() {
    std::error_code ec;
    // The overload with an error code, because an exception leaving a destructor would end the
    // program.
    fs::remove_all(Folder, ec);
  }
  // A copy's destructor would delete the folder under the original. Moving is ruled out too, so
  // MadeOnce constructs the product inside the map.
  TDemoProduct(const TDemoProduct&) = delete;
  TDemoProduct& operator=(const TDemoProduct&) = delete;
  std::string Setup(int Build) const {
    return (Folder / "out" / ("build" + std::to_string(Build)) / "QuenorInstaller").string();
  }
};

// Each variant is made once, on first use, in the folder its suffix names.
const TDemoProduct& MadeOnce(const std::string& suffix, const std::function<void(const TDemoProduct&)>& make) {
  static std::map<std::string, TDemoProduct> products;
  if (auto found = products.find(suffix); found != products.end()) return found->second;
  const TDemoProduct& product = products.try_emplace(suffix, DemoFolder(suffix)).first->second;
  make(product);
  return product;
}

}  // namespace

std::string DemoSetup(int Build, bool Preferences) {
  const fs::path product = fs::path(QUENOR_DEMO_PRODUCTS) / (Preferences ? "preferences" : "plain");
  return (product / ("build" + std::to_string(Build)) / "QuenorInstaller").string();
}

std::string DemoSetupWithPayload(const std::string& Name,
                                 const std::function<void(const fs::path& Payload)>& EditPayload) {
  // The name alone is the key: a second call with the same Name gets the first product, and its
  // EditPayload is not run.
  return MadeOnce("-" + Name,
                  [&EditPayload](const TDemoProduct& product) {
                    tools::TDemoProductOptions options;
                    options.Installer = quenor::test::WriteSetupLauncher(product.Folder.string(), QUENOR_INSTALLER);
                    options.XDelta = QUENOR_XDELTA_LIBRARY;
                    options.EditPayload = EditPayload;
                    options.Packing = tools::TPayloadPacking::Fast;
                    tools::MakeDemoProduct(product.Folder / "out", options);
                  })
      .Setup(1);
}

}  // namespace quenor::wizard::test

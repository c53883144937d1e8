// Small extension libraries for the wrapper's tests, one per TINY_KIND: 1 hands back no interface,
// 2 offers no IInstallerExtension2, 3 raises from every call. Each records its object's release and its
// own unloading in the file named by QUENOR_TINY_EXTENSION_LOG, so the order of the two shows.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/shared/InstallerExtension.h"

namespace {

using namespace quenor::engine;

void Record(const char* line) {
  const char* file = std::getenv("QUENOR_TINY_EXTENSION_LOG");
  if (!file) return;
  if (FILE* out = std::fopen(file, "a")) {
    std::fprintf(out, "%s\n", line);
    std::fclose(out);
  }
}

__attribute__((destructor)) void Unloaded() { Record("unloaded"); }

class TTinyExtension : public rt::TInterfacedObject<IInstallerExtension> {
 public:
  ~TTinyExtension() override { Record("released"); }

  bool SetVariables(win::BSTR, win::BSTR) override { return Answer(); }
  bool BeforeInstall() override { return Answer(); }
  bool AfterInstall() override { return Answer(); }
  bool BeforeUninstall() override { return Answer(); }
  bool AfterUninstall() override { return Answer(); }
  bool RemovePreferences(bool) override { return Answer(); }
  void GetGlobalServiceURL(win::BSTR* URL) override {
    Answer();
    *URL = win::SysAllocStringUtf8("https://tiny.example/AppRegistryWebService.asmx");
  }

 private:
  static bool Answer() {
    if (TINY_KIND == 3) throw std::runtime_error("Tiny failure");
    return true;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void GetInstallerExtension(IInstaller*, IInstallerExtension** Extension) {
  *Extension = nullptr;
  if (TINY_KIND == 1) return;
  auto object = rt::CreateInterfaced<TTinyExtension>();
  object->AddRef();
  *Extension = object.get();
}

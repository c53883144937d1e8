// The library's one export. The object lives while the installer holds it; its destructor forgets it,
// so a call after the last release makes a new one.
#include "engine/shared/InstallerExtension.h"
#include "extension/QuenorStudioExt.h"

extern "C" __attribute__((visibility("default"))) void GetInstallerExtension(quenor::engine::IInstaller* Installer,
                                                                            quenor::engine::IInstallerExtension** Extension) {
  using quenor::extension::TInstallerExtension;
  if (!Extension) return;
  *Extension = nullptr;
  try {
    rt::ComPtr<TInstallerExtension> created;
    TInstallerExtension* extension = TInstallerExtension::Instance();
    if (!extension) {
      created = rt::CreateInterfaced<quenor::extension::TQuenorStudioExt>(Installer);
      extension = created.get();
      TInstallerExtension::SetInstance(extension);
    }
    quenor::engine::IInstallerExtension* result = extension;
    result->AddRef();
    *Extension = result;
  } catch (...) {
    // Nothing crosses: the installer reports the missing interface.
  }
}

// VaultDialogsGallery <folder>: pictures of the vault's windows at 96 and 192 pixels per inch, with
// gallery.txt listing file, class and size.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/EventLoop.h"
#include "tests/gallery/GalleryPictures.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPngImage.h"
#include "runtime/forms/SystemHooks.h"
#include "theming/forms/ServerDialog.h"
#include "vault/dialogs/Form_CommonProcessing.h"
#include "vault/dialogs/Form_QuenorVaultConnection.h"
#include "vault/dialogs/Form_QuenorVaultProperties.h"

namespace fs = std::filesystem;

namespace {

// A connected vault as the properties dialog reads it.
class GalleryVault : public quenor::vault::TQuenorVault {
 public:
  GalleryVault(bool admin) : TQuenorVault("QuenorVault", ""), FAdmin(admin) {
    SetVaultGUID("{6D1E0C55-0000-4000-8000-000000000001}");
    SetVaultHRID("Main Vault");
    SetDescription("Released parts and libraries");
    SetEventChannel("vault-events");
    FParameters = "ProductVersion=4.1.7";
    FCanUpdate = admin;
  }
  bool GetIsAdminUser() override { return FAdmin; }
  std::vector<std::string> GetSupportedFeatures() override { return {"SystemFolderSupport"}; }

 private:
  bool FAdmin;
};

void WriteGallery(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream list(folder / "gallery.txt");
  for (int ppi : {96, 192}) {
    gallery::SetScreen(ppi);
    const std::string suffix = "-" + std::to_string(ppi) + ".png";
    quenor::vault::ShowProcessingForm("Server Connection", "Testing connection to the server...",
                                      [](vcl::TObject*) {});
    gallery::Save(*quenor::vault::ProcessingForm(), folder / ("processing" + suffix), list, "TCommonProcessingForm");
    quenor::vault::HideProcessingForm();
    app::EventLoop::ProcessMessages();

    auto vault = rt::CreateInterfaced<quenor::vault::TQuenorVault>("QuenorVault", "");
    vault->SetProperties("http://vaultserver:9780/vault", false, "designer", "secret");
    for (bool alternative : {true, false}) {
      quenor::vault::TQuenorVaultConnectionForm form(*vault, "Edit Server Connection");
      form.CheckBox_AlternativeLogin.SetChecked(alternative);
      form.CheckBox_AlternativeLoginClick();
      gallery::Save(form, folder / ((alternative ? "connection-alternative" : "connection-portal") + suffix), list,
                    "TQuenorVaultConnectionForm");
    }
    for (bool admin : {true, false}) {
      auto stored = rt::CreateInterfaced<GalleryVault>(admin);
      quenor::vault::TQuenorVaultPropertiesForm form(*stored, "Edit Server Properties");
      form.LoadProperties();
      gallery::Save(form, folder / ((admin ? "properties-admin" : "properties-readonly") + suffix), list,
                    "TQuenorVaultPropertiesForm");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Usage: VaultDialogsGallery <folder>\n");
    return 2;
  }
  try {
    vcl::EnsureGuiApplication();
    app::EventLoop::Create();
    rt::InitializeRuntimeForms();
    theming::InitializeThemedForms();
    WriteGallery(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "VaultDialogsGallery: %s\n", error.what());
    return 1;
  }
  return 0;
}

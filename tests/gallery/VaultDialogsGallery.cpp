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

namespace fs = std::filesystem;

namespace {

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

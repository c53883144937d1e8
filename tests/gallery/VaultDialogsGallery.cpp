// VaultDialogsGallery <folder>: pictures of the vault's windows at 96 and 192 pixels per inch, with
// gallery.txt listing file, class and size.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/files/MachineRoot.h"
#include "platform/app/EventLoop.h"
#include "tests/gallery/GalleryPictures.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/forms/SystemHooks.h"
#include "theming/forms/ServerDialog.h"
#include "vault/dialogs/Form_CommonProcessing.h"
#include "vault/dialogs/Form_QuenorVaultConnection.h"
#include "vault/dialogs/Form_QuenorVaultProperties.h"
#include "vault/dialogs/Form_XJQVaultConnection.h"
#include "vault/dialogs/VaultTransferForms.h"
#include "vault/client/ReleaseClient.h"
#include "tools/GalleryArguments.h"

namespace fs = std::filesystem;

namespace {

// A connected vault as the properties dialog reads it.
class GalleryVault : public quenor::vault::TQuenorVault {
 public:
  // The one flag sets both FAdmin and FCanUpdate, so a posed vault never pairs an administrator
  // with a read-only record or the reverse. The identity fields are filled by hand, in place of a
  // server's answer.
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

// A transfer form halfway through its one file, as its worker's reports leave it.
void PoseTransfer(ws::TAbstractTransferForm& form, std::string_view task) {
  // The one file is still under way, so the overall count stands at 0 of 1 while only the task bar
  // has moved.
  form.SetOverallMax(1);
  form.SetOverallProgress(0, "0 of 1 files complete");
  form.SetCurrentTaskText(task);
  // The figures must agree with the text below: 163840 / 1024 is 160 KB, and 300000 / 1024 is
  // 292.97, shown as 293 KB. Change one and the other has to follow.
  form.Progress_Task.SetMax(300000);
  form.Progress_Task.SetPosition(163840);
  form.SetTaskProgressText("Transferred 160 KB of 293 KB");
}

void WriteGallery(const fs::path& folder) {
  // Opening a stream makes no folders, so the folder must exist before gallery.txt is opened in
  // it. One that already exists is no error.
  fs::create_directories(folder);
  // The folder the person named is the one place off the machine this gallery writes.
  win::MachineRoot::AddChosenWall(folder);
  // Opened once, ahead of the loop, so the entries of both densities land in one list. An earlier
  // run's list is emptied.
  std::ofstream list(folder / "gallery.txt");
  for (int ppi : {96, 192}) {
    // Set before the windows of this pass are built, so each of them is created and saved at this
    // density.
    gallery::SetScreen(ppi);
    // The density is part of the name, so the second pass doesn't overwrite the first:
    // processing-96.png stands beside processing-192.png.
    const std::string suffix = "-" + std::to_string(ppi) + ".png";
    quenor::vault::ShowProcessingForm("Server Connection", "Testing connection to the server...",
                                      [](vcl::TObject*) {});
    // The form is reached through ProcessingForm(), so its picture is taken between the show and
    // the hide.
    gallery::Save(*quenor::vault::ProcessingForm(), folder / ("processing" + suffix), list, "TCommonProcessingForm");
    quenor::vault::HideProcessingForm();
    // Messages still waiting after the hide are handled here, before the next window is built.
    app::EventLoop::ProcessMessages();

    // Both connection forms take this vault by reference. It is declared outside their loop and so
    // outlives them.
    auto vault = rt::CreateInterfaced<quenor::vault::TQuenorVault>("QuenorVault", "");
    vault->SetProperties("http://vaultserver:9780/vault", false, "designer", "secret");
    for (bool alternative : {true, false}) {
      quenor::vault::TQuenorVaultConnectionForm form(*vault, "Edit Server Connection");
      form.CheckBox_AlternativeLogin.SetChecked(alternative);
      // The click handler is called by hand, so the form's response to the box doesn't depend on
      // SetChecked raising a click.
      form.CheckBox_AlternativeLoginClick();
      // The inner parentheses matter: + binds tighter than ?:, so without them the suffix would
      // join only the portal name.
      gallery::Save(form, folder / ((alternative ? "connection-alternative" : "connection-portal") + suffix), list,
                    "TQuenorVaultConnectionForm");
    }
    for (bool admin : {true, false}) {
      // The admin flag is fixed at construction, so each state needs a vault of its own, declared
      // before the form that refers to it.
      auto stored = rt::CreateInterfaced<GalleryVault>(admin);
      quenor::vault::TQuenorVaultPropertiesForm form(*stored, "Edit Server Properties");
      form.LoadProperties();
      gallery::Save(form, folder / ((admin ? "properties-admin" : "properties-readonly") + suffix), list,
                    "TQuenorVaultPropertiesForm");
    }
    {
      auto local = rt::CreateInterfaced<quenor::vault::TLocalVault>("XJQVault", "");
      local->SetProperties("http://vaultserver:9780/vault", false, "designer", "secret");
      quenor::vault::TXJQVaultConnectionForm form(*local, "Edit Server Connection");
      gallery::Save(form, folder / ("server-connection" + suffix), list, "TXJQVaultConnectionForm");
    }
    {
      quenor::vault::TQuenorVaultUploadForm form("Releasing to Server", "Releasing item revision PCB-0042-A.3...", 1200000);
      PoseTransfer(form, "Releasing item revision PCB-0042-A.3...");
      gallery::Save(form, folder / ("upload" + suffix), list, "TQuenorVaultUploadForm");
    }
    {
      // PoseTransfer sets the task bar's maximum after construction, so the 0 given here doesn't
      // decide what the picture shows.
      quenor::vault::TQuenorVaultUploadScriptForm form("Running Server Script", "Executing Server Actions Remotely...", 0);
      PoseTransfer(form, "Executing Server Actions Remotely...");
      gallery::Save(form, folder / ("upload-script" + suffix), list, "TQuenorVaultUploadScriptForm");
    }
    {
      quenor::vault::TQuenorVaultDownloadForm form("Downloading from Server", "Downloading PCB-0042-A.3...");
      PoseTransfer(form, "Downloading PCB-0042-A.3...");
      gallery::Save(form, folder / ("download" + suffix), list, "TQuenorVaultDownloadForm");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage = "Usage: VaultDialogsGallery <folder>\n";
  // Exit code 2 means the arguments were wrong, 1 that start-up or drawing threw, and 0 that the
  // gallery was written.
  if (!gallery::ArgumentsKnown(argc, argv, kUsage)) return 2;
  if (argc < 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  try {
    // The application, the event loop, the runtime forms and the theming are set up in this order
    // before WriteGallery builds its first window.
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

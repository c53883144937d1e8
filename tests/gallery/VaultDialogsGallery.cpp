// VaultDialogsGallery <folder>: pictures of the vault's windows at 96 and 192 pixels per inch, with
// gallery.txt listing file, class and size.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPngImage.h"
#include "runtime/forms/SystemHooks.h"
#include "theming/forms/ServerDialog.h"
#include "vault/dialogs/Form_CommonProcessing.h"

namespace fs = std::filesystem;

namespace {

void SetScreen(int ppi) {
  vcl::Screen().SetMonitors({vcl::TMonitor{0, true, vcl::Bounds(0, 0, 3840, 2160), vcl::Bounds(0, 0, 3840, 2120), ppi}});
  vcl::Screen().SetPixelsPerInch(ppi);
}

void Save(vcl::TCustomForm& form, const fs::path& file, std::ofstream& list, std::string_view className) {
  form.Show();
  auto image = form.GetFormImage();
  vcl::TPngImage png;
  png.Assign(*image);
  png.SaveToFile(file.string());
  list << file.filename().string() << " " << className << " " << image->Width() << "x" << image->Height() << "\n";
  std::printf("%s\n", file.string().c_str());
}

void WriteGallery(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream list(folder / "gallery.txt");
  for (int ppi : {96, 192}) {
    SetScreen(ppi);
    const std::string suffix = "-" + std::to_string(ppi) + ".png";
    quenor::vault::ShowProcessingForm("Server Connection", "Testing connection to the server...",
                                      [](vcl::TObject*) {});
    Save(*quenor::vault::ProcessingForm(), folder / ("processing" + suffix), list, "TCommonProcessingForm");
    quenor::vault::HideProcessingForm();
    app::EventLoop::ProcessMessages();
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

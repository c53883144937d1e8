/*
 * Sets up a private machine folder, collects the shots of the page functions, then draws each shot
 * at 96 and 192 pixels per inch into a PNG and lists it in gallery.txt. A shot is only a recipe:
 * its build function runs later, inside WriteShot, on a fresh form whose look and density are
 * already set. Look and density are process-wide state, so shots are drawn one after another and
 * each sets both anew. The machine folder has to be in place before the containers are initialized
 * and before the first look is written to the registry.
 */
#include "tools/containers-gallery/ContainersGallery.h"
#include "platform/vcl/controls/ThemeServices.h"

#include <fstream>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/core/XPLook.h"
#include "controls/containers/ContainersStartup.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/files/Images.h"

namespace gallery {

using namespace vcl;
namespace fs = std::filesystem;

// The parent's font is cut off first, so a control looks the same whatever it sits in. A negative
// height asks for the character height without the leading: -12 at 96 pixels per inch, -24 at 192.
void UseFont(TControl& control, const TScale& s) {
  control.SetParentFont(false);
  control.Font().SetName("DejaVu Sans");
  control.Font().SetHeight(-s(12));
}

namespace {

// 2: the style services (the emulated Windows 10); 1: the own bitmap look, posing as Windows 2000;
// 0: classic.
void SetLook(int mode) {
  win::HKEY key = nullptr;
  if (win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, win::kWindowsCurrentVersionKey, 0,
                          win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY, &key) != win::ERROR_SUCCESS)
    throw std::runtime_error("cannot pose the Windows version");
  win::RegSetStringValue(key, "CurrentVersion", mode == 1 ? "5.0" : "10.0");
  win::RegCloseKey(key);
  SetThemeActive(mode != 0);
  xp::UseXPLook = mode == 1;
}

// The lambda holds its own copy of ppi because it is called after this function has returned. The
// metrics are rebuilt last, when both sources already give the new density.
void SetDensity(int ppi) {
  Screen().SetPixelsPerInch(ppi);
  rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
  xp::InitXPMetrics();
}

TSize WriteShot(const TShot& shot, int ppi, const fs::path& file) {
  SetLook(shot.look);
  SetDensity(ppi);
  TScale s{ppi};
  TForm form;
  // Without a border the whole form is client area, so a 180 by 44 shot fills 360 by 88 pixels at
  // 192 pixels per inch.
  form.SetBorderStyle(bsNone);
  form.SetBounds(0, 0, s(shot.width), s(shot.height));
  form.SetColor(clBtnFace);
  shot.build(form, s);
  form.Show();
  auto image = form.GetFormImage();
  TPngImage png;
  png.Assign(*image);
  png.SaveToFile(file.string());
  form.Hide();
  // A shot may draw in another look; the next one starts in the default look.
  SetLook(2);
  return {image->Width(), image->Height()};
}

}  // namespace

std::vector<fs::path> WriteContainersGallery(const fs::path& folder) {
  fs::create_directories(folder);
  // The folder the person named is the one place off the machine this tool writes.
  win::MachineRoot::AddChosenWall(folder);
  // The controls read the machine's settings: a machine of our own, removed afterwards.
  fs::path machine = fs::temp_directory_path() / ("quenor-containers-gallery-" + std::to_string(::getpid()));
  // The process id in the name keeps two runs at the same time out of each other's folder.
  fs::create_directories(machine);
  win::MachineRoot::Set(machine);
  struct Cleanup {
    fs::path machine;
    ~Cleanup() {
      std::error_code ignored;
      // The overload with an error code does not throw on a failed removal, which matters in a
      // destructor that may run while an exception unwinds.
      fs::remove_all(machine, ignored);
    }
  } cleanup{machine};
  xp::InitializeContainers();
  std::vector<TShot> shots = TreeListShots();
  for (auto& shot : EditorShots()) shots.push_back(std::move(shot));
  for (auto& shot : ButtonShots()) shots.push_back(std::move(shot));
  for (auto& shot : TabShots()) shots.push_back(std::move(shot));
  for (auto& shot : PanelShots()) shots.push_back(std::move(shot));
  for (auto& shot : PageControlShots()) shots.push_back(std::move(shot));
  for (auto& shot : SectionShots()) shots.push_back(std::move(shot));
  for (auto& shot : TrackShots()) shots.push_back(std::move(shot));
  for (auto& shot : ListShots()) shots.push_back(std::move(shot));
  std::vector<fs::path> written;
  std::ofstream index(folder / "gallery.txt", std::ios::binary | std::ios::trunc);
  for (const auto& shot : shots)
    for (int ppi : {96, 192}) {
      // Class and state together must be unique among all shots, or a later picture overwrites an
      // earlier one under the same name.
      std::string name = shot.className + "-" + shot.state + "-" + std::to_string(ppi) + ".png";
      TSize size = WriteShot(shot, ppi, folder / name);
      index << name << '\t' << shot.className << '\t' << size.cx << 'x' << size.cy << '\n';
      written.push_back(folder / name);
    }
  SetDensity(96);
  return written;
}

}  // namespace gallery

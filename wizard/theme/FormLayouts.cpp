// Form layouts: a theme's files that change the published properties of a form's existing components,
// the plain file first, then the one for the installation mode.
// A property a control does not publish is refused by name ("Property ... does not exist"); among those no
// layout of the installer sets: a label's HotTrack, an edit's CharCase, PasswordChar, OEMConvert or number
// format, a combo's AlphaNumericSorting or ItemHeight, a scroll bar's images and disabled colours, a bit
// button's CustomImage, Pressed or ShowShieldIcon, a panel's Bitmap.
#include <cstdint>
#include <string>

#include "platform/core/files/Files.h"
#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/FormReader.h"
#include "platform/vcl/classes/TComponent.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard {

namespace {

std::string ReadText(const std::string& fileName) {
  win::TFileStream in(fileName, win::fmOpenRead | win::fmShareDenyWrite);
  std::string text(static_cast<std::size_t>(in.Size()), '\0');
  text.resize(static_cast<std::size_t>(in.Read(text.data(), static_cast<std::int64_t>(text.size()))));
  return text;
}

// The reader's message names the line; the file's path makes it findable.
bool ReadLayoutFile(const std::string& fileName, vcl::TComponent& instance) {
  std::string text = ReadText(fileName);
  std::string where = " in " + fileName;
  try {
    vcl::ReadFormAsInherited(instance, text);
  } catch (const win::EReadError& e) {
    throw win::EReadError(e.what() + where);
  } catch (const vcl::EParserError& e) {
    throw vcl::EParserError(e.what() + where);
  }
  return true;
}

bool ApplyLayoutFile(const std::string& fileName, vcl::TComponent& instance) {
  if (!win::FileExists(fileName)) return false;
  // The reader keeps the root's name already; remembering it keeps that promise whatever the reader does.
  std::string name = instance.Name();
  bool applied = ReadLayoutFile(fileName, instance);
  instance.SetName(name);
  return applied;
}

}  // namespace

bool TControlThemeManager::LoadLayout(vcl::TComponent& Instance, std::string_view LayoutName) {
  if (!Theme()) return false;
  bool result = false;
  if (ApplyLayoutFile(JoinThemePath(ThemeFolder(), std::string(LayoutName) + ".layout"), Instance)) result = true;
  const std::string& suffix = LayoutSuffix();
  if (!suffix.empty() &&
      ApplyLayoutFile(JoinThemePath(ThemeFolder(), std::string(LayoutName) + suffix + ".layout"), Instance))
    result = true;
  return result;
}

}  // namespace quenor::wizard

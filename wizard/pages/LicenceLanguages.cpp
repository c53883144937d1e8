/*
 * Builds the list of agreement languages from an ini section: it settles the folder, reads the
 * lines in order and keeps the pairs whose text file exists.
 */
#include "wizard/pages/LicenceLanguages.h"

#include "platform/core/files/Files.h"
#include "platform/core/settings/TMemIniFile.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FSUtils.h"

namespace quenor::wizard {

std::vector<TLicenceLanguage> ReadLicenceLanguages(std::string_view Folder) {
  std::vector<TLicenceLanguage> languages;
  std::string listFolder = rt::Path::Combine(Folder, "RTF");
  if (!win::DirectoryExists(listFolder)) listFolder = std::string(Folder);
  const std::string listFile = rt::Path::Combine(listFolder, "EULA.ini");
  if (!win::FileExists(listFile)) return languages;
  win::TMemIniFile ini(listFile);
  for (const std::string& line : ini.ReadSectionValues("EULA")) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string language(win::Trim(std::string_view(line).substr(0, equals)));
    std::string_view rest = std::string_view(line).substr(equals + 1);
    // Only the part up to a second equals sign counts as the file name, so "English = en.rtf=1"
    // gives the language "English" and the file "en.rtf" once both are trimmed.
    rest = rest.substr(0, rest.find('='));
    const std::string fileName = rt::Path::Combine(listFolder, win::Trim(rest));
    if (!language.empty() && win::FileExists(fileName)) languages.push_back({language, fileName});
  }
  return languages;
}

}  // namespace quenor::wizard

#pragma once
// The languages of the licence agreement: the "EULA" section of "EULA.ini" in the agreement folder's
// "RTF" folder (else in the folder itself), each line a language and its text file.
#include <string>
#include <string_view>
#include <vector>

namespace quenor::wizard {

struct TLicenceLanguage {
  std::string Language;
  std::string FileName;  // full path
};

// In the file's order; a line without a language or naming a missing file is left out, so is every
// line when there is no "EULA.ini".
std::vector<TLicenceLanguage> ReadLicenceLanguages(std::string_view Folder);

}  // namespace quenor::wizard

// The licence agreement's language list as "EULA.ini" gives it.
#include <gtest/gtest.h>

#include "tests/wizard/WizardTestSupport.h"
#include "wizard/pages/LicenceLanguages.h"

namespace quenor::wizard::test {
namespace {

// Checks ReadLicenceLanguages against a table of small EULA folders. Each case writes its files
// into a folder of its own, reads the list and compares it, flattened to one string by Listed,
// with the expected text. Entries are joined as they come, so their order counts as well as their
// content.
class LicenceLanguagesTest : public WizardTest {};

std::string Listed(const std::vector<TLicenceLanguage>& languages) {
  std::string text;
  for (const auto& language : languages) text += language.Language + "|" + language.FileName + ";";
  return text;
}

TEST_F(LicenceLanguagesTest, TheListFileGivesTheLanguagesWhoseFilesExist) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Files;  // under C:\E\EULA
    const char* Expected;
  };
  // In the third case EULA_ITALIAN.rtf exists, so its two lines are left out for the section
  // [Other] and for the empty language, not for a missing file; Spanish is the one without a file.
  const TCase cases[] = {
      {"the RTF folder first",
       {{"RTF\\EULA.ini", "[EULA]\r\nEnglish=EULA_ENGLISH.rtf\r\nGerman=EULA_GERMAN.rtf\r\n"},
        {"RTF\\EULA_ENGLISH.rtf", "{\\rtf1 en}"},
        {"RTF\\EULA_GERMAN.rtf", "{\\rtf1 de}"},
        {"EULA.ini", "[EULA]\r\nFrench=EULA_FRENCH.rtf\r\n"},
        {"EULA_FRENCH.rtf", "{\\rtf1 fr}"}},
       "English|C:\\E\\EULA\\RTF\\EULA_ENGLISH.rtf;German|C:\\E\\EULA\\RTF\\EULA_GERMAN.rtf;"},
      {"without an RTF folder the folder itself",
       {{"EULA.ini", "[EULA]\r\nFrench=EULA_FRENCH.rtf\r\n"}, {"EULA_FRENCH.rtf", "{\\rtf1 fr}"}},
       "French|C:\\E\\EULA\\EULA_FRENCH.rtf;"},
      {"blanks around '=', a second '=' ends the name, empty language and missing file left out",
       {{"RTF\\EULA.ini",
         "[Other]\r\nItalian=EULA_ITALIAN.rtf\r\n[EULA]\r\n  Japanese  =  EULA JAPANESE.rtf  \r\n=EULA_ITALIAN.rtf\r\n"
         "Spanish=EULA_SPANISH.rtf\r\nKorean=EULA_KOREAN.rtf=old\r\nno equals sign\r\n"},
        {"RTF\\EULA JAPANESE.rtf", "{\\rtf1 ja}"},
        {"RTF\\EULA_ITALIAN.rtf", "{\\rtf1 it}"},
        {"RTF\\EULA_KOREAN.rtf", "{\\rtf1 ko}"}},
       "Japanese|C:\\E\\EULA\\RTF\\EULA JAPANESE.rtf;Korean|C:\\E\\EULA\\RTF\\EULA_KOREAN.rtf;"},
      {"no EULA.ini", {{"RTF\\EULA_ENGLISH.rtf", "{\\rtf1 en}"}}, ""},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Numbered folders (C:\E0, C:\E1 and so on) keep the cases apart: the last one would otherwise
    // find the EULA.ini of the first.
    const std::string folder = "C:\\E" + std::to_string(round++);
    for (const auto& [name, content] : c.Files) WriteFile(folder + "\\EULA\\" + name, content);
    std::string expected = c.Expected;
    // The five characters are "C:\E\"; in round 0 they become "C:\E0\", which no longer matches,
    // so the search ends.
    for (std::size_t at; (at = expected.find("C:\\E\\")) != std::string::npos;) expected.replace(at, 5, folder + "\\");
    EXPECT_EQ(Listed(ReadLicenceLanguages(folder + "\\EULA")), expected);
  }
}

}  // namespace
}  // namespace quenor::wizard::test

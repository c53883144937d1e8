// The ini reader: every section and key read back, one value written and the file saved.
#include "fuzz/FuzzSupport.h"
#include "platform/core/settings/IniFileDocument.h"
#include "platform/core/files/WinPath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace quenor;
  const std::string input = fuzz::WriteInput(Data, Size, "input.ini");
  win::IniFileDocument document;
  if (!document.Load(win::ToHostPath(input))) return 0;
  for (const std::string& section : document.SectionNames()) {
    for (const std::string& key : document.KeyNames(section)) document.Value(section, key);
    document.EntryLines(section);
  }
  document.SetValue("Fuzz", "Key", "Value");
  document.Save(win::ToHostPath("C:\\Fuzz\\saved.ini"));
  return 0;
}

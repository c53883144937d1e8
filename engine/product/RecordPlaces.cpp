/*
 * Gathers refusal texts for a build record's folders and setup file names. Folders go through the
 * runtime's machine check, setup names through a walk over their pieces; the record itself is not
 * changed, and it is for the caller to act on the list.
 */
#include "engine/product/RecordPlaces.h"

#include <utility>

#include "platform/core/files/WinPath.h"
#include "runtime/files/MachineWall.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

bool IsNameBelowFolder(std::string_view Name) {
  if (Name.empty() || Name.find(':') != std::string_view::npos) return false;
  // The name is cut at either separator and each piece is tested: "Data\Tool.exe" gives "Data",
  // then "Tool.exe". After a trailing separator start equals the length, so an empty last piece is
  // tested too.
  for (std::size_t start = 0;;) {
    const std::size_t end = Name.find_first_of("\\/", start);
    if (!win::IsSingleName(Name.substr(start, end == std::string_view::npos ? end : end - start))) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::vector<std::string> RecordPlaceRefusals(const TQuenorProductInstallation& Record, std::string_view Purpose) {
  std::vector<std::string> refusals;
  const std::pair<const std::string&, std::string_view> folders[] = {
      {Record.ProgramsInstallPath, "the build record's ProgramsInstallPath"},
      {Record.DocumentsInstallPath, "the build record's DocumentsInstallPath"},
      {Record.ProgramsMadeBelow, "the build record's ProgramsMadeBelow"},
      {Record.DocumentsMadeBelow, "the build record's DocumentsMadeBelow"}};
  // The loops do not stop at the first refusal, so one call reports all bad values, folders before
  // names.
  for (const auto& [value, source] : folders)
    if (std::string refusal = rt::OutsideTheMachineRefusal(value, source, Purpose); !refusal.empty())
      refusals.push_back(std::move(refusal));
  for (const std::string& name : Record.SetupFiles)
    if (!IsNameBelowFolder(name))
      refusals.push_back(rt::Format("%s \"%s\", a name of the build record's SetupFiles: it is no name below the "
                                    "build's program folder, which alone that list may name.",
                                    {Purpose, rt::ShownName(name)}));
  return refusals;
}

}  // namespace quenor::engine

/*
 * Turns a folder path into the text that refuses to write there, or into an empty string when the
 * path stays inside the machine root.
 */
#include "engine/shared/MachineWall.h"

#include "runtime/files/DisplayPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

std::string LeadsOutRefusal(std::string_view Folder, std::string_view Purpose, TFolderChoice Choice) {
  const std::string folder = rt::ExcludeTrailingPathDelimiter(rt::RemoveLongPathPrefix(Folder));
  const std::string host = folder.empty() ? std::string() : rt::WhereItLeadsOut(folder);
  // An empty folder ends here as well: it is not resolved and counts as staying in, so the caller
  // gets no refusal for it.
  if (host.empty()) return {};
  const std::string link = rt::ShownName(rt::LinkOutOfMachine(folder));
  return rt::Format("%s \"%s\": it leads out of the machine, to %s. ",
                    {Purpose, rt::ShownName(rt::DisplayPath(folder)), rt::ShownName(host)}) +
         (Choice == TFolderChoice::Chosen ? "Choose another folder, or remove the link \"" + link + "\"."
                                          : "Remove the link \"" + link + "\".");
}

}  // namespace quenor::engine

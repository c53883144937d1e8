/*
 * Turns the check for a folder that leads out of the machine into a message for the user. Nothing
 * is thrown: the caller must test the returned text.
 */
#include "engine/installation/MachineWall.h"

#include "runtime/files/DisplayPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

std::string LeadsOutRefusal(std::string_view Folder) {
  // Prefix and trailing delimiter go first, so the calls below all get the same plain path. An
  // empty path gives no refusal.
  const std::string folder = rt::ExcludeTrailingPathDelimiter(rt::RemoveLongPathPrefix(Folder));
  const std::string host = folder.empty() ? std::string() : rt::WhereItLeadsOut(folder);
  if (host.empty()) return {};
  return rt::Format(
      "Cannot install into \"%s\": it leads out of the machine, to %s. Choose another folder, or remove the link \"%s\".",
      {rt::ShownName(rt::DisplayPath(folder)), rt::ShownName(host), rt::ShownName(rt::LinkOutOfMachine(folder))});
}

}  // namespace quenor::engine

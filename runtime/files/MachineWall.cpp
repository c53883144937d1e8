#include "runtime/files/MachineWall.h"

#include "runtime/files/DisplayPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathContainment.h"
#include "runtime/text/Format.h"
#include "runtime/text/ShownName.h"

namespace rt {

namespace {

std::string Bare(std::string_view Folder) { return ExcludeTrailingPathDelimiter(RemoveLongPathPrefix(Folder)); }

std::string Named(std::string_view Purpose, const std::string& Folder) {
  return Format("%s \"%s\": ", {Purpose, ShownName(DisplayPath(Folder))});
}

}  // namespace

std::string LeadsOutRefusal(std::string_view Folder, std::string_view Purpose, TFolderChoice Choice) {
  const std::string folder = Bare(Folder);
  const std::string host = folder.empty() ? std::string() : WhereItLeadsOut(folder);
  if (host.empty()) return {};
  const std::string link = ShownName(LinkOutOfMachine(folder));
  return Named(Purpose, folder) + Format("it leads out of the machine, to %s. ", {ShownName(host)}) +
         (Choice == TFolderChoice::Chosen ? "Choose another folder, or remove the link \"" + link + "\"."
                                          : "Remove the link \"" + link + "\".");
}

std::string WallRefusal(std::string_view Folder, std::string_view Purpose) {
  if (std::string refusal = LeadsOutRefusal(Folder, Purpose); !refusal.empty()) return refusal;
  return Named(Purpose, Bare(Folder)) +
         "a folder on its way was replaced by a link out of the machine while the run used it. Remove the link, "
         "and stop whatever put it there.";
}

std::string MovedAwayRefusal(std::string_view Folder, std::string_view Purpose, std::string_view Now) {
  const std::string where = Now.empty() ? std::string() : Format(", to %s", {ShownName(Now)});
  return Named(Purpose, Bare(Folder)) + "it was moved away whole while the run wrote in it" + where +
         ". Stop whatever moves it, and run the setup again.";
}

}  // namespace rt

#pragma once
// What a folder chosen for a new installation holds, told so that a person knows what to do about it: in words,
// what is not theirs to remove (an installed build, the installer's own log, Temp folder and cache), then the
// first other files by their paths in the folder.
#include <string>
#include <string_view>
#include <vector>

#include "engine/schema/SchemaEnums.h"

namespace quenor::engine {

class TQuenorProductInstallations;

// A folder that is no person's to remove, and what it is.
struct TKeptPlace {
  std::string Folder;
  // "the installed <name> <version>"; for the installer's own, the noun after "the installer's".
  std::string What;
  bool InstallersOwn = false;
  // A build of the product that this run offers to update.
  bool Updatable = false;
};

// The folders of every installed build (programs, documents, settings), the log's folder, Temp and the portal's
// table cache. Updatable: the builds this run offers to update.
std::vector<TKeptPlace> KeptPlaces(const TQuenorProductInstallations& Updatable);

// "It holds <what>: <what to do>." for a folder that holds anything. What the documents folder holds may be
// the person's own documents: only another folder is offered there.
std::string HeldNamesText(std::string_view Folder, TFileBase Base, const std::vector<TKeptPlace>& Kept);

}  // namespace quenor::engine

#pragma once
// A run of the installer that did not end (killed, or the machine went down) leaves its build record
// saved as not installed, or files moved aside into "$backup$" with deltas and half-copied files beside
// the product's. The next run finishes or undoes it before anything else, so that the folder again
// holds one whole build that its record describes; the folder's saved description tells which: written
// for the record's version, the run's files were all in place.
#include <memory>

#include "engine/shared/QuenorInstallation.h"

namespace quenor::engine {

// Whether the build shows a run that did not end.
bool IsUnfinishedRun(const TQuenorProductInstallation& Record);

// Finishes or undoes the run and logs what it found and did: undoing takes only what the run's journal
// says it made and puts its backups back. Returns the record as it now stands (installed), the record
// unchanged when its programs folder lies outside the machine or at a special folder, or null when a new
// installation was undone, its record included.
std::unique_ptr<TQuenorProductInstallation> RecoverUnfinishedRun(const TQuenorProductInstallation& Record);

}  // namespace quenor::engine

#pragma once
// A build still registered whose folder no longer holds its description: the folder was deleted by
// hand, or a removal was stopped after it took the folder and before it unregistered the build. Nothing
// on disk describes it any more, so its record and Uninstall entry would stay for ever; a removal
// finishes it instead, with the description of the setup that runs it (the same product).
#include "engine/shared/QuenorInstallation.h"

namespace quenor::engine {

bool IsRemovalToFinish(const TQuenorProductInstallation& Record);

}  // namespace quenor::engine

#pragma once

namespace quenor::portal {

// Registers the portal's wire classes under their XML type names, so that replies read by type make
// them. Called at start-up, before any portal call; a second call does nothing.
void RegisterPortalSerializableClasses();

}  // namespace quenor::portal

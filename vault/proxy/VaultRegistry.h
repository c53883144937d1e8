#pragma once
// The vault's XML type names in the process-wide type registry, so that replies typed with xsi:type
// create the matching wire classes.
namespace vault::proxy {

// Registers every vault type name once, in the protocol's order; later calls do nothing. Call at
// start-up, before any vault call and before other threads start.
void RegisterVaultSerializableClasses();

}  // namespace vault::proxy

#pragma once
// The one start-up of the panels, tabs and editors: programs call it once before they make any of them.
namespace xp {

// Registers the tree list's in-place editors and its natural-order comparer.
void InitializeContainers();

}  // namespace xp

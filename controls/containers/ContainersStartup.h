#pragma once
// The one start-up of the panels, tabs and editors: programs call it once before they make any of them.
namespace xp {

// Registers the tree list's in-place editors, its natural-order comparer and its themed scroll bars.
void InitializeContainers();

}  // namespace xp

#pragma once
// The one start-up of the panels, tabs and editors: programs call it once before they make any of them.
namespace xp {

// Registers the tree list's in-place editors, its natural-order comparer, its themed scroll bars and the
// automation providers of the grid pack's editors, and keeps the sections panels' layouts under the forms
// key.
void InitializeContainers();

}  // namespace xp

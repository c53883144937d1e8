#pragma once
// Theme handlers of the themed containers: split button, rich list box, page control, group box, nice
// tab set and track bar, and the grid pack's newer controls and drop-down combo.
namespace theming {

// Registered after the basic controls' handlers, at the theming start-up.
void RegisterContainerHandlers();

}  // namespace theming

#pragma once
// Theme handlers of the themed containers: split button, rich list box, page control, group box, nice
// tab set and track bar, the drop-down combo, the tree view, and (through GridHandlers) the grid pack.
namespace theming {

// Registered after the basic controls' handlers, at the theming start-up; registers the grid's too.
void RegisterContainerHandlers();

}  // namespace theming

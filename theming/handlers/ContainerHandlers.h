#pragma once
// Theme handlers of the themed containers: split button, group box, rich list box and track bar.
namespace theming {

// Registered after the basic controls' handlers, at the theming start-up.
void RegisterContainerHandlers();

}  // namespace theming

#pragma once
// The drawing half needs a GUI application behind the event loop: linking this library makes the loop
// create one (on Qt's offscreen platform when there is no display and no platform is chosen), with Qt's
// own high-DPI scaling off since the controls scale themselves, and a private runtime folder when the
// session has none.
namespace vcl {

// Creates the event loop when it does not exist yet, and lets the screen (TScreen) describe Qt's screens;
// raises std::logic_error when the loop was created without a GUI application.
void EnsureGuiApplication();

// Whether windows reach a real display: false on Qt's offscreen platform and before the GUI application.
bool HasDisplay();

}  // namespace vcl

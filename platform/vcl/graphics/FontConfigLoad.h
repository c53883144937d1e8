#pragma once
// The system's font configuration (every configuration file parsed, the font caches read) costs a run
// about as long as the rest of its start-up, and Qt reads it only when the first text is measured. Read
// on a thread of its own from the start of a run, it overlaps the making of the application instead.
namespace vcl {

// Starts reading it; once per process, and only before any font is used. Harmless when no GUI
// application follows: the thread is joined at exit.
void StartFontConfigurationLoad();

// Waits for the reading StartFontConfigurationLoad began (nothing when none runs, or once it was waited
// for); every font is converted for Qt after it. A start after the first wait does nothing.
void FinishFontConfigurationLoad();

}  // namespace vcl

#pragma once
// The theming library's start-up, called once on the main thread after the controls' start-ups: the
// control classes' theme handlers, the themed companions put into the class library's and the packs'
// hooks, the themed message box and the routines that open clicked links. Done with or without a host;
// the handlers only run under a host theme.
namespace theming {

void InitializeTheming();

}  // namespace theming

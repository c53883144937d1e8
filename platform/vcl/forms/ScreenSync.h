#pragma once
// Inside the platform: the screen (TScreen) describes the desktop Qt reports: one monitor per Qt screen
// with its bounds, work area and resolution, the primary screen's resolution as PixelsPerInch (set anew
// only when that resolution changes). It follows screens coming, going and changing. Qt's platforms
// without a display (offscreen, minimal) leave the screen's own description of a desktop.
namespace vcl::detail {

void FollowScreens();

}  // namespace vcl::detail

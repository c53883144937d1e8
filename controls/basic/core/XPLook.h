#pragma once
// Whether the themed controls may draw the library's own XP look (draw mode 1, only before Windows XP).
// Initially true; the framework's start-up sets it from the host's preference, false without a host.
namespace xp {

extern bool UseXPLook;

}  // namespace xp

#pragma once
// The program's own icon: its "MAINICON" icon resource, which window captions show.
namespace vcl {

class TIcon;

// The image nearest the size in pixels, kept for the process; empty when the program holds no icon.
TIcon& ProgramIcon(int size);

}  // namespace vcl

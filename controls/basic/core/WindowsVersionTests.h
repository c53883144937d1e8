#pragma once
// The themed controls' tests of the Windows version the machine reports.
namespace xp {

// Major above 5, or 5 with minor above 0.
bool IsWindowsXPOrLater();
// Major 6 or above.
bool IsWindowsVistaOrLater();
// Major above 6, or 6 with minor above 0.
bool IsWindows7OrLater();
// Major above 9.
bool IsWindows10OrLater();

}  // namespace xp

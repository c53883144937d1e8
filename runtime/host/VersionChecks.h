#pragma once
// The framework's own Windows version tests.
namespace rt {

bool IsWindows2000();
// Major version above 5.
bool IsVistaOrLater();

}  // namespace rt

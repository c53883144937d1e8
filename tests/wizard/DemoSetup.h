#pragma once
// The demo product made once per test program, its setup files running the installer of this build.
#include <string>

namespace quenor::wizard::test {

// The setup file of build 1 or 2; the product is made on first use and removed when the program ends.
// With Preferences, of a product whose description declares preferences.
std::string DemoSetup(int Build, bool Preferences = false);

}  // namespace quenor::wizard::test

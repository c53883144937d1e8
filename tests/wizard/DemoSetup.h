#pragma once
// The demo product's setup files, running the installer of this build: made once by the build, only read here.
#include <filesystem>
#include <functional>
#include <string>

namespace quenor::wizard::test {

// The setup file of build 1 or 2. With Preferences, of a product whose description declares preferences.
std::string DemoSetup(int Build, bool Preferences = false);

// Build 1's setup file of a demo product whose payload EditPayload changed, made once per Name and test
// program, and removed when the program ends.
std::string DemoSetupWithPayload(const std::string& Name,
                                 const std::function<void(const std::filesystem::path& Payload)>& EditPayload);

}  // namespace quenor::wizard::test

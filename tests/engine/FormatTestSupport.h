#pragma once
// Shared by the tests of the engine's stored formats: a text form of everything a product description
// or patch description holds (so that two compare as a whole and a difference shows where it is), the
// golden files, and the message of a failing call.
#include <functional>
#include <string>

#include "engine/schema/InstallationPatch.h"
#include "engine/schema/InstallationSchema.h"

namespace quenor::engine::test {

std::string DumpSchema(const TInstallationSchema& schema);
std::string DumpPatch(const TInstallationPatch& patch);

// tests/data/engine/<name>
std::string DataFile(const std::string& name);
// The message of what the action raises; empty when it raises nothing.
std::string MessageOf(const std::function<void()>& action);

}  // namespace quenor::engine::test

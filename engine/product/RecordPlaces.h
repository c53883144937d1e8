#pragma once
// The places a build's record names. The record lives in the machine's registry store, which any program of
// the user can write: a folder it names is believed only while it is a place of the machine, and a setup file
// only while it is a name below the build's program folder. Anything else is refused before the run does
// anything, naming the value, the record's field it came from and where it leads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared/QuenorInstallation.h"

namespace quenor::engine {

// Whether a name of the record's "SetupFiles" is a name below the program folder: plain names joined by "\",
// none of them "." or "..", with no root, drive or stream.
bool IsNameBelowFolder(std::string_view Name);

// The refusals of the record's places, one a value, each beginning with Purpose (what the run would do in its
// folders); empty when the record may be acted on.
std::vector<std::string> RecordPlaceRefusals(const TQuenorProductInstallation& Record, std::string_view Purpose);

}  // namespace quenor::engine

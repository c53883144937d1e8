/*
 * Keeps field texts by position and ignores names, so fields must be read in the order written.
 */
#include "webservices/serialization/DataSerializer.h"

namespace ws {

void TDataSerializer::WriteString(std::string_view, std::string_view S) { Data.emplace_back(S); }

void TDataSerializer::ReadString(std::string_view, std::string& S) {
  if (Index < 0 || Index >= static_cast<int>(Data.size())) RaiseListIndexError(Index);
  S = Data[Index++];
}

}  // namespace ws

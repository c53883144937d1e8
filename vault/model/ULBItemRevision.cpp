/*
 * Gives the revision id lists their two index policies: an insert outside the list raises, while a
 * read outside it yields an empty text.
 */
#include "vault/model/ULBItemRevision.h"

namespace quenor::vault::model_detail {

void InsertAt(std::vector<std::string>& List, int Index, std::string_view Value) {
  // With two entries, 0 to 2 pass and 2 appends.
  if (Index < 0 || static_cast<std::size_t>(Index) > List.size()) RaiseIndexError(Index);
  List.insert(List.begin() + Index, std::string(Value));
}

std::string TextAt(const std::vector<std::string>& List, int Index) {
  return InRange(Index, List.size()) ? List[static_cast<std::size_t>(Index)] : std::string();
}

}  // namespace quenor::vault::model_detail

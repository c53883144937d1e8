/*
 * Supplies the constant table of modal result numbers and names that IdentToInt and IntToIdent can
 * search.
 */
#include "platform/vcl/classes/ModalResult.h"

#include <array>

namespace vcl {

TIdentMap ModalResultIdents() {
  static constexpr std::array<TIdentMapEntry, 12> kResults = {{
      {mrNone, "mrNone"},
      {mrOk, "mrOk"},
      {mrCancel, "mrCancel"},
      {mrAbort, "mrAbort"},
      {mrRetry, "mrRetry"},
      {mrIgnore, "mrIgnore"},
      {mrYes, "mrYes"},
      {mrNo, "mrNo"},
      {mrAll, "mrAll"},
      {mrNoToAll, "mrNoToAll"},
      {mrYesToAll, "mrYesToAll"},
      {mrClose, "mrClose"},
  }};
  // The span points into the static array, so it never dangles.
  return kResults;
}

}  // namespace vcl

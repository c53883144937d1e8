/*
 * Turns a kind of released file into its fixed name.
 */
#include "vault/model/ULBAccess.h"

namespace quenor::vault {

std::string ReleasedFileTypeToText(TULB_ReleasedFileType Value) {
  switch (Value) {
    case TULB_ReleasedFileType::eReleasedFileType_Design: return "Design";
    case TULB_ReleasedFileType::eReleasedFileType_Released: return "Released";
    case TULB_ReleasedFileType::eReleasedFileType_BOM: return "BOM";
    case TULB_ReleasedFileType::eReleasedFileType_Images: return "Images";
  }
  // Reached only when a number matching no enumerator was cast to the type; the result is then an
  // empty text.
  return {};
}

}  // namespace quenor::vault

// The release of one item revision through the releaser's single upload.
#include "runtime/diagnostics/Exception.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/Releaser.h"
#include "vault/model/EDMResult.h"

namespace quenor::vault {

// The server's own copy of the revision primes the releaser, then the caller's revision, links and
// files are put on top, and one final call uploads everything. Each failed step writes its error
// and returns before that call, so no upload starts from half the input.
void TQuenorVault::ReleaseItemRevision(IULB_ItemRevision* ItemRevision, const TEDMObjectList* ItemRevisionLinks,
                                       IULB_DataFoldersList* DataFolders, bool ShowDialog,
                                       rt::ComPtr<IEDM_RecordResult>& Result) {
  Result = rt::CreateInterfaced<TEDM_RecordResult>();
  if (CheckReadOnly(*Result) || !EnsureConnected(*Result)) return;
  if (!ItemRevision) {
    Result->SetError("Invalid item revision.");
    return;
  }
  // Declared outside the try block, the copy outlives the releaser, which receives only its raw
  // pointer.
  auto serverCopy = GetItemRevisionByGUID(ItemRevision->GetGUID(), *Result);
  if (!serverCopy) return;
  try {
    TItemRevisionReleaser releaser;
    releaser.Initialize(serverCopy.get(), GetSessionHandle());
    if (!releaser.UpdateItemRevision(ItemRevision)) {
      Result->SetError("Failed to set item revision.");
      return;
    }
    // A null or empty link list skips the step and is no error.
    if (ItemRevisionLinks && !ItemRevisionLinks->empty() && !releaser.AddItemRevisionLinks(ItemRevisionLinks)) {
      Result->SetError("Failed to add item revision links.");
      return;
    }
    if (DataFolders)
      for (int i = 0; i < DataFolders->GetSourceCount(); ++i)
        if (!releaser.AddFiles(DataFolders->GetSourceDirectory(i), DataFolders->GetSourceFileType(i))) {
          // If the second of three folders fails, the third is not tried and PerformRelease is not
          // reached.
          Result->SetError("Failed to copy " + ReleasedFileTypeToText(DataFolders->GetSourceFileType(i)) +
                           " files.");
          return;
        }
    Result = releaser.PerformRelease(GetServiceURL(), ShowDialog);
  } catch (const std::exception& error) {
    Result->SetError(error.what());
  }
}

}  // namespace quenor::vault

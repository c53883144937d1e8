/*
 * Connects the vault client to its dialogs by filling routine hooks at start-up and clearing them
 * at shutdown.
 */
#include "vault/dialogs/VaultDialogs.h"

#include "vault/dialogs/Form_QuenorVaultConnection.h"
#include "vault/dialogs/Form_QuenorVaultProperties.h"
#include "vault/client/UploadDownload.h"
#include "vault/dialogs/VaultTransferForms.h"

namespace quenor::vault {

void StartVaultDialogs() {
  EditQuenorVaultConnectionRoutine = &EditQuenorVaultConnection;
  EditQuenorVaultPropertiesRoutine = &EditQuenorVaultProperties;
  // Filled by position: file upload, script upload, download. A change to the order of the fields
  // must be repeated here.
  VaultTransferDialogs = {&UploadVaultFileWithDialog, &UploadVaultScriptWithDialog, &DownloadVaultFileWithDialog};
}

void StopVaultDialogs() {
  EditQuenorVaultConnectionRoutine = nullptr;
  EditQuenorVaultPropertiesRoutine = nullptr;
  VaultTransferDialogs = {};
}

}  // namespace quenor::vault

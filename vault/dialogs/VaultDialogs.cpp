#include "vault/dialogs/VaultDialogs.h"

#include "vault/dialogs/Form_QuenorVaultConnection.h"
#include "vault/dialogs/Form_QuenorVaultProperties.h"

namespace quenor::vault {

void StartVaultDialogs() {
  EditQuenorVaultConnectionRoutine = &EditQuenorVaultConnection;
  EditQuenorVaultPropertiesRoutine = &EditQuenorVaultProperties;
}

void StopVaultDialogs() {
  EditQuenorVaultConnectionRoutine = nullptr;
  EditQuenorVaultPropertiesRoutine = nullptr;
}

}  // namespace quenor::vault

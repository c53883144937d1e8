#pragma once
// Start-up and shutdown of the vault dialogs: the vault instances' editing routines open the dialogs,
// and transfers asked with their dialog show it, only between the two.
namespace quenor::vault {

void StartVaultDialogs();
void StopVaultDialogs();

}  // namespace quenor::vault

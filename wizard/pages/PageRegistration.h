#pragma once
// Registers the page classes of the installer by name, once; pages of other concerns add theirs.

namespace quenor::wizard {

void RegisterInstallerPages();

}  // namespace quenor::wizard

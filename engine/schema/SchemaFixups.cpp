/*
 * Turns a remembered name into a pointer to the schema's object and appends it to the list the
 * fixup refers to. That list must still exist when Resolve runs, and an unknown name raises before
 * anything is added.
 */
#include "engine/schema/SchemaFixups.h"

#include "engine/schema/InstallationSchema.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {

void TComponentPackageFixup::Resolve(const TInstallationSchema& schema) {
  TInstallationPackage* package = schema.Packages().FindByName(FPackageName);
  if (!package) throw rt::Exception("Unknown referenced package name \"" + FPackageName + "\"");
  FPackages.Add(package);
}

void TFeatureComponentFixup::Resolve(const TInstallationSchema& schema) {
  TInstallationComponent* component = schema.Components().FindByName(FComponentName);
  if (!component) throw rt::Exception("Unknown referenced component name \"" + FComponentName + "\"");
  FComponents.Add(component);
}

}  // namespace quenor::engine

#pragma once
// Deferred references of a description being read: a component's packages and a feature's components
// are looked up by name after the whole document is read, so a definition may follow its references.
#include <string>

#include "engine/schema/InstallationComponent.h"
#include "engine/shared/SchemaList.h"

namespace quenor::engine {

class TInstallationSchema;

class TSchemaFixup {
 public:
  virtual ~TSchemaFixup() = default;
  virtual void Resolve(const TInstallationSchema& schema) = 0;
};

class TComponentPackageFixup : public TSchemaFixup {
 public:
  TComponentPackageFixup(TComponentPackages& packages, std::string packageName)
      : FPackages(packages), FPackageName(std::move(packageName)) {}
  // Raises "Unknown referenced package name "%s"".
  void Resolve(const TInstallationSchema& schema) override;

 private:
  TComponentPackages& FPackages;
  std::string FPackageName;
};

class TFeatureComponentFixup : public TSchemaFixup {
 public:
  TFeatureComponentFixup(TInstallationFeatureComponents& components, std::string componentName)
      : FComponents(components), FComponentName(std::move(componentName)) {}
  // Raises "Unknown referenced component name "%s"".
  void Resolve(const TInstallationSchema& schema) override;

 private:
  TInstallationFeatureComponents& FComponents;
  std::string FComponentName;
};

class TSchemaFixups : public TSchemaObjectList<TSchemaFixup> {
 public:
  // In list order, which is document order.
  void Resolve(const TInstallationSchema& schema) {
    for (TSchemaFixup* fixup : *this) fixup->Resolve(schema);
  }
};

}  // namespace quenor::engine

/*
 * Keeps one process-wide pointer to the wizard's services, atomic so that threads may install and
 * fetch it at once; it does not keep the services alive.
 */
#include "engine/installation/WizardServices.h"

#include <atomic>

#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {

namespace {

std::atomic<TWizardServices*> installedServices{nullptr};

}  // namespace

void SetWizardServices(TWizardServices* services) { installedServices.store(services); }

TWizardServices& WizardServices() {
  TWizardServices* services = installedServices.load();
  if (!services) throw rt::Exception("Installer wizard services are not available");
  return *services;
}

}  // namespace quenor::engine

#pragma once
// For the wizard's tests that make the installer's main window in this process: the pages registered, the
// installer's wizard services in place, and the window gone before the machine.
#include <memory>

#include "engine/installation/WizardServices.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/PageRegistration.h"

namespace quenor::wizard::test {

class InstallerFormTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    RegisterInstallerPages();
    engine::SetWizardServices(&services_);
  }
  void TearDown() override {
    form_.reset();
    engine::SetWizardServices(nullptr);
    WizardTest::TearDown();
  }

  TInstallerWizardServices services_;
  std::unique_ptr<TInstallerForm> form_;
};

}  // namespace quenor::wizard::test

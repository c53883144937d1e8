/*
 * Surrounds each page test with the state the pages work on. SetUp registers the pages, points the
 * program's service and dialog hooks at the fixture's own objects, then makes the page list, the
 * run's data and the form. A test can then load a description, add installed builds and open pages
 * by class name, all sharing that one data object and form. TearDown takes it apart again and sets
 * both hooks back to null.
 */
#include "tests/wizard/ChoicePagesSupport.h"

#include "engine/installation/WizardServices.h"
#include "wizard/pages/InstallationFeaturesController.h"
#include "wizard/pages/PageFrame.h"
#include "wizard/pages/PageRegistration.h"

namespace quenor::wizard::test {

void ChoicePagesTest::SetUp() {
  WizardTest::SetUp();
  RegisterInstallerPages();
  RegisterWizardPage("TWizardPageEULA", [](TInstallationData* d) { return std::make_unique<TPosedPage<1>>(d); });
  RegisterWizardPage("TWizardPageProductImprovement",
                     [](TInstallationData* d) { return std::make_unique<TPosedPage<5>>(d); });
  engine::SetWizardServices(&services_);
  SetPageDialogs(&dialogs_);
  pages_ = std::make_unique<TWizardPageList>();
  data_ = std::make_unique<TInstallationData>();
  form_ = std::make_unique<TRecordingWizard>();
  form_->SetBounds(0, 0, 544, 498);
  // Cleared here and again in TearDown, so feature states left by one test don't reach the next.
  ClearFeatureStates();
}

void ChoicePagesTest::TearDown() {
  // The engine goes first, as in the program: pages outlive it.
  data_.reset();
  // Reset by hand rather than left to the fixture's destructor, so that the objects go while the
  // services and dialogs are still set.
  pages_.reset();
  form_.reset();
  ClearFeatureStates();
  // Both hooks hold pointers to members of this fixture, which is destroyed after its test, so
  // they must not outlast it.
  SetPageDialogs(nullptr);
  engine::SetWizardServices(nullptr);
  WizardTest::TearDown();
}

// FeaturesXml goes into the description unescaped, so it must be well-formed XML.
void ChoicePagesTest::LoadDescription(const std::string& FeaturesXml, bool AllowSelectFeatures) {
  std::string packages, components;
  // For "C1" this gives the component C1 holding package PC1, and the package PC1 with file id
  // FC1.
  for (const char* name : {"C1", "C2"}) {
    components += std::string("<component name=\"") + name + "\"><packages><package name=\"P" + name +
                  "\"/></packages></component>";
    packages += std::string("<package name=\"P") + name + "\" fileid=\"F" + name +
                "\" compressedFilesSize=\"1048576\" uncompressedFilesSize=\"2097152\"/>";
  }
  WriteFile("C:\\Payload\\Installation.Release",
            "<installation><Settings><productName>Quenor Studio</productName><productVersion>24.1.0"
            "</productVersion><productBuild>3</productBuild><productFolder>Quenor Studio</productFolder>"
            "<mainExeFileName>QuenorStudio.exe</mainExeFileName><locatorType>Offline</locatorType>"
            "<allowSelectFeatures>" +
                std::string(AllowSelectFeatures ? "true" : "false") +
                "</allowSelectFeatures><windowsPlatform>x64</windowsPlatform></Settings><features>" + FeaturesXml +
                "</features><components>" + components + "</components><packages>" + packages +
                "</packages></installation>");
  Data().InstallManager().SchemaNew().LoadFromFile("C:\\Payload\\Installation.Release");
}

IWizardPage& ChoicePagesTest::Open(const char* ClassName) {
  IWizardPage* page = CreateWizardPage(ClassName, data_.get());
  page->CreateControls(form_.get(), form_.get());
  // A page that refuses entry fails the test but is still returned: ASSERT_TRUE can't be used in a
  // function that returns a value.
  EXPECT_TRUE(page->Enter(nullptr));
  return *page;
}

void ChoicePagesTest::AddInstalledBuild(const std::string& UniqueID, const std::string& Version,
                                        const std::string& Programs, const std::string& Documents) {
  auto build = std::make_unique<engine::TQuenorProductInstallation>(true);
  build->UniqueID = UniqueID;
  // The same name as productName in LoadDescription.
  build->ApplicationName = "Quenor Studio";
  build->DisplayName = "Quenor Studio";
  build->ApplicationVersion = Version;
  build->ProgramsInstallPath = Programs;
  build->DocumentsInstallPath = Documents;
  build->InstalledState = engine::TInstalledState::Installed;
  Data().InstallManager().Installations().Add(std::move(build));
}

}  // namespace quenor::wizard::test

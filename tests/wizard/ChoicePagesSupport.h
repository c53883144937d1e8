#pragma once
// For the tests of the pages where the user chooses: a run's data with a description of a feature tree,
// the pages made on a form that records what they ask of the main window, and dialogs that record the
// questions and give a set answer.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/forms/TCustomForm.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard::test {

// One feature, selected, of the component C1.
inline constexpr const char* kEditorFeature =
    "<feature name=\"Editor\" selected=\"true\"><components><component name=\"C1\"/></components></feature>";

// The pages of other concerns, posed by name with their indexes.
template <int Index>
class TPosedPage : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override { return "Posed"; }
  std::string GetSubTitle() override { return ""; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm*) override { return nullptr; }
  int PageIndex() override { return Index; }
};

class TRecordingWizard : public vcl::TForm, public IInstallationWizard {
 public:
  void Next() override { Calls.push_back("Next"); }
  void Back() override { Calls.push_back("Back"); }
  void Terminate() override { Calls.push_back("Terminate"); }
  std::vector<std::string> Calls;
};

class TRecordingDialogs : public IPageDialogs {
 public:
  void Warning(vcl::TCustomForm*, std::string_view AMessage, bool) override { Asked.emplace_back(AMessage); }
  bool ConfirmNoYes(vcl::TCustomForm*, std::string_view AMessage, bool, engine::TExtraOption) override {
    Asked.emplace_back(AMessage);
    return Answer;
  }
  void ShowMessage(vcl::TCustomForm*, std::string_view) override {}
  void HideMessage() override {}
  std::vector<std::string> Asked;
  bool Answer = true;
};

class ChoicePagesTest : public WizardTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a description whose features element holds FeaturesXml; the components "C1" and "C2" exist, each
  // with a package of 1 MB to download and 2 MB installed.
  void LoadDescription(const std::string& FeaturesXml, bool AllowSelectFeatures = true);
  // A new page of the class with its controls on the form, entered from nothing.
  IWizardPage& Open(const char* ClassName);
  template <class T>
  T& OpenAs(const char* ClassName) {
    return dynamic_cast<T&>(Open(ClassName));
  }
  // An installed build of the product the engine offers for update.
  void AddInstalledBuild(const std::string& UniqueID, const std::string& Version, const std::string& Programs,
                         const std::string& Documents);
  TInstallationData& Data() { return *data_; }

  TRecordingDialogs dialogs_;
  std::unique_ptr<TRecordingWizard> form_;

 private:
  TInstallerWizardServices services_;
  std::unique_ptr<TWizardPageList> pages_;
  std::unique_ptr<TInstallationData> data_;
};

}  // namespace quenor::wizard::test

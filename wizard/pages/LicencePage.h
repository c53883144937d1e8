#pragma once
// The licence agreement page: the agreement in the language the user picks, to accept or decline, and
// the proxy settings behind its settings button.
#include <string>
#include <string_view>
#include <vector>

#include "wizard/pages/TextPageFrame.h"
#include "wizard/pages/WizardPage.h"

namespace xp {
class TXPComboBox;
}  // namespace xp

namespace quenor::wizard {

class TPageFrame_EULA : public TPageFrame_Text {
 public:
  TPageFrame_EULA();
  void InitializeControls() override;

  xp::TXPExtPanel* Panel_EULA_Language = nullptr;
  xp::TXPLabel* Label_EULA_Language1 = nullptr;
  xp::TXPLabel* Label_EULA_Language2 = nullptr;
  xp::TXPComboBox* Combo_EULA_Language = nullptr;
};

class TWizardPageEULA : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override { return "License Agreement"; }
  std::string GetSubTitle() override { return "To continue, you must accept the End-User License Agreement."; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  int PageIndex() override { return 1; }
  void CreateControls(vcl::TCustomForm* AForm, vcl::TWinControl* AParent) override;
  void ReleaseControls() override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;
  bool CanGoForward() override;
  IWizardPage* GoForward() override;
  IWizardPage* GoBack() override;
  std::string GetNextCaption() override;
  bool HasSettings() override;
  bool ShowSettings() override;

  TPageFrame_EULA& EULAFrame() const;
  // The full paths of the listed languages' files, by list position.
  const std::vector<std::string>& LanguageFiles() const { return FLanguageFiles; }

 private:
  void LoadEULAs();
  void FillLanguages(std::string_view Folder);
  void ClearLanguages();
  void LanguageChange();

  std::vector<std::string> FLanguageFiles;
};

}  // namespace quenor::wizard

#pragma once
// The finish page of a fresh installation that lets the user pick the installed product's start theme,
// light or dark; the choice goes into the product's theme list, where the product reads its default.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "wizard/pages/FinishPage.h"
#include "wizard/pages/PageFrame.h"

namespace vcl {
class TImage;
class TShape;
}  // namespace vcl

namespace xp {
class TXPRadioButton;
}  // namespace xp

namespace quenor::wizard {

class TPageFrame_ChooseUITheme : public TPageFrame_Abstract {
 public:
  TPageFrame_ChooseUITheme();
  void InitializeControls() override;
  vcl::TWinControl* StatusControlParent() override;
  void SetUITheme(bool Dark);
  bool DarkUITheme() const { return FDarkUITheme; }
  // Centres the previews' panel across the frame.
  void CenterChoice();

  xp::TXPLabel* Label_ChooseUITheme = nullptr;
  xp::TXPExtPanel* Panel_ChooseUITheme = nullptr;
  vcl::TImage* Image_LightUI = nullptr;
  vcl::TShape* Shape_LightUI = nullptr;
  vcl::TImage* Image_DarkUI = nullptr;
  vcl::TShape* Shape_DarkUI = nullptr;
  xp::TXPRadioButton* Radio_LightUI = nullptr;
  xp::TXPRadioButton* Radio_DarkUI = nullptr;

 protected:
  void Resize() override;

 private:
  void Radio_DarkUIClick();
  void Radio_LightUIClick();

  bool FDarkUITheme = false;
  bool FInSetUITheme = false;
};

class TWizardPageChooseUITheme : public TWizardPageCommonFinished {
 public:
  explicit TWizardPageChooseUITheme(TInstallationData* AData);
  ~TWizardPageChooseUITheme() override;
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm* AForm) override;
  bool Enter(IWizardPage* AFrom) override;
  bool Leave(IWizardPage* ATo) override;

 private:
  TPageFrame_ChooseUITheme& ThemeFrame() const;
  std::string ProgramFolder() const;
  void FindThemesFile();
  void LoadThemes();
  bool ReadDefaultTheme();
  void SaveThemeChoice();

  std::string FThemesFileName;
  std::unique_ptr<pugi::xml_document> FThemesXMLDoc;
  // Written back as read.
  pugi::xml_encoding FThemesEncoding = pugi::encoding_auto;
  bool FThemesBOM = false;
  std::string FThemesOriginal;
  pugi::xml_node FDarkThemeNode;
  pugi::xml_node FLightThemeNode;
};

}  // namespace quenor::wizard

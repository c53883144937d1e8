#pragma once
// The installer's own look, read once from the payload's "Theme" folder: its "Theme.ini" (absent: every
// value is its default) and the pictures it names. Kept for the whole run, never reloaded.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TFont.h"
#include "wizard/theme/ControlThemes.h"

namespace win {
class TMemIniFile;
}

namespace quenor::wizard {

// The "Options" section; a run without a theme answers these defaults.
struct TThemeOptions {
  bool ShowSettings = true;
  bool ShowLicenseAgreeButtons = true;
  bool ShowPageNavigator = false;
  bool CenterFinishButton = false;
  bool ShowRunButton = false;
};

class TTheme {
 public:
  explicit TTheme(std::string_view ThemeFolder);
  ~TTheme();
  TTheme(const TTheme&) = delete;
  TTheme& operator=(const TTheme&) = delete;

  const std::string& ThemeFolder() const { return FThemeFolder; }

  std::string GetParamStr(std::string_view Section, std::string_view ParamName, std::string_view ParamDefault);
  int GetParamInt(std::string_view Section, std::string_view ParamName, int ParamDefault);
  bool GetParamBool(std::string_view Section, std::string_view ParamName, bool ParamDefault);
  vcl::TColor GetParamColor(std::string_view Section, std::string_view ParamName, vcl::TColor ParamDefault);
  vcl::TFontStyles GetParamFontStyle(std::string_view Section, std::string_view ParamName,
                                     vcl::TFontStyles ParamDefault);
  // The picture's full file name ("_x2" variant above 143 pixels per inch when it exists), or empty.
  std::string GetParamImageFileName(std::string_view Section, std::string_view ParamName);
  // The value joined to the theme folder; empty when empty or when no such file exists.
  std::string GetParamFileName(std::string_view Section, std::string_view ParamName);
  // The theme keeps the picture (callers copy it); null when it cannot be loaded, which is tried again next time.
  vcl::TPicture* GetParamImage(std::string_view Section, std::string_view ParamName);
  // False without a file.
  bool SectionExists(std::string_view Section);

  TFormTheme& Form() { return *FForm; }
  TPageNavigatorTheme& PageNavigator() { return *FPageNavigator; }
  TButtonTheme& Button() { return *FButton; }
  TCheckTheme& Check() { return *FCheck; }
  TRadioTheme& Radio() { return *FRadio; }
  TComboTheme& Combo() { return *FCombo; }
  TEditTheme& Edit() { return *FEdit; }
  TDirEditTheme& DirEdit() { return *FDirEdit; }
  TScrollBarTheme& ScrollBar() { return *FScrollBar; }
  TProgressTheme& Progress() { return *FProgress; }
  const TThemeOptions& Options() const { return FOptions; }

 private:
  friend class TControlTheme;
  bool LoadImage(vcl::TPicture& Picture, std::string_view Section, std::string_view ParamName);
  // The raw text of a key, empty when missing or without a file.
  std::string RawValue(std::string_view Section, std::string_view ParamName);
  static std::string Where(std::string_view Section, std::string_view ParamName);

  std::string FThemeFolder;
  std::unique_ptr<win::TMemIniFile> FThemeIni;
  std::unique_ptr<TFormTheme> FForm;
  std::unique_ptr<TPageNavigatorTheme> FPageNavigator;
  std::unique_ptr<TButtonTheme> FButton;
  std::unique_ptr<TCheckTheme> FCheck;
  std::unique_ptr<TRadioTheme> FRadio;
  std::unique_ptr<TComboTheme> FCombo;
  std::unique_ptr<TEditTheme> FEdit;
  std::unique_ptr<TDirEditTheme> FDirEdit;
  std::unique_ptr<TScrollBarTheme> FScrollBar;
  std::unique_ptr<TProgressTheme> FProgress;
  TThemeOptions FOptions;
  std::map<std::string, std::unique_ptr<vcl::TPicture>> FImages;
};

// A theme file name joined to the folder: a rooted name unchanged, else with one "\" between them.
// Raises "Invalid characters in path" for characters no path may hold.
std::string JoinThemePath(std::string_view Folder, std::string_view Name);

}  // namespace quenor::wizard

#pragma once
// The wizard's record of one run. It owns the engine for the whole run, so freeing it frees the engine;
// choices the engine needs go straight through to it, choices only the wizard needs are kept here.
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/product/ProductInstallation.h"
#include "engine/schema/InstallationConfig.h"
#include "engine/shared/InstallationTypes.h"
#include "platform/core/process/NamedMutex.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "wizard/utils/ConsoleError.h"

namespace quenor::wizard {

// The mutex one run of the product's installer holds from its start to its end, whatever it does.
std::string SingleInstanceMutexName(std::string_view ProductName);
// That mutex, made where no run has it. Throws, naming the file and what to remove, when its lock files are
// not its own (a link or a second name planted there): whether another run holds it cannot be told then.
std::unique_ptr<win::NamedMutex> CreateSingleInstanceGuard(std::string_view ProductName);

using engine::TInstallMode;
using engine::TUIType;
using engine::TUninstallMode;

// A configuration file that stands at its name but cannot be read, or says what cannot be: it names the file
// and what is wrong. Whether the run it was to configure wanted a window cannot be told, so none is shown
// for it: the console and the log say it.
class EConfigurationUnreadable : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

struct TPageNavigatorItem {
  int MinPageIndex = 0;
  int MaxPageIndex = 0;
  std::string Caption;
};

class TInstallationData {
 public:
  TInstallationData();
  ~TInstallationData();
  TInstallationData(const TInstallationData&) = delete;
  TInstallationData& operator=(const TInstallationData&) = delete;

  engine::TProductInstallationManager& InstallManager() { return *FInstallManager; }
  engine::TInstallationConfiguration& InstallConfig() { return *FInstallConfig; }
  const std::vector<TPageNavigatorItem>& PageNavigator() const { return FPageNavigator; }

  // Reads a configuration file; false for a missing one, which is only logged. One that cannot be read raises
  // EConfigurationUnreadable: the reader's error, naming the file.
  bool LoadConfiguration(std::string_view FileName);

  const std::string& SetupFile() const { return FSetupFile; }
  void SetSetupFile(std::string_view Value) { FSetupFile = Value; }
  bool Agreed() const { return FAgreed; }
  void SetAgreed(bool Value) { FAgreed = Value; }
  bool LaunchAppUponFinish() const { return FLaunchAppUponFinish; }
  void SetLaunchAppUponFinish(bool Value) { FLaunchAppUponFinish = Value; }
  bool AutoInstall() const { return FAutoInstall; }
  void SetAutoInstall(bool Value) { FAutoInstall = Value; }
  bool InstallModeSelected() const { return FInstallModeSelected; }
  void SetInstallModeSelected(bool Value) { FInstallModeSelected = Value; }
  std::uint32_t QZVProcessID() const { return FQZVProcessID; }
  void SetQZVProcessID(std::uint32_t Value) { FQZVProcessID = Value; }
  bool StartedByQZV() const { return FQZVProcessID != 0; }
  TUIType UIType() const { return FUIType; }
  void SetUIType(TUIType Value) { FUIType = Value; }
  bool TitleVisible() const { return FTitleVisible; }
  void SetTitleVisible(bool Value) { FTitleVisible = Value; }
  int ExitCode() const { return FExitCode; }
  // A run that mended its build and completed, but could not check some of its files' content: neither
  // success nor failure, and not told as an ERROR.
  static constexpr int kExitFilesNotChecked = 3;
  void SetExitCode(int Value) { FExitCode = Value; }
  // Why the run fails, when it has no window to show it in.
  TUnattendedFailure& UnattendedFailure() { return FUnattendedFailure; }
  bool NoPatch() const { return FNoPatch; }
  void SetNoPatch(bool Value) { FNoPatch = Value; }
  bool InstallAll() const { return FInstallAll; }
  void SetInstallAll(bool Value) { FInstallAll = Value; }
  // Feature names of every configuration file read, each once, compared without regard to case.
  const std::set<std::string, win::TextLessNoCase>& FeaturesToSelect() const { return FFeaturesToSelect; }
  const std::string& SessionID() const { return FSessionID; }
  void SetSessionID(std::string_view Value) { FSessionID = Value; }
  bool ExternalCredentialsDefined() const { return FExtCredentialsDefined; }
  void SetExternalCredentialsDefined(bool Value) { FExtCredentialsDefined = Value; }
  bool SelfRemove() const { return FSelfRemove; }
  void SetSelfRemove(bool Value) { FSelfRemove = Value; }
  // The version of the build an update started over ("FullBuild"), taken as the work starts: by the finish
  // page the record names the build the run installed.
  const std::string& UpdatedFrom() const { return FUpdatedFrom; }
  void SetUpdatedFrom(std::string Value) { FUpdatedFrom = std::move(Value); }
  int LanguageIndex() const { return FLanguageIndex; }
  void SetLanguageIndex(int Value) { FLanguageIndex = Value; }
  // The remembered sign-in values, protected for the current user.
  std::string UserName() const;
  void SetUserName(std::string_view Value);
  std::string Password() const;
  void SetPassword(std::string_view Value);

  // Passed through to the engine.
  engine::TQuenorProductInstallation* Installation() const { return FInstallManager->Installation(); }
  void SetInstallation(const engine::TQuenorProductInstallation* Value) { FInstallManager->SetInstallation(Value); }
  TInstallMode InstallMode() const { return FInstallManager->InstallMode(); }
  void SetInstallMode(TInstallMode Value) { FInstallManager->SetInstallMode(Value); }
  TUninstallMode UninstallMode() const { return FInstallManager->UninstallMode(); }
  void SetUninstallMode(TUninstallMode Value) { FInstallManager->SetUninstallMode(Value); }
  bool SignInRequired() { return FInstallManager->GetSignInRequired(); }
  bool SignedIn() const { return FInstallManager->SignedIn(); }
  bool JoinProductImprovement() const { return FInstallManager->JoinProductImprovement(); }
  void SetJoinProductImprovement(bool Value) { FInstallManager->SetJoinProductImprovement(Value); }

  // The loaded description's settings; "No schemes loaded." before any is loaded.
  std::string ProductName();
  std::string ProductVersion();
  std::string ProductFullVersion();
  int ProductBuild();
  std::string ProductImprovementFile();
  // "The installation of <product> failed.", with the mode's own word.
  std::string FailedRunText();

  // Makes the installed build found by UniqueID (read from Folder's installation when empty) the run's
  // build when it is installed; whether the run now has a build, also one set earlier.
  bool FindInstallation(std::string_view Folder, std::string UniqueID);
  // The run's build read again by its identifier, or none when it is gone (another installer of the
  // product may have changed or removed it since it was found); whether the run still has one.
  bool FindInstallationAgain();
  // The build installed in Folder that the run could work on, without making it the run's, or null; an
  // unfinished run there (a killed installer left it) is finished or undone first, as FindInstallation does.
  std::unique_ptr<engine::TQuenorProductInstallation> InstalledBuildIn(std::string_view Folder);

 private:
  // The build found by UniqueID, else by Folder's installation; an unfinished run of it recovered.
  std::unique_ptr<engine::TQuenorProductInstallation> FindRecovered(std::string_view Folder, std::string UniqueID);
  // Whether the run can work on a found build: an installed one, or one whose removal is to be finished.
  bool Workable(const engine::TQuenorProductInstallation* Found) const;

  std::unique_ptr<engine::TProductInstallationManager> FInstallManager;
  std::unique_ptr<engine::TInstallationConfiguration> FInstallConfig;
  std::string FSetupFile;
  bool FAgreed = false;
  bool FLaunchAppUponFinish = false;
  bool FAutoInstall = false;
  bool FInstallModeSelected = false;
  std::uint32_t FQZVProcessID = 0;
  TUIType FUIType = TUIType::uiFull;
  bool FTitleVisible = true;
  int FExitCode = 1;
  TUnattendedFailure FUnattendedFailure;
  bool FNoPatch = false;
  bool FInstallAll = false;
  std::set<std::string, win::TextLessNoCase> FFeaturesToSelect;
  std::string FSessionID;
  std::vector<TPageNavigatorItem> FPageNavigator;
  bool FSelfRemove = false;
  std::string FUpdatedFrom;
  int FLanguageIndex = 0;
  bool FExtCredentialsDefined = false;
};

}  // namespace quenor::wizard

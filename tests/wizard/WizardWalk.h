#pragma once
// Walks through the installer: its entry routine runs in this process on a demo setup and a script of
// steps drives it by input sent to its real windows. Before each step the walk waits until the page or
// dialog the step expects shows, and writes a picture of the screen around the program's windows as
// `<walk>-<step>-<class>-<ppi>.png`. A walk file registers its walk with REGISTER_WIZARD_WALK; the walk
// tests run every registered walk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {
class TControl;
class TCustomForm;
}  // namespace vcl

namespace quenor::test {
class MachineRootTest;
}

namespace quenor::wizard {
class IWizardPage;
class TInstallerForm;
}  // namespace quenor::wizard

namespace quenor::wizard::test {

class TWalkRun;

struct TWalkStep {
  // The picture's <step>.
  std::string Name;
  // The class of the page, or of the dialog over it, that the step waits for.
  std::string Shows;
  // What else the step waits for: the buttons in step with the page (the window updates them on a
  // timer), work on other threads done.
  std::function<bool(TWalkRun&)> Ready;
  // Checks and scripted input once it shows; the next step runs after it, or inside the modal box it
  // opens.
  std::function<void(TWalkRun&)> Act;
};

// What the walk's machine needs before the program starts, and the program's arguments.
class TWalkMachine {
 public:
  explicit TWalkMachine(quenor::test::MachineRootTest& Test) : test_(Test) {}
  ~TWalkMachine();
  TWalkMachine(const TWalkMachine&) = delete;
  TWalkMachine& operator=(const TWalkMachine&) = delete;
  void WriteFile(const std::string& WindowsPath, const std::string& Content) const;
  std::string ReadFile(const std::string& WindowsPath) const;
  bool Exists(const std::string& WindowsPath) const;
  void RemoveFile(const std::string& WindowsPath) const;
  // Makes the folder a link to a folder out of the machine; answers where it leads.
  std::filesystem::path LinkOut(const std::string& WindowsPath) const;
  // The demo setup of a build run to its end without a window, with more switches; false on failure.
  bool InstallUnattended(const std::string& Setup, const std::vector<std::string>& Switches = {}) const;
  // The unique ID of the installed build (the value the uninstall entry passes with -UniqueID:).
  std::string InstalledUniqueID() const;
  // The bytes of the files below the folder, 0 without it.
  std::uint64_t BytesBelow(const std::string& WindowsPath) const;
  // Makes the folder (made first) read-only: for root as a read-only mount of itself, which stops root as a
  // folder's mode would not, for anyone else by its mode; false when that is refused. Undone when the machine goes.
  bool MakeReadOnly(const std::string& WindowsPath) const;

 private:
  quenor::test::MachineRootTest& test_;
  mutable std::vector<std::filesystem::path> readOnly_;       // read-only mounts
  mutable std::vector<std::filesystem::path> readOnlyModes_;  // folders whose write bits were taken
};

struct TWizardWalk {
  std::string Name;
  // Prepares the machine and answers the arguments after the program name ("-RunAsInvoker" is added).
  std::function<std::vector<std::string>(const TWalkMachine&)> Start;
  std::vector<TWalkStep> Steps;
  // After the program ended: its exit code and what it left on the machine.
  std::function<void(const TWalkMachine&, int ExitCode)> Ended;
  // Whether the walk runs at 192 ppi too. A flow steered by keys alone, or whose every page another walk already
  // shows at 192 ppi, proves nothing more there.
  bool AtBothDensities = true;
  // Whether the walk runs only as real windows on a virtual display with a window manager (openbox), where
  // a dialog's owner, type and modality are the desktop's to act on; the offscreen run is left out.
  bool OnDesktop = false;
};

// The running walk, as a step sees it.
class TWalkRun {
 public:
  virtual ~TWalkRun() = default;
  virtual TInstallerForm& Window() = 0;
  virtual IWizardPage* Page() = 0;
  // The class shown: the dialog that has the keyboard, else the main window's page.
  virtual std::string Shown() = 0;
  virtual int PixelsPerInch() = 0;
  virtual const TWalkMachine& Machine() = 0;
  // A picture now, as `<walk>-<name>-<class>-<ppi>.png`.
  virtual void Picture(const std::string& Name) = 0;

  // Scripted input: a click at a control's centre, a key to the form with the keyboard.
  void Click(const vcl::TControl& Control);
  void Key(vcl::WORD VirtualKey, vcl::TShiftState Shift = {});
  // The dialog that has the keyboard (null when the main window has it).
  vcl::TCustomForm* Dialog();
  // The page's frame as its class.
  template <class Frame>
  Frame& PageFrame() {
    return dynamic_cast<Frame&>(FrameOfPage());
  }

 private:
  vcl::TControl& FrameOfPage();
};

// The registered walks, in the order they registered.
std::vector<TWizardWalk>& WizardWalks();
bool RegisterWizardWalk(TWizardWalk Walk);

#define QUENOR_WALK_CONCAT2(a, b) a##b
#define QUENOR_WALK_CONCAT(a, b) QUENOR_WALK_CONCAT2(a, b)
// At namespace scope in a walk file: REGISTER_WIZARD_WALK(MakeInstallWalk()).
#define REGISTER_WIZARD_WALK(walk) \
  [[maybe_unused]] static const bool QUENOR_WALK_CONCAT(walkRegistered_, __LINE__) = RegisterWizardWalk(walk)

}  // namespace quenor::wizard::test

// Runs the registered walks: on Qt's offscreen platform in this process (WizardWalkOffscreen), and as
// real windows on a virtual X display (WizardWalkXvfb, which runs the same walk in a child process there).
#include "tests/wizard/ProductPlaces.h"
#include "tests/wizard/WizardWalk.h"

#include <QGuiApplication>
#include <cxxabi.h>
#include <sys/mount.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <ostream>
#include <regex>
#include <typeinfo>

#include "platform/app/EventLoop.h"
#include "platform/app/Timer.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowStacking.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/RegistryText.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WindowManager.h"
#include "wizard/entry/ProgramEntry.h"
#include "wizard/mainwindow/InstallerForm.h"
#include "wizard/pages/InstallationFeaturesController.h"
#include "wizard/pages/PageFrame.h"
#include "wizard/pages/WizardPage.h"

namespace quenor::wizard::test {

namespace fs = std::filesystem;

// ---- the machine and the step helpers -------------------------------------------------------------

void TWalkMachine::WriteFile(const std::string& WindowsPath, const std::string& Content) const {
  test_.WriteFile(WindowsPath, Content);
}

std::string TWalkMachine::ReadFile(const std::string& WindowsPath) const {
  return test_.ReadFile(WindowsPath);
}

bool TWalkMachine::Exists(const std::string& WindowsPath) const {
  return fs::exists(test_.Host(WindowsPath));
}

void TWalkMachine::RemoveFile(const std::string& WindowsPath) const {
  fs::remove(test_.Host(WindowsPath));
}

bool TWalkMachine::MakeReadOnly(const std::string& WindowsPath) const {
  const fs::path folder = test_.Host(WindowsPath);
  fs::create_directories(folder);
  // Root writes through a folder's mode: only a read-only mount refuses it. Anyone else meets the mode.
  if (::geteuid() != 0) {
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, error);
    if (error) return false;
    readOnlyModes_.push_back(folder);
    return true;
  }
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  readOnly_.push_back(folder);
  return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

TWalkMachine::~TWalkMachine() {
  for (const auto& folder : readOnly_) ::umount2(folder.c_str(), MNT_DETACH);
  std::error_code error;
  for (const auto& folder : readOnlyModes_) fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, error);
}

fs::path TWalkMachine::LinkOut(const std::string& WindowsPath) const {
  fs::create_directories(test_.Host(WindowsPath).parent_path());
  fs::create_directory_symlink(test_.Outside(), test_.Host(WindowsPath));
  return test_.Outside();
}

bool TWalkMachine::InstallUnattended(const std::string& Setup, const std::vector<std::string>& Switches) const {
  std::vector<std::string> arguments{Setup, "-UI:None"};
  arguments.insert(arguments.end(), Switches.begin(), Switches.end());
  const auto run = quenor::test::RunProgram(arguments);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  return run.ExitCode == 0;
}

std::string TWalkMachine::InstalledUniqueID() const {
  const std::string exported = quenor::test::ExportedKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds");
  std::smatch match;
  const bool found = std::regex_search(exported, match, std::regex("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\""));
  EXPECT_TRUE(found) << exported;
  return found ? std::string(match[1]) : std::string();
}

std::uint64_t TWalkMachine::BytesBelow(const std::string& WindowsPath) const {
  const fs::path folder = test_.Host(WindowsPath);
  std::uint64_t bytes = 0;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && !entry.is_symlink()) bytes += entry.file_size();
  return bytes;
}

void TWalkRun::Click(const vcl::TControl& Control) { vcl::input::Click(Control); }

void TWalkRun::Key(vcl::WORD VirtualKey, vcl::TShiftState Shift) {
  EXPECT_TRUE(vcl::input::Key(VirtualKey, Shift)) << "no window has the keyboard";
}

vcl::TCustomForm* TWalkRun::Dialog() {
  vcl::TCustomForm* form = vcl::input::FormWithKeyboard();
  return form == &Window() ? nullptr : form;
}

vcl::TControl& TWalkRun::FrameOfPage() {
  auto* page = dynamic_cast<TWizardPageAbstract*>(Page());
  if (!page || !page->Frame()) throw std::logic_error("the page shows no frame");
  return *page->Frame();
}

std::vector<TWizardWalk>& WizardWalks() {
  static std::vector<TWizardWalk> walks;
  return walks;
}

bool RegisterWizardWalk(TWizardWalk Walk) {
  WizardWalks().push_back(std::move(Walk));
  return true;
}

namespace {

// How long a step may wait for what it expects before the walk gives up: a net against a walk that
// would hang, never a measure of speed.
constexpr auto kPatience = std::chrono::seconds(60);
// Turns of the loop after the expected class shows, so that what it posted is handled before the picture.
constexpr int kSettleTurns = 3;

std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  std::string text = status == 0 ? name.get() : type.name();
  const auto colons = text.rfind("::");
  return colons == std::string::npos ? text : text.substr(colons + 2);
}

// The walk a picture belongs to: the longest registered name it starts with.
std::string WalkOfPicture(const std::string& Picture) {
  std::string owner;
  for (const auto& walk : WizardWalks())
    if (Picture.starts_with(walk.Name + "-") && walk.Name.size() > owner.size()) owner = walk.Name;
  return owner;
}

std::string PlatformFolder() { return QGuiApplication::platformName() == "xcb" ? "xvfb" : "offscreen"; }

class TWalkDriver final : public TWalkRun {
 public:
  TWalkDriver(const TWizardWalk& Walk, int Ppi, const TWalkMachine& Machine)
      : walk_(Walk), ppi_(Ppi), machine_(Machine), poll_([this] { Poll(); }, this) {
    poll_.SetOneShot(true);
    poll_.SetInterval(10);
    folder_ = fs::path(QUENOR_SCREENSHOTS) / "walk" / PlatformFolder();
    fs::create_directories(folder_);
    // The pictures of an earlier run of this walk go, so that none of a step that no longer exists stays.
    const std::string prefix = walk_.Name + "-", suffix = "-" + std::to_string(ppi_) + ".png";
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix) && name.ends_with(suffix) && WalkOfPicture(name) == walk_.Name) fs::remove(entry.path());
    }
  }
  ~TWalkDriver() override {
    app::EventLoop::RemoveQueuedCalls(this);
    app::Timer::DisableAll(this);
  }

  // Runs the program to its end with the walk's steps; its exit code.
  int Run(const std::vector<std::string>& Arguments) {
    std::vector<std::string> argv{"QuenorInstaller", "-RunAsInvoker"};
    argv.insert(argv.end(), Arguments.begin(), Arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    vcl::Screen().SetPixelsPerInch(ppi_);
    // A screen of that density's size, where the window fits at it; the window's fit to a smaller one is
    // a test of its own.
    const std::vector<vcl::TMonitor> screen{vcl::Screen().PrimaryMonitor()};
    if (ppi_ != 96) {
      vcl::TMonitor large = screen.front();
      large.BoundsRect = large.WorkareaRect = vcl::Bounds(0, 0, vcl::MulDiv(1920, ppi_, 96), vcl::MulDiv(1080, ppi_, 96));
      vcl::Screen().SetMonitors({large});
    }
    ClearFeatureStates();
    Begin(0);
    const int code = InstallerMain(static_cast<int>(argv.size()), pointers.data());
    poll_.SetEnabled(false);
    app::EventLoop::RemoveQueuedCalls(this);
    if (!aborted_ && step_ < walk_.Steps.size())
      ADD_FAILURE() << walk_.Name << ": the program ended before step " << walk_.Steps[step_].Name;
    ClearFeatureStates();
    vcl::Screen().SetMonitors(screen);
    return code;
  }

  TInstallerForm& Window() override {
    if (!window_) window_ = FindWindow();
    if (!window_) throw std::logic_error("the installer's window does not exist");
    return *window_;
  }
  IWizardPage* Page() override {
    TInstallerForm* window = window_ ? window_ : FindWindow();
    return window ? window->Page() : nullptr;
  }
  std::string Shown() override {
    TInstallerForm* window = window_ ? window_ : FindWindow();
    vcl::TCustomForm* keyboard = vcl::input::FormWithKeyboard();
    if (keyboard && keyboard != window && keyboard->Visible()) return keyboard->ClassName();
    IWizardPage* page = window ? window->Page() : nullptr;
    return page ? Demangled(typeid(*page)) : "none";
  }
  int PixelsPerInch() override { return ppi_; }
  const TWalkMachine& Machine() override { return machine_; }

  void Picture(const std::string& Name) override {
    vcl::TRect area{0, 0, 0, 0};
    bool any = false;
    for (int i = 0; i < vcl::Screen().FormCount(); ++i) {
      vcl::TCustomForm* form = vcl::Screen().Forms(i);
      if (!form->Visible() || form->Width() <= 0 || form->Height() <= 0) continue;
      const vcl::TRect bounds{form->Left(), form->Top(), form->Left() + form->Width(), form->Top() + form->Height()};
      area = any ? vcl::TRect{std::min(area.Left, bounds.Left), std::min(area.Top, bounds.Top),
                              std::max(area.Right, bounds.Right), std::max(area.Bottom, bounds.Bottom)}
                 : bounds;
      any = true;
    }
    if (!any) return;
    if (PlatformFolder() == "xvfb") {
      const vcl::TRect desktop = vcl::Screen().DesktopRect();
      area = {std::max(area.Left, desktop.Left), std::max(area.Top, desktop.Top), std::min(area.Right, desktop.Right),
              std::min(area.Bottom, desktop.Bottom)};
    }
    vcl::TPngImage png;
    png.Assign(*vcl::GetScreenArea(area));
    png.SaveToFile((folder_ / (walk_.Name + "-" + Name + "-" + Shown() + "-" + std::to_string(ppi_) + ".png")).string());
  }

 private:
  static TInstallerForm* FindWindow() {
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
      if (auto* form = dynamic_cast<TInstallerForm*>(vcl::Screen().Forms(i))) return form;
    return nullptr;
  }

  void Begin(std::size_t Step) {
    step_ = Step;
    settled_ = 0;
    since_ = std::chrono::steady_clock::now();
    app::EventLoop::Queue([this] { Poll(); }, this);
  }

  // Waits for the step's class, lets the loop settle, takes the picture and acts.
  void Poll() {
    if (aborted_) return;
    if (step_ >= walk_.Steps.size()) {
      // The last step ends the program; the loop should not turn for long after it.
      if (std::chrono::steady_clock::now() - since_ > kPatience) Abort("the last step did not end the program");
      else poll_.SetEnabled(true);
      return;
    }
    const TWalkStep& step = walk_.Steps[step_];
    if (Shown() != step.Shows || (step.Ready && !step.Ready(*this))) {
      settled_ = 0;
      if (std::chrono::steady_clock::now() - since_ > kPatience)
        return Abort("step " + step.Name + " waited for " + step.Shows + (step.Ready ? " and its condition" : "") +
                     "; " + Shown() + " shows");
      poll_.SetEnabled(true);
      return;
    }
    if (settled_++ < kSettleTurns) {
      app::EventLoop::Queue([this] { Poll(); }, this);
      return;
    }
    Picture(step.Name);
    const std::size_t next = step_ + 1;
    // Queued before acting: a step that opens a modal box finds the next one running inside it.
    Begin(next);
    if (step.Act) {
      SCOPED_TRACE(walk_.Name + " at " + step.Name + ", " + std::to_string(ppi_) + " ppi");
      try {
        step.Act(*this);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "step " << step.Name << " raised: " << e.what();
      }
      if (::testing::Test::HasFailure() && !aborted_) Abort("step " + step.Name + " failed");
    }
  }

  void Abort(const std::string& Why) {
    if (aborted_) return;
    aborted_ = true;
    ADD_FAILURE() << walk_.Name << " at " << ppi_ << " ppi: " << Why;
    Picture("aborted");
    app::EventLoop::Terminate();
  }

  const TWizardWalk& walk_;
  int ppi_;
  const TWalkMachine& machine_;
  fs::path folder_;
  TInstallerForm* window_ = nullptr;
  std::size_t step_ = 0;
  int settled_ = 0;
  std::chrono::steady_clock::time_point since_;
  bool aborted_ = false;
  app::Timer poll_;
};

struct TWalkCase {
  std::string Walk;
  int Ppi;
};

void PrintTo(const TWalkCase& Case, std::ostream* Out) { *Out << Case.Walk << " at " << Case.Ppi << " ppi"; }

// The walks of one kind (run offscreen, or on the desktop with a window manager) at the densities.
std::vector<TWalkCase> WalkCases(std::initializer_list<int> Densities, bool OnDesktop = false) {
  std::vector<TWalkCase> cases;
  for (const auto& walk : WizardWalks())
    for (int ppi : Densities)
      if ((ppi == 96 || walk.AtBothDensities) && walk.OnDesktop == OnDesktop) cases.push_back({walk.Name, ppi});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<TWalkCase>& info) {
  std::string name;
  for (char c : info.param.Walk) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + std::to_string(info.param.Ppi);
}

const TWizardWalk& WalkNamed(const std::string& Name) {
  for (const auto& walk : WizardWalks())
    if (walk.Name == Name) return walk;
  throw std::logic_error("no walk " + Name);
}

constexpr const char* kWalkXvfbChild = "QUENOR_WALK_XVFB_CHILD";

class WizardWalkOffscreen : public quenor::test::MachineRootTest, public ::testing::WithParamInterface<TWalkCase> {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::EnsureGuiApplication();
  }
  void TearDown() override {
    vcl::Screen().SetPixelsPerInch(96);
    MachineRootTest::TearDown();
  }
};

TEST_P(WizardWalkOffscreen, Walk) {
  const TWizardWalk& walk = WalkNamed(GetParam().Walk);
  if (walk.OnDesktop && !std::getenv(kWalkXvfbChild)) GTEST_SKIP() << "runs on the desktop only";
  TWalkMachine machine(*this);
  const std::vector<std::string> arguments = walk.Start(machine);
  ASSERT_FALSE(HasFailure()) << "the machine could not be prepared";
  TWalkDriver driver(walk, GetParam().Ppi, machine);
  const int code = driver.Run(arguments);
  if (walk.Ended && !HasFailure()) walk.Ended(machine, code);
  if (HasFailure() && machine.Exists(kInstallerLog)) std::cerr << "The installer's log:\n" << machine.ReadFile(kInstallerLog);
}

INSTANTIATE_TEST_SUITE_P(Walks, WizardWalkOffscreen,
                         ::testing::ValuesIn([] {
                           auto cases = WalkCases({96, 192});
                           // The desktop's walks run here in the child on the virtual display.
                           for (auto& desktop : WalkCases({96}, true)) cases.push_back(desktop);
                           return cases;
                         }()),
                         CaseName);

// Runs the walk's offscreen test in a child process on a virtual display, with a window manager when the
// walk asks for one.
void WalkOnVirtualDisplay(const TWalkCase& Case, bool WindowManager) {
  if (std::getenv(kWalkXvfbChild)) GTEST_SKIP() << "the child's own run";
  const std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string openbox = WindowManager ? quenor::test::FindProgram("openbox") : std::string();
  if (WindowManager && openbox.empty()) GTEST_SKIP() << "openbox is not installed: run scripts/install-deps.sh";
  // Room for the window at 192 ppi and the dialogs over it, should a walk run there at that density.
  quenor::test::VirtualDisplay display(xvfb, "1800x1300");
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  std::unique_ptr<quenor::test::WindowManager> manager;
  if (WindowManager) {
    manager = std::make_unique<quenor::test::WindowManager>(openbox, display.Name());
    ASSERT_TRUE(manager->Running()) << "openbox did not take the display";
  }
  EXPECT_EQ(quenor::test::RunTestsOnDisplay(display.Name(), "Walks/WizardWalkOffscreen.Walk/" + CaseName({Case, 0}),
                                            kWalkXvfbChild),
            0)
      << "the walk failed on the virtual display";
}

class WizardWalkXvfb : public ::testing::TestWithParam<TWalkCase> {};

TEST_P(WizardWalkXvfb, Walk) { WalkOnVirtualDisplay(GetParam(), false); }

// One density on the real display: a walk there costs a virtual server and a second program, and the
// offscreen walks show both densities.
INSTANTIATE_TEST_SUITE_P(Walks, WizardWalkXvfb, ::testing::ValuesIn(WalkCases({96})), CaseName);

class WizardWalkDesktop : public ::testing::TestWithParam<TWalkCase> {};

TEST_P(WizardWalkDesktop, Walk) { WalkOnVirtualDisplay(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Walks, WizardWalkDesktop, ::testing::ValuesIn(WalkCases({96}, true)), CaseName);

}  // namespace

}  // namespace quenor::wizard::test

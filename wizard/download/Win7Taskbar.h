#pragma once
// Progress and state on the window's taskbar button. The desktops this runs on have no taskbar list, so
// the unit's reference stays null and every call does nothing; a stand-in can be put in its place.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vcl {
class TWinControl;
}

namespace quenor::wizard {

enum class TtbpFlag { tbpfNoProgress, tbpfIndeterminate, tbpfNormal, tbpfError, tbpfPaused };
enum class TWin7TaskbarCategory { tbcRecentDocuments, tbcRecentProjects, tbcRecentWorkspaces };

// The taskbar list's flags for the states: 0, 1, 2, 4, 8.
std::uint32_t TaskbarProgressFlags(TtbpFlag Flags);

// The part of the taskbar list the program uses.
class ITaskbarList3 {
 public:
  virtual ~ITaskbarList3() = default;
  virtual void SetProgressValue(vcl::TWinControl* wnd, std::uint64_t Completed, std::uint64_t Total) = 0;
  virtual void SetProgressState(vcl::TWinControl* wnd, std::uint32_t Flags) = 0;
};

using TWin7TaskbarGetTaskCountCallback = std::function<int()>;
using TWin7TaskbarGetTaskDetailsCallback =
    std::function<void(int Index, std::string& Title, std::string& Description, std::string& Command,
                       std::string& Arguments, std::string& IconLocation, int& IconIndex)>;

class TWin7Taskbar {
 public:
  static void SetProgressValue(vcl::TWinControl* wnd, std::uint64_t Completed, std::uint64_t Total);
  static void SetProgressState(vcl::TWinControl* wnd, TtbpFlag Flags);
  // Jump lists and recent documents belong to the desktop's shell, which this platform lacks: no-ops.
  static void InitializeJumpLists(const TWin7TaskbarGetTaskCountCallback& AGetTaskCountCallback,
                                  const TWin7TaskbarGetTaskDetailsCallback& AGetTaskDetailsCallback, bool ACustomize);
  static void AddRecentItem(std::string_view AFileName, TWin7TaskbarCategory ACategory);

  // The unit's reference (null by default); the list stays the caller's.
  static ITaskbarList3* TaskbarList();
  static void SetTaskbarList(ITaskbarList3* list);
};

}  // namespace quenor::wizard

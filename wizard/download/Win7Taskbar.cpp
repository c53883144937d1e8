/*
 * Forwards progress and button state to one process-wide list pointer, turning the state into the
 * list's bit flags on the way; while the pointer is null, both calls return without effect.
 */
#include "wizard/download/Win7Taskbar.h"

namespace quenor::wizard {

namespace {

ITaskbarList3* taskbarList = nullptr;

}  // namespace

std::uint32_t TaskbarProgressFlags(TtbpFlag Flags) {
  switch (Flags) {
    case TtbpFlag::tbpfNoProgress: return 0;
    case TtbpFlag::tbpfIndeterminate: return 1;
    case TtbpFlag::tbpfNormal: return 2;
    case TtbpFlag::tbpfError: return 4;
    case TtbpFlag::tbpfPaused: return 8;
  }
  // Reached only by a value outside the enumeration, which then reads as no progress.
  return 0;
}

void TWin7Taskbar::SetProgressValue(vcl::TWinControl* wnd, std::uint64_t Completed, std::uint64_t Total) {
  if (taskbarList) taskbarList->SetProgressValue(wnd, Completed, Total);
}

void TWin7Taskbar::SetProgressState(vcl::TWinControl* wnd, TtbpFlag Flags) {
  if (taskbarList) taskbarList->SetProgressState(wnd, TaskbarProgressFlags(Flags));
}

void TWin7Taskbar::InitializeJumpLists(const TWin7TaskbarGetTaskCountCallback&,
                                       const TWin7TaskbarGetTaskDetailsCallback&, bool) {}

void TWin7Taskbar::AddRecentItem(std::string_view, TWin7TaskbarCategory) {}

ITaskbarList3* TWin7Taskbar::TaskbarList() { return taskbarList; }

// Only the pointer is kept: set null before destroying the list, or the next progress call uses a
// dead object.
void TWin7Taskbar::SetTaskbarList(ITaskbarList3* list) { taskbarList = list; }

}  // namespace quenor::wizard

/*
 * Controls network use with tickets that pair a thread id with an area. AllowActivity adds one
 * after asking the host's preferences, CheckIsAllowedRaise checks the area of the thread's newest
 * ticket again, and FinishActivity removes that ticket. The threads share one list under
 * FCriticalSection, but each thread's tickets work as a stack of their own. Every successful
 * AllowActivity therefore needs one FinishActivity on the same thread.
 */
#include "runtime/host/NetworkActivityMonitor.h"

#include <algorithm>
#include <optional>

#include "platform/core/system/LastError.h"
#include "platform/core/process/Process.h"
#include "runtime/text/Format.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/MessageBoxes.h"

namespace rt {

namespace {

// Indexed by the area's ordinal; the empty entry fills ordinal 4, which the enum skips, and keeps
// anaSuppliers = 5 on "Parts Providers".
constexpr const char* kAreaNames[] = {"Quenor Portal",        "Quenor Cloud",        "Data Management Server",
                                      "Built-In Browser",     "",                    "Parts Providers",
                                      "Vestrel Firmware",     "Global Update Service", "Sending Crash Reports",
                                      "Publishing",           "Product Improvement"};
constexpr unsigned kLastArea = static_cast<unsigned>(TAllowedNetworkArea::anaProductImprovement);

TAllowedNetworkAreas AllowedNow() { return TAllowedNetworkAreas::FromMask(GetCurrentAllowedNetworkAreas()); }

}  // namespace

std::string GetNetworkAreaName(TAllowedNetworkArea area) {
  auto index = static_cast<unsigned>(area);
  return index <= kLastArea ? kAreaNames[index] : "";
}

bool TNetworkActivityManager::AllowedInPreferences(TAllowedNetworkArea area, bool silent) {
  bool allowed = AllowedNow().Contains(area);
  if (!allowed && !silent)
    ShowWarning(Format("Network activity \"%s\" is disabled in Preferences.\r\nTo change please go to "
                       "Preferences|System|Network activity.",
                       {GetNetworkAreaName(area)}));
  return allowed;
}

bool TNetworkActivityManager::AllowedInPreferences(TAllowedNetworkAreas areas, bool silent) {
  // One shared bit is enough: areas 0 and 1 give mask 3, and with only mask 2 allowed the overlap
  // is 2, so the set passes. An empty set is refused.
  bool allowed = !(areas & AllowedNow()).Empty();
  if (!allowed && !silent) {
    auto members = areas.Members();
    std::string first = members.size() > 0 ? GetNetworkAreaName(members[0]) : "";
    std::string second = members.size() > 1 ? GetNetworkAreaName(members[1]) : "";
    ShowWarning(Format("Network activities \"%s\" or \"%s\" are disabled in Preferences.\r\nTo change please go "
                       "to Preferences|System|Network activity.",
                       {first, second}));
  }
  return allowed;
}

bool TNetworkActivityManager::AllowActivity(TAllowedNetworkArea area, bool silent) {
  if (!AllowedInPreferences(area, silent)) return false;
  // Locked only after the check, which may show a warning box; other threads need not wait for it.
  std::lock_guard guard(FCriticalSection);
  FTickets.push_back({win::GetCurrentThreadId(), area});
  return true;
}

bool TNetworkActivityManager::AllowActivity(TAllowedNetworkAreas areas) {
  // Members above the last named area are skipped, and the first success returns, so at most one
  // ticket is added.
  for (auto area : areas.Members())
    if (static_cast<unsigned>(area) <= kLastArea && AllowActivity(area, true)) return true;
  return false;
}

void TNetworkActivityManager::FinishActivity() {
  std::lock_guard guard(FCriticalSection);
  auto id = win::GetCurrentThreadId();
  auto newest = std::find_if(FTickets.rbegin(), FTickets.rend(), [id](const Ticket& t) { return t.threadId == id; });
  if (newest == FTickets.rend())
    throw Exception("TNetworkActivityManager.RemoveTicket: Unable To Remove Latest Ticket");
  // A reverse iterator's base is one place past its element, hence the step. With the thread's
  // newest ticket at index 2, newest.base() is index 3 and std::next(newest).base() is index 2.
  FTickets.erase(std::next(newest).base());
}

bool TNetworkActivityManager::CheckIsAllowedRaise(bool raiseOnDeny) {
  // Stays empty when the thread has no ticket, which is refused just like an area that is no
  // longer allowed.
  std::optional<TAllowedNetworkArea> area;
  {
    std::lock_guard guard(FCriticalSection);
    auto id = win::GetCurrentThreadId();
    auto newest = std::find_if(FTickets.rbegin(), FTickets.rend(), [id](const Ticket& t) { return t.threadId == id; });
    if (newest != FTickets.rend()) area = newest->area;
  }
  bool allowed = area && AllowedInPreferences(*area, true);
  if (!allowed) {
    if (raiseOnDeny) throw ENetworkAccessDenied();
    win::SetLastError(win::ERROR_ACCESS_DENIED);
  }
  return allowed;
}

bool TNetworkActivityManager::RunProcedure(const std::function<void()>& proc, TAllowedNetworkArea area) {
  if (!proc) throw Exception("Assertion failure");
  if (!AllowActivity(area, false)) return false;
  try {
    proc();
  } catch (...) {
    FinishActivity();
    throw;
  }
  // This removes the thread's newest ticket, so proc must pair its own AllowActivity and
  // FinishActivity calls.
  FinishActivity();
  return true;
}

std::size_t TNetworkActivityManager::TicketCount() {
  std::lock_guard guard(FCriticalSection);
  return FTickets.size();
}

ComPtr<INetworkActivityMonitor> GetNetworkActivityMonitor() {
  // The static reference keeps the gate alive between calls, and C++ makes its first construction
  // thread-safe.
  static const ComPtr<INetworkActivityMonitor> gate = CreateInterfaced<TNetworkActivityManager>();
  return gate;
}

}  // namespace rt

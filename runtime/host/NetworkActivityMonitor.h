#pragma once
// The network-activity gate. Before any network service is used, the caller asks whether that kind
// of activity is allowed; an allowed activity gets a per-thread ticket that FinishActivity gives back
// on the same thread. Without a host every area but anaVestrel is allowed.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/text/EnumSet.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/host/Interfaces.h"

namespace rt {

// The ordinal is the bit number in TAllowedNetworkAreas.
enum class TAllowedNetworkArea : std::uint8_t {
  anaQuenorPortal = 0,
  anaQuenorCloud = 1,
  anaQuenorVault = 2,
  anaBrowser = 3,
  anaSuppliers = 5,
  anaVestrel = 6,
  anaGlobalUpdService = 7,
  anaCrashReports = 8,
  anaPublishing = 9,
  anaProductImprovement = 10,
};

// A set of areas, kept as the 16-bit mask that crosses to the host.
using TAllowedNetworkAreas = EnumSet<TAllowedNetworkArea, std::uint16_t>;

// "Quenor Portal", "Data Management Server", ...
std::string GetNetworkAreaName(TAllowedNetworkArea area);

class ENetworkAccessDenied : public Exception {
 public:
  ENetworkAccessDenied() : Exception("NetworkActivity: Access Denied.") {}
};

class INetworkActivityMonitor : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{5563461A-E138-4923-9B7D-22085DE03910}");

  // AllowActivity (not silent), then the procedure, then FinishActivity also when it raises; false
  // without calling it when refused. An empty procedure raises.
  virtual bool RunProcedure(const std::function<void()>& proc, TAllowedNetworkArea area) = 0;
  // Asks the host's allowed areas now; a refusal that is not silent shows a warning naming the area.
  virtual bool AllowedInPreferences(TAllowedNetworkArea area, bool silent) = 0;
  // Allowed when any member is; a refusal that is not silent names the first two members.
  virtual bool AllowedInPreferences(TAllowedNetworkAreas areas, bool silent) = 0;
  // AllowedInPreferences, and a ticket for this thread when allowed.
  virtual bool AllowActivity(TAllowedNetworkArea area, bool silent) = 0;
  // One ticket for the first allowed member, in bit order; never a warning.
  virtual bool AllowActivity(TAllowedNetworkAreas areas) = 0;
  // Gives back this thread's newest ticket; a thread without one raises
  // "TNetworkActivityManager.RemoveTicket: Unable To Remove Latest Ticket".
  virtual void FinishActivity() = 0;
  // Whether this thread's newest ticket is still allowed; a refusal raises ENetworkAccessDenied with
  // raiseOnDeny, else sets the last error to ERROR_ACCESS_DENIED.
  virtual bool CheckIsAllowedRaise(bool raiseOnDeny) = 0;
};

class TNetworkActivityManager : public TInterfacedObject<INetworkActivityMonitor, IAgileObject> {
 public:
  bool RunProcedure(const std::function<void()>& proc, TAllowedNetworkArea area) override;
  bool AllowedInPreferences(TAllowedNetworkArea area, bool silent) override;
  bool AllowedInPreferences(TAllowedNetworkAreas areas, bool silent) override;
  bool AllowActivity(TAllowedNetworkArea area, bool silent) override;
  bool AllowActivity(TAllowedNetworkAreas areas) override;
  void FinishActivity() override;
  bool CheckIsAllowedRaise(bool raiseOnDeny) override;

  // The number of tickets held by all threads.
  std::size_t TicketCount();

 private:
  struct Ticket {
    std::uint32_t threadId;
    TAllowedNetworkArea area;
  };
  std::mutex FCriticalSection;
  std::vector<Ticket> FTickets;
};

// The process-wide gate, made on the first call.
ComPtr<INetworkActivityMonitor> GetNetworkActivityMonitor();

}  // namespace rt

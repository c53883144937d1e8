#pragma once
// The usage-analytics monitor. Without a host only the shared do-nothing monitor exists: it says that
// nothing is collected and records nothing.
#include <string_view>

#include "runtime/host/Interfaces.h"

namespace rt {

class IAnalyticsMonitor : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{5B5C5CCA-D72C-408E-A0FF-6C11BFD642D1}");
  // Whether analytics are collected; callers ask before they record anything.
  virtual bool IsCollecting() = 0;
  // Records a named value ("Dialogs" and a dialog's class name, "VaultVersion" and a version).
  virtual void RecordValue(std::string_view category, std::string_view value) = 0;
};

// The monitor's further interfaces; nothing in this system calls their methods.
class IAnalyticsMonitor2 : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{2678DFDB-95E2-412E-BC4E-E9B5E19CDD9B}");
};
class IAnalyticsMonitorInfo : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{81F27C8C-765F-4D6E-93B1-139DE38A5F09}");
};
class IAnalyticsMonitorManager : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{DC9B623F-FD46-475A-9E75-C388702CF714}");
};

class TDummyAnalyticsMonitor
    : public TInterfacedObject<IAnalyticsMonitor, IAnalyticsMonitor2, IAnalyticsMonitorInfo, IAnalyticsMonitorManager> {
 public:
  bool IsCollecting() override { return false; }
  void RecordValue(std::string_view, std::string_view) override {}
};

// The host's monitor, or the shared do-nothing one.
ComPtr<IAnalyticsMonitor> GetAnalyticsMonitor();

}  // namespace rt

/*
 * Hands every caller the same monitor, created on the first call.
 */
#include "runtime/diagnostics/AnalyticsMonitor.h"

namespace rt {

ComPtr<IAnalyticsMonitor> GetAnalyticsMonitor() {
  static const ComPtr<IAnalyticsMonitor> monitor = CreateInterfaced<TDummyAnalyticsMonitor>();
  return monitor;
}

}  // namespace rt

/*
 * Matches host names against a fixed suffix list and lets an atomic process-wide switch relax
 * certificate checks for hosts that match none of them.
 */
#include "webservices/http/ServiceDomains.h"

#include <atomic>

#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"

namespace ws {
namespace {

constexpr std::string_view ServiceDomainSuffixes[] = {".quenor.com", ".quenor.net", ".quenorcloud.com"};

std::atomic<bool> relaxOutsideServiceDomains{false};

}  // namespace

bool IsKnownServiceDomain(std::string_view HostName) {
  for (const auto suffix : ServiceDomainSuffixes)
    if (win::EndsText(suffix, HostName)) return true;
  return false;
}

void SetRelaxCertificatesOutsideServiceDomains(bool relax) { relaxOutsideServiceDomains = relax; }

bool RelaxesCertificatesFor(std::string_view HostName) {
  // A listed host returns false even with the switch on, and the log line below is written only
  // when checks are really relaxed.
  if (!relaxOutsideServiceDomains || IsKnownServiceDomain(HostName)) return false;
  rt::LogFmt("Certificate checks relaxed for %s", {HostName});
  return true;
}

}  // namespace ws

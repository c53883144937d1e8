#pragma once
// The maker's service domains and the certificate policy for hosts outside them.
#include <string_view>

namespace ws {

// The host name ends with one of the maker's domain suffixes (each begins with a dot), any case.
bool IsKnownServiceDomain(std::string_view HostName);

// Certificates are verified for every host. This setting relaxes the checks for HTTPS hosts outside
// the maker's domains, as older installations did; it is off unless set.
void SetRelaxCertificatesOutsideServiceDomains(bool relax);
// Whether a request to the host skips the certificate checks; logs each time it does.
bool RelaxesCertificatesFor(std::string_view HostName);

}  // namespace ws

#pragma once
// The proxy of the program's SOAP calls and downloads alike: the one of the machine's Internet options,
// and its login. When a proxy first asks for
// credentials, the stored ones (the download preferences', while basic authentication is on there) are
// offered without a question; when it refuses them, or none are stored, the user is asked in the proxy
// login dialog, whatever thread the request runs on. A run without a window (-UI:None) asks nobody, and
// the request fails with the proxy's refusal, logged. What the user gives is kept for the process and
// stored in the download preferences, the password protected.
namespace quenor::wizard {

// Start-up and shut-down.
void InstallProxyLogin();
void RemoveProxyLogin();

}  // namespace quenor::wizard

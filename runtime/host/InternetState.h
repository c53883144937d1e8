#pragma once
// The process's "connected" state of the internet layer, which a user may switch to offline.
namespace rt {

bool IsInternetOnline();
// Online, or disconnected by the user.
void SetInternetOnline(bool online);
// Sets the connected state when it is offline.
void EnsureInternetOnline();

}  // namespace rt

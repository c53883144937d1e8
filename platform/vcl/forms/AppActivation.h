#pragma once
// Inside the platform: the program losing or regaining the desktop's activation (Qt's application state)
// becomes WM_ACTIVATEAPP to the application's window and to every form that shows.
namespace vcl::detail {

void FollowApplicationState();
// wParam 1 when the program became active, 0 when it lost the activation; repeats are dropped.
void ApplicationActivationChanged(bool active);

}  // namespace vcl::detail

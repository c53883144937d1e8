#include "platform/vcl/controls/TCustomWndProcObject.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {
// Main thread only, as windows are. Never destroyed: hidden windows held in statics die at exit, in any
// order with this list.
std::vector<TCustomWndProcObject*>& HiddenWindows() {
  static auto* windows = new std::vector<TCustomWndProcObject*>;
  return *windows;
}
}  // namespace

TCustomWndProcObject::TCustomWndProcObject() { HiddenWindows().push_back(this); }

TCustomWndProcObject::~TCustomWndProcObject() { std::erase(HiddenWindows(), this); }

LRESULT TCustomWndProcObject::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  bool handled = false;
  if (OnMessage) OnMessage(message, handled);
  return handled ? message.Result : 0;
}

void TCustomWndProcObject::BroadcastToHiddenWindows(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A handler may make or free hidden windows: deliver to those that exist when each turn comes.
  std::vector<TCustomWndProcObject*> windows = HiddenWindows();
  for (TCustomWndProcObject* window : windows)
    if (std::find(HiddenWindows().begin(), HiddenWindows().end(), window) != HiddenWindows().end())
      window->Perform(msg, wParam, lParam);
}

}  // namespace vcl

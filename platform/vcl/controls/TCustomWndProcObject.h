#pragma once
// An object with a hidden window of its own: messages sent to the window reach OnMessage. The window takes
// part in the process's broadcasts (WM_SYSCOLORCHANGE from SetSysColors).
#include <functional>

#include "platform/vcl/desktop/Messages.h"

namespace vcl {

class TCustomWndProcObject {
 public:
  using TMessageEvent = std::function<void(TMessage& message, bool& handled)>;

  TCustomWndProcObject();
  ~TCustomWndProcObject();
  TCustomWndProcObject(const TCustomWndProcObject&) = delete;
  TCustomWndProcObject& operator=(const TCustomWndProcObject&) = delete;

  // The hidden window's identity; messages sent to it reach the object.
  const void* WindowHandle() const { return this; }
  TMessageEvent OnMessage;

  // The window procedure: OnMessage, then the default answer (0) unless it handled the message.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  // Sends the message to every hidden window of the process.
  static void BroadcastToHiddenWindows(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
};

}  // namespace vcl

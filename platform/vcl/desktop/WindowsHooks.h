#pragma once
// Thread hooks: a mouse hook (WH_MOUSE) sees every mouse message of the program's windows, with its screen
// point, before the message is delivered, and may swallow it by answering non-zero without calling the
// next hook. Hooks run newest first; each passes the call on with CallNextHookEx.
#include <cstdint>
#include <functional>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/Messages.h"

namespace vcl {

class TControl;

struct THookRecord;
using HHOOK = THookRecord*;
using HOOKPROC = std::function<LRESULT(int code, WPARAM wParam, LPARAM lParam)>;

inline constexpr int WH_MOUSE = 7;
inline constexpr int HC_ACTION = 0;
inline constexpr int HC_NOREMOVE = 3;

// What a mouse hook's lParam points at. The control is the one the message is for (the window handle of
// the platform); the hit-test code is HTCLIENT for client messages.
struct MOUSEHOOKSTRUCT {
  TPoint pt;
  TControl* hwnd = nullptr;
  LRESULT wHitTestCode = 0;
  std::uintptr_t dwExtraInfo = 0;
};

// Only WH_MOUSE hooks of the calling thread (threadId 0 or the main thread's) exist; anything else
// answers null. The module is ignored.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void* module, std::uint32_t threadId);
// Passes the call to the hook after `hook`; 0 when it is the last one.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// False for a hook that is not installed.
bool UnhookWindowsHookEx(HHOOK hook);

namespace detail {
// Runs the mouse hooks for a message about to be delivered; true when a hook swallowed it.
bool MouseHooksSwallow(UINT msg, TPoint screenPoint, TControl* target, LRESULT hitTest);
}  // namespace detail

}  // namespace vcl

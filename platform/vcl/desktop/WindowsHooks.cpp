/*
 * Keeps the mouse hooks in one list and uses the address of a record as its handle. A message
 * enters through MouseHooksSwallow, which calls the front hook alone; older hooks run when a newer
 * one passes the call on with CallNextHookEx, and the answers return along the same path. The list
 * has no lock, so its users must share one thread.
 */
#include "platform/vcl/desktop/WindowsHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {

struct THookRecord {
  HOOKPROC proc;
};

namespace {

// Newest first. Records stay alive while a call runs through them, so a hook may unhook itself.
std::vector<std::shared_ptr<THookRecord>>& MouseHooks() {
  static std::vector<std::shared_ptr<THookRecord>> hooks;
  return hooks;
}

// Null for the last hook and also for a handle no longer in the list: a hook that unhooks itself
// and then passes the call on gets 0.
std::shared_ptr<THookRecord> Next(HHOOK hook) {
  auto& hooks = MouseHooks();
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& entry) { return entry.get() == hook; });
  if (it == hooks.end() || ++it == hooks.end()) return nullptr;
  return *it;
}

}  // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void*, std::uint32_t) {
  if (idHook != WH_MOUSE || !proc) return nullptr;
  auto record = std::make_shared<THookRecord>(THookRecord{std::move(proc)});
  MouseHooks().insert(MouseHooks().begin(), record);
  return record.get();
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<THookRecord> next = Next(hook);
  return next ? next->proc(code, wParam, lParam) : 0;
}

bool UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = MouseHooks();
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& entry) { return entry.get() == hook; });
  if (it == hooks.end()) return false;
  hooks.erase(it);
  return true;
}

namespace detail {

bool MouseHooksSwallow(UINT msg, TPoint screenPoint, TControl* target, LRESULT hitTest) {
  auto& hooks = MouseHooks();
  if (hooks.empty()) return false;
  std::shared_ptr<THookRecord> first = hooks.front();
  // Lives on this stack frame, so a hook may use the lParam pointer during the call but must not
  // keep it.
  MOUSEHOOKSTRUCT info{screenPoint, target, hitTest, 0};
  return first->proc(HC_ACTION, msg, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace detail

}  // namespace vcl

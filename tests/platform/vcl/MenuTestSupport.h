#pragma once
// For the tests of menus on the screen: a script that runs inside a menu's loop once the menu shows.
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/EventLoop.h"
#include "platform/vcl/controls/menus/MenuWindow.h"
#include "platform/vcl/forms/FormInput.h"

namespace vcl::test {

// Queues the script (as `owner`'s call) to run in the loop of the next menu that shows; `shown` tells
// whether it ran. A script that leaves the menu open fails, and the menu is closed so that the test goes
// on. The owner drops the call when no menu showed (app::EventLoop::RemoveQueuedCalls).
inline void WhenMenuShows(const void* owner, std::function<void(TMenuWindow&)> script, bool& shown) {
  shown = false;
  app::EventLoop::Queue(
      [script = std::move(script), &shown] {
        TMenuWindow* window = detail::ShownMenuWindow();
        if (!window) return;
        shown = true;
        script(*window);
        if (!detail::ShownMenuWindow()) return;
        ADD_FAILURE() << "the script left the menu open";
        for (int i = 0; i < 4 && detail::KeyboardGrab(); ++i) detail::KeyboardGrab()->GrabbedKey(WM_KEYDOWN, VK_ESCAPE);
      },
      owner);
}

}  // namespace vcl::test

#pragma once
// Inside the platform: exceptions must not cross Qt's event handling; they go to the application's
// handler instead.
#include <exception>

#include "platform/app/EventLoop.h"

namespace vcl::detail {

template <class F>
void Guarded(F&& work) {
  try {
    work();
  } catch (...) {
    app::EventLoop::HandleException(std::current_exception());
  }
}

}  // namespace vcl::detail

#pragma once
// One step of a wire field (its write, read or copy): a callable like std::function, cheaper to build.
// Each field kind makes its own small lambdas for every class that uses it; held in a std::function,
// every such lambda costs a manager, a copier and an invoker of its own. The field kinds' lambdas hold
// only member pointers, views and flags: they are kept in place and called through one plain function;
// any other callable is held by a std::function.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace ws {

template <class Signature>
class TWireStep;

template <class... Args>
class TWireStep<void(Args...)> {
 public:
  TWireStep() = default;
  TWireStep(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TWireStep> && std::is_invocable_v<const F&, Args...>)
  TWireStep(F&& Step) {
    using Held = std::remove_cvref_t<F>;
    if constexpr (sizeof(Held) <= sizeof(inPlace_) && alignof(Held) <= alignof(std::max_align_t) &&
                  std::is_trivially_copyable_v<Held>) {
      ::new (static_cast<void*>(inPlace_)) Held(std::forward<F>(Step));
      call_ = [](const void* held, Args... args) { (*static_cast<const Held*>(held))(std::forward<Args>(args)...); };
    } else {
      other_ = std::forward<F>(Step);
    }
  }

  explicit operator bool() const { return call_ || other_; }
  void operator()(Args... args) const {
    if (call_)
      call_(inPlace_, std::forward<Args>(args)...);
    else
      other_(std::forward<Args>(args)...);
  }

 private:
  alignas(std::max_align_t) unsigned char inPlace_[32] = {};
  void (*call_)(const void*, Args...) = nullptr;
  std::function<void(Args...)> other_;
};

}  // namespace ws

#pragma once
// Inside the platform: something kept beside components (a window, a region, an input context) that goes
// away with its component, which may be destroyed at any time.
#include <map>

#include "platform/vcl/classes/TComponent.h"

namespace vcl::detail {

template <class T>
class ControlMap final : public TComponent {
 public:
  T* Find(const TComponent& component) {
    auto it = map_.find(&component);
    return it == map_.end() ? nullptr : &it->second;
  }
  T& Put(TComponent& component, T value) {
    T& slot = map_[&component] = std::move(value);
    component.FreeNotification(*this);
    return slot;
  }
  void Erase(const TComponent& component) { map_.erase(&component); }
  bool Empty() const { return map_.empty(); }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) map_.erase(component);
  }

 private:
  std::map<const TComponent*, T> map_;
};

}  // namespace vcl::detail

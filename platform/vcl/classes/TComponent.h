#pragma once
// Components: objects with a name, an owner that destroys them with itself, and notifications when
// another component they care about goes away.
//
// Ownership: an owner holds its components; NewComponent and InsertComponent give it one, RemoveComponent
// hands it back, Free destroys an owned component at once. A component without an owner belongs to whoever
// holds its std::unique_ptr. Destroying a component destroys the components it owns, last first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/classes/TPersistent.h"

namespace vcl {

VCL_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
         csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateItem>;

VCL_ENUM(TOperation, opInsert, opRemove)

class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)
  using TConstructor = TConstructorOf<TComponent>;

  TComponent();
  ~TComponent() override;

  // Ownership.
  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  // The position in the owner's list, -1 without owner.
  int ComponentIndex() const;
  // Makes a component of class T owned by this one.
  template <class T, class... Args>
  T& NewComponent(Args&&... args) {
    return static_cast<T&>(InsertComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Takes over a component that has no owner; its name must be unique among this one's components.
  TComponent& InsertComponent(std::unique_ptr<TComponent> component);
  // Gives up an owned component and hands it to the caller.
  std::unique_ptr<TComponent> RemoveComponent(TComponent& component);
  // Destroys this component now; only an owned one can be freed this way.
  void Free();
  void DestroyComponents();
  // An owned component by name, without regard to case; null when none has it.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return name_; }
  // Raises EComponentError for a name that is not an identifier or is taken among the owner's components.
  virtual void SetName(std::string_view name);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }

  // Runs the call on the main thread after what is queued already, unless this component is destroyed
  // first. Any thread may queue.
  void QueueCall(std::function<void()> call) const;

  // Notifies `other` when this component is destroyed, and this one when `other` is (both directions).
  void FreeNotification(TComponent& other);
  void RemoveFreeNotification(TComponent& other);

  // Form-file reading: BeginLoading marks the component as being read; Loaded runs once everything read
  // has its properties, and clears csLoading.
  virtual void BeginLoading();
  virtual void EndReading();
  virtual void Loaded();

  // Where components read inside this one's block belong: the owner to look them up in (null: the root
  // being read) and the component that holds them.
  virtual TComponent* GetChildOwner();
  virtual TComponent* GetChildParent();

 protected:
  // A component was inserted into or removed from the owner of this one, or one that this one asked
  // free notification of is going away. The base forwards it to the owned components.
  virtual void Notification(TComponent* component, TOperation operation);
  // Raises EComponentError when `component` (owned by this one) may not be renamed to `newName`.
  virtual void ValidateRename(TComponent* component, std::string_view currentName, std::string_view newName);
  // Marks this component and those it owns as being destroyed.
  void Destroying();
  void IncludeState(TComponentStateItem item) { state_.Include(item); }
  void ExcludeState(TComponentStateItem item) { state_.Exclude(item); }

 private:
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  std::intptr_t tag_ = 0;
  TComponentState state_;
};

}  // namespace vcl

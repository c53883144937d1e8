/*
 * Keeps a tree of components in which an owner holds its children by unique_ptr and each child
 * points back through owner_, and beside it the mutual freeNotifies_ links between components that
 * do not share an owner. InsertComponent and RemoveComponent change the tree and announce it
 * through Notification, which travels down from the owner to its children. Teardown has a fixed
 * order: Destroying marks the whole subtree, linked components are told, then the children go,
 * last first.
 */
#include "platform/vcl/classes/TComponent.h"

#include <algorithm>

#include "platform/app/EventLoop.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

namespace {

// ASCII letters, digits and underscore, no digit in front: "Edit1" passes, "1Edit" and the empty
// string fail.
bool IsValidIdent(std::string_view name) {
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (name.empty() || !isLetter(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(), [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); });
}

}  // namespace

VCL_DEFINE_CLASS(TComponent) { c.Integer("Tag", &TComponent::Tag, &TComponent::SetTag); }

TComponent::TComponent() = default;

TComponent::~TComponent() {
  Destroying();
  // Calls and messages posted for this component must not arrive after it.
  if (app::EventLoop::Exists()) app::EventLoop::RemoveQueuedCalls(this);
  // Each link is cut on both sides before the other component is told, so its own
  // RemoveFreeNotification finds nothing left to undo. The list is reread every round because the
  // call may change it.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    std::erase(other->freeNotifies_, this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return components_[index].get();
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  const auto& list = owner_->components_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

TComponent& TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  // FindComponent returns null for an empty name, so an owner can hold many unnamed components. On
  // a throw the parameter destroys the component.
  if (FindComponent(component->name_))
    throw EComponentError("A component named " + component->name_ + " already exists");
  TComponent& inserted = *component;
  inserted.owner_ = this;
  components_.push_back(std::move(component));
  // The child is already in the list, so it hears of its own insertion too.
  Notification(&inserted, opInsert);
  return inserted;
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) throw EComponentError("Component " + component.Name() + " is not owned here");
  Notification(&component, opRemove);
  // The notification may have changed the list.
  it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
  std::unique_ptr<TComponent> removed = std::move(*it);
  components_.erase(it);
  removed->owner_ = nullptr;
  return removed;
}

void TComponent::Free() {
  if (!owner_) throw EInvalidOperation("Component " + name_ + " has no owner to free it");
  // Marked first, so that whoever hears the opRemove sent by RemoveComponent already sees
  // csDestroying.
  Destroying();
  std::unique_ptr<TComponent> self = owner_->RemoveComponent(*this);
  // Destroys this object; no member may be used after it.
  self.reset();
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent& last = *components_.back();
    last.Destroying();
    std::unique_ptr<TComponent> removed;
    // Only a child with csFreeNotification is announced. With children A, B, C and the flag on B
    // alone, C goes silently, A and B hear of B, then A goes silently.
    if (last.state_.Contains(csFreeNotification)) {
      removed = RemoveComponent(last);
    } else {
      removed = std::move(components_.back());
      components_.pop_back();
      removed->owner_ = nullptr;
    }
    removed.reset();
  }
}

void TComponent::QueueCall(std::function<void()> call) const { app::EventLoop::Queue(std::move(call), this); }

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& component : components_)
    if (win::SameText(component->name_, name)) return component.get();
  return nullptr;
}

void TComponent::SetName(std::string_view name) {
  // An exact comparison, so "edit1" to "Edit1" still counts as a change; ValidateRename lets it
  // pass.
  if (name_ == name) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("'" + std::string(name) + "' is not a valid component name");
  if (owner_)
    owner_->ValidateRename(this, name_, name);
  else
    ValidateRename(nullptr, name_, name);
  name_ = name;
}

void TComponent::ValidateRename(TComponent* component, std::string_view currentName, std::string_view newName) {
  // Without the SameText test a change of case alone would find the component itself and be
  // refused.
  if (component && !win::SameText(currentName, newName) && component->owner_ == this && FindComponent(newName))
    throw EComponentError("A component named " + std::string(newName) + " already exists");
}

void TComponent::FreeNotification(TComponent& other) {
  // Components of one owner hear of each other through the owner already.
  if (!owner_ || other.owner_ != owner_) {
    // Listing comes before the call back, which ends the recursion: A lists B, B lists A, and A's
    // second turn finds B already there.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), &other) == freeNotifies_.end()) {
      freeNotifies_.push_back(&other);
      other.FreeNotification(*this);
    }
  }
  state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent& other) {
  // Erasing first makes the call back find nothing and stop.
  if (std::erase(freeNotifies_, &other) > 0) other.RemoveFreeNotification(*this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) RemoveFreeNotification(*component);
  // By index: a component may free others while it is told.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Notification(component, operation);
}

void TComponent::Destroying() {
  // A marked subtree is not walked again; DestroyComponents marks children added since.
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (const auto& component : components_) component->Destroying();
}

void TComponent::BeginLoading() {
  state_.Include(csLoading);
  state_.Include(csReading);
}

void TComponent::EndReading() { state_.Exclude(csReading); }

void TComponent::Loaded() { state_.Exclude(csLoading); }

TComponent* TComponent::GetChildOwner() { return nullptr; }

TComponent* TComponent::GetChildParent() { return this; }

}  // namespace vcl

/*
 * Keeps one process-wide table of metaclasses by name and answers questions about a class by
 * walking from it up through its parents. Register takes ownership under the lock, so pointers
 * from GetClass stay valid as long as the registry. The walks take no lock: Define fills in
 * properties and handlers before it registers the class.
 */
#include "platform/vcl/classes/TMetaClass.h"

#include <map>
#include <mutex>

#include "platform/core/text/Text.h"

namespace vcl {

namespace {

struct ClassRegistry {
  std::mutex lock;
  std::deque<std::unique_ptr<TMetaClass>> classes;
  // Points into classes; the unique_ptr there keeps each address fixed while the deque grows.
  std::map<std::string, const TMetaClass*, win::TextLessNoCase> byName;
};

ClassRegistry& Registry() {
  // Built on first use, so classes registering during static initialisation find it ready whatever
  // the order of source files.
  static ClassRegistry registry;
  return registry;
}

}  // namespace

TMetaClass::TMetaClass(Token, std::string_view name, const TMetaClass* parent) : name_(name), parent_(parent) {}

bool TMetaClass::InheritsFrom(const TMetaClass& ancestor) const {
  for (const TMetaClass* meta = this; meta; meta = meta->parent_)
    if (meta == &ancestor) return true;
  return false;
}

void TMetaClass::CannotCreate() const {
  throw EInvalidOperation("Cannot create an object of class " + name_);
}

const TPropertyInfo* TMetaClass::FindProperty(std::string_view name) const {
  // The nearest class wins, so a property published again by a derived class hides its ancestor's.
  for (const TMetaClass* meta = this; meta; meta = meta->parent_)
    for (const auto& property : meta->properties_)
      if (win::SameText(property.Name, name)) return &property;
  return nullptr;
}

const TMetaClass::TMessageHandler* TMetaClass::FindMessageHandler(UINT msg, const TMetaClass*& owner) const {
  for (const TMetaClass* meta = this; meta; meta = meta->parent_) {
    auto it = meta->handlers_.find(msg);
    if (it != meta->handlers_.end()) {
      owner = meta;
      return &it->second;
    }
  }
  // Set on failure too, so callers may pass an uninitialised pointer.
  owner = nullptr;
  return nullptr;
}

void TMetaClass::AddProperty(TPropertyInfo property) { properties_.push_back(std::move(property)); }

// A second handler for the same number replaces the first.
void TMetaClass::AddMessageHandler(UINT msg, TMessageHandler handler) { handlers_[msg] = std::move(handler); }

const TMetaClass& TMetaClass::Register(std::unique_ptr<TMetaClass> meta) {
  ClassRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  // A duplicate throws before classes is touched. Names differing only in case collide.
  if (!registry.byName.emplace(meta->name_, meta.get()).second)
    throw std::logic_error("Class " + meta->name_ + " is registered twice");
  registry.classes.push_back(std::move(meta));
  return *registry.classes.back();
}

const TMetaClass* GetClass(std::string_view name) {
  ClassRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  auto it = registry.byName.find(std::string(name));
  return it == registry.byName.end() ? nullptr : it->second;
}

const TMetaClass& FindClass(std::string_view name) {
  if (const TMetaClass* meta = GetClass(name)) return *meta;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}

}  // namespace vcl

#pragma once
// Most of the model's interfaces are plain properties and lists of sub-records. An interface declares
// them with one line each and a face implements them over a field of its class's levels:
//
//   interface: QUENOR_EDM_PROPERTY(std::string, Description)       SetDescription, GetDescription
//   face:      QUENOR_EDM_FIELD(std::string, Description, fDescription)
//   interface: QUENOR_EDM_LIST(IULB_LifeCycleStage, Stage)          GetStageCount, GetStage, SetStage,
//   face:      QUENOR_EDM_LIST_FIELD(IULB_LifeCycleStage, Stage, fStages)   DeleteStage, AddStage, ClearStages
//
// Lists follow the model's index rules: a getter outside the list answers null, a setter or deleter
// there does nothing, an adder appends without checks.
#include <string>
#include <string_view>
#include <vector>

#include "vault/model/EDMObject.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {

template <class T>
struct TEDMArgument {
  using Arg = T;
};
template <>
struct TEDMArgument<std::string> {
  using Arg = std::string_view;
};

// A list whose copy clones every entry: a level holding one copies deeply by plain assignment.
template <class I>
class TOwnedList : public std::vector<rt::ComPtr<I>> {
 public:
  TOwnedList() = default;
  TOwnedList(const TOwnedList& Other) : std::vector<rt::ComPtr<I>>() { CloneList(Other, *this); }
  TOwnedList(TOwnedList&&) noexcept = default;
  TOwnedList& operator=(const TOwnedList& Other) {
    if (this != &Other) CloneList(Other, *this);
    return *this;
  }
  TOwnedList& operator=(TOwnedList&&) noexcept = default;
};

template <class I>
rt::ComPtr<I> ListAt(const std::vector<rt::ComPtr<I>>& List, int Index) {
  return InRange(Index, List.size()) ? List[static_cast<std::size_t>(Index)] : nullptr;
}
template <class I>
void ListSet(std::vector<rt::ComPtr<I>>& List, int Index, rt::ComPtr<I> Value) {
  if (InRange(Index, List.size())) List[static_cast<std::size_t>(Index)] = std::move(Value);
}
template <class T>
void ListDelete(std::vector<T>& List, int Index) {
  if (InRange(Index, List.size())) List.erase(List.begin() + Index);
}

}  // namespace quenor::vault

#define QUENOR_EDM_PROPERTY(Type, Name)                                                \
  virtual void Set##Name(typename ::quenor::vault::TEDMArgument<Type>::Arg Value) = 0; \
  virtual Type Get##Name() = 0;

#define QUENOR_EDM_FIELD(Type, Name, Field)                                                        \
  void Set##Name(typename ::quenor::vault::TEDMArgument<Type>::Arg Value) override {              \
    this->d().Field = Type(Value);                                                                  \
  }                                                                                                 \
  Type Get##Name() override { return this->d().Field; }

#define QUENOR_EDM_LIST(Intf, Name)                                 \
  virtual int Get##Name##Count() = 0;                               \
  virtual rt::ComPtr<Intf> Get##Name(int Index) = 0;                \
  virtual void Set##Name(int Index, rt::ComPtr<Intf> Value) = 0;    \
  virtual void Delete##Name(int Index) = 0;                         \
  virtual void Add##Name(rt::ComPtr<Intf> Value) = 0;               \
  virtual void Clear##Name##s() = 0;

#define QUENOR_EDM_LIST_FIELD(Intf, Name, Field)                                                                   \
  int Get##Name##Count() override { return static_cast<int>(this->d().Field.size()); }                             \
  rt::ComPtr<Intf> Get##Name(int Index) override { return ::quenor::vault::ListAt(this->d().Field, Index); }       \
  void Set##Name(int Index, rt::ComPtr<Intf> Value) override {                                                     \
    ::quenor::vault::ListSet(this->d().Field, Index, std::move(Value));                                            \
  }                                                                                                                \
  void Delete##Name(int Index) override { ::quenor::vault::ListDelete(this->d().Field, Index); }                   \
  void Add##Name(rt::ComPtr<Intf> Value) override { this->d().Field.push_back(std::move(Value)); }                 \
  void Clear##Name##s() override { this->d().Field.clear(); }

namespace quenor::vault {

// A model class made of its levels and one face (a template over the class).
template <class D, class Own, template <class> class Face, TCopyShape Shape, class... Levels>
class TEDM_Class : public Levels..., public TEDM_Object<D, Own, Shape, TFieldLevels<Levels...>, Face<D>> {};

// The first record of the list whose GUID matches by SameGUIDText; null for an empty GUID.
template <class I>
rt::ComPtr<I> FindByGUID(const std::vector<rt::ComPtr<I>>& List, std::string_view GUID) {
  if (GUID.empty()) return nullptr;
  for (const auto& record : List)
    if (record && SameGUIDText(record->GetGUID(), GUID)) return record;
  return nullptr;
}

// Deletes the first record whose GUID matches by SameGUIDText (an empty GUID matches one without).
template <class I>
void DeleteFirstByGUID(std::vector<rt::ComPtr<I>>& List, std::string_view GUID) {
  for (auto it = List.begin(); it != List.end(); ++it)
    if (*it && SameGUIDText((*it)->GetGUID(), GUID)) {
      List.erase(it);
      return;
    }
}

}  // namespace quenor::vault

#pragma once
// The shape every model class shares. A class keeps its fields in level structs, one per class of its
// ancestry (the record's audit fields, the parameter list, the revision's own fields, ...), answers its
// interfaces through faces that map setters and getters onto those fields, and copies by levels in one
// of two shapes:
//   result shape: every level the destination also has is copied (a record result into a plain result
//                 carries the message, the success flag and the fault code);
//   record shape: nothing at all unless the destination answers the class's own interface.
// A level copies itself with CopyLevelTo, which is plain assignment unless the level holds lists.
#include <string>
#include <string_view>
#include <vector>

#include "vault/model/EDMInterfaces.h"

namespace quenor::vault {

enum class TCopyShape { Result, Record };

template <class... Levels>
struct TFieldLevels {};

// Own: the class's own interface; Faces: the interface implementations, the first one answering Own.
template <class D, class Own, TCopyShape Shape, class Levels, class... Faces>
class TEDM_Object;

template <class D, class Own, TCopyShape Shape, class... Levels, class... Faces>
class TEDM_Object<D, Own, Shape, TFieldLevels<Levels...>, Faces...>
    : public rt::TInterfacedObject<Faces..., rt::IAgileObject> {
 public:
  rt::ComPtr<IEDM_Object> Clone() override {
    auto copy = rt::CreateInterfaced<D>();
    CopyTo(static_cast<Own*>(copy.get()));
    return rt::ComPtr<Own>(copy.get());
  }
  void CopyTo(IEDM_Object* Dest) override {
    if (!Dest) return;
    if constexpr (Shape == TCopyShape::Record) {
      if (!rt::ComPtr<IEDM_Object>(Dest).template As<Own>()) return;
    }
    (CopyLevel<Levels>(Dest), ...);
  }

 private:
  template <class L>
  void CopyLevel(IEDM_Object* Dest) {
    if (auto* to = dynamic_cast<L*>(Dest)) static_cast<const L&>(static_cast<D&>(*this)).CopyLevelTo(*to);
  }
};

template <class D, class I>
class TEDM_Face : public I {
 protected:
  D& d() { return static_cast<D&>(*this); }
};

// A level whose copy is plain assignment.
template <class L>
struct TPlainLevel {
  virtual ~TPlainLevel() = default;
  void CopyLevelTo(L& to) const { to = static_cast<const L&>(*this); }
};

// Index checks shared by the model's lists.
bool InRange(int Index, std::size_t Count);
// Raises "List index out of bounds (%d)".
[[noreturn]] void RaiseIndexError(int Index);
template <class T>
const T& CheckedAt(const std::vector<T>& List, int Index) {
  if (!InRange(Index, List.size())) RaiseIndexError(Index);
  return List[static_cast<std::size_t>(Index)];
}

// Deep copy of a list of model objects: every item cloned, as the item interface.
template <class I>
void CloneList(const std::vector<rt::ComPtr<I>>& From, std::vector<rt::ComPtr<I>>& To) {
  To.clear();
  for (const auto& item : From)
    if (item) To.push_back(item->Clone().template Cast<I>());
}

}  // namespace quenor::vault

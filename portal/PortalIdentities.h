#pragma once
// The portal's record and result classes beyond sign-in answer their interfaces as identities only:
// callers reach the fields themselves (WireOf-style, through GetObject), so an interface adds nothing
// to its parent but its GUID, which is what "supports" asks.
#include "portal/PortalObjects.h"

#define QUENOR_PORTAL_IDENTITY(Name, ParentInterface, Guid)         \
  class Name : public ParentInterface {                             \
   public:                                                          \
    using Parent = ParentInterface;                                 \
    static constexpr rt::IID Iid = win::MakeGUID(Guid);             \
  }

namespace quenor::portal {

// The interface side of a record (D over TPRT_ObjectData) or a result (D over TPRT_ResultData).
template <class D, class I>
using TPortalRecord = TPortalInterfaced<D, PRT_ObjectFace<D, I>>;
template <class D, class I>
using TPortalResult = TPortalInterfaced<D, PRT_ResultFace<D, I>>;
template <class D, class I>
using TPortalPlain = TPortalInterfaced<D, TPortalFace<D, I>>;

// A list that takes any portal object; only items of the field's class are written.
using TPortalObjectList = ws::TInterfaceArray<IPortalObject>;

// The record or result behind an interface, for its fields; null for another class.
template <class T, class I>
T* PortalObjectOf(const rt::ComPtr<I>& Intf) {
  return Intf ? dynamic_cast<T*>(Intf->GetObject()) : nullptr;
}

}  // namespace quenor::portal

namespace quenor::portal {

// The results that list records of one class under "Records", with the date the portal ran the query.
template <class Self, class I, class Item>
class TPortalListResult : public ws::TWireClass<Self, TPRT_ResultData>, public TPortalResult<Self, I> {
 public:
  static const ws::TWireFields<Self>& Fields() {
    static const ws::TWireFields<Self> fields{
        ws::WireDateTime<Self>(&TPortalListResult::fExecutionDate, "ExecutionDate"),
        ws::WireKindList<Item, Self, IPortalObject>(&TPortalListResult::fRecords, "Records", ws::WireTypeOf<Item>()),
    };
    return fields;
  }
  TDateTime fExecutionDate = 0;
  TPortalObjectList fRecords;
};

// The results holding one list of records, under the element Self::ListElement.
template <class Self, class I, class Item>
class TPortalDetailResult : public ws::TWireClass<Self, TPRT_ResultData>, public TPortalResult<Self, I> {
 public:
  static const ws::TWireFields<Self>& Fields() {
    static const ws::TWireFields<Self> fields{
        ws::WireKindList<Item, Self, IPortalObject>(&TPortalDetailResult::fRecords, Self::ListElement,
                                                    ws::WireTypeOf<Item>()),
    };
    return fields;
  }
  TPortalObjectList fRecords;
};

}  // namespace quenor::portal

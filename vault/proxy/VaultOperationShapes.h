#pragma once
// The three shapes most vault operations share, as data: each operation of a shape is one row naming
// the operation and the records it writes or reads.
#include <string_view>

#include "runtime/host/Interfaces.h"
#include "vault/proxy/VaultObject.h"
#include "webservices/serialization/SerializableClass.h"

namespace vault::proxy {

// Rows of shapes R (write records) and G (read a page of records).
struct TRecordRow {
  std::string_view Operation;
  // The XML type of the records' element.
  std::string_view RecordType;
  ws::TSerializableClass (*RecordClass)();
  // The interface a record must offer (to be sent, or to be kept from a reply).
  rt::IID RecordIid;
};

template <class T, class I>
constexpr TRecordRow RecordRow(std::string_view Operation) {
  return {Operation, T::ClassName.substr(1), &ws::ClassOf<T>, I::Iid};
}

// Moves the records a reply array made into Records, keeping those that offer Iid, in order.
void KeepRecords(ws::TSerializableList& Items, const rt::IID& Iid, TVaultInterfaceList& Records);

}  // namespace vault::proxy

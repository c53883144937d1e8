#pragma once
// A new model object of class T, held through its interface I, as the object model's tests make them.
#include "runtime/host/Interfaces.h"

namespace quenor::vault::test {

template <class I, class T>
rt::ComPtr<I> New() {
  return rt::ComPtr<I>(rt::CreateInterfaced<T>().get());
}

}  // namespace quenor::vault::test

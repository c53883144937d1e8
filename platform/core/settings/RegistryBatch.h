#pragma once
// Bulk registry work in one transaction of the store: the registry calls this thread makes while a batch
// lives are committed once, by Commit, so other processes see all of them or none, and a batch destroyed
// without Commit (a throw) undoes them. A call that fails inside the batch undoes only its own part, as
// it would alone. Batches nest: an inner one undone undoes only its calls, and nothing is kept before the
// outermost commits. Other threads of the process wait until the batch ends; a batch must end on the
// thread that began it and must not wait for another thread's registry calls.
//
// Each copy of this library in the process (the program's, an extension module's) has its own connection
// to the store, so a batch covers the calls of the code that began it; the other copy's reads still see
// the state before the batch, and its writes wait for the batch to end.
#include "platform/core/settings/RegistryStore.h"

namespace win {

class RegistryBatch {
 public:
  // Throws RegistryStoreError when the store cannot begin the batch.
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;

  // Throws RegistryStoreError when the changes cannot be kept; they are undone then.
  void Commit();

 private:
  RegistryStore::Session session_;
  bool ended_ = false;
};

}  // namespace win

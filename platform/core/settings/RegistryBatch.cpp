/*
 * Ties a store batch to this object's life; ended_, set before EndBatch, keeps a failed commit
 * from ending twice.
 */
#include "platform/core/settings/RegistryBatch.h"

namespace win {

RegistryBatch::RegistryBatch() : session_(RegistryStore::Open()) { session_.store.BeginBatch(); }

RegistryBatch::~RegistryBatch() {
  if (!ended_) session_.store.EndBatch(false);
}

void RegistryBatch::Commit() {
  if (ended_) return;
  ended_ = true;
  session_.store.EndBatch(true);
}

}  // namespace win

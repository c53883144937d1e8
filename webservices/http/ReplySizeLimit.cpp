/*
 * Holds a single process-wide limit in an atomic, so threads can read or change it without a lock.
 */
#include "webservices/http/ReplySizeLimit.h"

#include <atomic>

namespace ws {
namespace {

std::atomic<std::int64_t> maxReplySize{DefaultMaxReplySize};

}  // namespace

std::int64_t MaxReplySize() { return maxReplySize.load(); }

void SetMaxReplySize(std::int64_t Size) { maxReplySize.store(Size); }

}  // namespace ws

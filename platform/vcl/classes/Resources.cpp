/*
 * Keeps one table from type and upper-cased name to bytes, which RegisterResources fills,
 * FindResource searches and TResourceStream reads through a movable position. The table and the
 * streams hold spans, not copies, so the registered bytes must outlive both.
 */
#include "platform/vcl/classes/Resources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"

namespace vcl {

namespace {

using Key = std::pair<int, std::string>;

std::map<Key, std::span<const std::uint8_t>>& Table() {
  // Created on first use, so registrations made during static initialisation find it ready
  // whatever the order of source files.
  static std::map<Key, std::span<const std::uint8_t>> table;
  return table;
}

Key KeyOf(std::string_view name, int type) { return {type, win::AsciiUpperCase(name)}; }

}  // namespace

void RegisterResources(std::span<const TResourceEntry> entries) {
  for (const TResourceEntry& entry : entries) Table().emplace(KeyOf(entry.Name, entry.Type), entry.Data);
}

std::optional<std::span<const std::uint8_t>> FindResource(std::string_view name, int type) {
  auto it = Table().find(KeyOf(name, type));
  if (it == Table().end()) return std::nullopt;
  return it->second;
}

TResourceStream::TResourceStream(std::string_view name, int type) {
  auto data = FindResource(name, type);
  if (!data) throw EResNotFound("Resource " + std::string(name) + " not found");
  data_ = *data;
}

std::int64_t TResourceStream::Read(void* buffer, std::int64_t count) {
  std::int64_t available = std::max<std::int64_t>(0, Size() - position_);
  // With 10 bytes, position 8 and count 5, 2 bytes are copied; a negative count copies none.
  std::int64_t moved = std::clamp<std::int64_t>(count, 0, available);
  if (moved > 0) std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(moved));
  position_ += moved;
  return moved;
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) { return 0; }

std::int64_t TResourceStream::Seek(std::int64_t offset, win::TSeekOrigin origin) {
  std::int64_t base = origin == win::TSeekOrigin::soBeginning ? 0 : origin == win::TSeekOrigin::soCurrent ? position_ : Size();
  // Positions past the end are kept, and Read then finds nothing available.
  position_ = std::max<std::int64_t>(0, base + offset);
  return position_;
}

}  // namespace vcl

#pragma once
// Resources compiled into the program and found by name (without regard to case) and type. A folder lists
// its files in CMake with quenor_resources(<target> <type> <NAME>=<file> ...) (cmake/QuenorResources.cmake);
// the build turns them into a generated C++ table that registers itself when the program starts. A
// resource holds its file's bytes as they are: a bitmap file for RT_BITMAP, an icon file for
// RT_GROUP_ICON, anything for RT_RCDATA.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/files/Stream.h"

namespace vcl {

inline constexpr int RT_BITMAP = 2;
inline constexpr int RT_RCDATA = 10;
inline constexpr int RT_GROUP_ICON = 14;

struct TResourceEntry {
  std::string_view Name;
  int Type = RT_RCDATA;
  std::span<const std::uint8_t> Data;
};

// Called by the generated tables; the first registration of a name and type wins.
void RegisterResources(std::span<const TResourceEntry> entries);
std::optional<std::span<const std::uint8_t>> FindResource(std::string_view name, int type);

// A read-only stream over a resource; raises EResNotFound "Resource <name> not found".
class TResourceStream : public win::TStream {
 public:
  TResourceStream(std::string_view name, int type);

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, win::TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }

 private:
  std::span<const std::uint8_t> data_;
  std::int64_t position_ = 0;
};

}  // namespace vcl

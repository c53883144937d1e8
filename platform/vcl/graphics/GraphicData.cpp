/*
 * Moves a graphic into and out of form property data; a bitmap passes through an in-memory file so
 * that its byte length can precede it, while other graphics stream themselves.
 */
#include "platform/vcl/graphics/GraphicData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/vcl/graphics/TBitmap.h"

namespace vcl {

void ReadGraphicData(TGraphic& graphic, win::TStream& stream) {
  auto* bitmap = dynamic_cast<TBitmap*>(&graphic);
  if (!bitmap) {
    graphic.LoadFromStream(stream);
    return;
  }
  std::uint32_t length = 0;
  stream.ReadBuffer(&length, 4);
  if (length == 0) {
    bitmap->SetSize(0, 0);
    return;
  }
  std::vector<std::uint8_t> bytes;
  constexpr std::size_t kChunk = 1 << 20;
  // Growing by at most 1 MiB before each read lets a huge length on short data fail in ReadBuffer
  // early, instead of reserving up to 4 GiB up front.
  while (bytes.size() < length) {
    std::size_t at = bytes.size();
    bytes.resize(at + std::min<std::size_t>(kChunk, length - at));
    stream.ReadBuffer(bytes.data() + at, static_cast<std::int64_t>(bytes.size() - at));
  }
  win::TBytesStream file(std::move(bytes));
  bitmap->LoadFromStream(file);
}

void WriteGraphicData(TGraphic& graphic, win::TStream& stream) {
  auto* bitmap = dynamic_cast<TBitmap*>(&graphic);
  if (!bitmap) {
    graphic.SaveToStream(stream);
    return;
  }
  win::TBytesStream file;
  if (!bitmap->Empty()) bitmap->SaveToStream(file);
  auto length = static_cast<std::uint32_t>(file.Bytes().size());
  stream.WriteBuffer(&length, 4);
  stream.WriteBuffer(file.Bytes().data(), length);
}

}  // namespace vcl

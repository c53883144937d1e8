/*
 * Peeks at two bytes to choose between the ordinary bitmap reader and the alpha-image reader,
 * whose picture is then assigned to this bitmap.
 */
#include "controls/basic/edits/CompatibleBitmap.h"

#include <cstdint>

#include "controls/basic/drawing/AlphaBitmap.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace xp {

VCL_DEFINE_CLASS(TCompatibleBitmap) {}

void TCompatibleBitmap::LoadFromStream(win::TStream& stream) {
  const std::int64_t start = stream.Seek(0, win::TSeekOrigin::soCurrent);
  std::uint8_t magic[2] = {};
  const bool compressed = stream.Read(magic, 2) == 2 && magic[0] == 0x78 && magic[1] == 0xDA;
  // Either reader needs the two bytes again, so the stream goes back first.
  stream.Seek(start, win::TSeekOrigin::soBeginning);
  if (!compressed) {
    TBitmap::LoadFromStream(stream);
    return;
  }
  TAlphaBitmap image;
  image.LoadFromStream(stream);
  Assign(image);
}

}  // namespace xp

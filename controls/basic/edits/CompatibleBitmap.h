#pragma once
// The bitmap class of the edits' image properties: stored image data is either an ordinary bitmap or the
// compressed alpha-image stream, told apart by its first two bytes.
#include "platform/vcl/graphics/TBitmap.h"

namespace xp {

class TCompatibleBitmap : public vcl::TBitmap {
  VCL_CLASS(TCompatibleBitmap, vcl::TBitmap)

  // 78 DA: the alpha-image stream, taken with its alpha; anything else: bitmap data. Reading starts where
  // the stream stands.
  void LoadFromStream(win::TStream& stream) override;
};

}  // namespace xp

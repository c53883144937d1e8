#pragma once
// The buttons' glyph picture. Its form property "Data" names the graphic's class, so any registered
// picture format can be a glyph: [1 byte n][n bytes: the class name, UTF-8][the graphic's data]. Glyphs of
// older forms, a bitmap's data alone, still read.
#include "platform/core/files/Stream.h"
#include "platform/vcl/graphics/TPicture.h"

namespace xp {

class TCompatiblePicture : public vcl::TPicture {
  VCL_CLASS(TCompatiblePicture, vcl::TPicture)

  // Only classes registered as picture formats are made; an unknown name reads as an older glyph.
  void ReadData(win::TStream& stream) override;
  void WriteData(win::TStream& stream) override;
};

}  // namespace xp

#pragma once
// The buttons' glyph picture. Its form property "Data" names the graphic's class, so any registered
// picture format can be a glyph: [1 byte n][n bytes: the class name, UTF-8][the graphic's data]. Glyphs of
// older forms, a bitmap's data alone, still read.
#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/TPicture.h"

namespace xp {

class TCompatiblePicture : public vcl::TPicture, public vcl::TDefinedProperties {
  VCL_CLASS(TCompatiblePicture, vcl::TPicture)

  // Written without an ancestor when a graphic is held, and with an ancestor that is no picture or holds
  // another graphic.
  void DefineProperties(vcl::TFiler& filer) override;

  // Only classes registered as picture formats are made; an unknown name reads as an older glyph.
  void ReadData(win::TStream& stream);
  void WriteData(win::TStream& stream);
};

}  // namespace xp

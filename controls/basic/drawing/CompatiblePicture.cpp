/*
 * Reads and writes a glyph picture with its class name in front, handling TCompressedBitmap
 * separately through that class's own ReadData and WriteData while other graphics go through the
 * library's routines.
 */
#include "controls/basic/drawing/CompatiblePicture.h"

#include <memory>
#include <string>

#include "controls/basic/drawing/XPImages.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/GraphicData.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace xp {

VCL_DEFINE_CLASS(TCompatiblePicture) {}

namespace {

void ReadGlyphData(vcl::TGraphic& graphic, win::TStream& stream) {
  if (auto* compressed = dynamic_cast<TCompressedBitmap*>(&graphic))
    compressed->ReadData(stream);
  else
    vcl::ReadGraphicData(graphic, stream);
}

}  // namespace

void TCompatiblePicture::ReadData(win::TStream& stream) {
  std::int64_t start = stream.Position();
  try {
    std::uint8_t length = 0;
    stream.ReadBuffer(&length, 1);
    std::string name(length, '\0');
    stream.ReadBuffer(name.data(), length);
    std::unique_ptr<vcl::TGraphic> graphic;
    if (!name.empty() && name[0] == 'T') graphic = vcl::TPicture::CreateRegisteredGraphic(name);
    if (graphic) ReadGlyphData(*graphic, stream);
    SetGraphic(std::move(graphic));
  } catch (const std::exception&) {
    // A failed read counts as no graphic, which sends the data through the older format below.
    SetGraphic(nullptr);
  }
  if (!Graphic()) SetGraphic(std::make_unique<vcl::TBitmap>());
  // An empty graphic is taken to mean that the named form did not fit, so the stream goes back and
  // the same bytes are read again without a name; an exception here reaches the caller.
  if (Graphic()->Empty()) {
    stream.SetPosition(start);
    ReadGlyphData(*Graphic(), stream);
  }
}

void TCompatiblePicture::WriteData(win::TStream& stream) {
  auto* compressed = dynamic_cast<TCompressedBitmap*>(Graphic());
  if (!compressed) return vcl::TPicture::WriteData(stream);
  const std::string name = compressed->ClassName();
  const auto length = static_cast<std::uint8_t>(name.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteBuffer(name.data(), length);
  compressed->WriteData(stream);
}

}  // namespace xp

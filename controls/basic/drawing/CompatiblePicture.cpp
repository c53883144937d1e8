#include "controls/basic/drawing/CompatiblePicture.h"

#include <memory>
#include <string>

#include "controls/basic/drawing/XPImages.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/GraphicData.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace xp {

VCL_DEFINE_CLASS(TCompatiblePicture) {}

namespace {

// A graphic of the picture formats' class of that name; null when none is registered.
std::unique_ptr<vcl::TGraphic> CreateRegisteredGraphic(std::string_view className) {
  for (const auto& format : vcl::TPicture::FileFormats()) {
    auto graphic = format.Create();
    if (graphic && win::SameText(graphic->ClassName(), className)) return graphic;
  }
  return nullptr;
}

void ReadGlyphData(vcl::TGraphic& graphic, win::TStream& stream) {
  if (auto* compressed = dynamic_cast<TCompressedBitmap*>(&graphic))
    compressed->ReadData(stream);
  else
    vcl::ReadGraphicData(graphic, stream);
}

}  // namespace

void TCompatiblePicture::DefineProperties(vcl::TFiler& filer) {
  bool store = Graphic() != nullptr;
  if (const auto* ancestor = filer.Ancestor()) {
    const auto* picture = dynamic_cast<const vcl::TPicture*>(ancestor);
    // Graphics have no comparison of their own here: only the same object counts as equal.
    store = !picture || picture->Graphic() != Graphic();
  }
  filer.DefineBinaryProperty(
      "Data", [this](win::TStream& stream) { ReadData(stream); }, [this](win::TStream& stream) { WriteData(stream); },
      store);
}

void TCompatiblePicture::ReadData(win::TStream& stream) {
  std::int64_t start = stream.Position();
  try {
    std::uint8_t length = 0;
    stream.ReadBuffer(&length, 1);
    std::string name(length, '\0');
    stream.ReadBuffer(name.data(), length);
    std::unique_ptr<vcl::TGraphic> graphic;
    if (!name.empty() && name[0] == 'T') graphic = CreateRegisteredGraphic(name);
    if (graphic) ReadGlyphData(*graphic, stream);
    SetGraphic(std::move(graphic));
  } catch (const std::exception&) {
    SetGraphic(nullptr);
  }
  if (!Graphic()) SetGraphic(std::make_unique<vcl::TBitmap>());
  if (Graphic()->Empty()) {
    stream.SetPosition(start);
    ReadGlyphData(*Graphic(), stream);
  }
}

void TCompatiblePicture::WriteData(win::TStream& stream) {
  vcl::TGraphic* graphic = Graphic();
  std::string name = graphic ? graphic->ClassName() : std::string();
  auto length = static_cast<std::uint8_t>(name.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteBuffer(name.data(), length);
  if (!graphic) return;
  if (auto* compressed = dynamic_cast<TCompressedBitmap*>(graphic))
    compressed->WriteData(stream);
  else
    vcl::WriteGraphicData(*graphic, stream);
}

}  // namespace xp

/*
 * Holds one graphic of any registered class and picks that class by file extension, leading bytes
 * or stored class name. A process-wide table, guarded by a mutex, maps extensions to classes and
 * factories. The loaders build and fill a new graphic first and hand it to Attach last, so a load
 * that throws leaves the old picture in place. Attach also routes the graphic's change notices to
 * the picture's own OnChange.
 */
#include "platform/vcl/graphics/TPicture.h"

#include <array>
#include <cstring>
#include <mutex>

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/GraphicData.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "platform/vcl/graphics/formats/TJPEGImage.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/graphics/formats/TGIFImage.h"
#include "platform/vcl/graphics/formats/TSvgGraphic.h"

namespace vcl {

namespace {

// Hold lock while touching formats. The mutex is not recursive, so code running under it must not
// call back into the registry functions.
struct FormatRegistry {
  std::mutex lock;
  std::vector<TPicture::TFileFormat> formats;

  FormatRegistry() {
    // The pointer argument is never read; its type alone tells the lambda which class T to
    // register.
    auto add = [this]<class T>(std::string_view extension, std::string_view description, T*) {
      formats.push_back({std::string(extension), std::string(description), typeid(T),
                         [] { return std::unique_ptr<TGraphic>(new T()); }});
    };
    add("bmp", "Bitmaps", static_cast<TBitmap*>(nullptr));
    add("png", "Portable Network Graphics", static_cast<TPngImage*>(nullptr));
    for (std::string_view extension : {"jpg", "jpeg", "jpe", "jfif"})
      add(extension, "JPEG Image File", static_cast<TJPEGImage*>(nullptr));
    add("ico", "Icons", static_cast<TIcon*>(nullptr));
    add("svg", "Scalable Vector Graphics", static_cast<TSvgGraphic*>(nullptr));
    add("gif", "GIF Image", static_cast<TGIFImage*>(nullptr));
  }
};

FormatRegistry& Registry() {
  // Built on first use, so registration also works from another file's static initialiser.
  static FormatRegistry registry;
  return registry;
}

std::string Extension(std::string_view fileName) {
  std::size_t dot = fileName.rfind('.');
  std::size_t slash = fileName.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: "a.b/file" has no extension, while
  // "x.tar.png" gives "png".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return std::string(fileName.substr(dot + 1));
}

TPicture::TGraphicFactory FactoryFor(std::string_view extension) {
  FormatRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  for (const auto& format : registry.formats)
    if (win::SameText(format.Extension, extension)) return format.Create;
  return {};
}

std::unique_ptr<TGraphic> GraphicForSignature(const std::uint8_t* head, std::size_t size) {
  auto starts = [&](std::initializer_list<std::uint8_t> bytes) {
    // The size test comes first, so a short read cannot match on bytes that were not read.
    return size >= bytes.size() && std::equal(bytes.begin(), bytes.end(), head);
  };
  if (starts({'B', 'M'})) return std::make_unique<TBitmap>();
  if (starts({0x89, 'P', 'N', 'G'})) return std::make_unique<TPngImage>();
  if (starts({0xFF, 0xD8})) return std::make_unique<TJPEGImage>();
  if (starts({0, 0, 1, 0})) return std::make_unique<TIcon>();
  if (starts({'G', 'I', 'F', '8'})) return std::make_unique<TGIFImage>();
  // SVG is text without a fixed signature here, so it ends up as null, as do classes registered
  // later.
  return nullptr;
}

}  // namespace

VCL_DEFINE_CLASS(TPicture) {}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::Attach(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  // Replaces any handler the graphic had. Capturing this relies on the picture owning the graphic.
  if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) { Attach(std::move(graphic)); }

TBitmap& TPicture::Bitmap() {
  // Any other kind of graphic is dropped for an empty bitmap, so even a read through this call can
  // discard the image.
  if (!dynamic_cast<TBitmap*>(graphic_.get())) Attach(std::make_unique<TBitmap>());
  return static_cast<TBitmap&>(*graphic_);
}

void TPicture::Assign(const TPersistent& source) {
  const TGraphic* graphic = nullptr;
  if (const auto* picture = dynamic_cast<const TPicture*>(&source))
    graphic = picture->graphic_.get();
  else if (!(graphic = dynamic_cast<const TGraphic*>(&source)))
    return TPersistent::Assign(source);
  if (!graphic) return Attach(nullptr);
  std::unique_ptr<TGraphic> copy;
  {
    FormatRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    for (const auto& format : registry.formats)
      if (format.GraphicClass == std::type_index(typeid(*graphic))) {
        copy = format.Create();
        break;
      }
  }
  // An unregistered class is converted to a bitmap.
  if (!copy) copy = std::make_unique<TBitmap>();
  copy->Assign(*graphic);
  // The old graphic is released only now, after the copy is complete, so a picture can be assigned
  // to itself. The lock is already free when handlers run.
  Attach(std::move(copy));
}

void TPicture::DefineProperties(TFiler& filer) {
  bool store = Graphic() != nullptr;
  if (const auto* ancestor = filer.Ancestor()) {
    // A picture emptied against an ancestor that has a graphic is stored too; its zero length byte
    // makes ReadData clear the inherited image.
    const auto* picture = dynamic_cast<const TPicture*>(ancestor);
    // Graphics have no comparison of their own here: only the same object counts as equal.
    store = !picture || picture->Graphic() != Graphic();
  }
  filer.DefineBinaryProperty(
      "Data", [this](win::TStream& stream) { ReadData(stream); }, [this](win::TStream& stream) { WriteData(stream); },
      store);
}

void TPicture::ReadData(win::TStream& stream) {
  // The layout is one length byte, the class name, then the graphic's own data. A length of 0
  // means no graphic, and nothing follows.
  std::uint8_t length = 0;
  stream.ReadBuffer(&length, 1);
  std::string name(length, '\0');
  stream.ReadBuffer(name.data(), length);
  if (name.empty()) return Attach(nullptr);
  std::unique_ptr<TGraphic> graphic = CreateRegisteredGraphic(name);
  if (!graphic) throw win::EReadError("Unknown picture class " + name);
  ReadGraphicData(*graphic, stream);
  Attach(std::move(graphic));
}

void TPicture::WriteData(win::TStream& stream) {
  const std::string name = graphic_ ? graphic_->ClassName() : std::string();
  const auto length = static_cast<std::uint8_t>(name.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteBuffer(name.data(), length);
  if (graphic_) WriteGraphicData(*graphic_, stream);
}

std::unique_ptr<TGraphic> TPicture::CreateRegisteredGraphic(std::string_view className) {
  // Table entries hold no class name, so a trial object is made from each until one matches. The
  // loop runs over a copy of the table, so the factories run without the lock.
  for (const auto& format : FileFormats()) {
    auto graphic = format.Create();
    if (graphic && win::SameText(graphic->ClassName(), className)) return graphic;
  }
  return nullptr;
}

void TPicture::LoadFromFile(std::string_view fileName) {
  std::string extension = Extension(fileName);
  // Only the name decides here; the contents are not examined, unlike in LoadFromStream.
  TGraphicFactory factory = FactoryFor(extension);
  if (!factory) throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
  std::unique_ptr<TGraphic> graphic = factory();
  graphic->LoadFromFile(fileName);
  Attach(std::move(graphic));
}

void TPicture::SaveToFile(std::string_view fileName) {
  // Without a graphic no file is created. The extension does not choose the format: the graphic
  // writes its own.
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::LoadFromStream(win::TStream& stream) {
  std::uint8_t head[4] = {};
  std::int64_t start = stream.Position();
  std::int64_t got = stream.Read(head, sizeof head);
  // Goes back to where the caller's stream stood, not to 0, so the loader sees the signature
  // again. The stream must therefore be seekable.
  stream.SetPosition(start);
  std::unique_ptr<TGraphic> graphic = GraphicForSignature(head, static_cast<std::size_t>(got));
  if (!graphic) throw EInvalidGraphic("Unsupported stream format");
  graphic->LoadFromStream(stream);
  Attach(std::move(graphic));
}

void TPicture::RegisterFileFormat(std::string_view extension, std::string_view description,
                                  std::type_index graphicClass, TGraphicFactory factory) {
  FormatRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  // A new registration replaces the old one for that extension, so built-in formats can be
  // overridden.
  std::erase_if(registry.formats, [&](const TFileFormat& format) { return win::SameText(format.Extension, extension); });
  registry.formats.push_back({std::string(extension), std::string(description), graphicClass, std::move(factory)});
}

void TPicture::UnregisterGraphicClass(std::type_index graphicClass) {
  FormatRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  // Drops every extension of the class at once, such as all four of the JPEG image.
  std::erase_if(registry.formats, [&](const TFileFormat& format) { return format.GraphicClass == graphicClass; });
}

std::vector<TPicture::TFileFormat> TPicture::FileFormats() {
  FormatRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  // Returns a copy made under the lock; later registrations do not show in it.
  return registry.formats;
}

}  // namespace vcl

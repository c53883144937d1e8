#pragma once
// Holds one graphic of any registered class and loads it by file extension or by the data's signature.
// Registered at start: "bmp" TBitmap, "png" TPngImage, "jpg"/"jpeg"/"jpe"/"jfif" TJPEGImage, "ico" TIcon,
// "svg" TSvgGraphic, "gif" TGIFImage;
// other folders register their own classes. In a form the picture is its property "Data":
// [1 byte n][n bytes: the graphic's class name][the graphic's data], nothing after n = 0.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

class TBitmap;

class TPicture : public TPersistent, public TDefinedProperties {
  VCL_CLASS(TPicture, TPersistent)

  TPicture();
  ~TPicture() override;

  // From another picture (a copy of its graphic) or a graphic (a copy of it).
  void Assign(const TPersistent& source) override;

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  // The graphic as a bitmap; another graphic is replaced by an empty bitmap.
  TBitmap& Bitmap();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // By the extension's registered class; raises EInvalidGraphic
  // "Unknown picture file extension (.<ext>)".
  void LoadFromFile(std::string_view fileName);
  void SaveToFile(std::string_view fileName);
  // By the data's first bytes (bitmap, PNG, JPEG, icon); raises EInvalidGraphic
  // "Unsupported stream format".
  void LoadFromStream(win::TStream& stream);

  // Written without an ancestor when a graphic is held, and with an ancestor that is no picture or holds
  // another graphic.
  void DefineProperties(TFiler& filer) override;
  // Only classes registered as picture formats are made: a name of another class raises EReadError.
  virtual void ReadData(win::TStream& stream);
  virtual void WriteData(win::TStream& stream);

  TNotifyEvent OnChange;

  using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
  template <class T>
  static void RegisterFileFormat(std::string_view extension, std::string_view description) {
    RegisterFileFormat(extension, description, typeid(T), [] { return std::unique_ptr<TGraphic>(new T()); });
  }
  static void RegisterFileFormat(std::string_view extension, std::string_view description, std::type_index graphicClass,
                                 TGraphicFactory factory);
  // Removes every extension registered for the class.
  template <class T>
  static void UnregisterGraphicClass() {
    UnregisterGraphicClass(typeid(T));
  }
  static void UnregisterGraphicClass(std::type_index graphicClass);

  struct TFileFormat {
    std::string Extension;
    std::string Description;
    std::type_index GraphicClass;
    TGraphicFactory Create;
  };
  static std::vector<TFileFormat> FileFormats();
  // A graphic of the registered class of that name (any case); null when none is registered.
  static std::unique_ptr<TGraphic> CreateRegisteredGraphic(std::string_view className);

 private:
  void Changed();
  void Attach(std::unique_ptr<TGraphic> graphic);

  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace vcl

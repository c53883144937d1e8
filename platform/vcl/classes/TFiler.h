#pragma once
// Properties a class stores in its own form: binary data that no published property holds. A class
// that has such properties derives from TDefinedProperties too. The reading filer hands one property's
// bytes to the class that defines it; the writing filer collects the bytes of every property the class
// wants written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/FormText.h"

namespace vcl {

class TObject;
class TPersistent;

class TFiler {
 public:
  using TStreamProc = std::function<void(win::TStream& stream)>;

  virtual ~TFiler() = default;

  // What the object being written would inherit; null when it has no ancestor.
  const TPersistent* Ancestor() const { return ancestor_; }
  // hasData: whether writing stores the property at all.
  virtual void DefineBinaryProperty(std::string_view name, const TStreamProc& readData, const TStreamProc& writeData,
                                    bool hasData) = 0;

 protected:
  const TPersistent* ancestor_ = nullptr;
};

class TDefinedProperties {
 public:
  virtual void DefineProperties(TFiler& filer) = 0;

 protected:
  ~TDefinedProperties() = default;
};

// Finds the defined property of the form property's name and reads it from its bytes. A reader that
// leaves bytes unread, or a value that is no binary data, raises EReadError.
class TDefinedPropertyReader : public TFiler {
 public:
  TDefinedPropertyReader(std::string_view name, const TFormProperty& property) : name_(name), property_(property) {}

  // False when the object defines no property of the name.
  bool Read(TObject& object);

  void DefineBinaryProperty(std::string_view name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;

 private:
  std::string name_;
  const TFormProperty& property_;
  bool found_ = false;
};

// The defined properties the object writes, named prefix + name, as binary form properties.
std::vector<TFormProperty> WriteDefinedProperties(TObject& object, const TPersistent* ancestor = nullptr,
                                                  std::string_view prefix = {});

}  // namespace vcl

/*
 * Moves binary properties between an object and its form properties by calling the object's
 * DefineProperties with one of two filers. The reader waits for one name and feeds the stored
 * bytes to that property's read callback; the writer runs the write callbacks and collects a form
 * property for each. An object that does not derive from TDefinedProperties yields false or an
 * empty list.
 */
#include "platform/vcl/classes/TFiler.h"

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TObject.h"

namespace vcl {

namespace {

class TDefinedPropertyWriter : public TFiler {
 public:
  TDefinedPropertyWriter(const TPersistent* ancestor, std::string_view prefix) : prefix_(prefix) { ancestor_ = ancestor; }

  void DefineBinaryProperty(std::string_view name, const TStreamProc&, const TStreamProc& writeData,
                            bool hasData) override {
    if (!hasData || !writeData) return;
    win::TBytesStream stream;
    writeData(stream);
    const auto& bytes = stream.Bytes();
    // The bytes travel in a std::string, which may contain zeros. Prefix "Font." and name "Data"
    // give "Font.Data".
    properties_.push_back(
        {prefix_ + std::string(name), TValue::String(std::string(bytes.begin(), bytes.end())), 0, true});
  }

  // Empties the writer, so it is good for one call.
  std::vector<TFormProperty> Take() { return std::move(properties_); }

 private:
  std::string prefix_;
  std::vector<TFormProperty> properties_;
};

}  // namespace

bool TDefinedPropertyReader::Read(TObject& object) {
  auto* definer = dynamic_cast<TDefinedProperties*>(&object);
  if (!definer) return false;
  definer->DefineProperties(*this);
  return found_;
}

void TDefinedPropertyReader::DefineBinaryProperty(std::string_view name, const TStreamProc& readData,
                                                  const TStreamProc&, bool) {
  // DefineProperties offers all of the object's properties in turn; the first match is taken and
  // the rest pass by.
  if (found_ || !win::SameText(name, name_)) return;
  found_ = true;
  if (!property_.Binary || !readData) throw win::EReadError("Invalid value for property " + property_.Name);
  const std::string& bytes = property_.Value.text;
  win::TBytesStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  readData(stream);
  if (stream.Position() != stream.Size())
    throw win::EReadError("Binary data of " + property_.Name + " was not read whole");
}

std::vector<TFormProperty> WriteDefinedProperties(TObject& object, const TPersistent* ancestor,
                                                  std::string_view prefix) {
  TDefinedPropertyWriter writer(ancestor, prefix);
  if (auto* definer = dynamic_cast<TDefinedProperties*>(&object)) definer->DefineProperties(writer);
  return writer.Take();
}

}  // namespace vcl

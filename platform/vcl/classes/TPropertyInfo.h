#pragma once
// One published property of a class: its name, its kind and how a form-file value is set through the
// class's own setter.
#include <functional>
#include <string>

#include "platform/vcl/classes/TValue.h"

namespace win {
class TStrings;
}

namespace vcl {

class TObject;
class TPersistent;

enum class TPropertyKind {
  Integer,
  Float,
  String,
  Boolean,
  Enumeration,
  Set,
  Strings,    // a string list, written as Name.Strings = ( ... )
  Object,     // an owned sub-object whose own properties are written as Name.Sub = value
  Event,      // an event handler; form files name a method, which a layout cannot set
  Reference,  // a reference to another component, which a layout cannot set
};

struct TPropertyInfo {
  std::string Name;
  TPropertyKind Kind = TPropertyKind::Integer;
  // Scalar kinds: sets the property; false when the value does not fit its type. The setter's own
  // exceptions pass through.
  std::function<bool(TObject&, const TValue&)> SetValue;
  std::function<TValue(const TObject&)> GetValue;
  std::function<TPersistent&(TObject&)> GetObject;     // Object
  std::function<win::TStrings&(TObject&)> GetStrings;  // Strings
};

}  // namespace vcl

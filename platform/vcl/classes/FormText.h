#pragma once
// The text form of the class library's form files, parsed into blocks:
//
//   object InstallerForm: TInstallerForm        (or inherited / inline; "object TClass" without a name)
//     ClientHeight = 570                        integers ($hex), floats, identifiers, True/False
//     Caption = 'Quenor '#39'Studio'#39 +       strings: quoted runs, #nnn characters, + joins lines
//       ' Installer'
//     Anchors = [akLeft, akTop]                 sets
//     Lines.Strings = ('one' 'two')             lists
//     object Button_Next: TXPBitBtn ... end     nested blocks
//   end
//
//     Glyph.Data = {                            binary data: hex digits in pairs, over any number of lines
//       0A0B0C}
//
// Collections < ... > are refused, and so is nesting deeper than MaxFormTextNesting and binary data
// above MaxFormBinarySize bytes. Every error is an EParserError whose message ends with " on line <n>".
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/TValue.h"

namespace vcl {

struct TFormProperty {
  std::string Name;  // a dotted path: Font.Color
  TValue Value;      // binary data: a String holding the bytes
  int Line = 0;
  bool Binary = false;
};

struct TFormObject {
  enum class Kind { Object, Inherited, Inline };

  Kind kind = Kind::Object;
  std::string Name;  // empty for an unnamed block
  std::string ClassName;
  int Line = 0;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
};

// Blocks and lists nested deeper than this are refused; real layouts nest a few levels.
inline constexpr int MaxFormTextNesting = 256;

// Binary data larger than this is refused; the largest images of real layouts take a few megabytes.
inline constexpr std::size_t MaxFormBinarySize = 64u << 20;

// Parses one block and what it holds; text after its "end" is an error.
TFormObject ParseFormText(std::string_view text);
// The block as text that ParseFormText reads back; binary data in lines of 64 hex digits.
std::string FormatFormText(const TFormObject& object);

}  // namespace vcl

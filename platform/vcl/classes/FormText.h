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
// Binary data { ... } and collections < ... > are refused, and so is nesting deeper than
// MaxFormTextNesting. Every error is an EParserError whose message
// ends with " on line <n>".
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/TValue.h"

namespace vcl {

struct TFormProperty {
  std::string Name;  // a dotted path: Font.Color
  TValue Value;
  int Line = 0;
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

// Parses one block and what it holds; text after its "end" is an error.
TFormObject ParseFormText(std::string_view text);

}  // namespace vcl

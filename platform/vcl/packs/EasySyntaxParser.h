#pragma once
// The editor pack's syntax parser as the editor colours its lines with it: a scheme of attribute items
// (one per kind of word, named by its global identifier: white space, reserved words, strings, comments,
// integers, identifiers, symbols) and a default item for the rest. Its words are those of a plain Pascal-like
// script: reserved words from the scheme's list, '...' or "..." strings, // and { } comments, digits.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TComponent.h"
#include "platform/vcl/graphics/TFont.h"

namespace vcl {

class TEasySyntaxParser;

// One font of the scheme: how words of its kind look.
class TEasyAttributeItem {
 public:
  explicit TEasyAttributeItem(std::string globalAttrID = {}) : GlobalAttrID(std::move(globalAttrID)) {}

  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  TColor BackColor() const { return FBackColor; }
  // Tells the parser, which repaints its editors.
  void SetBackColor(TColor value);

  std::string GlobalAttrID;
  int FontID = 0;
  // The back colour; clNone leaves the editor's own.
  TColor FBackColor = clNone;

 private:
  friend class TEasySyntaxParser;
  TFont FFont;
  TEasySyntaxParser* FParser = nullptr;
};

struct TEasySyntaxScheme {
  std::vector<std::unique_ptr<TEasyAttributeItem>> FontList;
  std::set<std::string, win::TextLessNoCase> ResWords;
};

// A stretch of a line and the item it is drawn with.
struct TEasyToken {
  std::size_t Start = 0;
  std::size_t Length = 0;
  const TEasyAttributeItem* Attr = nullptr;
};

class TEasySyntaxParser : public TComponent {
  VCL_CLASS(TEasySyntaxParser, TComponent)

  // Starts with the pack's scheme: white space, reserved words, strings, comments, integers, identifiers
  // and symbols, coloured as the pack colours them.
  TEasySyntaxParser();
  ~TEasySyntaxParser() override;

  TEasyAttributeItem& DefaultAttr() { return FDefaultAttr; }
  TEasySyntaxScheme& Scheme() { return FScheme; }
  // The item whose identifier is the name (letter case aside); the default item when none is.
  const TEasyAttributeItem& AttrOf(std::string_view globalAttrID) const;

  // Changes between the two are announced once, at the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  // The line cut into its words; a comment left open continues into the next line (InComment).
  std::vector<TEasyToken> Parse(std::string_view line, bool& InComment) const;

  // Fired when a change was made outside BeginUpdate/EndUpdate or at the last EndUpdate.
  std::function<void()> OnChange;

 private:
  friend class TEasyAttributeItem;
  void Changed();

  TEasyAttributeItem FDefaultAttr{"tDefault"};
  TEasySyntaxScheme FScheme;
  int FUpdateCount = 0;
  bool FChangedInUpdate = false;
};

}  // namespace vcl

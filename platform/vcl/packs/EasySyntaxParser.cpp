/*
 * Cuts script lines into tokens tied to the items of a colour scheme, and reports changes to that
 * scheme. Parse walks a line from left to right, chooses each token's kind from its first
 * characters and looks the item up by identifier; tokens point at the parser's own items and must
 * not outlive them. Font and back colour changes arrive at Changed, which calls OnChange at once
 * or, during an update, leaves it to the outermost EndUpdate.
 */
#include "platform/vcl/packs/EasySyntaxParser.h"

#include <cctype>

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TEasySyntaxParser) {}

namespace {

// The cast matters: the ctype functions are undefined for negative char values.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void TEasyAttributeItem::SetBackColor(TColor value) {
  if (FBackColor == value) return;
  FBackColor = value;
  if (FParser) FParser->Changed();
}

TEasySyntaxParser::TEasySyntaxParser() {
  const struct {
    const char* id;
    TColor color;
    TFontStyles style;
  } kinds[] = {{"tWhitespace", clWindowText, {}}, {"tResWord", clNavy, {fsBold}},  {"tString", clMaroon, {}},
               {"tComment", clGreen, {fsItalic}}, {"tInteger", clBlue, {}},       {"tIdentifier", clWindowText, {}},
               {"tSymbol", clWindowText, {}}};
  FDefaultAttr.FParser = this;
  FDefaultAttr.FFont.OnChange = [this](TObject*) { Changed(); };
  for (const auto& kind : kinds) {
    auto item = std::make_unique<TEasyAttributeItem>(kind.id);
    // Identifiers count from 1 in list order, so tWhitespace gets 1 and tSymbol 7.
    item->FontID = static_cast<int>(FScheme.FontList.size()) + 1;
    item->FFont.SetColor(kind.color);
    item->FFont.SetStyle(kind.style);
    item->FParser = this;
    item->FFont.OnChange = [this](TObject*) { Changed(); };
    FScheme.FontList.push_back(std::move(item));
  }
  FScheme.ResWords = {"begin", "end",   "var",  "const", "procedure", "function", "if",   "then", "else",
                      "for",   "to",    "do",   "while", "repeat",    "until",    "and",  "or",   "not",
                      "nil",   "true",  "false", "uses", "program",   "unit",     "case", "of",   "with"};
}

TEasySyntaxParser::~TEasySyntaxParser() = default;

const TEasyAttributeItem& TEasySyntaxParser::AttrOf(std::string_view globalAttrID) const {
  for (const auto& item : FScheme.FontList)
    if (win::SameText(item->GlobalAttrID, globalAttrID)) return *item;
  return FDefaultAttr;
}

void TEasySyntaxParser::BeginUpdate() { ++FUpdateCount; }

void TEasySyntaxParser::EndUpdate() {
  // An unmatched EndUpdate does nothing. The flag is cleared before the callback runs, so a change
  // made inside it is announced separately.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && std::exchange(FChangedInUpdate, false) && OnChange) OnChange();
}

void TEasySyntaxParser::Changed() {
  if (FUpdateCount > 0) {
    FChangedInUpdate = true;
    return;
  }
  if (OnChange) OnChange();
}

std::vector<TEasyToken> TEasySyntaxParser::Parse(std::string_view line, bool& InComment) const {
  std::vector<TEasyToken> tokens;
  auto add = [&](std::size_t start, std::size_t end, std::string_view kind) {
    tokens.push_back({start, end - start, &AttrOf(kind)});
  };
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = at;
    const char c = line[at];
    if (InComment || c == '{') {
      // After "x { a" the state stays open, so the next line "b } y" begins with the comment "b
      // }". An empty line yields no tokens and keeps the state.
      const std::size_t close = line.find('}', at);
      InComment = close == std::string_view::npos;
      at = InComment ? line.size() : close + 1;
      add(start, at, "tComment");
    } else if (line.substr(at, 2) == "//") {
      at = line.size();
      add(start, at, "tComment");
    } else if (c == '\'' || c == '"') {
      // Only the same quote closes a string, so 'it''s' becomes two adjacent string tokens. An
      // unclosed string ends with its line and does not carry over.
      const std::size_t close = line.find(c, at + 1);
      at = close == std::string_view::npos ? line.size() : close + 1;
      add(start, at, "tString");
    } else if (IsBlank(c)) {
      while (at < line.size() && IsBlank(line[at])) ++at;
      add(start, at, "tWhitespace");
    } else if (IsDigit(c)) {
      while (at < line.size() && IsDigit(line[at])) ++at;
      add(start, at, "tInteger");
    } else if (IsWordStart(c)) {
      while (at < line.size() && IsWordChar(line[at])) ++at;
      // The word set ignores letter case, so "Begin" is reserved too.
      add(start, at, FScheme.ResWords.count(std::string(line.substr(start, at - start))) ? "tResWord" : "tIdentifier");
    } else {
      // Taking one character guarantees progress; ":=" gives two tokens.
      ++at;
      add(start, at, "tSymbol");
    }
  }
  return tokens;
}

}  // namespace vcl

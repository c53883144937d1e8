/*
 * Converts between form text and a tree of TFormObject blocks. Reading is by recursive descent:
 * the tokenizer holds one current token, and each parse method starts on the first token of its
 * construct and leaves the token after it. Binary data is the exception, read from the characters
 * directly. Errors are thrown as EParserError with a line number, and nothing is returned from a
 * text that fails. Writing walks the tree the same way and produces text in the form the parser
 * reads.
 */
#include "platform/vcl/classes/FormText.h"

#include <charconv>
#include <cstdint>

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/Exceptions.h"

namespace vcl {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

class FormTextParser {
 public:
  explicit FormTextParser(std::string_view text) : text_(text) {
    // Skips a UTF-8 byte order mark, which would otherwise be taken as an unknown character.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    Next();
  }

  TFormObject ParseRoot() {
    if (!AtBlockKeyword()) Error("'object' expected");
    TFormObject root = ParseObject();
    // Anything after the root's closing "end" is refused, a second root block included.
    if (token_ != Token::End) Error("End of text expected");
    return root;
  }

 private:
  enum class Token { End, Symbol, Integer, Float, String, Char };

  // Reports the line where the current token began; code still scanning inside a token passes its
  // own line instead.
  [[noreturn]] void Error(std::string_view what) const { Error(what, tokenLine_); }
  [[noreturn]] static void Error(std::string_view what, int line) {
    throw EParserError(std::string(what) + " on line " + std::to_string(line));
  }

  bool AtChar(char c) const { return token_ == Token::Char && tokenChar_ == c; }
  // Keywords are ordinary symbols compared without regard to case, so the tokenizer knows nothing
  // of them.
  bool AtKeyword(std::string_view keyword) const { return token_ == Token::Symbol && win::SameText(text(), keyword); }
  bool AtBlockKeyword() const { return AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline"); }
  const std::string& text() const { return tokenText_; }

  void Expect(Token token, std::string_view what) const {
    if (token_ != token) Error(what);
  }
  void ExpectChar(char c) const {
    if (!AtChar(c)) Error(std::string("'") + c + "' expected");
  }

  // Each nested block or list is one more call: a hostile text must not exhaust the stack.
  struct NestingGuard {
    FormTextParser& parser;
    explicit NestingGuard(FormTextParser& p) : parser(p) {
      // Blocks and lists share this counter, so a list inside nested blocks counts on top of them.
      if (++parser.nesting_ > MaxFormTextNesting)
        Error("Blocks nested deeper than " + std::to_string(MaxFormTextNesting) + " levels", parser.tokenLine_);
    }
    ~NestingGuard() { --parser.nesting_; }
  };

  TFormObject ParseObject() {
    NestingGuard guard(*this);
    TFormObject object;
    object.Line = tokenLine_;
    // The callers enter only at a block keyword, so what is neither of the first two is "object".
    object.kind = AtKeyword("inherited") ? TFormObject::Kind::Inherited
                  : AtKeyword("inline")  ? TFormObject::Kind::Inline
                                         : TFormObject::Kind::Object;
    Next();
    Expect(Token::Symbol, "Identifier expected");
    // Whether this is the name or the class depends on a colon after it: "object Panel1: TPanel"
    // gives both, "object TPanel" only the class.
    std::string first = text();
    Next();
    if (AtChar(':')) {
      object.Name = first;
      Next();
      Expect(Token::Symbol, "Identifier expected");
      object.ClassName = text();
      Next();
    } else {
      object.ClassName = first;
    }
    if (AtChar('[')) {  // the position among an ancestor's children, which layouts do not change
      Next();
      Expect(Token::Integer, "Number expected");
      Next();
      ExpectChar(']');
      Next();
    }
    for (;;) {
      // Tested before properties, because "end" and the block keywords are symbols too and would
      // be read as property names.
      if (AtKeyword("end")) {
        Next();
        return object;
      }
      if (token_ == Token::End) Error("'end' expected");
      // Children and properties go to separate lists, so how they were interleaved in the text is
      // not kept.
      if (AtBlockKeyword())
        object.Children.push_back(ParseObject());
      else
        object.Properties.push_back(ParseProperty());
    }
  }

  TFormProperty ParseProperty() {
    TFormProperty property;
    property.Line = tokenLine_;
    Expect(Token::Symbol, "Identifier expected");
    property.Name = text();
    Next();
    // The parts are joined again with plain dots, so blanks around a dot disappear from the name.
    while (AtChar('.')) {
      Next();
      Expect(Token::Symbol, "Identifier expected");
      property.Name += "." + text();
      Next();
    }
    ExpectChar('=');
    Next();
    // Must be caught before ParseValue: the position now stands just past the brace, where
    // ParseBinary begins.
    if (AtChar('{')) {
      property.Value = ParseBinary(property.Name);
      property.Binary = true;
    } else {
      property.Value = ParseValue(property.Name);
    }
    return property;
  }

  TValue ParseValue(const std::string& property) {
    switch (token_) {
      case Token::Integer: {
        // Taken before Next, which may overwrite the number with that of the following token.
        TValue value = TValue::Integer(integer_);
        Next();
        return value;
      }
      case Token::Float: {
        TValue value = TValue::Float(real_);
        Next();
        return value;
      }
      case Token::String: {
        std::string joined = text();
        Next();
        // A plus sign joins pieces of a long string split over lines; another string has to follow
        // it.
        while (AtChar('+')) {
          Next();
          Expect(Token::String, "String expected");
          joined += text();
          Next();
        }
        return TValue::String(std::move(joined));
      }
      case Token::Symbol: {
        TValue value = TValue::Identifier(text());
        Next();
        return value;
      }
      default: break;
    }
    if (AtChar('[')) return ParseSet();
    if (AtChar('(')) {
      NestingGuard guard(*this);
      Next();
      std::vector<TValue> items;
      // Items have no separator: (1 2) is a list of two. Items may be lists themselves.
      while (!AtChar(')')) {
        if (token_ == Token::End) Error("')' expected");
        items.push_back(ParseValue(property));
      }
      Next();
      return TValue::List(std::move(items));
    }
    if (AtChar('{')) Error("Binary data of " + property + " cannot stand in a list");
    if (AtChar('<')) Error("Collection " + property + " cannot be read from a layout");
    Error("Invalid property value");
  }

  // Hex digits in pairs, split over lines as the text likes; read straight from the text because a run of
  // digits is no token.
  TValue ParseBinary(const std::string& property) {
    // Remembers the opening brace's line for errors that concern the data as a whole.
    int line = tokenLine_;
    std::string bytes;
    int high = -1;
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size()) Error("'}' expected", line_);
      char c = text_[pos_++];
      if (c == '}') break;
      if (!IsHexDigit(c)) Error("Invalid binary data of " + property, line_);
      // Setting bit 0x20 turns a capital into its small letter, so 'F' and 'f' both give 15.
      int digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      // -1 means no first digit is waiting. A pair may be split by blanks or a line end, since
      // `high` survives the skip.
      if (high < 0) {
        high = digit;
        continue;
      }
      // Checked before the byte is added, so data of exactly the maximum size is still accepted.
      if (bytes.size() >= MaxFormBinarySize) Error("Binary data of " + property + " is too large", line);
      // The first digit is the upper half: A then 3 gives 10 * 16 + 3 = 163.
      bytes += static_cast<char>(high << 4 | digit);
      high = -1;
    }
    if (high >= 0) Error("Odd number of hex digits in binary data of " + property, line);
    // Returns to token reading after the closing brace.
    Next();
    return TValue::String(std::move(bytes));
  }

  TValue ParseSet() {
    Next();
    std::vector<TValue> members;
    // "[]" is an empty set. After a comma a name is required, so "[a,]" fails.
    if (!AtChar(']')) {
      for (;;) {
        Expect(Token::Symbol, "Identifier expected");
        members.push_back(TValue::Identifier(text()));
        Next();
        if (AtChar(']')) break;
        ExpectChar(',');
        Next();
      }
    }
    Next();
    return TValue::Set(std::move(members));
  }

  // The tokenizer.

  char Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

  void SkipBlanks() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      // A carriage return with its line feed counts as one line end, and either alone counts as
      // one too.
      if (c == '\n' || c == '\r') {
        ++line_;
        ++pos_;
        if (c == '\r' && Peek() == '\n') ++pos_;
      } else if (static_cast<unsigned char>(c) <= ' ') {
        ++pos_;
      } else {
        return;
      }
    }
  }

  void Next() {
    SkipBlanks();
    // Read after the blanks are skipped, so the line is where the token starts and not where the
    // last one ended.
    tokenLine_ = line_;
    if (pos_ >= text_.size()) {
      token_ = Token::End;
      return;
    }
    char c = Peek();
    if (IsLetter(c)) {
      std::size_t start = pos_;
      while (IsLetter(Peek()) || IsDigit(Peek())) ++pos_;
      tokenText_ = text_.substr(start, pos_ - start);
      token_ = Token::Symbol;
    } else if (c == '\'' || c == '#') {
      // A quote or # starts a string. A sign starts a number only when a digit or $ follows it
      // directly; otherwise it is a character token, which is what lets + join strings.
      ReadString();
    } else if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
      ReadNumber();
    } else {
      tokenChar_ = c;
      ++pos_;
      token_ = Token::Char;
    }
  }

  // Quoted runs and #nnn characters next to each other make one string.
  void ReadString() {
    // Built in UTF-16 so that two neighbouring # codes holding the halves of a surrogate pair come
    // together before the conversion to UTF-8.
    std::u16string value;
    for (;;) {
      if (Peek() == '\'') {
        ++pos_;
        std::string run;
        for (;;) {
          // A quoted run may not cross a line end.
          if (pos_ >= text_.size() || Peek() == '\n' || Peek() == '\r') Error("Unterminated string", line_);
          char c = text_[pos_++];
          if (c == '\'') {
            // A doubled quote stands for one quote in the text; a single one ends the run.
            if (Peek() != '\'') break;
            ++pos_;
          }
          run += c;
        }
        value += win::Utf8ToUtf16(run);
      } else if (Peek() == '#') {
        ++pos_;
        std::uint32_t code = 0;
        bool hex = Peek() == '$';
        if (hex) ++pos_;
        std::size_t start = pos_;
        while (hex ? IsHexDigit(Peek()) : IsDigit(Peek())) ++pos_;
        auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, code, hex ? 16 : 10);
        // Refuses a # without digits, a number too large for 32 bits and a code beyond the Unicode
        // range.
        if (start == pos_ || error != std::errc() || code > 0x10FFFF) Error("Invalid character code", line_);
        // Codes above 0xFFFF need a surrogate pair: 0x1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        if (code > 0xFFFF) {
          code -= 0x10000;
          value += static_cast<char16_t>(0xD800 + (code >> 10));
          value += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
          value += static_cast<char16_t>(code);
        }
      } else {
        break;
      }
    }
    tokenText_ = win::Utf16ToUtf8(value);
    token_ = Token::String;
  }

  void ReadNumber() {
    std::size_t start = pos_;
    bool negative = Peek() == '-';
    if (Peek() == '-' || Peek() == '+') ++pos_;
    if (Peek() == '$') {
      ++pos_;
      std::size_t digits = pos_;
      while (IsHexDigit(Peek())) ++pos_;
      std::uint64_t value = 0;
      auto [end, error] = std::from_chars(text_.data() + digits, text_.data() + pos_, value, 16);
      if (digits == pos_ || error != std::errc()) Error("Invalid number");
      // Hexadecimal numbers are bit patterns: $FFFFFFFF is -1 as a 32-bit integer.
      integer_ = value <= 0xFFFFFFFFu ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value))
                                      : static_cast<std::int64_t>(value);
      if (negative) integer_ = -integer_;
      token_ = Token::Integer;
      return;
    }
    while (IsDigit(Peek())) ++pos_;
    bool isFloat = false;
    // The point belongs to the number only when a digit follows, so "1." reads as the integer 1
    // and a point.
    if (Peek() == '.' && IsDigit(Peek(1))) {
      isFloat = true;
      ++pos_;
      while (IsDigit(Peek())) ++pos_;
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
      isFloat = true;
      // Steps over the letter and the sign or first digit after it, both checked above.
      pos_ += 2;
      while (IsDigit(Peek())) ++pos_;
    }
    // std::from_chars accepts a leading minus but not a plus, so the plus is left out.
    const char* first = text_.data() + start + (text_[start] == '+' ? 1 : 0);
    const char* last = text_.data() + pos_;
    std::from_chars_result result;
    if (isFloat) {
      result = std::from_chars(first, last, real_);
      token_ = Token::Float;
    } else {
      result = std::from_chars(first, last, integer_);
      token_ = Token::Integer;
    }
    // Catches values out of range as well as numbers not read to their end.
    if (result.ec != std::errc() || result.ptr != last) Error("Invalid number");
  }

  std::string_view text_;
  // The next unread character, already past the current token.
  std::size_t pos_ = 0;
  int line_ = 1;

  Token token_ = Token::End;
  int tokenLine_ = 1;
  int nesting_ = 0;
  std::string tokenText_;
  char tokenChar_ = 0;
  std::int64_t integer_ = 0;
  double real_ = 0;
};

void FormatString(std::string& out, const std::string& text) {
  bool quoted = false;
  // Works byte by byte. Control characters leave the quotes as # codes: it's followed by a line
  // feed becomes 'it''s'#10. Bytes of longer UTF-8 characters stay inside the quotes.
  for (char c : text) {
    if (static_cast<unsigned char>(c) < ' ') {
      if (quoted) out += '\'';
      quoted = false;
      out += '#' + std::to_string(static_cast<int>(c));
      continue;
    }
    if (!quoted) out += '\'';
    quoted = true;
    out += c;
    if (c == '\'') out += c;
  }
  // Closes an open run; an empty text still needs its pair of quotes to read back as a string.
  if (quoted || text.empty()) out += text.empty() ? "''" : "'";
}

void FormatValue(std::string& out, const TValue& value, const std::string& indent) {
  switch (value.kind) {
    case TValue::Kind::Integer: out += std::to_string(value.integer); return;
    case TValue::Kind::Float: {
      char digits[64];
      // Without a precision, to_chars writes the shortest digits that read back as the same value.
      auto end = std::to_chars(digits, digits + sizeof digits, value.real).ptr;
      std::string number(digits, end);
      // Without a point or exponent it would read back as an integer.
      if (number.find_first_of(".e") == std::string::npos) number += ".0";
      out += number;
      return;
    }
    case TValue::Kind::String: FormatString(out, value.text); return;
    case TValue::Kind::Identifier: out += value.text; return;
    case TValue::Kind::Set:
      out += '[';
      for (std::size_t i = 0; i < value.items.size(); ++i) out += (i ? ", " : "") + value.items[i].text;
      out += ']';
      return;
    case TValue::Kind::List:
      out += '(';
      for (const auto& item : value.items) {
        // Each item gets its own line, one level deeper; nested lists deepen the indent further.
        out += "\n" + indent + "  ";
        FormatValue(out, item, indent + "  ");
      }
      out += ')';
      return;
  }
}

void FormatBinary(std::string& out, const std::string& bytes, const std::string& indent) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '{';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Starts a new line every 32 bytes, or 64 digits, the first one directly after the brace.
    if (i % 32 == 0) out += "\n" + indent + "  ";
    auto byte = static_cast<unsigned char>(bytes[i]);
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  out += '}';
}

void FormatObject(std::string& out, const TFormObject& object, const std::string& indent) {
  out += indent;
  out += object.kind == TFormObject::Kind::Inherited ? "inherited " : object.kind == TFormObject::Kind::Inline ? "inline " : "object ";
  // Without a name only the class is written, the form ParseObject reads back as nameless.
  out += object.Name.empty() ? object.ClassName : object.Name + ": " + object.ClassName;
  out += '\n';
  std::string inner = indent + "  ";
  for (const auto& property : object.Properties) {
    out += inner + property.Name + " = ";
    if (property.Binary)
      FormatBinary(out, property.Value.text, inner);
    else
      FormatValue(out, property.Value, inner);
    out += '\n';
  }
  // Children follow all the properties, whatever their order was in a text read earlier.
  for (const auto& child : object.Children) FormatObject(out, child, inner);
  out += indent + "end\n";
}

}  // namespace

TFormObject ParseFormText(std::string_view text) { return FormTextParser(text).ParseRoot(); }

std::string FormatFormText(const TFormObject& object) {
  std::string out;
  FormatObject(out, object, "");
  return out;
}

}  // namespace vcl

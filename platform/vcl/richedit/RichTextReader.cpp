// The rich-text reader: the subset of the format that licence and notice texts use.
#include <QString>
#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <unordered_set>

#include "platform/core/text/CodePages.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/richedit/RichText.h"
#include "platform/vcl/richedit/SymbolFonts.h"

namespace vcl {

namespace {

constexpr int kMaxDepth = 256;
constexpr std::size_t kMaxInstruction = 4096;  // a field instruction's bytes kept; links are far shorter
// An array rather than a pointer, so that sizeof kLineBreak - 1 gives its length of three UTF-8
// bytes.
constexpr char kLineBreak[] = "\u2028";

// One font table entry. A CodePage of 0 means the font names none, and CurrentCodePage() then uses
// the document's.
struct FontEntry {
  std::string Name;
  unsigned CodePage = 0;
  TSymbolFont Symbols = TSymbolFont::None;
};

// What an opening brace copies and the closing brace restores. Anything that must outlive its
// group, such as the field instruction, is a member of Reader instead.
struct GroupState {
  TRichTextRun Format;      // the character format (Text unused)
  // Negative means no font chosen; CurrentFont() resolves that at lookup, so a default font set
  // later still applies.
  int Font = -1;
  int SkipAfterUnicode = 1; // \ucN
  bool Skip = false;        // an ignored destination
  bool FontTable = false;
  bool FieldInstruction = false;  // a field's instruction, read for the address of a hyperlink
  TRichTextParagraph Para;  // the paragraph format (Runs unused)
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Appends one code point as UTF-8 by way of UTF-16, splitting those from U+10000 up into a
// surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
void AppendCodePoint(std::string& out, char32_t cp) {
  char16_t units[2];
  int count = 0;
  if (cp >= 0x10000) {
    units[count++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    units[count++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    units[count++] = static_cast<char16_t>(cp);
  }
  out += QString(reinterpret_cast<const QChar*>(units), count).toStdString();
}

// Words that drop the rest of their group even without \* before them. FontTableWord uses the same
// set, so that an alternative name (falt) does not run into the font's own.
const std::unordered_set<std::string_view>& SkippedDestinations() {
  static const std::unordered_set<std::string_view> names = {
      "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
      "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "pn", "falt",
      "revtbl", "filetbl", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl"};
  return names;
}

// Words that stand for fixed text. A table cell's end becomes a tab and, in ApplyWord, a row's end
// a paragraph, so tables read as tabbed lines.
const std::map<std::string_view, const char*, std::less<>>& NamedCharacters() {
  static const std::map<std::string_view, const char*, std::less<>> names = {
      {"bullet", "\u2022"},    {"emdash", "\u2014"},    {"endash", "\u2013"},  {"lquote", "\u2018"},
      {"rquote", "\u2019"},    {"ldblquote", "\u201C"}, {"rdblquote", "\u201D"}, {"emspace", "\u2003"},
      {"enspace", "\u2002"},   {"qmspace", "\u2005"},   {"tab", "\t"},          {"line", kLineBreak},
      {"cell", "\t"}};
  return names;
}

// Reads the data once from front to back. Step() takes one token at a time: braces push and pop
// the group state, control words change its top, and text bytes gather in bytes_. FlushBytes()
// converts the gathered bytes with the font and format then in force and appends them to the last
// paragraph, so it has to run before anything that alters either. A paragraph takes its own format
// only when it ends.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  // Usable once, as it moves the document out. The first state stands for the outside of all
  // groups, and 24 half points make the starting size 12 points.
  TRichTextDocument Read() {
    document_.emplace_back();
    stack_.emplace_back();
    stack_.back().Format.HalfPoints = 24;
    while (pos_ < data_.size() && !finished_) Step();
    FlushBytes();
    document_.back().Runs.shrink_to_fit();
    // The outermost closing brace sets finished_ without popping, so State() still holds that
    // group's paragraph format for a last paragraph that no \par ended.
    CopyParagraphFormat(document_.back());
    // A \par at the very end opens a paragraph that gets no text; it is not shown as an empty
    // line.
    if (document_.size() > 1 && document_.back().Runs.empty()) document_.pop_back();
    return std::move(document_);
  }

 private:
  GroupState& State() { return stack_.back(); }

  void Step() {
    char c = data_[pos_];
    if (c == '{') {
      ++pos_;
      // The gathered bytes belong to the outer group's font and format, so they go out before the
      // state changes.
      FlushBytes();
      // The stack holds the state outside the document too, so its size is the new group's level.
      if (static_cast<int>(stack_.size()) > kMaxDepth) {
        SkipGroup();
        return;
      }
      // The copy carries Skip, FontTable and FieldInstruction along, so groups nested in such a
      // destination are treated as part of it.
      GroupState copy = State();
      stack_.push_back(std::move(copy));
    } else if (c == '}') {
      ++pos_;
      FlushBytes();
      // What follows the document's outermost group is not part of it.
      if (stack_.size() <= 2) finished_ = true;
      else stack_.pop_back();
    } else if (c == '\\') {
      ++pos_;
      ControlSequence();
    } else if (c == '\r' || c == '\n') {
      // Line ends in the source only wrap it; they are neither text nor paragraph ends.
      ++pos_;
    } else {
      ++pos_;
      if (c == '\t') {
        Text("\t");
      } else {
        TextByte(c);
      }
    }
  }

  // The rest of a group too deep to follow, braces counted, escapes and binary data passed over.
  void SkipGroup() {
    int depth = 1;
    while (pos_ < data_.size() && depth > 0) {
      char c = data_[pos_++];
      if (c == '{') {
        ++depth;
      } else if (c == '}') {
        --depth;
      } else if (c == '\\' && pos_ < data_.size()) {
        if (IsLetter(data_[pos_])) {
          auto [word, param, hasParam] = ControlWord();
          if (word == "bin" && hasParam) SkipBinary(param);
        } else {
          ++pos_;
        }
      }
    }
  }

  struct Word {
    std::string_view Name;
    int Param = 0;
    bool HasParam = false;
  };

  // Reads a word whose backslash is already consumed: up to 32 letters, an optional signed number
  // and one space that merely ends the word. For "\fs24 Text" it returns fs with 24 and leaves
  // pos_ at the T.
  Word ControlWord() {
    std::size_t start = pos_;
    while (pos_ < data_.size() && IsLetter(data_[pos_]) && pos_ - start < 32) ++pos_;
    Word word{data_.substr(start, pos_ - start)};
    std::size_t digits = pos_;
    if (pos_ < data_.size() && data_[pos_] == '-') ++pos_;
    std::size_t numberStart = pos_;
    while (pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '9') ++pos_;
    if (pos_ > numberStart) {
      long long value = 0;
      // Parsing starts at the sign. A number too long even for long long leaves value untouched,
      // so the limit is chosen by the sign; the clamp below handles the rest.
      auto [ptr, ec] = std::from_chars(data_.data() + digits, data_.data() + pos_, value);
      (void)ptr;
      if (ec == std::errc::result_out_of_range) value = data_[digits] == '-' ? INT_MIN : INT_MAX;
      word.Param = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
      word.HasParam = true;
    } else {
      // A minus without digits after it is not a parameter; it is given back and read as text.
      pos_ = digits;
    }
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    return word;
  }

  // A negative count skips nothing, and a count beyond the data stops at its end.
  void SkipBinary(int count) {
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    pos_ = std::min(data_.size(), pos_ + n);
  }

  void ControlSequence() {
    if (pos_ >= data_.size()) return;
    char c = data_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    Word word = ControlWord();
    // Comes before the test for skipped groups, because binary data may hold bytes that look like
    // braces and would upset the group nesting there too.
    if (word.Name == "bin") {
      SkipBinary(word.HasParam ? word.Param : 0);
      return;
    }
    // "{\*\fldinst ...}" is marked as a destination to skip by readers that do not know fields.
    if (word.Name == "fldinst" && !SkippedAbove()) {
      FlushBytes();
      State().Skip = false;
      State().FieldInstruction = true;
      // Emptied for each field, so that a field's result never gets the address of an earlier one.
      fieldInstruction_.clear();
      return;
    }
    if (State().Skip) return;
    if (word.Name == "u") {
      FlushBytes();
      UnicodeCharacter(word.Param);
      return;
    }
    // Font table words are kept from ApplyWord, where \f would select a font for text instead of
    // naming the entry being defined.
    if (State().FontTable) {
      FontTableWord(word);
      return;
    }
    ApplyWord(word);
  }

  void ControlSymbol(char c) {
    if (c == '\'') {
      int high = pos_ < data_.size() ? win::HexDigitValue(data_[pos_]) : -1;
      int low = pos_ + 1 < data_.size() ? win::HexDigitValue(data_[pos_ + 1]) : -1;
      // Without two hex digits only the \' is dropped, and what follows is read as usual.
      if (high < 0 || low < 0) return;
      pos_ += 2;
      // Goes the way of plain bytes, so a double-byte character written as two escapes, or as an
      // escape and a plain character, still converts as one.
      TextByte(static_cast<char>(high * 16 + low));
      return;
    }
    if (State().Skip) return;
    switch (c) {
      case '\\': case '{': case '}': TextByte(c); break;
      case '~': Text("\u00A0"); break;
      case '_': Text("\u2011"); break;
      // Skips the rest of the group; only \fldinst, in ControlSequence, takes this back.
      case '*': State().Skip = true; break;
      case '\r': case '\n': EndParagraph(); break;
      default: break;  // \- (optional hyphen), \| and \: show nothing
    }
  }

  void UnicodeCharacter(int param) {
    // Negative values are 16-bit units written signed; what is then still no unit, NUL and the two
    // non-characters of the unit range are dropped (their fallback still is).
    long long value = param < 0 ? static_cast<long long>(param) + 65536 : param;
    char32_t unit = value > 0 && value < 0xFFFE ? static_cast<char32_t>(value) : 0;
    if (unit == 0) {
      highSurrogate_ = 0;
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_) Text(Utf8Of(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00)));
      highSurrogate_ = 0;
    } else {
      // Word processors write a symbol font's byte B as the private character U+F000 + B.
      char32_t symbol = unit >= 0xF020 && unit <= 0xF0FF
                            ? SymbolFontCharacter(CurrentSymbolFont(), static_cast<unsigned char>(unit & 0xFF))
                            : 0;
      Text(Utf8Of(symbol ? symbol : unit));
    }
    // The fallback characters that follow stand for the same character in readers without \u.
    for (int left = State().SkipAfterUnicode; left > 0 && pos_ < data_.size();) {
      char c = data_[pos_];
      if (c == '{' || c == '}') break;
      if (c == '\\') {
        if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '\'') {
          pos_ = std::min(data_.size(), pos_ + 4);
        } else if (pos_ + 1 < data_.size() && IsLetter(data_[pos_ + 1])) {
          ++pos_;
          Word word = ControlWord();
          if (word.Name == "bin") SkipBinary(word.Param);
        } else {
          pos_ = std::min(data_.size(), pos_ + 2);
        }
      } else if (c == '\r' || c == '\n') {
        ++pos_;
        continue;
      } else {
        ++pos_;
      }
      --left;
    }
  }

  static std::string Utf8Of(char32_t cp) {
    std::string out;
    AppendCodePoint(out, cp);
    return out;
  }

  void FontTableWord(const Word& word) {
    if (word.Name == "f" && word.HasParam) {
      fontTableCurrent_ = word.Param;
      // Creates the entry at once, so the font is known even if no name follows.
      fonts_[word.Param];
    } else if (word.Name == "fcharset" && fontTableCurrent_) {
      fonts_[*fontTableCurrent_].CodePage = win::CharsetCodePage(word.Param);
    } else if (SkippedDestinations().contains(word.Name)) {
      State().Skip = true;
    }
  }

  // Whether a group around the current one is skipped.
  bool SkippedAbove() const {
    // Leaves out the current group, whose own Skip may come from the \* just before \fldinst. A
    // field inside a skipped destination stays skipped.
    return std::any_of(stack_.begin(), stack_.end() - 1, [](const GroupState& group) { return group.Skip; });
  }

  // The address of a HYPERLINK field's instruction: its first quoted argument, or its first word; none
  // for a link to a place in the document itself (\l).
  static std::string HyperlinkAddress(std::string_view instruction) {
    std::string_view rest = win::Trim(instruction);
    if (!win::StartsText("HYPERLINK", rest)) return {};
    // 9 is the length of HYPERLINK.
    rest = win::Trim(rest.substr(9));
    if (rest.starts_with("\\")) return {};
    if (rest.starts_with('"')) {
      rest.remove_prefix(1);
      return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(rest.substr(0, rest.find(' ')));
  }

  void ApplyWord(const Word& word) {
    GroupState& state = State();
    std::string_view name = word.Name;
    int param = word.Param;
    // A switch without a number turns on, as does any number but 0: \b and \b1 start bold, \b0
    // ends it.
    bool on = !word.HasParam || param != 0;
    if (name == "rtf" || name == "ansi") return;
    if (state.FieldInstruction) {
      // Kept as written: a switch such as \l changes what the instruction means.
      if (fieldInstruction_.size() < kMaxInstruction) fieldInstruction_ += "\\" + std::string(name) + " ";
      return;
    }
    if (name == "fldrslt") {
      // The field's result shows the text that links; the group ends the link.
      FlushBytes();
      // The instruction sits in a sibling group that is closed by now, which is why its text is
      // kept in the reader and not in the group state.
      state.Format.Link = HyperlinkAddress(fieldInstruction_);
      return;
    }
    if (name == "fonttbl") {
      FlushBytes();
      state.FontTable = true;
    } else if (SkippedDestinations().contains(name)) {
      FlushBytes();
      state.Skip = true;
    } else if (auto named = NamedCharacters().find(name); named != NamedCharacters().end()) {
      Text(named->second);
    } else if (name == "par" || name == "page" || name == "sect" || name == "row") {
      EndParagraph();
    } else if (name == "ansicpg" && word.HasParam) {
      FlushBytes();
      documentCodePage_ = static_cast<unsigned>(std::max(0, param));
    } else if (name == "deff" && word.HasParam) {
      defaultFont_ = param;
    } else if (name == "uc" && word.HasParam) {
      state.SkipAfterUnicode = std::clamp(param, 0, 16);
    } else if (name == "plain") {
      FlushBytes();
      std::string link = std::move(state.Format.Link);  // a field's result stays a link
      state.Format = TRichTextRun{};
      state.Format.Link = std::move(link);
      state.Format.HalfPoints = 24;
      state.Font = defaultFont_;
    } else if (name == "f" && word.HasParam) {
      // Pending text must keep the old font and format, hence the flush here and before each
      // character format change below.
      FlushBytes();
      state.Font = param;
    } else if (name == "fs" && word.HasParam) {
      FlushBytes();
      state.Format.HalfPoints = std::clamp(param, 1, 3276);
    } else if (name == "b") {
      FlushBytes();
      state.Format.Bold = on;
    } else if (name == "i") {
      FlushBytes();
      state.Format.Italic = on;
    } else if (name == "ul") {
      FlushBytes();
      state.Format.Underline = on;
    } else if (name == "ulnone") {
      FlushBytes();
      state.Format.Underline = false;
    } else if (name == "pard") {
      // No flush for paragraph words: the values are read when the paragraph ends, so the last
      // ones before \par count for all of it, and they carry over to the next paragraph until
      // changed.
      state.Para = TRichTextParagraph{};
    } else if (name == "ql") {
      state.Para.Alignment = TRichTextAlignment::Left;
    } else if (name == "qc") {
      state.Para.Alignment = TRichTextAlignment::Center;
    } else if (name == "qr") {
      state.Para.Alignment = TRichTextAlignment::Right;
    } else if (name == "qj") {
      state.Para.Alignment = TRichTextAlignment::Justify;
    } else if (name == "li") {
      state.Para.LeftIndent = ClampTwips(param);
    } else if (name == "ri") {
      state.Para.RightIndent = ClampTwips(param);
    } else if (name == "fi") {
      state.Para.FirstIndent = ClampTwips(param);
    } else if (name == "sb") {
      state.Para.SpaceBefore = ClampTwips(param);
    } else if (name == "sa") {
      state.Para.SpaceAfter = ClampTwips(param);
    }
  }

  // Limits indents and spacing to 22 inches either way (31680 / 1440).
  static int ClampTwips(int value) { return std::clamp(value, -31680, 31680); }

  // Null when the font table has no such entry; text then keeps the control's font and the
  // document's code page.
  const FontEntry* CurrentFont() const {
    auto font = fonts_.find(stack_.back().Font >= 0 ? stack_.back().Font : defaultFont_);
    return font != fonts_.end() ? &font->second : nullptr;
  }

  // The font's character set goes before the document's code page, since one document can mix
  // fonts of several scripts; 1252 is the last resort.
  unsigned CurrentCodePage() const {
    if (const FontEntry* font = CurrentFont(); font && font->CodePage != 0) return font->CodePage;
    return documentCodePage_ != 0 ? documentCodePage_ : 1252;
  }

  TSymbolFont CurrentSymbolFont() const {
    const FontEntry* font = CurrentFont();
    return font ? font->Symbols : TSymbolFont::None;
  }

  // Bytes of text in the current code page gather until something else comes, so that the two bytes of
  // a double-byte character convert together.
  void TextByte(char byte) {
    if (State().Skip) return;
    // Tested before FontTable, matching ApplyWord: an instruction's bytes are gathered for the
    // address and never shown.
    if (State().FieldInstruction) {
      if (fieldInstruction_.size() < kMaxInstruction) fieldInstruction_ += byte;
      return;
    }
    if (State().FontTable) {
      FontNameByte(byte);
      return;
    }
    bytes_ += byte;
  }

  // Collects a name up to its semicolon. The bytes are converted only there, so that an \fcharset
  // standing before the name decides their code page.
  void FontNameByte(char byte) {
    if (!fontTableCurrent_) return;
    FontEntry& font = fonts_[*fontTableCurrent_];
    if (byte == ';') {
      font.Name = win::CodePageToUtf8(fontNameBytes_, font.CodePage ? font.CodePage : 1252);
      font.Symbols = SymbolFontOf(font.Name);
      fontNameBytes_.clear();
      // Bytes after the semicolon belong to no font until the next \f.
      fontTableCurrent_.reset();
    } else {
      fontNameBytes_ += byte;
    }
  }

  void FlushBytes() {
    if (bytes_.empty()) return;
    std::string text;
    // Symbol fonts are mapped byte by byte, since each byte is a glyph of its own; a byte with no
    // mapping falls back to the code page.
    if (TSymbolFont symbols = CurrentSymbolFont(); symbols != TSymbolFont::None) {
      for (char byte : bytes_) {
        char32_t character = SymbolFontCharacter(symbols, static_cast<unsigned char>(byte));
        if (character) AppendCodePoint(text, character);
        else text += win::CodePageToUtf8(std::string_view(&byte, 1), CurrentCodePage());
      }
    } else {
      text = win::CodePageToUtf8(bytes_, CurrentCodePage());
    }
    bytes_.clear();
    Append(text);
  }

  // For text that is already UTF-8. The flush comes first to keep it behind the bytes read before
  // it.
  void Text(std::string_view text) {
    if (State().Skip || State().FontTable || State().FieldInstruction) return;
    FlushBytes();
    Append(text);
  }

  void Append(std::string_view text) {
    // The copy has an empty Text, so a new run starts empty. Text in the same format as the last
    // run joins it, and format words that cancel out, such as \b\b0, split nothing.
    TRichTextRun format = State().Format;
    // Text of a symbol font is in Unicode by now, drawn by the text font like any other character.
    if (const FontEntry* font = CurrentFont(); font && font->Symbols == TSymbolFont::None)
      format.FontName = font->Name;
    auto& runs = document_.back().Runs;
    if (runs.empty() || !runs.back().SameFormat(format)) runs.push_back(std::move(format));
    runs.back().Text += text;
  }

  void CopyParagraphFormat(TRichTextParagraph& paragraph) {
    const TRichTextParagraph& format = State().Para;
    paragraph.Alignment = format.Alignment;
    paragraph.LeftIndent = format.LeftIndent;
    paragraph.RightIndent = format.RightIndent;
    paragraph.FirstIndent = format.FirstIndent;
    paragraph.SpaceBefore = format.SpaceBefore;
    paragraph.SpaceAfter = format.SpaceAfter;
  }

  void EndParagraph() {
    // An escaped line end can arrive here from a font table or a field instruction, where it must
    // not start a paragraph.
    if (State().Skip || State().FontTable || State().FieldInstruction) return;
    FlushBytes();
    CopyParagraphFormat(document_.back());
    document_.emplace_back();
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  // Never empty: the bottom entry is the outside state, and Step() finishes instead of popping
  // when two or fewer are left. State() depends on this.
  std::vector<GroupState> stack_;
  TRichTextDocument document_;
  std::map<int, FontEntry> fonts_;
  // Set between an entry's \f and the semicolon that ends its name.
  std::optional<int> fontTableCurrent_;
  std::string fontNameBytes_;
  std::string bytes_;
  std::string fieldInstruction_;
  unsigned documentCodePage_ = 1252;
  int defaultFont_ = 0;
  // 0 when no high half is waiting.
  char32_t highSurrogate_ = 0;
  bool finished_ = false;
};

// Invalid bytes decode to U+FFFD, which encodes to other bytes than the input's, so only valid
// text survives the round trip unchanged.
bool IsValidUtf8(std::string_view text) {
  QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// CR LF, a lone CR and a lone LF each end a paragraph, and a line end at the very end adds no
// empty one. Empty input still gives one empty paragraph.
TRichTextDocument ReadPlainText(std::string_view data) {
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  std::string text = IsValidUtf8(data) ? std::string(data) : win::CodePageToUtf8(data, 1252);
  TRichTextDocument document(1);
  std::size_t start = 0;
  // Runs one past the last character so that a final line without a line end is added too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) {
      TRichTextRun run;
      run.Text = text.substr(start, i - start);
      document.back().Runs.push_back(std::move(run));
    }
    if (i == text.size()) break;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
    document.emplace_back();
  }
  if (document.size() > 1 && document.back().Runs.empty()) document.pop_back();
  return document;
}

int Utf16Units(std::string_view text) {
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size());
}

}  // namespace

TRichTextDocument ReadRichText(std::string_view data) {
  // The required opening brace is also what gives the reader its outermost group.
  if (!data.starts_with("{\\rtf")) return ReadPlainText(data);
  return Reader(data).Read();
}

std::string RichTextPlain(const TRichTextDocument& document) {
  std::string out;
  for (std::size_t i = 0; i < document.size(); ++i) {
    // Written between paragraphs only, so the text does not end in a line break of its own.
    if (i > 0) out += "\r\n";
    for (const TRichTextRun& run : document[i].Runs) {
      std::string_view text = run.Text;
      for (std::size_t at; (at = text.find(kLineBreak)) != std::string_view::npos;) {
        out.append(text.substr(0, at)).append("\r\n");
        text.remove_prefix(at + sizeof kLineBreak - 1);
      }
      out += text;
    }
  }
  return out;
}

int RichTextLength(const TRichTextDocument& document) {
  // Paragraphs of "ab" and "c" count 1 + 2 + 1 = 4.
  int length = document.empty() ? 0 : static_cast<int>(document.size()) - 1;
  for (const TRichTextParagraph& paragraph : document)
    for (const TRichTextRun& run : paragraph.Runs) length += Utf16Units(run.Text);
  return length;
}

// Counts as RichTextLength does. For "ab" and "c", a limit of 2 leaves just the first paragraph,
// while 3 also covers its end and leaves an empty second one. A negative limit counts as 0.
void TruncateRichText(TRichTextDocument& document, int limit) {
  int left = std::max(0, limit);
  for (std::size_t p = 0; p < document.size(); ++p) {
    auto& runs = document[p].Runs;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      QString text = QString::fromStdString(runs[r].Text);
      if (text.size() <= left) {
        left -= static_cast<int>(text.size());
        continue;
      }
      int cut = left;
      // A surrogate pair is kept or dropped whole.
      if (cut > 0 && text[cut - 1].isHighSurrogate()) --cut;
      runs[r].Text = text.left(cut).toStdString();
      // A run cut down to nothing is removed, as are the runs after it.
      runs.resize(runs[r].Text.empty() ? r : r + 1);
      document.resize(p + 1);
      return;
    }
    if (p + 1 < document.size()) {
      // No unit is left for this paragraph's end, so the paragraphs after it go as well.
      if (left == 0) {
        document.resize(p + 1);
        return;
      }
      --left;
    }
  }
}

}  // namespace vcl

/*
 * Holds the text of a single-line edit as UTF-16 units, with its caret, selection, scroll
 * position, one-level undo, number mode and key and mouse handling. Typed and pasted text passes
 * the filters in InsertText, then StoreEdited and StoreText, which records undo and rebuilds the
 * display text that measuring and hit testing read. An edit then places the caret and ends in
 * Edited, which drops the selection and reports the change. Positions are indexes of units, and
 * Snap keeps them from falling inside a surrogate pair. Text set by the program goes through
 * SetText instead and starts a new undo history.
 */
#include "controls/basic/edits/XPEditCore.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/text/Text.h"
#include "platform/vcl/controls/input/TClipboard.h"

namespace xp {

namespace {

// A character above 0xFFFF takes two units, a high surrogate followed by a low one; these two
// tests find such pairs so that they are measured, moved over and deleted whole.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int Base(TRadix radix) {
  switch (radix) {
    case TRadix::rdxBinary: return 2;
    case TRadix::rdxOctal: return 8;
    case TRadix::rdxDecimal: return 10;
    case TRadix::rdxHexadecimal: return 16;
  }
  return 10;
}

// Case mapping beyond ASCII, through the C library's Unicode tables.
char16_t MapCase(char16_t c, bool upper) {
  if (c < 0x80) return upper ? static_cast<char16_t>(std::toupper(c)) : static_cast<char16_t>(std::tolower(c));
  // Half a pair has no case of its own, so characters above 0xFFFF keep theirs.
  if (IsHighSurrogate(c) || IsLowSurrogate(c)) return c;
  // Created once and kept for the life of the process. Without this locale, characters beyond
  // ASCII stay as they are.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (!utf8) return c;
  wint_t mapped = upper ? towupper_l(c, utf8) : towlower_l(c, utf8);
  // One unit in gives one unit out, so changing the case never changes the length, and positions
  // and the length limit stay valid.
  return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}

// Failures of the clipboard and undo operations become E_FAIL; the keyboard raises them again.
template <class F>
HRESULT Guard(std::string& error, F&& work) {
  try {
    work();
    return S_OK;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "Edit operation failed";
  }
  return E_FAIL;
}

// Message of the last failed Guard on this thread. A success does not clear it, so it means
// something only right after a result other than S_OK, which is when Check reads it.
thread_local std::string lastError;

void Check(HRESULT result) {
  if (result != S_OK) throw std::runtime_error(lastError);
}

}  // namespace

std::string TXPEditCore::Text() const {
  std::string text = win::Utf16ToUtf8(FText);
  // Runs the conversion of StoreText backwards: the stored characters are turned into ANSI bytes,
  // which are then read as OEM.
  if (FOEMConvert) text = win::OemToUtf8(win::Utf8ToAnsi(text));
  return text;
}

void TXPEditCore::SetText(std::string_view value) {
  std::u16string before = FText;
  StoreText(win::Utf8ToUtf16(value));
  if (FText != before) {
    SendTextChanged();
    Repaint();
  }
  // StoreText has just recorded the old text for undo; this drops it, so Undo cannot go back past
  // a text set by the program.
  ClearUndo();
}

void TXPEditCore::StoreText(std::u16string value) {
  // Encodes the text in the OEM code page and reads those bytes as ANSI, which limits it to what
  // the OEM set can hold.
  if (FOEMConvert) value = win::Utf8ToUtf16(win::AnsiToUtf8(win::Utf8ToOem(win::Utf16ToUtf8(value))));
  if (value == FText) return;
  // Only the first change after ClearUndo or Undo saves the old text, so one Undo takes back a
  // whole run of edits. With "a" set, typing b and then c saves "a" once, and Undo goes from "abc"
  // to "a".
  if (FNeedSaveUndo) {
    FUndoText = FText;
    FNeedSaveUndo = false;
  }
  FText = std::move(value);
  FCanUndo = true;
  RebuildDisplayText();
}

void TXPEditCore::RebuildDisplayText() {
  // The mask has one character for each unit of the text, so an index means the same place in both
  // strings.
  FDisplayText = FPasswordChar ? std::u16string(FText.size(), FPasswordChar) : FText;
  // Positions stay inside the text whatever shortened it.
  int length = Length();
  FCaretPos = std::min(FCaretPos, length);
  FSelBegin = std::min(FSelBegin, length);
  FSelEnd = std::min(FSelEnd, length);
  FFirstChar = std::min(FFirstChar, length);
}

void TXPEditCore::TextChanged() {
  // StoreEdited sets this flag during an edit, which places the caret itself; without the return
  // the caret would jump to the end at each key.
  if (FInTextChanging) return;
  // Comes before the caret move because it renews the visible counts, by which SetCaretPosition
  // decides whether to scroll.
  SetFirstChar(0);
  MoveCaret(Length());
  Change();
}

void TXPEditCore::Change() {
  if (Loading() || FSuppressChange > 0) return;
  FModified = true;
  if (OnChange) OnChange(nullptr);
}

void TXPEditCore::ClearUndo() {
  FUndoText.clear();
  FCanUndo = false;
  FNeedSaveUndo = true;
}

void TXPEditCore::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  Repaint();
}

void TXPEditCore::SetPasswordChar(char16_t value) {
  if (value == FPasswordChar) return;
  FPasswordChar = value;
  RebuildDisplayText();
  // The mask character may be wider or narrower than the text it replaces, so another number of
  // characters fits.
  RecountVisible();
  Repaint();
}

void TXPEditCore::SetCharCase(TEditCharCase value) {
  if (value == FCharCase) return;
  FCharCase = value;
  StoreText(ApplyCharCase(FText));
  Repaint();
}

std::u16string TXPEditCore::ApplyCharCase(std::u16string text) const {
  if (FCharCase == TEditCharCase::ecNormal) return text;
  bool upper = FCharCase == TEditCharCase::ecUpperCase;
  for (char16_t& c : text) c = MapCase(c, upper);
  return text;
}

int TXPEditCore::Snap(int position, bool forward) const {
  int length = static_cast<int>(FText.size());
  if (position <= 0 || position >= length) return std::clamp(position, 0, length);
  // With a pair at indexes 1 and 2, position 2 lies inside it and becomes 3 when going forward and
  // 1 otherwise.
  if (IsHighSurrogate(FText[position - 1]) && IsLowSurrogate(FText[position])) return forward ? position + 1 : position - 1;
  return position;
}

// FSelBegin is the fixed end of the selection and FSelEnd the moving one, which may lie before it:
// 5 and 2 give start 2 and length 3.
int TXPEditCore::SelStart() const { return std::min(FSelBegin, FSelEnd); }
int TXPEditCore::SelLength() const { return std::abs(FSelEnd - FSelBegin); }

void TXPEditCore::SetSelStart(int value) {
  value = Snap(std::clamp(value, 0, Length()), false);
  if (value == SelStart()) return;
  SetCaretPosition(value);
  FSelBegin = FSelEnd = value;
  Repaint();
}

void TXPEditCore::SetSelLength(int value) {
  value = std::clamp(value, 0, Length() - SelStart());
  if (value == SelLength()) return;
  // In a backward selection the caret stands at the moving, lower end. That end becomes the fixed
  // one, so the new length is counted from SelStart.
  if (FSelEnd < FSelBegin) FSelBegin = FCaretPos;
  FSelEnd = Snap(FSelBegin + value, true);
  Repaint();
}

std::string TXPEditCore::SelText() const {
  return win::Utf16ToUtf8(std::u16string_view(FText).substr(SelStart(), SelLength()));
}

void TXPEditCore::SetSelText(std::string_view value) {
  // InsertText ignores an empty string, so replacing the selection with nothing has to be a
  // deletion.
  if (value.empty()) DeleteSelection();
  else InsertText(value);
}

HRESULT TXPEditCore::SelectAll() {
  SetSelStart(0);
  SetSelLength(Length());
  // SetSelLength leaves the caret where it was, so it is brought to the moving end here.
  SetCaretPosition(FSelEnd);
  return S_OK;
}

void TXPEditCore::Clear() {
  StoreText(u"");
  FSelBegin = FSelEnd = 0;
  FFirstChar = 0;
  SetCaretPosition(0);
  RecountVisible();
}

void TXPEditCore::ClearSelection() { DeleteSelection(); }

// --- view -----------------------------------------------------------------------------------------

int TXPEditCore::VisibleCharCount(int first, bool partial) const {
  // Returns units, not characters, so a pair counts 2. With 25 pixels available and characters 10
  // wide, the count is 2 for whole characters and 3 with the clipped one (partial).
  int available = TextAreaWidth(!partial);
  int running = 0, count = 0;
  for (int i = first; i < Length();) {
    int units = (IsHighSurrogate(FDisplayText[i]) && i + 1 < Length()) ? 2 : 1;
    int width = MeasureText(std::u16string_view(FDisplayText).substr(i, units));
    if (running + width > available) {
      if (partial) count += units;
      break;
    }
    running += width;
    count += units;
    i += units;
  }
  return count;
}

int TXPEditCore::FirstCharForCaret(int position) const {
  // Walks back from the position while the characters still fit, which puts the caret near the
  // right end of the view. With 35 pixels, characters 10 wide and position 8, it takes in 7, 6 and
  // 5 and returns 5.
  int available = TextAreaWidth(true);
  int running = 0, first = std::clamp(position, 0, Length());
  while (first > 0) {
    int units = (first >= 2 && IsLowSurrogate(FDisplayText[first - 1]) && IsHighSurrogate(FDisplayText[first - 2])) ? 2 : 1;
    int width = MeasureText(std::u16string_view(FDisplayText).substr(first - units, units));
    if (running + width > available) break;
    running += width;
    first -= units;
  }
  return first;
}

void TXPEditCore::SetFirstChar(int value) {
  // The two counts belong to this first character and to the present text; whatever changes either
  // must renew them.
  FFirstChar = std::clamp(value, 0, Length());
  FCharPartialVisibleCount = VisibleCharCount(FFirstChar, true);
  FCharVisibleCount = VisibleCharCount(FFirstChar, false);
  Repaint();
}

void TXPEditCore::SetCaretPosition(int position) {
  // Does not clamp the position or touch the selection; callers do both. The view scrolls only
  // when the caret would leave it, and a caret right behind the last whole character still counts
  // as inside.
  FCaretPos = position;
  if (position < FFirstChar) SetFirstChar(position);
  else if (position > FFirstChar + FCharVisibleCount) SetFirstChar(FirstCharForCaret(position));
  UpdateCaret();
}

void TXPEditCore::ScrollToCaret() {
  SetFirstChar(FirstCharForCaret(FCaretPos));
  UpdateCaret();
}

int TXPEditCore::PositionFromX(int x) const {
  std::u16string_view text = FDisplayText;
  // Left of the text the result goes back one character at most, so a drag past the left edge
  // scrolls character by character with the mouse moves.
  if (x < 0) {
    if (FFirstChar == 0) return 0;
    int units = (FFirstChar >= 2 && IsLowSurrogate(text[FFirstChar - 1]) && IsHighSurrogate(text[FFirstChar - 2])) ? 2 : 1;
    int width = MeasureText(text.substr(FFirstChar - units, units));
    return -x > width / 2 ? FFirstChar - units : FFirstChar;
  }
  int position = FFirstChar;
  for (int walked = 0; walked < FCharPartialVisibleCount && position < Length();) {
    int units = (IsHighSurrogate(text[position]) && position + 1 < Length()) ? 2 : 1;
    int width = MeasureText(text.substr(position, units));
    // The nearer edge of a character wins. With widths of 10, x = 13 passes the first character,
    // leaves 3 and gives position 1; x = 16 leaves 6, more than half, and gives 2.
    if (width / 2 >= x) return position;
    x -= width;
    position += units;
    walked += units;
  }
  return position;
}

void TXPEditCore::MoveCaret(int position) {
  // Snapping follows the direction of the move, so one step right or left crosses a whole pair
  // instead of stopping at its middle.
  position = Snap(std::clamp(position, 0, Length()), position > FCaretPos);
  bool extend = ShiftHeld() || FMouseSelect;
  // Done before the test for an unmoved caret, because a click or Home at the caret's own place
  // must still drop the selection.
  if (!extend) {
    bool hadSelection = FSelBegin != FSelEnd;
    FSelBegin = FSelEnd = position;
    if (hadSelection) Repaint();
  }
  if (position == FCaretPos) {
    UpdateCaret();
    return;
  }
  if (extend) {
    FSelEnd = position;
    Repaint();
  }
  SetCaretPosition(position);
}

int TXPEditCore::WordLeft() const {
  // Skips the spaces before the caret, then the word: in "ab cd" the caret goes from 5 to 3, then
  // to 0. It reads the display text, so a text masked with '*' counts as one word and its spaces
  // are not given away.
  int i = FCaretPos;
  while (i > 0 && FDisplayText[i - 1] == u' ') --i;
  while (i > 0 && FDisplayText[i - 1] != u' ') --i;
  return i;
}

int TXPEditCore::WordRight() const {
  // Stops at the start of the next word rather than the end of this one: in "ab cd" from 0 to 3,
  // then to 5.
  int i = FCaretPos, length = Length();
  while (i < length && FDisplayText[i] != u' ') ++i;
  if (i == length) return length;
  while (i < length && FDisplayText[i] == u' ') ++i;
  return i;
}

void TXPEditCore::SelectWordAt(int position) {
  const std::u16string& text = FDisplayText;
  int length = Length();
  position = std::clamp(position, 0, length);
  int start, end;
  auto wordAround = [&](int inside) {
    start = end = inside;
    while (start > 0 && text[start - 1] != u' ') --start;
    while (end < length && text[end] != u' ') ++end;
  };
  if (position < length && text[position] != u' ') {
    wordAround(position);
  } else {
    // On a space or at the end, the word to the left is taken, and failing that the first one to
    // the right. In "ab  cd" position 3 selects "ab". A text without any word keeps its selection.
    int i = position - 1;
    while (i >= 0 && text[i] == u' ') --i;
    if (i >= 0) {
      wordAround(i);
    } else {
      int first = position;
      while (first < length && text[first] == u' ') ++first;
      if (first == length) return;
      wordAround(first);
    }
  }
  FSelBegin = start;
  FSelEnd = end;
  Repaint();
  // MoveCaret would collapse the selection just made, so the caret is set directly.
  SetCaretPosition(end);
}

// --- editing --------------------------------------------------------------------------------------

void TXPEditCore::StoreEdited(std::u16string text, bool scroll) {
  // Keeps TextChanged from moving the caret while the notification runs. It is cleared on an
  // exception too, or later texts set from outside would no longer reset the view.
  FInTextChanging = true;
  try {
    StoreText(std::move(text));
    SendTextChanged();
  } catch (...) {
    FInTextChanging = false;
    throw;
  }
  FInTextChanging = false;
  // Callers ask for scrolling when the caret stands at the left edge with nothing useful shown
  // after it or before it; otherwise the view stays and only the counts are renewed.
  if (scroll) ScrollToCaret();
  else RecountVisible();
}

void TXPEditCore::Edited() {
  // Needs the final caret position, so callers run SetCaretPosition first.
  FSelBegin = FSelEnd = FCaretPos;
  Change();
}

bool TXPEditCore::IsNumberChar(char16_t c) const {
  if (FNumberType == TNumberTypeEx::ntNone) return true;
  // Each character is judged alone, not by its place, so "1-2" can be entered in a signed edit;
  // NumberValue reads it as 0.
  if (c == u'-' && (FNumberType == TNumberTypeEx::ntSignedInt || FNumberType == TNumberTypeEx::ntFloat)) return true;
  if (c == u'.' && FNumberType == TNumberTypeEx::ntFloat) return true;
  int base = Base(FNumberRadix);
  // 99 stands for "not a digit" and is above every base, so letters A to F pass in hexadecimal
  // only.
  int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : c >= u'a' && c <= u'f' ? c - u'a' + 10 : 99;
  return digit < base;
}

void TXPEditCore::InsertText(std::string_view text) { InsertText(win::Utf8ToUtf16(text)); }

void TXPEditCore::InsertText(std::u16string_view inserted) {
  if (FReadOnly || inserted.empty()) return;
  int start = SelStart();
  std::u16string text = FText;
  text.erase(start, SelLength());
  FCaretPos = start;
  std::u16string clean;
  for (char16_t c : inserted) {
    // Line breaks and tabs of a pasted text become spaces, as the edit has one line; in the number
    // modes the next test drops them.
    if (c < 0x20) c = u' ';
    if (IsNumberChar(c)) clean += c;
  }
  if (FMaxLength > 0 && text.size() + clean.size() > static_cast<size_t>(FMaxLength)) {
    // The selection is already taken out of the text, so its space counts as free. With a limit of
    // 10 and 8 units left, an insertion of 5 is cut to 2.
    size_t room = FMaxLength > static_cast<int>(text.size()) ? FMaxLength - text.size() : 0;
    if (room > 0 && IsHighSurrogate(clean[room - 1])) --room;  // never half a pair
    clean.resize(room);
  }
  clean = ApplyCharCase(std::move(clean));
  text.insert(start, clean);
  // Replacing the selection with the same characters is no change: no undo text is saved and
  // OnChange is not called.
  if (text == FText) {
    FSelBegin = FSelEnd = FCaretPos;
    Repaint();
    return;
  }
  StoreEdited(std::move(text), FFirstChar == FCaretPos && FCaretPos == Length());
  SetCaretPosition(FCaretPos + static_cast<int>(clean.size()));
  Edited();
}

void TXPEditCore::DeleteBack(int count) {
  if (FReadOnly || FCaretPos == 0 || count <= 0) return;
  // Snapping back widens the deletion to the start of a pair, so one Backspace removes both
  // halves.
  int from = Snap(std::max(0, FCaretPos - count), false);
  std::u16string text = FText;
  text.erase(from, FCaretPos - from);
  // Moved before the text is stored, because the scroll condition and ScrollToCaret work from the
  // new position.
  FCaretPos = from;
  StoreEdited(std::move(text), FCaretPos == FFirstChar);
  SetCaretPosition(FCaretPos);
  Edited();
}

void TXPEditCore::DeleteForward(int count) {
  if (FReadOnly || FCaretPos >= Length() || count <= 0) return;
  // Snaps forward, so Delete before a pair takes both its units.
  int to = Snap(std::min(Length(), FCaretPos + count), true);
  std::u16string text = FText;
  text.erase(FCaretPos, to - FCaretPos);
  StoreEdited(std::move(text), FFirstChar == FCaretPos && FCaretPos == Length());
  SetCaretPosition(FCaretPos);
  Edited();
}

void TXPEditCore::DeleteSelection() {
  // Read first, because MoveCaret normally collapses the selection and the length would then be 0.
  int length = SelLength();
  MoveCaret(SelStart());
  DeleteForward(length);
}

HRESULT TXPEditCore::Undo() {
  return Guard(lastError, [&] {
    if (!CanUndo()) return;
    // Lets StoreText save the present text as the new undo text, so a second Undo brings it back.
    // FUndoText is passed by value, so overwriting it there does no harm.
    FNeedSaveUndo = true;
    StoreText(FUndoText);
    // StoreText has cleared the flag again; setting it makes the next edit start a new undo run
    // from the restored text.
    FNeedSaveUndo = true;
    SendTextChanged();
    SelectAll();
  });
}

HRESULT TXPEditCore::CopyToClipboard() {
  return Guard(lastError, [&] {
    // A masked text is never put on the clipboard; the call still succeeds.
    if (FPasswordChar) return;
    WriteClipboard(std::u16string_view(FText).substr(SelStart(), SelLength()));
  });
}

HRESULT TXPEditCore::CutToClipboard() {
  HRESULT result = CopyToClipboard();
  // When copying fails the selection stays in the edit, so nothing is lost.
  if (result != S_OK) return result;
  return Guard(lastError, [&] { DeleteSelection(); });
}

HRESULT TXPEditCore::PasteFromClipboard() {
  return Guard(lastError, [&] {
    std::u16string text;
    // Goes through InsertText, so read-only, number mode, length limit and case hold for pasted
    // text as for typed text.
    if (ReadClipboard(text)) InsertText(std::u16string_view(text));
  });
}

bool TXPEditCore::ReadClipboard(std::u16string& text) const {
  if (!vcl::Clipboard().HasFormat(vcl::CF_UNICODETEXT)) return false;
  text = win::Utf8ToUtf16(vcl::Clipboard().AsText());
  return true;
}

void TXPEditCore::WriteClipboard(std::u16string_view text) { vcl::Clipboard().SetAsText(win::Utf16ToUtf8(text)); }

// --- number mode ----------------------------------------------------------------------------------

double TXPEditCore::NumberValue() const {
  std::string text = win::Utf16ToUtf8(FText);
  switch (FNumberType) {
    case TNumberTypeEx::ntNone: return 0;
    case TNumberTypeEx::ntUnsignedInt: {
      constexpr std::string_view digits = "0123456789ABCDEF";
      std::uint64_t base = static_cast<std::uint64_t>(Base(FNumberRadix)), value = 0;
      constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
      for (char c : text) {
        // Only the digits of the radix are searched, and any other character counts as 0: decimal
        // "1x2" reads as 102. Hexadecimal "ff" gives 15 * 16 + 15 = 255.
        size_t digit = digits.substr(0, base).find(win::AsciiUpper(c));
        if (digit == std::string_view::npos) digit = 0;
        // Beyond 64 bits the text reads as the largest value instead of wrapping round.
        if (value > (largest - digit) / base) return static_cast<double>(largest);
        value = value * base + digit;
      }
      return static_cast<double>(value);
    }
    case TNumberTypeEx::ntSignedInt: {
      std::int64_t value = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be a number that fits: an empty text, a lone "-", trailing characters
      // or an overflow all give 0.
      return error == std::errc() && end == text.data() + text.size() ? static_cast<double>(value) : 0;
    }
    case TNumberTypeEx::ntFloat: {
      double value = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      return error == std::errc() && end == text.data() + text.size() ? value : 0;
    }
  }
  return 0;
}

void TXPEditCore::SetNumberValue(double value) {
  std::string text;
  switch (FNumberType) {
    case TNumberTypeEx::ntNone: return;
    case TNumberTypeEx::ntUnsignedInt: {
      // A negative value (or none at all) writes "0"; the digits are defined for 0 and above only.
      double rounded = std::isnan(value) || value < 0 ? 0 : std::nearbyint(value);
      // As a double the limit is 2^64, one more than the type holds, so values from there up are
      // replaced by the largest number before the cast.
      std::uint64_t number = rounded >= 18446744073709551615.0 ? std::numeric_limits<std::uint64_t>::max()
                                                                : static_cast<std::uint64_t>(rounded);
      std::uint64_t base = static_cast<std::uint64_t>(Base(FNumberRadix));
      // Takes the digits from the last to the first and puts each in front: 10 in binary gives 0,
      // 1, 0, 1 and so "1010". The test at the end lets 0 write one digit.
      do {
        text.insert(text.begin(), "0123456789ABCDEF"[number % base]);
        number /= base;
      } while (number > 0);
      break;
    }
    case TNumberTypeEx::ntSignedInt: {
      double rounded = std::isnan(value) ? 0 : std::nearbyint(value);
      // The upper bound is the largest double below 2^63; a bound of 2^63 itself would overflow in
      // the cast.
      rounded = std::clamp(rounded, -9223372036854775808.0, 9223372036854774784.0);
      text = std::to_string(static_cast<std::int64_t>(rounded));
      break;
    }
    case TNumberTypeEx::ntFloat: {
      // Room for the longest result: a sign, 309 digits, the point and the 15 decimals
      // SetNumberPrecision allows. The fixed format writes no exponent, which IsNumberChar would
      // not accept either.
      char buffer[400];
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, FNumberPrecision);
      text.assign(buffer, error == std::errc() ? end : buffer);
      break;
    }
  }
  SetText(text);
}

void TXPEditCore::RewriteNumber(const std::function<void()>& change) {
  // While loading, only the settings change and the text is left alone.
  if (Loading()) {
    change();
    return;
  }
  // The value must be read under the old settings and written under the new ones: "255" becomes
  // "FF" when the radix goes from decimal to hexadecimal. Leaving ntNone starts from 0, and going
  // to ntNone keeps the text.
  double value = NumberValue();
  change();
  SetNumberValue(value);
}

void TXPEditCore::SetNumberType(TNumberTypeEx value) {
  RewriteNumber([&] {
    FNumberType = value;
    // Signed and float numbers are read and written in decimal only. SetNumberRadix keeps the same
    // rule from its side by turning the type to unsigned.
    if (value == TNumberTypeEx::ntSignedInt || value == TNumberTypeEx::ntFloat) FNumberRadix = TRadix::rdxDecimal;
  });
  NumberTypeChanged();
}

void TXPEditCore::SetNumberRadix(TRadix value) {
  RewriteNumber([&] {
    FNumberRadix = value;
    if (value != TRadix::rdxDecimal && FNumberType != TNumberTypeEx::ntNone) FNumberType = TNumberTypeEx::ntUnsignedInt;
  });
}

void TXPEditCore::SetNumberPrecision(TPrecision value) {
  RewriteNumber([&] { FNumberPrecision = std::min<TPrecision>(value, 15); });
}

// --- keyboard and mouse ---------------------------------------------------------------------------

void TXPEditCore::EditKeyDown(vcl::WORD key, vcl::TShiftState shift) {
  // The shift state can hold mouse buttons as well; keeping just the three keys makes the exact
  // comparisons below work.
  vcl::TShiftState modifiers;
  for (auto item : {vcl::ssShift, vcl::ssAlt, vcl::ssCtrl})
    if (shift.Contains(item)) modifiers.Include(item);
  bool none = modifiers == vcl::TShiftState{};
  bool onlyShift = modifiers == vcl::TShiftState{vcl::ssShift};
  bool onlyCtrl = modifiers == vcl::TShiftState{vcl::ssCtrl};
  bool ctrl = modifiers.Contains(vcl::ssCtrl);
  switch (key) {
    case vcl::VK_BACK:
      // Plain Backspace is handled in EditKeyPress as character 8; only Alt+Backspace, which
      // undoes, is taken here.
      if (modifiers == vcl::TShiftState{vcl::ssAlt}) Check(Undo());
      break;
    case vcl::VK_END: MoveCaret(Length()); break;
    case vcl::VK_HOME: MoveCaret(0); break;
    // Positions such as -1 may be passed, as MoveCaret clamps them; it also extends the selection
    // when Shift is held.
    case vcl::VK_LEFT: MoveCaret(ctrl ? WordLeft() : FCaretPos - 1); break;
    case vcl::VK_RIGHT: MoveCaret(ctrl ? WordRight() : FCaretPos + 1); break;
    case vcl::VK_INSERT:
      if (onlyShift) Check(PasteFromClipboard());
      else if (onlyCtrl) Check(CopyToClipboard());
      break;
    case vcl::VK_DELETE:
      if (none) {
        if (SelLength() != 0) DeleteSelection();
        else DeleteForward(1);
      } else if (onlyShift) {
        Check(CutToClipboard());
      }
      break;
    default: break;
  }
}

void TXPEditCore::EditKeyPress(char32_t key) {
  if (FSuppressKeyPress > 0) return;
  if (key >= 0x20) {
    std::u16string units;
    if (key > 0xFFFF) {
      // Splits the code point into a pair: 0x1F600 leaves 0xF600, whose upper bits give 0xD83D and
      // lower ten bits 0xDE00. Both go to InsertText in one call, so the length limit cannot part
      // them.
      key -= 0x10000;
      units = {static_cast<char16_t>(0xD800 + (key >> 10)), static_cast<char16_t>(0xDC00 + (key & 0x3FF))};
    } else {
      units = {static_cast<char16_t>(key)};
    }
    InsertText(std::u16string_view(units));
    return;
  }
  // Control characters carry the number of their letter: 3 is Ctrl+C, 22 Ctrl+V, 24 Ctrl+X and 26
  // Ctrl+Z, while 8 is Backspace.
  switch (key) {
    // Ctrl+A, as the system's own edits take it.
    case 1: Check(SelectAll()); break;
    case 3: Check(CopyToClipboard()); break;
    case 8:
      if (SelLength() != 0) DeleteSelection();
      else DeleteBack(1);
      break;
    case 22: Check(PasteFromClipboard()); break;
    case 24: Check(CutToClipboard()); break;
    case 26: Check(Undo()); break;
    default: break;
  }
}

void TXPEditCore::EditMouseDown(vcl::TMouseButton button, bool doubleClick, bool gaveFocus, int textX, bool inTextRect) {
  if (button != vcl::mbLeft || !inTextRect) return;
  if (doubleClick) {
    SelectWordAt(PositionFromX(textX));
    return;
  }
  // Comes before FMouseSelect is set, so the press drops the old selection and fixes the start of
  // the drag instead of extending, unless Shift is held.
  MoveCaret(PositionFromX(textX));
  CaptureMouse(true);
  FMouseSelect = true;
  // Selecting everything waits for the button's release, so that a drag begun by the same click
  // can still select a part.
  if (gaveFocus && FAutoSelect) FNeedSelectAll = true;
}

void TXPEditCore::EditMouseMove(int textX) {
  if (!FMouseSelect) return;
  int position = PositionFromX(textX);
  // Only a move to another character cancels the pending selection; a slight shake of the mouse
  // does not.
  if (position != FCaretPos) FNeedSelectAll = false;
  MoveCaret(position);
}

void TXPEditCore::EditMouseUp() {
  CaptureMouse(false);
  FMouseSelect = false;
  if (FNeedSelectAll) {
    SelectAll();
    FNeedSelectAll = false;
  }
}

void TXPEditCore::EditEnter(bool leftButtonDown) {
  // With the left button down the focus comes from a click, and EditMouseDown and EditMouseUp
  // decide about selecting all.
  if (FAutoSelect && !leftButtonDown) SelectAll();
  else ScrollToCaret();
}

}  // namespace xp

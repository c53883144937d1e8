/*
 * Searches and trims text for the controls, strips accelerator markers and orders texts that
 * contain numbers. CompareTextNatural cuts both texts into digit and non-digit chunks and compares
 * them pair by pair, while NaturalCompareText first tries the whole texts as numbers and then
 * looks for the first differing token. Both use plain text comparison when that walk finds no
 * difference.
 */
#include "controls/basic/core/StringHelpers.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/text/Text.h"

namespace xp {

int ReversePos(std::string_view sub, std::string_view s, int from) {
  if (sub.empty() || s.empty() || s.size() < sub.size() || from < 1) return 0;
  // A start past the last possible place is pulled back to it. In "banana", looking for "a" from 5
  // searches back from index 4, finds index 3 and returns 4.
  std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(from - 1), s.size() - sub.size());
  std::size_t found = s.rfind(sub, start);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string AddTrailingBackslash(std::string_view s) {
  std::string result(s);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

std::string RemoveTrailingBackslash(std::string_view s) {
  if (!s.empty() && s.back() == '\\') s.remove_suffix(1);
  return std::string(s);
}

int StripAccelChars(std::string& s) {
  int accel = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '&') {
      ++i;
      continue;
    }
    s.erase(i, 1);
    // The erased marker's place now holds the marked character: "&File" becomes "File" and gives
    // 1. A second "&" is a literal one and sets no position.
    if (i >= s.size() || s[i] != '&') accel = static_cast<int>(i) + 1;
    // Scanning goes on from the character that moved in, so "&&" keeps its second "&".
    ++i;
  }
  return accel;
}

std::string RemoveAccelChars(std::string_view s) {
  std::string copy(s);
  StripAccelChars(copy);
  return copy;
}

namespace {

int Sign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One chunk starting at pos: characters of the class of its first one, spaces included but not counted.
struct Chunk {
  std::string chars;  // without the spaces
  bool digits = false;
};

Chunk TakeChunk(std::string_view s, std::size_t& pos) {
  Chunk chunk;
  if (pos >= s.size()) return chunk;
  chunk.digits = IsDigit(s[pos]);
  // Spaces join the running chunk without being stored, so "12 34" is the single number 1234 and
  // the next chunk starts on a non-space.
  while (pos < s.size() && (s[pos] == ' ' || IsDigit(s[pos]) == chunk.digits)) {
    if (s[pos] != ' ') chunk.chars += s[pos];
    ++pos;
  }
  return chunk;
}

int CompareChunks(std::string_view s1, std::string_view s2, bool caseSensitive) {
  std::size_t p1 = 0, p2 = 0;
  while (p1 < s1.size() && s1[p1] == ' ') ++p1;
  while (p2 < s2.size() && s2[p2] == ' ') ++p2;
  for (;;) {
    Chunk a = TakeChunk(s1, p1), b = TakeChunk(s2, p2);
    if (a.chars.empty() && b.chars.empty()) return 0;
    bool d = a.digits && b.digits && !a.chars.empty() && !b.chars.empty();
    int negate = 1;
    const Chunk* shorter = &a;
    const Chunk* longer = &b;
    // The loop below runs over the longer chunk, so the two may trade roles; negate turns the sign
    // back to the order of s1 and s2.
    if (b.chars.size() < a.chars.size()) {
      std::swap(shorter, longer);
      negate = -1;
    }
    std::size_t nl = longer->chars.size(), ns = shorter->chars.size(), used = 0;
    for (std::size_t i = 0; i < nl; ++i) {
      char cs;
      // Digit runs are aligned on the right by padding the shorter with zeros: 9 against 10
      // compares as 09 against 10 and comes first. No number is built, so long runs cannot
      // overflow.
      if (d && i < nl - ns) {
        cs = '0';
      } else {
        // Other chunks are padded with a zero byte at the end, so a text that is a prefix of the
        // other sorts first.
        cs = used < ns ? shorter->chars[used++] : '\0';
      }
      char cl = longer->chars[i];
      if (!caseSensitive && !d) {
        cs = win::AsciiLower(cs);
        cl = win::AsciiLower(cl);
      }
      int diff = static_cast<unsigned char>(cs) - static_cast<unsigned char>(cl);
      if (diff != 0) return negate * diff;
    }
  }
}

// Val of the whole text, accepting what the class library's number reader accepts.
bool ParseNumber(std::string_view text, double& value) {
  // An empty text counts as the number 0.
  if (text.empty()) {
    value = 0;
    return true;
  }
  char first = text.front();
  if (!(first == '.' || IsDigit(first) || first == '+' || first == '-')) return false;
  std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  // The number must use up the whole text: "24.1" passes, but "24.1.0" fails because reading stops
  // at the second dot.
  return end == copy.c_str() + copy.size();
}

bool HasNumberChar(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c == '.' || IsDigit(c); });
}

int CharClass(char c) { return c == '.' || IsDigit(c) ? 1 : 0; }

std::string_view TakeToken(std::string_view s, std::size_t& pos, bool first) {
  std::size_t start = pos;
  // Only the first token may take a leading sign; later on, "+" and "-" count as ordinary text.
  if (first && pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
  if (pos < s.size()) {
    int cls = CharClass(s[pos]);
    while (pos < s.size() && CharClass(s[pos]) == cls) ++pos;
  }
  return s.substr(start, pos - start);
}

int CompareNumbersOrText(std::string_view a, std::string_view b) {
  double x = 0, y = 0;
  if (ParseNumber(a, x) && ParseNumber(b, y)) return x < y ? -1 : x > y ? 1 : 0;
  return Sign(win::CompareText(a, b));
}

}  // namespace

int CompareTextNatural(std::string_view s1, std::string_view s2, bool caseSensitive) {
  int b = caseSensitive ? Sign(std::string_view(s1).compare(s2)) : Sign(win::CompareText(s1, s2));
  if (b == 0) return 0;
  int c = CompareChunks(s1, s2, caseSensitive);
  // Chunks can tie for different texts, such as "a1" and "a01"; the plain comparison then decides,
  // so these do not come out equal.
  if (c == 0) c = b;
  return Sign(c);
}

int NaturalCompareText(std::string_view s1, std::string_view s2) {
  if (s1 == s2) return 0;
  double x = 0, y = 0;
  if (ParseNumber(s1, x) && ParseNumber(s2, y)) return x < y ? -1 : x > y ? 1 : 0;
  if (HasNumberChar(s1) && HasNumberChar(s2)) {
    // Spaces are dropped from copies, and the tokens are views into those copies. "Part 9" and
    // "Part 10" share the token "Part", then 9 against 10 is decided by value.
    std::string a(s1), b(s2);
    std::erase(a, ' ');
    std::erase(b, ' ');
    std::size_t pa = 0, pb = 0;
    bool first = true;
    for (;;) {
      std::string_view ta = TakeToken(a, pa, first), tb = TakeToken(b, pb, first);
      first = false;
      if (ta.empty() && tb.empty()) return Sign(win::CompareText(s1, s2));
      if (ta != tb) return CompareNumbersOrText(ta, tb);
    }
  }
  return Sign(win::CompareText(s1, s2));
}

}  // namespace xp

/*
 * Implements a list of strings, each with an attached object, in two layers. The base class builds
 * copying, name and value access and the delimited and line-based text forms on a few primitives
 * such as Get, Insert, Delete and Count; the derived class stores the items in a vector and can
 * keep them sorted. Compound edits in the base run between BeginUpdate and EndUpdate, whose
 * counter holds OnChange back until the outermost EndUpdate. While the list is sorted, Find both
 * looks strings up and picks the place of new ones, so the items must stay in the order
 * CompareStrings defines.
 */
#include "platform/core/text/TStringList.h"

#include <algorithm>
#include <numeric>

#include "platform/core/text/Text.h"

namespace win {

namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed and count as blanks,
// splitting UTF-8 text.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// TStrings

void TStrings::IndexError(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Put(int index, std::string_view s) {
  // Read before Delete, which removes the object together with its string.
  std::any object = GetObject(index);
  BeginUpdate();
  Delete(index);
  InsertObject(index, s, std::move(object));
  EndUpdate();
}

// The base stores no objects: a valid index gives an empty one, and PutObject drops what it is
// given.
std::any TStrings::GetObject(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  return {};
}

void TStrings::PutObject(int, std::any) {}

int TStrings::Add(std::string_view s) {
  int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(std::string_view s, std::any object) {
  // The object goes to the index Add reports, which need not be the end of the list.
  int index = Add(s);
  PutObject(index, std::move(object));
  return index;
}

void TStrings::InsertObject(int index, std::string_view s, std::any object) {
  Insert(index, s);
  PutObject(index, std::move(object));
}

void TStrings::AddStrings(const TStrings& strings) {
  BeginUpdate();
  for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Get(i), strings.GetObject(i));
  EndUpdate();
}

void TStrings::Assign(const TStrings& source) {
  // Clearing first would otherwise destroy the strings about to be copied.
  if (&source == this) return;
  BeginUpdate();
  Clear();
  AddStrings(source);
  EndUpdate();
}

// Compares the exact text, so case counts here whatever CompareStrings does; objects are not
// compared.
bool TStrings::Equals(const TStrings& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != other.Get(i)) return false;
  return true;
}

void TStrings::Exchange(int index1, int index2) {
  BeginUpdate();
  // Both strings and both objects are copied out before the first Put overwrites anything. Put
  // keeps the object already at its index, hence the separate PutObject calls.
  std::string s1 = Get(index1), s2 = Get(index2);
  std::any o1 = GetObject(index1), o2 = GetObject(index2);
  Put(index1, s2);
  PutObject(index1, std::move(o2));
  Put(index2, s1);
  PutObject(index2, std::move(o1));
  EndUpdate();
}

// newIndex is the position after the removal: moving 0 to 2 in a, b, c gives b, c, a.
void TStrings::Move(int currentIndex, int newIndex) {
  if (currentIndex == newIndex) return;
  BeginUpdate();
  std::string s = Get(currentIndex);
  std::any object = GetObject(currentIndex);
  Delete(currentIndex);
  InsertObject(newIndex, s, std::move(object));
  EndUpdate();
}

int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfObject(const std::function<bool(const std::any&)>& matches) const {
  for (int i = 0; i < Count(); ++i)
    if (matches(GetObject(i))) return i;
  return -1;
}

std::string TStrings::Names(int index) const {
  std::string s = Get(index);
  // The first separator splits the line: with "=", "a=b=c" has the name "a" and the value "b=c". A
  // line without one has neither.
  auto pos = s.find(nameValueSeparator_);
  return pos == std::string::npos ? std::string() : s.substr(0, pos);
}

std::string TStrings::ValueFromIndex(int index) const {
  std::string s = Get(index);
  auto pos = s.find(nameValueSeparator_);
  return pos == std::string::npos ? std::string() : s.substr(pos + 1);
}

void TStrings::SetValueFromIndex(int index, std::string_view value) {
  // An empty value removes the line, as in SetValue.
  if (value.empty()) {
    Delete(index);
    return;
  }
  Put(index, Names(index) + nameValueSeparator_ + std::string(value));
}

int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    std::string s = Get(i);
    auto pos = s.find(nameValueSeparator_);
    // A line without the separator never matches, not even an empty name.
    if (pos != std::string::npos && CompareStrings(std::string_view(s).substr(0, pos), name) == 0) return i;
  }
  return -1;
}

// A missing name and a name with an empty value both give an empty string; IndexOfName tells them
// apart.
std::string TStrings::Values(std::string_view name) const {
  int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line = std::string(name) + nameValueSeparator_ + std::string(value);
  if (index < 0)
    Add(line);
  else
    Put(index, line);
}

std::string TStrings::FormatDelimited(char delimiter, char quoteChar, bool strict) const {
  int count = Count();
  // A single empty string would otherwise give the same empty text as an empty list.
  // ParseDelimited reads the two quotes back as one empty string.
  if (count == 1 && Get(0).empty()) return std::string(2, quoteChar);
  std::string result;
  for (int i = 0; i < count; ++i) {
    std::string s = Get(i);
    // Blanks and control characters need quotes only in non-strict mode, where ParseDelimited
    // treats them as separators.
    bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
      return c == quoteChar || c == delimiter || (!strict && IsBlankOrControl(c));
    });
    if (needsQuotes) {
      std::string quoted(1, quoteChar);
      for (char c : s) {
        quoted += c;
        // A quote inside the string is doubled: with '"', a"b is written as "a""b".
        if (c == quoteChar) quoted += c;
      }
      quoted += quoteChar;
      s = std::move(quoted);
    }
    if (i > 0) result += delimiter;
    result += s;
  }
  return result;
}

void TStrings::ParseDelimited(std::string_view text, char delimiter, char quoteChar, bool strict) {
  auto skipBlanks = [&](std::size_t& p) {
    // NUL ends the text as it does for the class library.
    while (!strict && p < text.size() && text[p] != '\0' && IsBlankOrControl(text[p])) ++p;
  };
  BeginUpdate();
  Clear();
  std::size_t p = 0;
  skipBlanks(p);
  while (p < text.size() && text[p] != '\0') {
    std::string s;
    if (text[p] == quoteChar) {
      ++p;
      // Between quotes, delimiters, blanks and even NUL are plain text. A doubled quote stands for
      // one, and without a closing quote the string runs to the end.
      while (p < text.size()) {
        if (text[p] == quoteChar) {
          if (p + 1 < text.size() && text[p + 1] == quoteChar) {
            s += quoteChar;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        s += text[p++];
      }
    } else {
      std::size_t start = p;
      while (p < text.size() && text[p] != '\0' && text[p] != delimiter && (strict || !IsBlankOrControl(text[p])))
        ++p;
      s = text.substr(start, p - start);
    }
    // No delimiter is required after an item: in non-strict mode "a b,c" gives three strings. Two
    // delimiters in a row give an empty string between them.
    Add(s);
    skipBlanks(p);
    if (p < text.size() && text[p] == delimiter) {
      ++p;
      // The loop ends with the text, so the empty string after a final delimiter is added here:
      // "a," gives "a" and "".
      if (p >= text.size() || text[p] == '\0') Add("");
      skipBlanks(p);
    }
  }
  EndUpdate();
}

std::string TStrings::DelimitedText() const { return FormatDelimited(delimiter_, quoteChar_, strictDelimiter_); }

void TStrings::SetDelimitedText(std::string_view text) {
  ParseDelimited(text, delimiter_, quoteChar_, strictDelimiter_);
}

std::string TStrings::CommaText() const { return FormatDelimited(',', '"', false); }

void TStrings::SetCommaText(std::string_view text) { ParseDelimited(text, ',', '"', false); }

std::string TStrings::Text() const {
  std::string result;
  // The last string gets a line break too; SetText takes a final break as the end of a line and
  // adds no empty string after it.
  for (int i = 0; i < Count(); ++i) result += Get(i) + lineBreak_;
  return result;
}

void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t start = p;
    while (p < text.size() && text[p] != '\r' && text[p] != '\n') ++p;
    Add(text.substr(start, p - start));
    // CR, LF and CR LF each end one line. Testing CR before LF makes the pair a single break, so
    // "a\r\n\r\nb" gives "a", "" and "b".
    if (p < text.size() && text[p] == '\r') ++p;
    if (p < text.size() && text[p] == '\n') ++p;
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  if (updateCount_++ == 0) SetUpdateState(true);
}

// Must pair with BeginUpdate. Nested pairs only move the counter; the one that brings it back to
// zero reports the change.
void TStrings::EndUpdate() {
  if (--updateCount_ == 0) SetUpdateState(false);
}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const { return CompareText(a, b); }

// TStringList

TStringList::TStringList(std::initializer_list<std::string_view> strings) {
  for (std::string_view s : strings) Add(s);
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging();
}

// Silent while an update is open; EndUpdate gets here through SetUpdateState once the counter is
// back at zero.
void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange();
}

void TStringList::SetUpdateState(bool updating) {
  if (updating)
    Changing();
  else
    Changed();
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[index].text;
}

void TStringList::Put(int index, std::string_view s) {
  // A new text at a fixed position could break the order Find's binary search relies on.
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  items_[index].text = s;
  Changed();
}

std::any TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[index].object;
}

// Allowed on a sorted list as well, since objects play no part in the order.
void TStringList::PutObject(int index, std::any object) {
  CheckIndex(index);
  Changing();
  items_[index].object = std::move(object);
  Changed();
}

int TStringList::Add(std::string_view s) { return AddObject(s, {}); }

int TStringList::AddObject(std::string_view s, std::any object) {
  int index = Count();
  // Find sets index to the insertion point even when the string is absent; an unsorted list skips
  // it and appends at Count(). With dupIgnore the caller gets the index of the existing string,
  // whose object stays as it was.
  if (sorted_ && Find(s, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, s, std::move(object));
  return index;
}

// Swaps whole items, so text and object travel together under one Changing and Changed pair.
void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_[index1], items_[index2]);
  Changed();
}

void TStringList::Insert(int index, std::string_view s) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  // Count() itself is a valid index here and appends.
  if (index < 0 || index > Count()) IndexError(index);
  InsertItem(index, s, {});
}

// Checks neither the index nor the order: callers pass an index from 0 to Count() and, on a sorted
// list, the one Find gave.
void TStringList::InsertItem(int index, std::string_view s, std::any object) {
  Changing();
  items_.insert(items_.begin() + index, Item{std::string(s), std::move(object)});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list raises no events.
  if (items_.empty()) return;
  Changing();
  items_.clear();
  Changed();
}

int TStringList::IndexOf(std::string_view s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? Sign(a.compare(b)) : CompareText(a, b);
}

bool TStringList::Find(std::string_view s, int& index) const {
  // Lower bound, so that with duplicates the first equal string is found.
  int low = 0, high = Count() - 1;
  // An equal string does not stop the search, which goes on to its left. For "b" in b, b, c,
  // middle is 1 and then 0, both equal, and low stays 0. If nothing matches, low is where the
  // string belongs.
  bool found = false;
  while (low <= high) {
    int middle = (low + high) / 2;
    int c = CompareStrings(items_[middle].text, s);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) found = true;
    }
  }
  index = low;
  return found;
}

void TStringList::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  // Sorts before the flag is set, so the order already holds when Find is first used. Switching
  // sorting off leaves the items as they are.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive_ == caseSensitive) return;
  // Set before sorting, because CompareStrings reads it and the old order may not hold under the
  // new rule.
  caseSensitive_ = caseSensitive;
  if (sorted_) Sort();
}

void TStringList::Sort() {
  CustomSort([](const TStringList& list, int a, int b) {
    return list.CompareStrings(list.items_[a].text, list.items_[b].text);
  });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
  if (items_.size() < 2) return;
  Changing();
  std::vector<int> order(items_.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indexes rather than items, so compare sees the list unchanged throughout: c, a, b gives
  // the order 1, 2, 0. Being stable, it keeps equal strings in their previous sequence.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  // The items may be moved from only now that no comparison needs them.
  for (int i : order) sorted.push_back(std::move(items_[i]));
  items_ = std::move(sorted);
  Changed();
}

}  // namespace win

#pragma once
// The class library's string lists: TStrings, the list interface whose name/value pairs, delimited and
// line-broken text forms are built on a few primitives, and TStringList, the list that stores its strings
// (optionally sorted) with an object beside each. Strings compare without regard to ASCII case unless
// CaseSensitive is set.
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// "List index out of bounds (%d)", "Operation not allowed on sorted list",
// "String list does not allow duplicates".
class EStringListError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStrings {
 public:
  virtual ~TStrings() = default;

  // The primitives a list provides.
  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Insert(int index, std::string_view s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Replaces a string, keeping its object.
  virtual void Put(int index, std::string_view s);
  // The object stored beside a string; lists that keep none give an empty value and ignore PutObject.
  virtual std::any GetObject(int index) const;
  virtual void PutObject(int index, std::any object);

  std::string operator[](int index) const { return Get(index); }
  // Appends (a sorted list inserts in order); returns the string's index.
  virtual int Add(std::string_view s);
  virtual int AddObject(std::string_view s, std::any object);
  void InsertObject(int index, std::string_view s, std::any object);
  void AddStrings(const TStrings& strings);
  // Replaces the content with the strings and objects of another list.
  void Assign(const TStrings& source);
  bool Equals(const TStrings& other) const;
  virtual void Exchange(int index1, int index2);
  virtual void Move(int currentIndex, int newIndex);
  virtual int IndexOf(std::string_view s) const;
  int IndexOfObject(const std::function<bool(const std::any&)>& matches) const;

  // "name=value" lines.
  char NameValueSeparator() const { return nameValueSeparator_; }
  void SetNameValueSeparator(char separator) { nameValueSeparator_ = separator; }
  // The part before the first separator; empty when the line has none.
  std::string Names(int index) const;
  // The part after the first separator; empty when the line has none.
  std::string ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, std::string_view value);
  int IndexOfName(std::string_view name) const;
  std::string Values(std::string_view name) const;
  // Sets the value of the first line with that name, adding one when missing; an empty value deletes it.
  void SetValue(std::string_view name, std::string_view value);

  // The delimited form: strings that hold a blank, control character, quote or delimiter (only a
  // quote or delimiter when StrictDelimiter) are quoted, with quotes doubled.
  char Delimiter() const { return delimiter_; }
  void SetDelimiter(char delimiter) { delimiter_ = delimiter; }
  char QuoteChar() const { return quoteChar_; }
  void SetQuoteChar(char quoteChar) { quoteChar_ = quoteChar; }
  bool StrictDelimiter() const { return strictDelimiter_; }
  void SetStrictDelimiter(bool strict) { strictDelimiter_ = strict; }
  std::string DelimitedText() const;
  // Unless StrictDelimiter, blanks separate strings too and blanks around them are dropped.
  void SetDelimitedText(std::string_view text);
  // The delimited form with "," and '"', blanks separating as well.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);

  // Every string followed by LineBreak ("\r\n"); reading splits at CR LF, CR or LF.
  const std::string& LineBreak() const { return lineBreak_; }
  void SetLineBreak(std::string_view lineBreak) { lineBreak_ = lineBreak; }
  std::string Text() const;
  void SetText(std::string_view text);

  // Change notifications are held back until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  // 0 when equal; the order lists sort in.
  virtual int CompareStrings(std::string_view a, std::string_view b) const;

 protected:
  TStrings() = default;
  TStrings(const TStrings&) = default;
  TStrings& operator=(const TStrings&) = default;

  virtual void SetUpdateState(bool /*updating*/) {}
  int UpdateCount() const { return updateCount_; }
  [[noreturn]] static void IndexError(int index);

 private:
  void ParseDelimited(std::string_view text, char delimiter, char quoteChar, bool strict);
  std::string FormatDelimited(char delimiter, char quoteChar, bool strict) const;

  char nameValueSeparator_ = '=';
  char delimiter_ = ',';
  char quoteChar_ = '"';
  bool strictDelimiter_ = false;
  std::string lineBreak_ = "\r\n";
  int updateCount_ = 0;
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;
  TStringList(std::initializer_list<std::string_view> strings);

  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Get(int index) const override;
  void Put(int index, std::string_view s) override;
  std::any GetObject(int index) const override;
  void PutObject(int index, std::any object) override;
  int Add(std::string_view s) override;
  // Adds the string with its object in one change, so that OnChange sees both.
  int AddObject(std::string_view s, std::any object) override;
  // Swaps two strings with their objects; allowed on a sorted list, as the class library allows it.
  void Exchange(int index1, int index2) override;
  // Raises "Operation not allowed on sorted list" on a sorted list.
  void Insert(int index, std::string_view s) override;
  void Delete(int index) override;
  void Clear() override;
  int IndexOf(std::string_view s) const override;
  int CompareStrings(std::string_view a, std::string_view b) const override;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  // Binary search of a sorted list: true when found; index is where s is or would be inserted.
  bool Find(std::string_view s, int& index) const;
  void Sort();
  // Sorts by a comparison of two indexes (<0, 0, >0).
  void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

  std::function<void()> OnChange;
  std::function<void()> OnChanging;

 protected:
  void SetUpdateState(bool updating) override;
  // Every string enters the list here, so a descendant that keeps something beside each string sees all.
  virtual void InsertItem(int index, std::string_view s, std::any object);

 private:
  struct Item {
    std::string text;
    std::any object;
  };
  void CheckIndex(int index) const;
  void Changing();
  void Changed();

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace win

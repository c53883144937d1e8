/*
 * Exercises a string list through its text forms, its name and value view, its sorted mode and the
 * objects kept beside the strings. Most tests change a list and compare all its items in order.
 * The settings for case, separator, sorting and duplicates are switched on a live list, so later
 * checks in a test depend on the earlier steps. A recording descendant shows which overridable
 * methods the public calls pass through.
 */
#include "platform/core/text/TStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win {
namespace {

std::vector<std::string> Items(const TStrings& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

using Lines = std::vector<std::string>;

TEST(TStringListTest, NamesAndValues) {
  // Only the first separator splits a line: "Mode=Install=Full" has the name "Mode" and the value
  // "Install=Full".
  TStringList list{"Path=C:\\Quenor", "Mode=Install=Full", "NoSeparator", "mode=second"};
  EXPECT_EQ(list.Names(0), "Path");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.ValueFromIndex(1), "Install=Full");
  EXPECT_EQ(list.ValueFromIndex(2), "");
  EXPECT_EQ(list.Values("MODE"), "Install=Full");  // first match, without regard to case
  EXPECT_EQ(list.Values("Missing"), "");
  EXPECT_EQ(list.IndexOfName("nosep"), -1);

  // SetValue changes the first line whose name matches and adds a line when none does. That is why
  // "mode=second" stays and "New=1" lands at the end.
  list.SetValue("Mode", "Update");
  list.SetValue("New", "1");
  list.SetValue("Path", "");  // an empty value deletes the line
  EXPECT_EQ(Items(list), (Lines{"Mode=Update", "NoSeparator", "mode=second", "New=1"}));

  // With case counted, "Mode=Update" no longer matches and the lookup reaches "mode=second".
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.Values("mode"), "second");
  list.SetNameValueSeparator(':');
  list.SetValue("Key", "v");
  EXPECT_EQ(list[list.Count() - 1], "Key:v");
}

TEST(TStringListTest, DelimitedAndCommaTextRoundTrip) {
  // Blanks, commas and quotes make an item quoted, and inner quotes are doubled. A single empty
  // item is written as two quotes, because empty text already stands for a list with no items.
  struct Case {
    Lines items;
    const char* comma;
  } cases[] = {
      {{"a", "b", "c"}, "a,b,c"},
      {{"with blank", "x"}, "\"with blank\",x"},
      {{"say \"hi\"", ""}, "\"say \"\"hi\"\"\","},
      {{""}, "\"\""},
      {{}, ""},
      {{"a,b"}, "\"a,b\""},
  };
  for (const auto& test : cases) {
    TStringList list;
    for (const auto& s : test.items) list.Add(s);
    EXPECT_EQ(list.CommaText(), test.comma);
    TStringList back;
    back.SetCommaText(test.comma);
    EXPECT_EQ(Items(back), test.items) << test.comma;
  }
}

TEST(TStringListTest, ReadingDelimitedText) {
  // A closing delimiter adds an empty item, and a quote left open runs to the end of the text.
  struct Case {
    const char* text;
    char delimiter;
    bool strict;
    Lines items;
  } cases[] = {
      {"a b,c", ',', false, {"a", "b", "c"}},  // blanks separate unless strict
      {"a b,c", ',', true, {"a b", "c"}},
      {"  a , b  ", ',', false, {"a", "b"}},
      {"a,", ',', false, {"a", ""}},
      {"a;;b", ';', true, {"a", "", "b"}},
      {"\"x;y\";z", ';', true, {"x;y", "z"}},
      {"\"open", ',', false, {"open"}},
  };
  for (const auto& test : cases) {
    TStringList list;
    list.SetDelimiter(test.delimiter);
    list.SetStrictDelimiter(test.strict);
    list.SetDelimitedText(test.text);
    EXPECT_EQ(Items(list), test.items) << test.text;
  }
}

TEST(TStringListTest, TextUsesCrLfAndReadsEveryLineBreak) {
  TStringList list{"one", "two"};
  EXPECT_EQ(list.Text(), "one\r\ntwo\r\n");
  struct Case {
    const char* text;
    Lines items;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"", {}},
  };
  // The same list is used for each row, so SetText must replace what was there; the last row
  // leaves it empty.
  for (const auto& test : cases) {
    list.SetText(test.text);
    EXPECT_EQ(Items(list), test.items) << test.text;
  }
}

TEST(TStringListTest, SortedListsAndDuplicates) {
  TStringList list;
  list.SetSorted(true);
  for (const char* s : {"pear", "Apple", "banana", "apple"}) list.Add(s);
  EXPECT_EQ(Items(list), (Lines{"Apple", "banana", "pear"}));  // "apple" ignored as a duplicate
  EXPECT_EQ(list.IndexOf("BANANA"), 1);
  // When Find fails, it sets the index to where the string would go: "cherry" belongs between
  // "banana" at 1 and "pear" at 2.
  int index = -1;
  EXPECT_FALSE(list.Find("cherry", index));
  EXPECT_EQ(index, 2);
  // A caller's own choice of position could break the order, so a sorted list refuses both calls.
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  EXPECT_THROW(list.Put(0, "x"), EStringListError);

  list.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(list.Add("PEAR"), EStringListError);
  // Accepting duplicates lets "PEAR" in beside "pear", which makes four items.
  list.SetDuplicates(TDuplicates::dupAccept);
  list.Add("PEAR");
  EXPECT_EQ(list.Count(), 4);

  list.SetCaseSensitive(true);  // re-sorts: upper case before lower case
  EXPECT_EQ(Items(list), (Lines{"Apple", "PEAR", "banana", "pear"}));
  EXPECT_EQ(list.IndexOf("pear"), 3);
}

TEST(TStringListTest, ObjectsTravelWithTheirStrings) {
  TStringList list;
  list.AddObject("b", 2);
  list.AddObject("a", 1);
  list.Add("c");
  list.Sort();
  EXPECT_EQ(std::any_cast<int>(list.GetObject(0)), 1);
  EXPECT_FALSE(list.GetObject(2).has_value());
  list.Exchange(0, 1);
  EXPECT_EQ(list[0], "b");
  EXPECT_EQ(std::any_cast<int>(list.GetObject(0)), 2);
  // "c" has no object, and any_cast on an empty std::any throws, so has_value is asked first.
  EXPECT_EQ(list.IndexOfObject([](const std::any& o) { return o.has_value() && std::any_cast<int>(o) == 1; }),
            1);
  TStringList copy;
  copy.Assign(list);
  EXPECT_TRUE(copy.Equals(list));
  EXPECT_EQ(std::any_cast<int>(copy.GetObject(1)), 1);
}

// A list that keeps a record beside each string, as owner-drawn lists do, sees every string that enters.
class RecordingList : public TStringList {
 public:
  // Holds strings in the order they entered, which differs from their order in the list once one
  // is inserted at the front.
  std::vector<std::string> inserted;
  int exchanges = 0;

  void Exchange(int index1, int index2) override {
    ++exchanges;
    TStringList::Exchange(index1, index2);
  }

 protected:
  // The view is copied into the record before the base call, and the object is moved on to the
  // base.
  void InsertItem(int index, std::string_view s, std::any object) override {
    inserted.emplace_back(s);
    TStringList::InsertItem(index, s, std::move(object));
  }
};

TEST(TStringListTest, DescendantsSeeInsertsAndExchanges) {
  RecordingList list;
  list.Add("a");
  list.AddObject("b", 7);
  list.Insert(0, "c");
  TStringList other{"x"};
  list.AddStrings(other);
  EXPECT_EQ(list.inserted, (Lines{"a", "b", "c", "x"}));
  int changes = 0;
  // Set only now, so the four earlier inserts aren't counted.
  list.OnChange = [&] { ++changes; };
  list.AddObject("y", 8);  // one change for the string and its object
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(std::any_cast<int>(list.GetObject(4)), 8);
  TStrings& base = list;
  // The call goes through a base reference and must still reach the override. It swaps "c" and
  // "b", giving b, a, c, x, y, and the object 7 moves with "b".
  base.Exchange(0, 2);
  EXPECT_EQ(list.exchanges, 1);
  EXPECT_EQ(list[0], "b");
  EXPECT_EQ(std::any_cast<int>(list.GetObject(0)), 7);
  // The target index counts after the removal: "b" leaves 0 and ends up at 4, the last place.
  base.Move(0, 4);
  EXPECT_EQ(Items(list), (Lines{"a", "c", "x", "y", "b"}));
  // Five items have indexes 0 to 4, so 5 is just past the end.
  EXPECT_THROW(list.Exchange(0, 5), EStringListError);
}

TEST(TStringListTest, IndexErrorsAndChangeNotifications) {
  TStringList list{"a"};
  EXPECT_THROW(list.Get(1), EStringListError);
  EXPECT_THROW(list.Delete(-1), EStringListError);
  try {
    list.Get(5);
  } catch (const EStringListError& e) {
    // The message carries the index that was asked for.
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }

  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.Add("b");
  EXPECT_EQ(changes, 1);
  list.SetText("x\ny\nz");  // one notification for the whole update
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace win

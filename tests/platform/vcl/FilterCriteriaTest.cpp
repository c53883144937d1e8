// The grid's filter criteria: finding and removing an item's entries, criteria files written and read
// back, files that are not ours, and values checked against an item's type.
#include "platform/vcl/grid/FilterCriteria.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/MachineRootTest.h"

namespace vcl {
namespace {

// The numbers in a and b do not matter. Their addresses are the item links the entries carry, and
// the lists given to saving and loading are made of them. The base class supplies Root(), the
// directory the filter file is written to.
class FilterCriteriaTest : public quenor::test::MachineRootTest {
 protected:
  int a = 0, b = 0;
};

TEST_F(FilterCriteriaTest, RemovingAnItemTakesItsEntriesAndTheListsLeftEmpty) {
  TcxFilterCriteria criteria;
  int changes = 0;
  criteria.OnChanged = [&] { ++changes; };
  criteria.Root().AddItem(&b, foLess, false, "3", "3");
  // Both entries of a sit in a nested list, so the search has to go below the root, where it
  // returns the first match. Removing a empties this list, which then goes too: the root drops
  // from two entries to one.
  auto& pair = criteria.Root().AddItemList(fboOr);
  pair.AddItem(&a, foEqual, false, "x", "x");
  pair.AddItem(&a, foIsNull, false, std::nullopt, "");
  EXPECT_EQ(criteria.FindItemByItemLink(&a), &pair[0]);
  EXPECT_EQ(criteria.FindItemByItemLink(&a)->Parent, &pair);

  criteria.BeginUpdate();
  criteria.RemoveItemByItemLink(&a);
  criteria.Changed();
  // Zero also covers the AddItem calls above, made outside the update: building the criteria tells
  // nobody. The removal and the explicit Changed() together give one notice at EndUpdate.
  EXPECT_EQ(changes, 0);
  criteria.EndUpdate();
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(criteria.Root().Count(), 1);
  EXPECT_EQ(criteria.Root()[0].ItemLink, &b);
  EXPECT_EQ(criteria.FindItemByItemLink(&a), nullptr);
}

TEST_F(FilterCriteriaTest, AFileComesBackAsWrittenAndAForeignOneIsRefused) {
  TcxFilterCriteria written;
  written.Root().BoolOperator = fboOr;
  // The value holds a tab, which separates the fields of a line in the file, and a backslash, so
  // it comes back whole only if both survive the writing.
  written.Root().AddItem(&a, foLike, true, "R\t1%\\", "R 1");
  auto& pair = written.Root().AddItemList(fboAnd);
  pair.AddItem(&b, foGreaterEqual, false, "10", "10");
  pair.AddItem(&b, foIsNull, true, std::nullopt, "");
  const std::string file = (Root() / "parts.flt").string();
  written.SaveToFile(file, {&a, &b});

  TcxFilterCriteria read;
  read.LoadFromFile(file, {&a, &b});
  EXPECT_EQ(read.Root().BoolOperator, fboOr);
  ASSERT_EQ(read.Root().Count(), 2);
  EXPECT_EQ(read.Root()[0].Value, "R\t1%\\");
  EXPECT_TRUE(read.Root()[0].Negated);
  EXPECT_EQ(read.Root()[0].DisplayValue, "R 1");
  auto& readPair = static_cast<TcxFilterCriteriaItemList&>(read.Root()[1]);
  ASSERT_EQ(readPair.Count(), 2);
  EXPECT_EQ(readPair[1].ItemLink, &b);
  EXPECT_EQ(readPair[1].Parent, &readPair);
  // An entry without a value must not come back as one with an empty string.
  EXPECT_FALSE(readPair[1].Value.has_value());

  for (const char* text : {"", "not a filter\n", "QuenorFilter 1\nI\t3\t0\t0\t0\t0\t\t\n",
                           "QuenorFilter 1\nI\t0\t7\t0\t0\t0\t\t\n", "QuenorFilter 1\nX\t0\n"}) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before it
    // is loaded.
    std::ofstream(file, std::ios::trunc) << text;
    try {
      read.LoadFromFile(file, {&a, &b});
      ADD_FAILURE() << text;
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), "Invalid filter file \"" + file + "\"");
    }
    // The two entries are those of the good load above. Some of these texts have a valid first
    // line and fail later, so nothing may be replaced before the whole file is accepted.
    EXPECT_EQ(read.Root().Count(), 2) << "a refused file leaves the criteria as they were";
  }
}

TEST_F(FilterCriteriaTest, ValuesConvertToTheItemsType) {
  struct Case {
    TcxFilterValueType type;
    const char* text;
    TFilterValue value;
  } cases[] = {
      {fvtString, "any text", "any text"}, {fvtInteger, "42", "42"},         {fvtInteger, "4.2", std::nullopt},
      {fvtFloat, "4.25", "4.25"},          {fvtFloat, "four", std::nullopt}, {fvtDate, "2026-2-3", "2026-02-03"},
      {fvtDate, "2026-02-30", std::nullopt}, {fvtDate, "next week", std::nullopt},
  };
  // Converting also normalises: 2026-2-3 becomes 2026-02-03. Text that does not fit gives no value
  // instead of a near one, so 4.2 is not cut to 4 and 30 February does not roll into March.
  for (const auto& c : cases) EXPECT_EQ(ConvertFilterValue(c.text, c.type), c.value) << c.text;
}

}  // namespace
}  // namespace vcl

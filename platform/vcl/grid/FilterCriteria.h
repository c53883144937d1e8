#pragma once
// The grid pack's filter criteria: a tree of "and"/"or" lists whose leaves compare one item (a column) with
// a value, and the hooks through which the framework shows its own filter dialogs. Criteria files (".flt")
// are a text of ours, one line per entry.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes/Enum.h"

namespace vcl {

class TdxTreeListColumn;

// The comparisons a criteria item makes; negation turns each into its opposite.
VCL_ENUM(TcxFilterOperatorKind, foEqual, foNotEqual, foLess, foLessEqual, foGreater, foGreaterEqual, foLike,
         foNotLike, foContains, foIsNull)
VCL_ENUM(TcxFilterBoolOperatorKind, fboAnd, fboOr)
// What a filtered item holds: text converts always, the others only from their own notation.
VCL_ENUM(TcxFilterValueType, fvtString, fvtInteger, fvtFloat, fvtDate)

// Empty is the null value.
using TFilterValue = std::optional<std::string>;

class TcxFilterCriteriaItemList;

class TcxFilterCriteriaItem {
 public:
  virtual ~TcxFilterCriteriaItem() = default;
  virtual bool IsItemList() const { return false; }

  TcxFilterCriteriaItemList* Parent = nullptr;
  // The item (a column) the entry filters; compared by address only.
  const void* ItemLink = nullptr;
  TcxFilterOperatorKind Operator = foEqual;
  bool Negated = false;
  TFilterValue Value;
  std::string DisplayValue;
};

class TcxFilterCriteriaItemList : public TcxFilterCriteriaItem {
 public:
  bool IsItemList() const override { return true; }
  TcxFilterCriteriaItem& AddItem(const void* itemLink, TcxFilterOperatorKind op, bool negated, TFilterValue value,
                                 std::string_view displayValue);
  TcxFilterCriteriaItemList& AddItemList(TcxFilterBoolOperatorKind boolOperator);
  int Count() const { return static_cast<int>(Items.size()); }
  TcxFilterCriteriaItem& operator[](int index) const { return *Items[static_cast<std::size_t>(index)]; }

  TcxFilterBoolOperatorKind BoolOperator = fboAnd;
  std::vector<std::unique_ptr<TcxFilterCriteriaItem>> Items;
};

class TcxFilterCriteria {
 public:
  TcxFilterCriteria() = default;
  TcxFilterCriteria(const TcxFilterCriteria&) = delete;
  TcxFilterCriteria& operator=(const TcxFilterCriteria&) = delete;

  TcxFilterCriteriaItemList& Root() { return root_; }
  const TcxFilterCriteriaItemList& Root() const { return root_; }
  // The first entry (depth first) of the item; null when it is not filtered.
  TcxFilterCriteriaItem* FindItemByItemLink(const void* itemLink);
  // Removes every entry of the item and the lists left empty by that.
  void RemoveItemByItemLink(const void* itemLink);
  void Clear();
  // A deep copy of the other's entries, item links kept.
  void Assign(const TcxFilterCriteria& other);

  bool SupportsLike() const { return supportsLike_; }
  void SetSupportsLike(bool value) { supportsLike_ = value; }
  char UnderscoreWildcard() const { return '_'; }
  char PercentWildcard() const { return '%'; }

  // Changes between BeginUpdate and the last EndUpdate are announced once, by OnChanged.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  void Changed();
  std::function<void()> OnChanged;

  // Entries of items are written and read by their index in `links`; the name only goes into the error.
  void SaveToFile(const std::string& fileName, const std::vector<const void*>& links) const;
  // Raises "Invalid filter file "<name>"" for a file that cannot be read or is not a criteria text.
  void LoadFromFile(const std::string& fileName, const std::vector<const void*>& links);

 private:
  TcxFilterCriteriaItemList root_;
  bool supportsLike_ = true;
  int updateCount_ = 0;
  bool changed_ = false;
};

// What an older tree list's column reports for its custom auto-filter: the value type and which of the
// auto-filter operators 0..8 (bit n) it allows.
struct TdxColumnFilterInfo {
  TcxFilterValueType ValueType = fvtString;
  unsigned Operators = 0x1FF;
};

// The tree list's custom auto-filter dialog; true when the user confirmed (the criteria are then changed).
using TdxCustomAutoFilterProc = std::function<bool(TdxTreeListColumn& column, const TdxColumnFilterInfo& info,
                                                   TcxFilterCriteria& criteria)>;
extern TdxCustomAutoFilterProc dxCustomAutoFilterProc;

// The operators the filter dialogs offer, in their list order.
VCL_ENUM(TcxFilterControlOperator, fcoEqual, fcoNotEqual, fcoLess, fcoLessEqual, fcoGreater, fcoGreaterEqual,
         fcoLike, fcoNotLike, fcoBlanks, fcoNonBlanks)
std::string FilterControlOperatorText(TcxFilterControlOperator op);
// The operators a value type can be compared with (texts alone are matched with wildcards).
std::vector<TcxFilterControlOperator> SupportedFilterOperators(TcxFilterValueType type);
// How an entry shows in a filter dialog: its operator, null values being blanks or non blanks.
TcxFilterControlOperator FilterControlOperatorOf(const TcxFilterCriteriaItem& item);

class TCustomForm;
class TcxCustomEditProperties;
class TcxCustomFilterEditHelper;
// The grid's custom filter dialog, shown through a handler the framework installs.
class IcxFilterDialogHandler {
 public:
  virtual ~IcxFilterDialogHandler() = default;
  // The support class that makes value editors for the column editor's properties.
  virtual const TcxCustomFilterEditHelper& GetFilterEditHelper(const TcxCustomEditProperties& properties) = 0;
  virtual std::unique_ptr<TCustomForm> CreateFilterDialog(TcxFilterCriteria& criteria, const void* itemLink,
                                                          const TcxCustomEditProperties& editProperties,
                                                          std::string_view itemCaption,
                                                          TcxFilterValueType valueType) = 0;
  // The modal result; mrCancel (2) without a dialog.
  virtual int ShowFilterDialog(TCustomForm* dialog) = 0;
  virtual void ApplyFilterDialogChanges(TCustomForm* dialog) = 0;
};
extern std::shared_ptr<IcxFilterDialogHandler> cxFilterDialogHandler;

// Checks a text against a value type; the converted value (dates as "yyyy-mm-dd"), or nothing.
TFilterValue ConvertFilterValue(std::string_view text, TcxFilterValueType type);

}  // namespace vcl

#pragma once
// The properties of the editor a grid column edits its values with, as far as the filter dialogs ask, and
// the filter-edit support class that makes a value editor of that kind for a filter dialog.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/grid/FilterCriteria.h"

namespace vcl {

class TWinControl;

class TcxCustomEditProperties {
 public:
  virtual ~TcxCustomEditProperties() = default;
};

class TcxTextEditProperties : public TcxCustomEditProperties {};

class TcxDateEditProperties : public TcxCustomEditProperties {};

// The values a lookup column may hold, as the list shows them.
class TcxLookupComboBoxProperties : public TcxCustomEditProperties {
 public:
  std::vector<std::string> Items;
};

class TcxCustomFilterEditHelper {
 public:
  virtual ~TcxCustomFilterEditHelper() = default;
  // The basic operators the editor can offer for a value type, in their list order.
  virtual std::vector<TcxFilterControlOperator> GetSupportedFilterOperators(const TcxCustomEditProperties& properties,
                                                                            TcxFilterValueType valueType) const = 0;
  virtual std::unique_ptr<TWinControl> GetFilterEdit(const TcxCustomEditProperties& properties,
                                                     TcxFilterValueType valueType) const = 0;
  virtual void SetFilterValue(TWinControl& edit, const TcxCustomEditProperties& properties,
                              const TFilterValue& value) const = 0;
  // The editor's value (none when it is empty) and display text; false when its text is no value of the type.
  virtual bool GetFilterValue(TWinControl& edit, const TcxCustomEditProperties& properties,
                              TcxFilterValueType valueType, TFilterValue& value, std::string& displayValue) const = 0;
};

}  // namespace vcl

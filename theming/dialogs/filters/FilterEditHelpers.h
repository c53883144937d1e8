#pragma once
// The value editors of the filter dialogs, made after the column's own editor: a text edit that takes the
// characters of the value type, a date edit, and a list of a lookup column's values.
#include "platform/vcl/grid/cxEditProperties.h"
#include "theming/dialogs/filters/ThemedFilterDialog.h"

namespace dialogs {

// Takes dates as "yyyy-mm-dd"; the Up and Down keys move its date by a day.
class TFilterDateEdit : public TFilterValueEdit {
  VCL_CLASS(TFilterDateEdit, TFilterValueEdit)

  TFilterDateEdit();

 protected:
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
};

// A drop-down list of the lookup column's values.
class TFilterLookupComboBox : public TFilterOperatorComboBox {
  VCL_CLASS(TFilterLookupComboBox, TFilterOperatorComboBox)

  TFilterLookupComboBox();
};

class TFilterTextEditHelper : public vcl::TcxCustomFilterEditHelper {
 public:
  std::vector<vcl::TcxFilterControlOperator> GetSupportedFilterOperators(
      const vcl::TcxCustomEditProperties& properties, vcl::TcxFilterValueType valueType) const override;
  std::unique_ptr<vcl::TWinControl> GetFilterEdit(const vcl::TcxCustomEditProperties& properties,
                                                  vcl::TcxFilterValueType valueType) const override;
  void SetFilterValue(vcl::TWinControl& edit, const vcl::TcxCustomEditProperties& properties,
                      const vcl::TFilterValue& value) const override;
  bool GetFilterValue(vcl::TWinControl& edit, const vcl::TcxCustomEditProperties& properties,
                      vcl::TcxFilterValueType valueType, vcl::TFilterValue& value,
                      std::string& displayValue) const override;
};

// A date column's values are dates whatever value type the grid passes.
class TFilterDateEditHelper : public TFilterTextEditHelper {
 public:
  std::vector<vcl::TcxFilterControlOperator> GetSupportedFilterOperators(
      const vcl::TcxCustomEditProperties& properties, vcl::TcxFilterValueType valueType) const override;
  std::unique_ptr<vcl::TWinControl> GetFilterEdit(const vcl::TcxCustomEditProperties& properties,
                                                  vcl::TcxFilterValueType valueType) const override;
  bool GetFilterValue(vcl::TWinControl& edit, const vcl::TcxCustomEditProperties& properties,
                      vcl::TcxFilterValueType valueType, vcl::TFilterValue& value,
                      std::string& displayValue) const override;
};

// A lookup column compares a chosen value: equal or not, blanks or not.
class TFilterLookupEditHelper : public vcl::TcxCustomFilterEditHelper {
 public:
  std::vector<vcl::TcxFilterControlOperator> GetSupportedFilterOperators(
      const vcl::TcxCustomEditProperties& properties, vcl::TcxFilterValueType valueType) const override;
  std::unique_ptr<vcl::TWinControl> GetFilterEdit(const vcl::TcxCustomEditProperties& properties,
                                                  vcl::TcxFilterValueType valueType) const override;
  void SetFilterValue(vcl::TWinControl& edit, const vcl::TcxCustomEditProperties& properties,
                      const vcl::TFilterValue& value) const override;
  bool GetFilterValue(vcl::TWinControl& edit, const vcl::TcxCustomEditProperties& properties,
                      vcl::TcxFilterValueType valueType, vcl::TFilterValue& value,
                      std::string& displayValue) const override;
};

// The characters a typed value may hold; texts take any (empty).
std::u32string FilterValueChars(vcl::TcxFilterValueType type);

}  // namespace dialogs

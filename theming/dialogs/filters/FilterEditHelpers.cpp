/*
 * Supplies the editors in which filter values are typed or picked, and moves values between them
 * and the filter. A helper creates an editor, puts a value into it and reads it back; the date
 * helper reuses the text helper's reading with the type fixed to a date, while the lookup helper
 * works on a list position. An empty editor is valid and gives no value, whereas a text that
 * cannot be converted makes the read fail.
 */
#include "theming/dialogs/filters/FilterEditHelpers.h"

#include <cstdio>

#include "platform/core/text/DateTime.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TFont.h"

namespace dialogs {

using namespace vcl;

// Limits the characters, not their arrangement: "1-2" consists of allowed integer characters, so
// the text still has to be converted when it is read.
std::u32string FilterValueChars(TcxFilterValueType type) {
  switch (type) {
    case fvtInteger: return U"-0123456789";
    case fvtFloat: return U"-+.,eE0123456789";
    case fvtDate: return U"-0123456789";
    default: return {};
  }
}

VCL_DEFINE_CLASS(TFilterDateEdit) {}

TFilterDateEdit::TFilterDateEdit() {
  TypeChars = FilterValueChars(fvtDate);
  ValidChars = TypeChars;
  SetEmptyCaption("yyyy-mm-dd");
  EmptyCaptionFont().SetColor(clGrayText);
}

// Moves the date by a day: Up turns 2024-02-28 into 2024-02-29, and Down turns 2024-03-01 into
// that same day. From an empty text the first press gives today itself, as the step is added only
// to a date that was read.
void TFilterDateEdit::KeyDown(WORD& key, TShiftState shift) {
  if ((key == VK_UP || key == VK_DOWN) && !ReadOnly()) {
    // An empty or unreadable text starts from today.
    win::TDateTime date = win::Now();
    if (TFilterValue typed = ConvertFilterValue(Text(), fvtDate)) {
      unsigned y = 0, m = 0, d = 0;
      if (std::sscanf(typed->c_str(), "%u-%u-%u", &y, &m, &d) == 3)
        if (auto encoded = win::TryEncodeDate(y, m, d)) date = *encoded + (key == VK_UP ? 1 : -1);
    }
    std::uint16_t y = 0, m = 0, d = 0;
    win::DecodeDate(date, y, m, d);
    // Three 16-bit numbers of up to five digits, two hyphens and the terminator need 18 bytes at
    // most.
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned(y), unsigned(m), unsigned(d));
    SetText(text);
    SelectAll();
    // Zero marks the key as handled, so the edit does not also move its caret.
    key = 0;
    return;
  }
  inherited::KeyDown(key, shift);
}

VCL_DEFINE_CLASS(TFilterLookupComboBox) {}

TFilterLookupComboBox::TFilterLookupComboBox() { SetStyle(xp::csDropDownList); }

std::vector<TcxFilterControlOperator> TFilterTextEditHelper::GetSupportedFilterOperators(
    const TcxCustomEditProperties&, TcxFilterValueType valueType) const {
  return SupportedFilterOperators(valueType);
}

std::unique_ptr<TWinControl> TFilterTextEditHelper::GetFilterEdit(const TcxCustomEditProperties&,
                                                                  TcxFilterValueType valueType) const {
  auto edit = std::make_unique<TFilterValueEdit>();
  edit->TypeChars = FilterValueChars(valueType);
  edit->ValidChars = edit->TypeChars;
  return edit;
}

void TFilterTextEditHelper::SetFilterValue(TWinControl& edit, const TcxCustomEditProperties&,
                                           const TFilterValue& value) const {
  // The reference cast throws std::bad_cast for a control of another class, so an editor must go
  // back to a helper of the kind that made it.
  dynamic_cast<TFilterValueEdit&>(edit).SetText(value.value_or(""));
}

bool TFilterTextEditHelper::GetFilterValue(TWinControl& edit, const TcxCustomEditProperties&,
                                           TcxFilterValueType valueType, TFilterValue& value,
                                           std::string& displayValue) const {
  const std::string text = dynamic_cast<TFilterValueEdit&>(edit).Text();
  // Cleared first, so a failed read leaves both outputs empty. On success value holds the
  // converted form and displayValue the text as typed.
  value.reset();
  displayValue.clear();
  if (text.empty()) return true;
  value = ConvertFilterValue(text, valueType);
  if (!value) return false;
  displayValue = text;
  return true;
}

std::vector<TcxFilterControlOperator> TFilterDateEditHelper::GetSupportedFilterOperators(
    const TcxCustomEditProperties&, TcxFilterValueType) const {
  return SupportedFilterOperators(fvtDate);
}

std::unique_ptr<TWinControl> TFilterDateEditHelper::GetFilterEdit(const TcxCustomEditProperties&,
                                                                  TcxFilterValueType) const {
  return std::make_unique<TFilterDateEdit>();
}

bool TFilterDateEditHelper::GetFilterValue(TWinControl& edit, const TcxCustomEditProperties& properties,
                                           TcxFilterValueType, TFilterValue& value,
                                           std::string& displayValue) const {
  // The column's own type is ignored. The reading casts to TFilterValueEdit, so the date editor
  // has to remain one.
  return TFilterTextEditHelper::GetFilterValue(edit, properties, fvtDate, value, displayValue);
}

std::vector<TcxFilterControlOperator> TFilterLookupEditHelper::GetSupportedFilterOperators(
    const TcxCustomEditProperties&, TcxFilterValueType) const {
  return {fcoEqual, fcoNotEqual, fcoBlanks, fcoNonBlanks};
}

std::unique_ptr<TWinControl> TFilterLookupEditHelper::GetFilterEdit(const TcxCustomEditProperties& properties,
                                                                    TcxFilterValueType) const {
  auto list = std::make_unique<TFilterLookupComboBox>();
  // Properties of another class give an empty list rather than an error.
  if (auto* lookup = dynamic_cast<const TcxLookupComboBoxProperties*>(&properties)) {
    for (const std::string& item : lookup->Items) list->Items().Add(item);
    list->SetDropDownCount(static_cast<int>(lookup->Items.size()));
  }
  return list;
}

void TFilterLookupEditHelper::SetFilterValue(TWinControl& edit, const TcxCustomEditProperties&,
                                             const TFilterValue& value) const {
  auto& list = dynamic_cast<TFilterLookupComboBox&>(edit);
  // A value missing from the list gives -1 and shows as no selection; reading the editor back then
  // returns no value.
  list.SetItemIndex(value ? list.Items().IndexOf(*value) : -1);
}

bool TFilterLookupEditHelper::GetFilterValue(TWinControl& edit, const TcxCustomEditProperties&, TcxFilterValueType,
                                             TFilterValue& value, std::string& displayValue) const {
  auto& list = dynamic_cast<TFilterLookupComboBox&>(edit);
  value.reset();
  displayValue.clear();
  if (list.ItemIndex() < 0) return true;
  value = list.Items()[list.ItemIndex()];
  displayValue = *value;
  return true;
}

}  // namespace dialogs

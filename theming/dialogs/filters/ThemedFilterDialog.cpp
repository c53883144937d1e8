/*
 * Lets the user put one or two conditions on a grid item and writes them into the filter criteria.
 * The constructor lays out the form, then SetupControls fills the operator lists and makes the
 * value editors through a helper chosen by the column's edit properties, and SetupValues shows the
 * item's present filter. On OK, CloseQuery converts the editors' contents into stored values;
 * ApplyChanges later writes those stored values, so it must follow a successful close with OK. The
 * handler at the end offers these steps to the grid as create, show and apply.
 */
#include "theming/dialogs/filters/ThemedFilterDialog.h"

#include <algorithm>
#include <tuple>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "theming/dialogs/filters/FilterEditHelpers.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/MessageBoxes.h"

namespace dialogs {

using namespace vcl;

namespace {

bool IsLike(std::optional<TcxFilterControlOperator> op) { return op == fcoLike || op == fcoNotLike; }

// Skins are vertical strips of square frames, so the width is also the frame height: 20 by 100
// pixels make 5 frames. A skin without width counts as none, which also avoids a division by zero.
int FrameCount(const TBitmap& skin) { return skin.Width() > 0 ? skin.Height() / skin.Width() : 0; }

struct TEditorColors {
  TColor background, selectedText, selection, text;
};

// Paints the skin's frame for the editor's state; gives the text colours, the theme's selection while it
// shows. The editor is transparent: its text sits on the skin.
TEditorColors PaintThemedEditor(xp::TCustomXPEdit& editor, const TFilterDialogTheme& theme, TBitmap& skin, bool hot) {
  const bool focused = editor.Focused();
  PaintSkinnedEditor(editor, editor.Canvas(), editor.ClientRect(), skin, theme.EditCorner,
                     SkinFrameIndex(FrameCount(skin), editor.Enabled(), focused, hot));
  const TColor text = editor.Enabled() ? editor.Font().Color() : theme.DisabledFont;
  // A hidden selection is drawn by giving the selected text the same two colours as the rest, so
  // the caller can pass the result to DrawEditText without a case of its own.
  const bool showSelection = editor.Enabled() && (focused || !editor.HideSelection());
  return {editor.Color(), showSelection ? editor.SelectedTextColor() : text,
          showSelection ? editor.SelectedColor() : editor.Color(), text};
}

}  // namespace

VCL_DEFINE_CLASS(TFilterValueEdit) {}

// Zeroing the key drops the character. With ValidChars "0123456789" a typed 7 passes and an x does
// not. This judges single characters only; whether the whole text converts is settled in
// CloseQuery.
void TFilterValueEdit::KeyPress(char32_t& key) {
  // Control characters (backspace, Ctrl+C...) always pass.
  if (key >= U' ' && !ValidChars.empty() && ValidChars.find(key) == std::u32string::npos) key = 0;
  xp::TXPEdit::KeyPress(key);
}

void TFilterValueEdit::Paint() {
  if (!Theme || !Theme->TextBoxSkin) {
    inherited::Paint();
    return;
  }
  const TEditorColors c = PaintThemedEditor(*this, *Theme, *Theme->TextBoxSkin, FHot);
  DrawEditText(GetTextRect(), c.background, c.selectedText, c.selection, c.text);
}

VCL_DEFINE_CLASS(TFilterOperatorComboBox) {}

// Keeps a pointer to the theme, not a copy, since later painting reads it; the theme must outlive
// the combo.
void TFilterOperatorComboBox::SetTheme(const TFilterDialogTheme& theme) {
  FTheme = &theme;
  SetLookAndFeel(xp::xlfCustom);
  // Without a drop-down skin Paint falls back to the inherited drawing, so the combo then stays
  // opaque and fills itself with the edit colour.
  SetTransparent(theme.DropdownSkin != nullptr);
  SetColor(theme.EditBody);
  // The drop-down takes the combo's colour and draws its border in this one.
  SetFrameColor(theme.EditBorder);
  SetSelectedColor(theme.SelectedBack);
  SetSelectedTextColor(theme.SelectedFont);
  xp::TXPPopupListBox& list = PopupListBox();
  list.SetStyle(xp::lbOwnerDrawFixed);
  // Leaves one scaled pixel above and below a check part: a part of 13 at scale 1 gives rows of
  // 15.
  if (theme.GridCheckParts) list.SetItemHeight(theme.GridCheckParts->PartSize() + 2 * rt::GetResourceScale());
  list.OnDrawItem = [this](TWinControl*, int index, const TRect& rect, xp::TOwnerDrawState state) {
    DrawThemedItem(index, rect, state);
  };
  Invalidate();
}

// Disabled wins over selected, in the background as in the text colour, so a disabled item under
// the selection looks like other disabled ones. The fill covers the full row; only the text is
// inset.
void TFilterOperatorComboBox::DrawThemedItem(int index, const TRect& rect, xp::TOwnerDrawState state) {
  if (!FTheme) return;
  TCanvas& canvas = PopupListBox().Canvas();
  const bool disabled = state.Contains(xp::odDisabled);
  const bool selected = state.Contains(xp::odSelected);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(selected && !disabled ? FTheme->SelectedBack : FTheme->EditBody);
  canvas.FillRect(rect);
  TRect textRect = rect;
  textRect.Left += 2 * rt::GetResourceScale();
  const TColor text = disabled ? FTheme->DisabledFont : selected ? FTheme->SelectedFont : Font().Color();
  xp::DrawControlText(canvas, textRect, Items()[index], Font(), text, taLeftJustify, tlCenter,
                      xp::TXPDrawCaptionFlags{xp::dcfNoPrefix}, epNone, 100);
}

void TFilterOperatorComboBox::Paint() {
  if (!FTheme || !FTheme->DropdownSkin) {
    inherited::Paint();
    return;
  }
  // Pointing at the button counts as pointing at the combo, so the skin shows its hot frame for
  // both.
  const TEditorColors c = PaintThemedEditor(*this, *FTheme, *FTheme->DropdownSkin, FHot || Button().Hot());
  DrawEditText(GetTextRect(), c.background, c.selectedText, c.selection, c.text);
}

void TFilterOperatorComboBox::DrawEditButton(xp::TXPEditButton& button) {
  const theming::TUIElementParts* glyphs = FTheme ? FTheme->DropdownGlyphParts.get() : nullptr;
  // Only the combo's own drop-down button takes the glyph; other buttons, or a theme without
  // glyphs, keep the inherited drawing.
  if (!glyphs || &button != &Button()) {
    inherited::DrawEditButton(button);
    return;
  }
  // The skin under the button is the combo's own painting; only the glyph goes on top.
  const int part = glyphs->PartSize();
  const int state = button.ButtonState();
  // Button states 4, 3 and 2 pick glyphs 3, 2 and 1; a hot combo also gets glyph 1 while its
  // button is in another state. The glyph's offset in the strip is index times part size: state 3
  // with parts of 16 pixels starts at 32.
  const int index = state == 4 ? 3 : state == 3 ? 2 : state == 2 || FHot ? 1 : 0;
  const TRect r = button.ClientRect();
  glyphs->DrawPartBit(button.Canvas(), r.Left + (r.Width() - part) / 2, r.Top + (r.Height() - part) / 2, 0,
                      index * part);
}

VCL_DEFINE_CLASS(TThemedFilterDialog) {}

// The helpers are function statics, made once and shared, so the reference each dialog keeps in
// FFilterEditHelper stays valid for its whole life. A new kind of column editor needs its test
// before the text fallback.
const TcxCustomFilterEditHelper& TThemedFilterDialog::GetFilterEditHelper(const TcxCustomEditProperties& properties) {
  static const TFilterTextEditHelper text;
  static const TFilterDateEditHelper date;
  static const TFilterLookupEditHelper lookup;
  if (dynamic_cast<const TcxDateEditProperties*>(&properties)) return date;
  if (dynamic_cast<const TcxLookupComboBoxProperties*>(&properties)) return lookup;
  return text;
}

// The criteria and the edit properties are held by reference and used until ApplyChanges and
// CloseQuery are done, so both must outlive the dialog.
TThemedFilterDialog::TThemedFilterDialog(TcxFilterCriteria& criteria, const void* itemLink,
                                         const TcxCustomEditProperties& editProperties, std::string_view itemCaption,
                                         TcxFilterValueType valueType)
    : FCriteria(criteria),
      FItemLink(itemLink),
      FEditProperties(editProperties),
      FValueTypeClass(valueType),
      FFilterEditHelper(GetFilterEditHelper(editProperties)) {
  SetCaption("Custom Filter");
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  Font().SetName("Segoe UI");
  Font().SetHeight(-11);
  SetClientWidth(414);
  SetClientHeight(231);
  Constraints().SetMinWidth(430);
  Constraints().SetMinHeight(270);
  using Place = std::tuple<TControl*, int, int, int, int>;
  for (auto [control, left, top, width, height] :
       {Place{&lblTitle, 8, 8, 300, 15}, Place{&lblColumnCaption, 8, 28, 120, 15}, Place{&bvlLine, 128, 35, 278, 2},
        Place{&cbOperator1, 16, 48, 170, 21}, Place{&lblEdit1PlaceHolder, 196, 48, 210, 21},
        Place{&rbAnd, 40, 80, 64, 17}, Place{&rbOr, 112, 80, 64, 17}, Place{&cbOperator2, 16, 108, 170, 21},
        Place{&lblEdit2PlaceHolder, 196, 108, 210, 21}, Place{&lblSingle, 16, 142, 390, 15},
        Place{&lblSeries, 16, 160, 390, 15}}) {
    control->SetParent(this);
    control->SetBounds(left, top, width, height);
  }
  bvlLine.SetShape(bsTopLine);
  bvlLine.SetAnchors({akLeft, akTop, akRight});
  // Only position marks: a theme re-sizing labels to their (empty) captions must not shrink them.
  for (xp::TXPLabel* mark : {&lblEdit1PlaceHolder, &lblEdit2PlaceHolder}) {
    mark->SetAutoSize(false);
    mark->SetVisible(false);
  }
  rbAnd.SetChecked(true);
  Panel_Bottom.SetParent(this);
  Panel_Bottom.SetKind(xp::epkGradient);
  Panel_Bottom.SetHeight(33);
  Panel_Bottom.SetAlign(alBottom);
  for (auto [button, left] : {std::tuple{&btnOK, 250}, std::tuple{&btnCancel, 331}}) {
    button->SetParent(&Panel_Bottom);
    button->SetBounds(left, 4, 75, 25);
    button->SetAnchors({akTop, akRight});
  }
  btnOK.SetDefault(true);
  btnOK.SetModalResult(mrOk);
  btnCancel.SetCancel(true);
  btnCancel.SetModalResult(mrCancel);
  FinishCreate();
  // This order matters: SetupValues selects from FSupported and writes into the value editors, and
  // SetupControls provides both.
  SetupControls(itemCaption);
  SetupValues();
  // The value editors join the form after the theme was applied; the last word on their look is ours.
  if (FThemed) ThemeEditors();
}

bool TThemedFilterDialog::ApplyThemeOnCreate() { return rt::GetInternalOptionBoolean("ThemedDialogs", false); }

void TThemedFilterDialog::ApplyTheme(rt::IUITheme& theme) {
  inherited::ApplyTheme(theme);
  FThemed = true;
  ThemeEditors();
}

void TThemedFilterDialog::ThemeEditors() {
  const TFilterDialogTheme& theme = TFilterDialogTheme::Get();
  cbOperator1.SetTheme(theme);
  cbOperator2.SetTheme(theme);
  // The editors are still null when a theme is applied before SetupControls; the casts then give
  // null and both branches are skipped. A lookup column's editor derives from the operator combo,
  // so it is themed as a list; text and date editors take the second branch.
  for (TWinControl* editor : {FEdit1.get(), FEdit2.get()}) {
    if (auto* list = dynamic_cast<TFilterOperatorComboBox*>(editor)) list->SetTheme(theme);
    auto* edit = dynamic_cast<TFilterValueEdit*>(editor);
    if (!edit) continue;
    edit->Theme = &theme;
    edit->SetLookAndFeel(xp::xlfCustom);
    edit->SetTransparent(theme.TextBoxSkin != nullptr);
    edit->SetColor(theme.EditBody);
    edit->SetSelectedColor(theme.EditSelectionBack);
    edit->SetSelectedTextColor(theme.EditSelectionFont);
    edit->Invalidate();
  }
}

void TThemedFilterDialog::SetupControls(std::string_view itemCaption) {
  lblTitle.SetCaption("Show rows where:");
  lblColumnCaption.SetCaption(std::string(itemCaption) + " ");
  // The line starts after the caption and keeps its right end.
  const int right = bvlLine.Left() + bvlLine.Width();
  // The canvas measures with its own font, so it needs the label's font before TextWidth is asked.
  lblColumnCaption.Canvas().Font().Assign(lblColumnCaption.Font());
  const int left = lblColumnCaption.Left() + lblColumnCaption.Canvas().TextWidth(lblColumnCaption.Caption());
  bvlLine.SetBounds(left, bvlLine.Top(), std::max(right - left, 0), bvlLine.Height());
  rbAnd.SetCaption("AND");
  rbOr.SetCaption("OR");
  lblSingle.SetCaption(std::string("Use ") + FCriteria.UnderscoreWildcard() + " to represent any single character");
  lblSeries.SetCaption(std::string("Use ") + FCriteria.PercentWildcard() + " to represent any series of characters");
  btnOK.SetCaption("OK");
  btnCancel.SetCaption("Cancel");

  // The order of FSupported is the order of the combo items, and RowOperator and SetRowOperator
  // convert between the two by index. Operators must therefore be removed before the combos are
  // filled, and the list must not change afterwards.
  FSupported = FFilterEditHelper.GetSupportedFilterOperators(FEditProperties, FValueTypeClass);
  if (!FCriteria.SupportsLike())
    std::erase_if(FSupported, [](TcxFilterControlOperator op) { return IsLike(op); });
  for (int row : {1, 2}) {
    TFilterOperatorComboBox& combo = Combo(row);
    combo.SetStyle(xp::csDropDownList);
    // The empty first item means that there is no second condition; it shifts row 2's indexes by
    // one.
    if (row == 2) combo.Items().Add("");
    for (TcxFilterControlOperator op : FSupported) combo.Items().Add(FilterControlOperatorText(op));
    combo.SetDropDownCount(combo.Items().Count());
    combo.OnChange = [this, row](TObject*) { UpdateWildcards(row); };
  }
  // UpdateWildcards dereferences the row's editor, so no operator may be set before these two
  // exist.
  FEdit1 = FFilterEditHelper.GetFilterEdit(FEditProperties, FValueTypeClass);
  FEdit2 = FFilterEditHelper.GetFilterEdit(FEditProperties, FValueTypeClass);
  struct Slot {
    TWinControl* edit;
    TControl* mark;
    xp::TXPComboBox* after;
  };
  for (auto [edit, mark, after] : {Slot{FEdit1.get(), &lblEdit1PlaceHolder, &cbOperator1},
                                   Slot{FEdit2.get(), &lblEdit2PlaceHolder, &cbOperator2}}) {
    edit->SetParent(&GetClientContainer());
    edit->SetBoundsRect(mark->BoundsRect());
    // The editors are created last but must be reached right after their operator combo, so each
    // is moved up in the tab order; the AND button then follows the first editor.
    edit->SetTabOrder(after->TabOrder() + 1);
  }
  rbAnd.SetTabOrder(FEdit1->TabOrder() + 1);
}

std::optional<TcxFilterControlOperator> TThemedFilterDialog::RowOperator(int row) {
  int index = Combo(row).ItemIndex();
  // Undoes the shift of row 2's empty item: index 0 becomes -1, which means no operator, and index
  // 3 becomes FSupported[2].
  if (row == 2) --index;
  if (index < 0 || index >= static_cast<int>(FSupported.size())) return std::nullopt;
  return FSupported[static_cast<std::size_t>(index)];
}

// An operator that is not supported counts as none: row 1 gets index -1, nothing selected, and row
// 2 gets 0, its empty item. The wildcards are updated here directly, without relying on OnChange.
void TThemedFilterDialog::SetRowOperator(int row, std::optional<TcxFilterControlOperator> op) {
  int index = -1;
  if (op) {
    auto found = std::find(FSupported.begin(), FSupported.end(), *op);
    if (found != FSupported.end()) index = static_cast<int>(found - FSupported.begin());
  }
  if (row == 2) ++index;
  Combo(row).SetItemIndex(index);
  UpdateWildcards(row);
}

TFilterOperatorComboBox& TThemedFilterDialog::GetOperatorComboBox(TWinControl& edit) {
  return &edit == FEdit1.get() ? cbOperator1 : cbOperator2;
}

void TThemedFilterDialog::SetupValues() {
  // Texts start with "like" when it survived the SupportsLike check in SetupControls; otherwise
  // "equal" is preferred, then the first supported operator. That last choice needs a list that is
  // not empty.
  const bool likeFirst = FValueTypeClass == fvtString && std::count(FSupported.begin(), FSupported.end(), fcoLike) > 0;
  const bool equalSupported = std::count(FSupported.begin(), FSupported.end(), fcoEqual) > 0;
  SetRowOperator(1, likeFirst ? fcoLike : equalSupported ? fcoEqual : FSupported.front());
  SetRowOperator(2, std::nullopt);
  TcxFilterCriteriaItem* item = FCriteria.FindItemByItemLink(FItemLink);
  if (!item) return;
  auto show = [&](int row, const TcxFilterCriteriaItem& entry) {
    SetRowOperator(row, FilterControlOperatorOf(entry));
    FFilterEditHelper.SetFilterValue(ValueEditor(row), FEditProperties, entry.Value);
  };
  show(1, *item);
  TcxFilterCriteriaItemList* parent = item->Parent;
  // An item directly under the root stands alone, whatever its neighbours, so row 2 stays empty.
  // Only a group of its own, as ApplyChanges writes for two rows, fills row 2 and sets the AND/OR
  // choice.
  if (!parent || parent == &FCriteria.Root() || parent->Count() < 2) return;
  rbAnd.SetChecked(parent->BoolOperator == fboAnd);
  rbOr.SetChecked(parent->BoolOperator == fboOr);
  show(2, (*parent)[1]);
}

void TThemedFilterDialog::UpdateWildcards(int row) {
  // Only a restricted text editor needs the wildcards added; an unrestricted one takes them anyway.
  if (auto* edit = dynamic_cast<TFilterValueEdit*>(&ValueEditor(row))) {
    // Starts from the type's own characters each time, so leaving "like" takes the wildcards away
    // again and repeated changes do not pile them up. With digits as TypeChars and _ and % as
    // wildcards, "like" allows "0123456789_%".
    std::u32string chars = edit->TypeChars;
    if (IsLike(RowOperator(row)) && !chars.empty()) {
      chars += static_cast<char32_t>(FCriteria.UnderscoreWildcard());
      chars += static_cast<char32_t>(FCriteria.PercentWildcard());
    }
    edit->ValidChars = chars;
  }
  // The hint labels serve both rows, so they show while either of them uses "like".
  const bool hints = IsLike(RowOperator(1)) || IsLike(RowOperator(2));
  lblSingle.SetVisible(hints);
  lblSeries.SetVisible(hints);
}

bool TThemedFilterDialog::CloseQuery() {
  // Only OK validates; cancelling must work with an unreadable value in an editor.
  if (ModalResult() != mrOk) return inherited::CloseQuery();
  // Clears the stored value first, so that nothing remains from an earlier attempt. A row without
  // an operator passes with an empty value. On failure the focus goes to the editor at fault
  // before the message appears.
  auto read = [&](int row, TFilterValue& value, std::string& display) {
    value.reset();
    display.clear();
    const std::optional<TcxFilterControlOperator> op = RowOperator(row);
    if (!op) return true;
    // Wildcard patterns are texts whatever the item's type.
    if (FFilterEditHelper.GetFilterValue(ValueEditor(row), FEditProperties, IsLike(op) ? fvtString : FValueTypeClass,
                                         value, display))
      return true;
    if (ValueEditor(row).CanFocus()) ValueEditor(row).SetFocus();
    rt::ShowMessageDialog("Invalid value", rt::TMsgDlgType::mtError, {rt::TMsgDlgBtn::mbOK});
    return false;
  };
  // Row 2 is not read once row 1 has failed, so a single message appears per attempt. Resetting
  // the modal result keeps the dialog running.
  if (!read(1, FValue1, FDisplayValue1) || !read(2, FValue2, FDisplayValue2)) {
    SetModalResult(mrNone);
    return false;
  }
  if (btnOK.CanFocus()) btnOK.SetFocus();
  return inherited::CloseQuery();
}

void TThemedFilterDialog::AddRow(TcxFilterCriteriaItemList& list, int row) {
  const std::optional<TcxFilterControlOperator> op = RowOperator(row);
  if (!op) return;
  // Works on copies, since the value is moved into the criteria below and the stored ones must
  // stay intact for another call.
  TFilterValue value = row == 1 ? FValue1 : FValue2;
  std::string display = row == 1 ? FDisplayValue1 : FDisplayValue2;
  // Indexed by the operator's enum value, so the entries must keep the order of that enum. The
  // blank tests have no kind of their own: they become foEqual and foNotEqual against an empty
  // value, which is why the next step discards whatever the editor held.
  static constexpr TcxFilterOperatorKind kinds[] = {foEqual,        foNotEqual, foLess,    foLessEqual, foGreater,
                                                    foGreaterEqual, foLike,     foNotLike, foEqual,     foNotEqual};
  if (*op == fcoBlanks || *op == fcoNonBlanks) value.reset();
  if (!value || value->empty()) display = "blank";
  list.AddItem(FItemLink, kinds[static_cast<int>(*op)], false, std::move(value), display);
}

void TThemedFilterDialog::ApplyChanges() {
  FCriteria.BeginUpdate();
  // The root joins the conditions of different items, so it is set to AND; the user's choice of OR
  // applies only inside this item's own group. For example, (A = 1 or A = 2) stays one term beside
  // a condition on B.
  FCriteria.Root().BoolOperator = fboAnd;
  // The item's former conditions go first, so that applying again replaces them instead of adding
  // to them.
  FCriteria.RemoveItemByItemLink(FItemLink);
  if (RowOperator(2)) {
    TcxFilterCriteriaItemList& list = FCriteria.Root().AddItemList(rbOr.Checked() ? fboOr : fboAnd);
    AddRow(list, 1);
    AddRow(list, 2);
    if (list.Items.empty()) FCriteria.Root().Items.pop_back();
  } else {
    AddRow(FCriteria.Root(), 1);
  }
  FCriteria.Changed();
  FCriteria.EndUpdate();
}

const TcxCustomFilterEditHelper& TThemedFilterDialogHandler::GetFilterEditHelper(
    const TcxCustomEditProperties& properties) {
  return TThemedFilterDialog::GetFilterEditHelper(properties);
}

std::unique_ptr<TCustomForm> TThemedFilterDialogHandler::CreateFilterDialog(TcxFilterCriteria& criteria,
                                                                           const void* itemLink,
                                                                           const TcxCustomEditProperties& editProperties,
                                                                           std::string_view itemCaption,
                                                                           TcxFilterValueType valueType) {
  return std::make_unique<TThemedFilterDialog>(criteria, itemLink, editProperties, itemCaption, valueType);
}

int TThemedFilterDialogHandler::ShowFilterDialog(TCustomForm* dialog) {
  // A null dialog counts as cancelled, so the caller gets a result it need not treat specially.
  return dialog ? static_cast<int>(dialog->ShowModal()) : static_cast<int>(mrCancel);
}

// To be called after the dialog was closed with OK, since the values it writes are read in
// CloseQuery. A null pointer or a form of another class is ignored.
void TThemedFilterDialogHandler::ApplyFilterDialogChanges(TCustomForm* dialog) {
  if (auto* filter = dynamic_cast<TThemedFilterDialog*>(dialog)) filter->ApplyChanges();
}

}  // namespace dialogs

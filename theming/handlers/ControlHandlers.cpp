/*
 * Puts the framework's basic controls into the host theme: colours, metrics and images are read
 * from the shared theme resources and set on the control, and drawing callbacks forward to the
 * owner-draw routines. Four handlers are public because others build on them: an edit with a
 * button or spin arrows first runs ThemeEdit, and a combo runs ThemeListBox on its list and then
 * ThemeEdit on itself. Theming may be repeated, so steps that add to a value or install a class
 * are tied to the control's first entry into the custom look. Missing strips and bitmaps leave the
 * control's own image in place.
 */
#include "theming/handlers/ControlHandlers.h"

#include <memory>

#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/edits/XPSpinEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "controls/basic/simple/XPSplitter.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/files/ResourceScale.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/companions/ThemedScrollBar.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "theming/handlers/BevelHandler.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

namespace {

using R = TUIElementResources;
using xp::xlfCustom;

// Gives the caller a bitmap of its own. The button and progress bar setters take ownership of what
// they receive, so the theme's shared bitmap must not be handed to them directly.
std::unique_ptr<vcl::TBitmap> CopyOf(const vcl::TBitmap& source) {
  auto copy = std::make_unique<vcl::TBitmap>();
  copy->Assign(source);
  return copy;
}

// Shared by check boxes and radio buttons, which differ only in the strip and the focus setting.
// With null parts the control keeps its present check image but still enters the custom look.
void ThemeCheckControl(xp::TXPCheckControl& control, TUIElementParts* parts, bool drawFocusRect) {
  control.SetLookAndFeel(xlfCustom);
  if (parts) control.SetCheckImage(parts->Parts());
  control.SetDrawFocusRect(drawFocusRect);
}

void ThemeCheckBox(xp::TXPCheckBox& box) {
  ThemeCheckControl(box, R::CheckBoxParts(), R::CheckBoxDrawFocusRect());
}
void ThemeRadioButton(xp::TXPRadioButton& button) {
  ThemeCheckControl(button, R::RadioButtonParts(), R::RadioButtonDrawFocusRect());
}

void ThemeLabel(xp::TXPCustomLabel& label) {
  // The sunken drawing of disabled text is turned off, and the theme's disabled colour takes its
  // place.
  label.SetSunkenDisabled(false);
  label.SetSmoothDraw(false);
  label.SetDisabledFontColor(R::DisabledTextColor());
}

void ThemeSpinEdit(xp::TBaseXPSpinEdit& spin) {
  ThemeEdit(spin);
  xp::TXPUpDown& upDown = spin.Button();
  // The callback belongs to the up-down inside the spin edit and captures that part, not the edit.
  // The state argument is not passed on.
  upDown.OnCustomDraw = [&upDown](vcl::TObject*, const vcl::TRect& rect, xp::TCustomDrawState, bool isUpOrLeft) {
    DrawSpinButton(upDown, rect, isUpOrLeft);
  };
  // The up-down becomes two arrow parts wide: a part size of 9 gives 18. Without a strip the width
  // stays.
  if (TUIElementParts* arrows = R::SpinArrowParts()) upDown.SetWidth(2 * arrows->PartSize());
}

void ThemeSpeedButton(xp::TXPCustomSpeedButton& button) {
  button.SetFlat(true);
  button.SetShiftContent(false);
  // The paint callback uses the button's own canvas, captured with the button that stores it.
  button.OnPaint = [&button](vcl::TObject*, const vcl::TRect& rect, int index) {
    PaintSpeedButton(button.Canvas(), rect, index);
  };
}

void ThemeButtonEdit(xp::TXPCustomButtonEdit& edit) {
  ThemeEdit(edit);
  // Runs after ThemeEdit, which does not touch the button image. Without a glyph the present image
  // stays.
  if (vcl::TBitmap* glyph = R::EllipsisGlyph()) edit.ButtonImage().Assign(*glyph);
}

void ThemeDirectoryEdit(xp::TXPDirectoryEdit& edit) {
  ThemeEdit(edit);
  if (vcl::TBitmap* glyph = R::DirectoryGlyph()) edit.ButtonImage().Assign(*glyph);
}

void ThemeFileNameEdit(xp::TXPFileNameEdit& edit) {
  ThemeEdit(edit);
  if (vcl::TBitmap* glyph = R::FileNameGlyph()) edit.ButtonImage().Assign(*glyph);
}

void ThemeProgressBar(xp::TXPProgressBar& bar) {
  bar.SetLookAndFeel(xlfCustom);
  bar.SetSmooth(true);
  bar.BarPadding = R::ProgressPadding();
  if (TUIElementParts* parts = R::ProgressBarParts()) {
    // The corner size and the image come from the same strip and are set together, so they always
    // match. The bar and its background are handled separately, and a theme may have either one
    // alone.
    bar.BarImageCornerSize = parts->NoResSize();
    bar.SetBarImage(CopyOf(parts->Parts()));
  }
  if (TUIElementParts* parts = R::ProgressBodyParts()) {
    bar.BackImageCornerSize = parts->NoResSize();
    bar.SetBackImage(CopyOf(parts->Parts()));
  }
  // Set outside both tests, so the height follows the theme even when it has no strips.
  bar.SetHeight(R::ProgressSize());
}

void ThemeExtPanel(xp::TXPCustomExtPanel& panel) {
  // Only the two stock shadow colours give way to the theme's border colour; a border colour
  // chosen for the panel is kept.
  if (panel.BorderColor() == vcl::cl3DDkShadow || panel.BorderColor() == vcl::clBtnShadow)
    panel.SetBorderColor(R::BorderColor());
}

void ThemeSplitter(xp::TXPSplitter& splitter) {
  splitter.SetNotchCount(3);
  // The gap follows the resource scale, 3 at scale 1 and 6 at scale 2, while the notch count stays
  // at 3.
  splitter.SetNotchGap(3 * rt::GetResourceScale());
  splitter.SetNotchColor(R::SplitterNotchColor());
  splitter.SetNotchShadow(R::SplitterNotchShadowColor());
}

}  // namespace

void ThemeEdit(xp::TCustomXPEdit& edit) {
  // The padding grows by the corner only when the edit enters the custom look, so theming an edit again
  // does not push its text further in.
  const bool first = edit.LookAndFeel() != xlfCustom;
  // The old look had to be read before this line, since from here on the edit always reports the
  // custom look.
  edit.SetLookAndFeel(xlfCustom);
  edit.SetBorderStyle(vcl::bsNone);
  edit.SetLayout(vcl::tlBottom);
  edit.SetColor(R::EditColor());
  edit.SetDisabledColor(R::EditDisabledColor());
  edit.SetFrameColor(R::EditFrameColor());
  edit.Font().SetColor(R::EditTextColor());
  edit.SetSelectedColor(R::EditSelectionColor());
  edit.SetSelectedTextColor(R::EditSelectionTextColor());
  if (vcl::TBitmap* body = R::EditBitmap()) {
    edit.SetBackImage(*body);
    // The body image size is the bitmap's width, so it is set only together with the bitmap.
    edit.SetBodyImageSize(body->Width());
  }
  edit.SetBackImageCorner(R::EditCorner());
  edit.SetDoubleBuffered(true);
  // With a left padding of 2 and a corner of 3 the first run gives 5, and later runs leave it at
  // 5.
  if (first) edit.Padding().SetLeft(edit.Padding().Left() + R::EditCorner());
  edit.EmptyCaptionFont().SetColor(R::EditEmptyTextColor());
}

void ThemeListBox(xp::TCustomXPListBox& list) {
  // Besides saving work, this keeps a drawing handler that another handler has put on the list
  // after the first run. Colours and item height also stay as first set.
  if (list.GetLookAndFeel() == xlfCustom) return;
  list.SetLookAndFeel(xlfCustom);
  list.SetScrollBarClass([] { return std::make_unique<TThemedScrollBar>(); });
  // A list box raises its item drawing event only in an owner-draw style; the fixed style gives
  // all items one height.
  list.SetStyle(xp::lbOwnerDrawFixed);
  TUIElementParts* gridCheck = R::GridCheckParts();
  // Only a list with check boxes is resized: a check part of 13 at scale 1 gives 13 + 2 = 15.
  if (list.UseCheckBoxes() && gridCheck) list.SetItemHeight(gridCheck->PartSize() + 2 * rt::GetResourceScale());
  list.SetColor(R::EditColor());
  list.OnDrawItem = [&list](vcl::TWinControl*, int index, const vcl::TRect& rect, xp::TOwnerDrawState state) {
    DrawListBoxItem(list, index, rect, state);
  };
  list.SetHideSelection(true);
}

void ThemeButton(xp::TWinXPCustomButton& button) {
  using namespace xp;
  button.SetLookAndFeel(xlfCustom);
  if (vcl::TBitmap* image = R::ButtonBitmap()) button.SetCustomImage(CopyOf(*image));
  // The default colour here means the theme names no text colour, so the button's font colour
  // stays.
  if (R::ButtonTextColor() != vcl::clDefault) button.Font().SetColor(R::ButtonTextColor());
  button.SetDisabledTextColor(R::ButtonDisabledTextColor());
  // Works on a copy: three flags are cleared and put back only where the theme asks for them,
  // which lets a new theme also switch them off. The other options pass through, and the button
  // gets the result in one call.
  TWinXPCustomButtonDrawOptions options = button.DrawOptions();
  options.Exclude(doDrawFocusRect);
  options.Exclude(doShiftContentIfPressed);
  options.Exclude(doSunkenDisabled);
  if (R::ButtonDrawFocusRect()) options.Include(doDrawFocusRect);
  if (R::ButtonShiftPressed()) options.Include(doShiftContentIfPressed);
  if (R::ButtonSunkenDisabled()) options.Include(doSunkenDisabled);
  button.SetDrawOptions(options);
}

void ThemeComboBox(xp::TXPCustomComboBox& combo) {
  ThemeListBox(combo.PopupListBox());
  ThemeEdit(combo);
  // The combo's button images come after ThemeEdit, which sets up the edit part with its own body
  // image.
  if (vcl::TBitmap* body = R::DropdownBitmap()) combo.SetBodyButtonImage(*body);
  if (TUIElementParts* button = R::DropdownButtonParts()) combo.ButtonImage().Assign(button->Parts());
  if (vcl::TBitmap* ellipsis = R::EllipsisGlyph()) combo.SetButton2Image(*ellipsis);
  combo.SetDrawFocusRect(R::DropdownDrawFocusRect());
  combo.SetGlyphMargin(R::DropdownGlyphMargin());
  combo.SetPopupListBoxShadow(R::DropdownShadow());
}

// Handlers are stored by the class in their parameter. ThemeBevel comes from its own header; the
// others are defined above.
void RegisterControlHandlers() {
  RegisterComponentHandler(&ThemeButton);
  RegisterComponentHandler(&ThemeCheckBox);
  RegisterComponentHandler(&ThemeRadioButton);
  RegisterComponentHandler(&ThemeEdit);
  RegisterComponentHandler(&ThemeComboBox);
  RegisterComponentHandler(&ThemeListBox);
  RegisterComponentHandler(&ThemeLabel);
  RegisterComponentHandler(&ThemeSpinEdit);
  RegisterComponentHandler(&ThemeSpeedButton);
  RegisterComponentHandler(&ThemeButtonEdit);
  RegisterComponentHandler(&ThemeDirectoryEdit);
  RegisterComponentHandler(&ThemeFileNameEdit);
  RegisterComponentHandler(&ThemeProgressBar);
  RegisterComponentHandler(&ThemeExtPanel);
  RegisterComponentHandler(&ThemeSplitter);
  RegisterComponentHandler(&ThemeBevel);
}

}  // namespace theming

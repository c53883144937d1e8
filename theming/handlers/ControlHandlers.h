#pragma once
// The theme handlers of the framework's control classes: each turns a control made with its own defaults
// into one drawn in the host's theme, every value taken from the theme element resources. Steps whose
// strip or bitmap the theme lacks are skipped. The edit, list-box and button handlers are the ones other
// handlers run first.
namespace vcl {
class TComponent;
}
namespace xp {
class TCustomXPEdit;
class TCustomXPListBox;
class TXPCustomComboBox;
class TWinXPCustomButton;
}  // namespace xp

namespace theming {

void ThemeEdit(xp::TCustomXPEdit& edit);
// A list already in the custom look is left alone: a list is themed once.
void ThemeListBox(xp::TCustomXPListBox& list);
void ThemeButton(xp::TWinXPCustomButton& button);
// The list handler on the drop-down list, then the edit handler on the combo.
void ThemeComboBox(xp::TXPCustomComboBox& combo);

// Registers the handlers of the control classes this program has, in the handlers' table order.
void RegisterControlHandlers();

}  // namespace theming

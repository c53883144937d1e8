#pragma once
// The desktop's accessibility view of the forms: every form window shows its controls as a tree of
// elements with a name, a role, a value, a state and the actions Invoke and Toggle. What an element says
// of a control comes from a describer the controls' library sets (its automation providers); without
// one, or for a control it does not know, the element shows the caption in a pane.
#include <functional>
#include <string>

namespace vcl {

class TControl;

enum class TAccessibleRole { Pane, Window, Button, CheckBox, RadioButton, ComboBox, Edit, Link, MenuItem, ProgressBar, Text };

struct TAccessibleElement {
  std::string Name;
  std::string Value;
  TAccessibleRole Role = TAccessibleRole::Pane;
  bool Enabled = true;
  // Empty where the control offers no such action.
  std::function<void()> Invoke;
  std::function<void()> Toggle;
  // Off 0, on 1, indeterminate 2; meaningful only with Toggle.
  int ToggleState = 0;
};

// False leaves the element as the platform describes it.
using TAccessibleDescriber = std::function<bool(TControl& control, TAccessibleElement& element)>;
void SetAccessibleDescriber(TAccessibleDescriber describer);
TAccessibleElement DescribeAccessible(TControl& control);

}  // namespace vcl

namespace vcl::detail {
// Installs the factory that shows form windows to the desktop's accessibility (the GUI start calls it).
void InstallAccessibility();
}  // namespace vcl::detail

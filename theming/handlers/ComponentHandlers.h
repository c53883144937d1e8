#pragma once
// Applying a host theme to a tree of controls through the handlers registered for their classes (a
// class inherits its nearest ancestor's handler), and reading a font from theme keys.
#include <functional>
#include <string_view>

#include "runtime/host/HostInterfaces.h"

namespace vcl {
class TComponent;
class TControl;
class TFont;
class TMetaClass;
}  // namespace vcl

namespace theming {

using TComponentHandler = std::function<void(vcl::TComponent& component, rt::IUITheme& theme)>;
using TThemeVisitor = std::function<void(vcl::TControl& control, rt::IUITheme& theme)>;

// Adds or replaces the handler of the class.
void RegisterComponentHandler(const vcl::TMetaClass& componentClass, TComponentHandler handler);
// A handler that needs only the component, cast to its class.
template <class T>
void RegisterComponentHandler(void (*handler)(T&)) {
  RegisterComponentHandler(T::StaticClass(),
                           [handler](vcl::TComponent& component, rt::IUITheme&) { handler(static_cast<T&>(component)); });
}
// The class's own handler, else its nearest ancestor's below TComponent; null when none.
const TComponentHandler* FindComponentHandler(const vcl::TMetaClass* componentClass);
// Runs the control's handler and the visitor, then, when recursive, the same for each child of a
// windowed control in order. Nothing without a theme.
void ApplyUITheme(vcl::TControl& control, rt::IUITheme* theme, bool recursive, const TThemeVisitor& visitor = {});
// Runs the handler of a component that is no control (a column, an inspector row). Nothing without a theme.
void ApplyUITheme(vcl::TComponent& component, rt::IUITheme* theme);
// The host's current theme, when there is one, through the component's handler (not its children).
void ApplyCurrentUITheme(vcl::TComponent& component);
// The grid pack's in-place editors as their tree lists set them up: the host's current theme, when there
// is one, through the editor's handler (not its children).
void ThemeInplaceEditor(vcl::TControl& editor);
// The font's name, size and style from "<prefix>.Name", ".Size" and ".Style"; true when the name was found.
bool ReadThemeFont(rt::IUITheme& theme, std::string_view prefix, vcl::TFont& font);

}  // namespace theming

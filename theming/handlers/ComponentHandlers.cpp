/*
 * Applies a theme to components by way of handlers registered per class. A lookup climbs from the
 * component's class to its ancestors, so a handler for a base class also serves descendants that
 * have none of their own. The control version can go on through child controls, while the
 * component version themes just the one object. The font reader copies theme values into a font.
 */
#include "theming/handlers/ComponentHandlers.h"

#include <map>

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TComponent.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/graphics/TFont.h"
#include "runtime/host/HostBinding.h"
#include "theming/parts/ThemeReads.h"

namespace theming {

namespace {
std::map<const vcl::TMetaClass*, TComponentHandler>& Handlers() {
  static std::map<const vcl::TMetaClass*, TComponentHandler> handlers;
  return handlers;
}
}  // namespace

void RegisterComponentHandler(const vcl::TMetaClass& componentClass, TComponentHandler handler) {
  Handlers()[&componentClass] = std::move(handler);
}

const TComponentHandler* FindComponentHandler(const vcl::TMetaClass* componentClass) {
  auto& handlers = Handlers();
  // The climb stops before TComponent, so a handler registered for that class itself is not found.
  for (auto* c = componentClass; c && c != &vcl::TComponent::StaticClass(); c = c->ClassParent()) {
    auto found = handlers.find(c);
    if (found != handlers.end()) return &found->second;
  }
  return nullptr;
}

void ApplyUITheme(vcl::TControl& control, rt::IUITheme* theme, bool recursive, const TThemeVisitor& visitor) {
  if (!theme) return;
  if (auto* handler = FindComponentHandler(&control.ClassType())) (*handler)(control, *theme);
  if (visitor) visitor(control, *theme);
  if (!recursive) return;
  auto* windowed = dynamic_cast<vcl::TWinControl*>(&control);
  if (!windowed) return;
  // Read after the control's own handler and visitor have run, so children they add are themed
  // too.
  int count = windowed->ControlCount();
  for (int i = 0; i < count; ++i)
    if (auto* child = windowed->Controls(i)) ApplyUITheme(*child, theme, true, visitor);
}

void ApplyUITheme(vcl::TComponent& component, rt::IUITheme* theme) {
  if (!theme) return;
  if (auto* handler = FindComponentHandler(&component.ClassType())) (*handler)(component, *theme);
}

void ApplyCurrentUITheme(vcl::TComponent& component) {
  auto manager = rt::GetUIThemeManager();
  if (!manager) return;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  ApplyUITheme(component, theme.get());
}

void ThemeInplaceEditor(vcl::TControl& editor) { ApplyCurrentUITheme(editor); }

// The result tells only whether a name was found; size and style may have been set even when it is
// false.
bool ReadThemeFont(rt::IUITheme& theme, std::string_view prefix, vcl::TFont& font) {
  TThemeReads reads(theme);
  std::string key(prefix);
  bool result = false;
  if (auto name = reads.Attribute(key + ".Name", {}, "value")) {
    font.SetName(*name);
    result = true;
  }
  if (auto size = reads.Integer(key + ".Size")) font.SetSize(*size);
  if (auto style = reads.Attribute(key + ".Style", {}, "value")) {
    // Words match anywhere and in any case: "Bold, Italic" sets both. A value with none of the
    // words clears the styles, while a missing value keeps them.
    std::string words = win::AsciiLowerCase(*style);
    vcl::TFontStyles styles;
    if (words.find("bold") != std::string::npos) styles.Include(vcl::fsBold);
    if (words.find("italic") != std::string::npos) styles.Include(vcl::fsItalic);
    if (words.find("underline") != std::string::npos) styles.Include(vcl::fsUnderline);
    font.SetStyle(styles);
  }
  return result;
}

}  // namespace theming

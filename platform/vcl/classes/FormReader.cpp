/*
 * Sets properties of existing components from form text. The whole text is parsed into a tree
 * first, so a syntax error changes no component. LayoutReader then walks the tree depth first,
 * setting a block's own properties before it enters the child blocks, and follows dotted names
 * from object to object through the published property information. The components it meets are
 * gathered in one list, which drives the closing Loaded calls on success and the clean-up on
 * failure.
 */
#include "platform/vcl/classes/FormReader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/files/Stream.h"
#include "platform/core/text/TStringList.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/FormText.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/classes/TPersistent.h"
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

namespace {

[[noreturn]] void Fail(const std::string& what, int line) {
  throw win::EReadError(what + " on line " + std::to_string(line));
}

bool IsBookkeeping(std::string_view name) {
  static constexpr std::array<std::string_view, 3> kNames = {"PixelsPerInch", "TextHeight", "DesignSize"};
  // The first test is for a prefix, so ExplicitLeft and ExplicitWidth both match; the three listed
  // names must match whole.
  return win::StartsText("Explicit", name) ||
         std::any_of(kNames.begin(), kNames.end(), [&](std::string_view n) { return win::SameText(n, name); });
}

// The parts are views into `path`: "Font.Color" gives two, a name without a dot gives one.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1))
    parts.push_back(path.substr(0, dot));
  parts.push_back(path);
  return parts;
}

class LayoutReader {
 public:
  void Read(TComponent& root, const TFormObject& block) {
    try {
      Apply(root, block, root);
    } catch (...) {
      // The components must not stay in the loading state; the first error is the one reported.
      for (TComponent* component : read_) try {
          component->EndReading();
          component->Loaded();
        } catch (...) {
        }
      throw;
    }
    for (TComponent* component : read_) component->Loaded();
  }

 private:
  void Apply(TComponent& component, const TFormObject& block, TComponent& lookupOwner) {
    // A component named by two blocks is listed once, so it gets a single BeginLoading and a
    // single Loaded.
    if (std::find(read_.begin(), read_.end(), &component) == read_.end()) {
      read_.push_back(&component);
      component.BeginLoading();
    }
    for (const auto& property : block.Properties) SetProperty(component, property);
    // A component with a child owner of its own changes where names are looked up for everything
    // nested in it; the others pass on the owner they were given.
    TComponent& childOwner = component.GetChildOwner() ? *component.GetChildOwner() : lookupOwner;
    for (const auto& child : block.Children) Apply(FindChild(component, child, childOwner), child, childOwner);
    component.EndReading();
  }

  static TComponent& FindChild(TComponent& enclosing, const TFormObject& block, TComponent& owner) {
    if (!GetClass(block.ClassName)) Fail("Class " + block.ClassName + " not found", block.Line);
    TComponent* found = owner.FindComponent(block.Name);
    if (!found) Fail("Ancestor for '" + block.Name + "' not found", block.Line);
    if (auto* control = dynamic_cast<TControl*>(found)) {
      // Both sides are compared as TComponent pointers, since the enclosing component need not be
      // a control.
      if (static_cast<TComponent*>(control->Parent()) != enclosing.GetChildParent())
        Fail("Control '" + block.Name + "' is not a child of '" + enclosing.Name() + "'", block.Line);
    }
    return *found;
  }

  static void SetProperty(TComponent& component, const TFormProperty& property) {
    auto path = SplitPath(property.Name);
    if (path.size() == 1 && IsBookkeeping(path[0])) return;
    TObject* target = &component;
    // Each round resolves one part against `target`. For "Font.Color", an object property Font
    // makes its object the target, and Color is then set on that.
    for (std::size_t i = 0; i < path.size(); ++i) {
      const TPropertyInfo* info = target->ClassType().FindProperty(path[i]);
      if (!info) {
        bool defined = false;
        // Only the last part may be a property the object defines itself; an unknown part before
        // it fails.
        if (i + 1 == path.size()) try {
            defined = TDefinedPropertyReader(path[i], property).Read(*target);
          } catch (const std::exception& e) {
            Fail(e.what(), property.Line);
          }
        if (!defined) Fail("Property " + property.Name + " does not exist", property.Line);
        return;
      }
      bool last = i + 1 == path.size();
      switch (info->Kind) {
        // Fail does not return, so these cases need no break.
        case TPropertyKind::Event:
          Fail("Event " + property.Name + " cannot be set from a layout", property.Line);
        case TPropertyKind::Reference:
          Fail("Component reference " + property.Name + " cannot be set from a layout", property.Line);
        case TPropertyKind::Object:
          if (last) Fail("Invalid value for property " + property.Name, property.Line);
          target = &info->GetObject(*target);
          continue;
        case TPropertyKind::Strings:
          // Exactly one more part, Strings, must follow: "Lines.Strings" arrives here with i at 0
          // and two parts.
          if (i + 2 != path.size() || !win::SameText(path[i + 1], "Strings"))
            Fail("Invalid value for property " + property.Name, property.Line);
          Guarded(property, [&] { SetStrings(info->GetStrings(*target), property); });
          return;
        default:
          if (!last) Fail("Property " + property.Name + " does not exist", property.Line);
          Guarded(property, [&] {
            // Binary data is refused for published properties; only the defined ones above accept
            // it.
            if (property.Binary || !info->SetValue(*target, property.Value))
              Fail("Invalid value for property " + property.Name, property.Line);
          });
          return;
      }
    }
  }

  static void SetStrings(win::TStrings& strings, const TFormProperty& property) {
    if (property.Value.kind != TValue::Kind::List) Fail("Invalid value for property " + property.Name, property.Line);
    // Gathered apart first, so an item that is not a string leaves the target's list unchanged.
    win::TStringList lines;
    for (const auto& item : property.Value.items) {
      if (item.kind != TValue::Kind::String) Fail("Invalid value for property " + property.Name, property.Line);
      lines.Add(item.text);
    }
    strings.Assign(lines);
  }

  // A setter's own failure is reported with the line too.
  template <class F>
  static void Guarded(const TFormProperty& property, F set) {
    try {
      set();
    } catch (const win::EReadError&) {
      // This error already names its line; wrapping it would add a second one.
      throw;
    } catch (const std::exception& e) {
      Fail(e.what(), property.Line);
    }
  }

  // In reading order, each component once; the pointers are not owned.
  std::vector<TComponent*> read_;
};

}  // namespace

void ReadFormAsInherited(TComponent& root, std::string_view formText) {
  TFormObject block = ParseFormText(formText);
  LayoutReader().Read(root, block);
}

}  // namespace vcl

/*
 * Keeps two theme values in a function-local static that each getter fills through Initialize on
 * first need, with defaults set before the theme manager, the theme and its layout generator are
 * asked in turn.
 */
#include "theming/resources/DialogUIElementResources.h"

#include <memory>

#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/host/HostBinding.h"
#include "theming/generators/LayoutGenerator.h"
#include "theming/parts/ThemeReads.h"

namespace theming {

namespace {
struct TDialogData {
  bool loaded = false;
  vcl::TColor editColor = vcl::clWindow;
  std::unique_ptr<vcl::TBitmap> hierarchyGlyphs;
};

TDialogData& Data() {
  static TDialogData data;
  return data;
}
}  // namespace

void TDialogUIElementResources::Initialize() {
  auto& d = Data();
  // Set first, so an early return below counts as loaded and later getters do not ask again.
  d.loaded = true;
  d.editColor = vcl::clWindow;
  d.hierarchyGlyphs.reset();
  auto manager = rt::GetUIThemeManager();
  if (!manager) return;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  if (!theme) return;
  TThemeReads reads(*theme);
  auto* generator = GetLayoutGenerator(reads.Name());
  if (!generator) return;
  if (auto color = reads.Color("Edit.Body", "normal")) d.editColor = static_cast<vcl::TColor>(*color);
  d.hierarchyGlyphs = generator->GetSkin_HierarchyGlyphs(*theme, false, 0);
}

vcl::TColor TDialogUIElementResources::GetEditColor() {
  if (!Data().loaded) Initialize();
  return Data().editColor;
}

vcl::TBitmap* TDialogUIElementResources::GetHierarchyGlyphs() {
  if (!Data().loaded) Initialize();
  return Data().hierarchyGlyphs.get();
}

// The assignment frees the glyph bitmap, so pointers handed out before are no longer valid.
void TDialogUIElementResources::ResetForTesting() { Data() = TDialogData(); }

}  // namespace theming

/*
 * Declares the concrete half of skin making: the base class's GetSkin_ operations call these
 * overrides when the host's cache has no bitmap for a name, or when generation is forced. A null
 * result from an override is turned into an empty bitmap there. The base class's strip of simple
 * push buttons calls two of them directly, without the cache.
 */
#pragma once
// The only skin generator: draws every skin from the theme's colours, sizes and corner radii. It is
// registered as "Dark" and so serves every theme.
#include "theming/generators/LayoutGenerator.h"

namespace theming {

class TDarkUIThemeLayoutGenerator : public TAbstractUIThemeLayoutGenerator {
 public:
  TDarkUIThemeLayoutGenerator() = default;

  // Control skins.
  TSkin CreateSkin_ButtonTab(IUITheme& theme) override;
  // Serves two callers in the base class: check boxes pass vertical true, count 6 and major 1,
  // while grid checks pass false, 6 or 2, and 0.
  TSkin CreateSkin_CheckBox(IUITheme& theme, bool vertical, int count, int checkStateMajor) override;
  TSkin CreateSkin_Dropdown(IUITheme& theme, bool vertical) override;
  TSkin CreateSkin_EditorQuickButton(IUITheme& theme) override;
  TSkin CreateSkin_InplaceEdit(IUITheme& theme) override;
  TSkin CreateSkin_ProgressBar(IUITheme& theme) override;
  TSkin CreateSkin_ProgressBody(IUITheme& theme) override;
  TSkin CreateSkin_PushButton(IUITheme& theme, TPushButtonKind kind) override;
  TSkin CreateSkin_PushButtonSeparator(IUITheme& theme, bool full) override;
  TSkin CreateSkin_Radio(IUITheme& theme) override;
  TSkin CreateSkin_ScrollThumb(IUITheme& theme, bool small) override;
  // The base class builds the cache name from baseElement and top, so a new baseElement value gets
  // a cache entry of its own.
  TSkin CreateSkin_Tab(IUITheme& theme, std::string_view baseElement, bool top) override;
  TSkin CreateSkin_TextBox(IUITheme& theme, bool vertical) override;
  TSkin CreateSkin_TrackBar(IUITheme& theme) override;
  TSkin CreateSkin_TrackThumb(IUITheme& theme, bool vertical) override;

  // Glyph skins.
  TSkin CreateSkin_CollapseGlyph(IUITheme& theme, const TSideArray& sides) override;
  TSkin CreateSkin_DropdownButton(IUITheme& theme) override;
  // A negative state is left out of the cache name, so all negative values share one cached skin
  // and have to draw alike.
  TSkin CreateSkin_DropdownGlyph(IUITheme& theme, bool right, int state) override;
  TSkin CreateSkin_EllipsisGlyph(IUITheme& theme) override;
  TSkin CreateSkin_GridDragging(IUITheme& theme) override;
  TSkin CreateSkin_GridEditorGlyphs(IUITheme& theme) override;
  TSkin CreateSkin_GridFilterGlyph(IUITheme& theme) override;
  TSkin CreateSkin_GridIndicators(IUITheme& theme) override;
  TSkin CreateSkin_GridSizeGrip(IUITheme& theme) override;
  TSkin CreateSkin_GridSortGlyph(IUITheme& theme) override;
  TSkin CreateSkin_HierarchyGlyphs(IUITheme& theme, bool full, int state) override;
  TSkin CreateSkin_PanelCaptionGlyphs(IUITheme& theme) override;
  TSkin CreateSkin_ScrollArrows(IUITheme& theme, bool small) override;
  TSkin CreateSkin_SearchCancelGlyph(IUITheme& theme) override;
  TSkin CreateSkin_SideBarArrow(IUITheme& theme) override;
  TSkin CreateSkin_SpinArrows(IUITheme& theme) override;
  TSkin CreateSkin_TriangleArrows(IUITheme& theme, int size, TSide side) override;
};

// Registers the generator under "Dark".
void RegisterDarkUIThemeLayoutGenerator();

}  // namespace theming

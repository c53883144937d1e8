#pragma once
// A layout generator turns a theme's values into skins: 32-bit alpha bitmaps of part strips and glyphs.
// The public GetSkin_ operations take their skins from the host's skin cache when it has them, and
// otherwise make them with the generator's CreateSkin_ operation and hand them to the cache. Generators
// are found by the theme's name; the one registered as "Dark" serves every other name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/Colors.h"
#include "runtime/host/HostInterfaces.h"
#include "theming/parts/ThemeTypes.h"
#include "theming/parts/UIElementParts.h"

namespace vcl {
class TBitmap;
class TCanvas;
}  // namespace vcl

namespace theming {

using TSkin = std::unique_ptr<vcl::TBitmap>;
using rt::IUITheme;

class TAbstractUIThemeLayoutGenerator {
 public:
  TAbstractUIThemeLayoutGenerator();
  virtual ~TAbstractUIThemeLayoutGenerator();
  TAbstractUIThemeLayoutGenerator(const TAbstractUIThemeLayoutGenerator&) = delete;
  TAbstractUIThemeLayoutGenerator& operator=(const TAbstractUIThemeLayoutGenerator&) = delete;

  // Each makes a new skin the caller owns, or null when the theme lacks a value the skin needs.
  virtual TSkin CreateSkin_ButtonTab(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_CheckBox(IUITheme& theme, bool vertical, int count, int checkStateMajor) = 0;
  virtual TSkin CreateSkin_CollapseGlyph(IUITheme& theme, const TSideArray& sides) = 0;
  virtual TSkin CreateSkin_Dropdown(IUITheme& theme, bool vertical) = 0;
  virtual TSkin CreateSkin_DropdownButton(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_DropdownGlyph(IUITheme& theme, bool right, int state) = 0;
  virtual TSkin CreateSkin_EditorQuickButton(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_EllipsisGlyph(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_GridDragging(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_GridEditorGlyphs(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_GridFilterGlyph(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_GridIndicators(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_GridSizeGrip(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_GridSortGlyph(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_HierarchyGlyphs(IUITheme& theme, bool full, int state) = 0;
  virtual TSkin CreateSkin_InplaceEdit(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_PanelCaptionGlyphs(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_ProgressBar(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_ProgressBody(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_PushButton(IUITheme& theme, TPushButtonKind kind) = 0;
  virtual TSkin CreateSkin_PushButtonSeparator(IUITheme& theme, bool full) = 0;
  virtual TSkin CreateSkin_Radio(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_ScrollArrows(IUITheme& theme, bool small) = 0;
  virtual TSkin CreateSkin_ScrollThumb(IUITheme& theme, bool small) = 0;
  virtual TSkin CreateSkin_SearchCancelGlyph(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_SideBarArrow(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_SpinArrows(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_Tab(IUITheme& theme, std::string_view baseElement, bool top) = 0;
  virtual TSkin CreateSkin_TextBox(IUITheme& theme, bool vertical) = 0;
  virtual TSkin CreateSkin_TrackBar(IUITheme& theme) = 0;
  virtual TSkin CreateSkin_TrackThumb(IUITheme& theme, bool vertical) = 0;
  virtual TSkin CreateSkin_TriangleArrows(IUITheme& theme, int size, TSide side) = 0;

  // Never null: an empty bitmap when nothing could be made.
  TSkin GetSkin_ButtonTab(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_CheckBox(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_CollapseGlyph(IUITheme& theme, const TSideArray& sides, bool forceGenerate = false);
  TSkin GetSkin_Dropdown(IUITheme& theme, bool vertical, bool forceGenerate = false);
  virtual TSkin GetSkin_DropdownButton(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_DropdownGlyph(IUITheme& theme, bool right, int state, bool forceGenerate = false);
  TSkin GetSkin_EditorQuickButton(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_EllipsisGlyph(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_GridChecks(IUITheme& theme, bool full, bool forceGenerate = false);
  TSkin GetSkin_GridDragging(IUITheme& theme, bool forceGenerate = false);
  virtual TSkin GetSkin_GridEditorGlyphs(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_GridFilterGlyph(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_GridIndicators(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_GridSizeGrip(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_GridSortGlyph(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_HierarchyGlyphs(IUITheme& theme, bool full, int state, bool forceGenerate = false);
  TSkin GetSkin_InplaceEdit(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_PanelCaptionGlyphs(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_ProgressBar(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_ProgressBody(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_PushButton(IUITheme& theme, TPushButtonKind kind, bool forceGenerate = false);
  virtual TSkin GetSkin_PushButtonSeparator(IUITheme& theme, bool full, bool forceGenerate = false);
  virtual TSkin GetSkin_Radio(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_ScrollArrows(IUITheme& theme, bool small, bool forceGenerate = false);
  TSkin GetSkin_ScrollThumb(IUITheme& theme, bool small, bool forceGenerate = false);
  TSkin GetSkin_SearchCancelGlyph(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_SideBarArrow(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_SpinArrows(IUITheme& theme, bool forceGenerate = false);
  TSkin GetSkin_Tab(IUITheme& theme, std::string_view baseElement, bool top, bool forceGenerate = false);
  TSkin GetSkin_TextBox(IUITheme& theme, bool vertical, bool forceGenerate = false);
  TSkin GetSkin_TrackBar(IUITheme& theme, bool forceGenerate = false);
  virtual TSkin GetSkin_TrackThumb(IUITheme& theme, bool vertical, bool forceGenerate = false);
  TSkin GetSkin_TriangleArrows(IUITheme& theme, int size, TSide side, bool forceGenerate = false);

  virtual void InitCommonColors() {}
  virtual int GetSystemMetrics(int index);
  // Hooks for generators that paint window frames; false leaves the painting to the frame controls.
  virtual bool PaintWindowCaption(vcl::TCanvas& canvas, const vcl::TRect& rect, TWindowFrameFlags flags);
  virtual bool PaintWindowFrame(vcl::TCanvas& canvas, const vcl::TRect& rect, TWindowFrameFlags flags, TSide side);
  virtual bool PaintSystemMenuButton(vcl::TCanvas& canvas, const vcl::TRect& rect);
  virtual bool PaintSystemButton(vcl::TCanvas& canvas, const vcl::TRect& rect, TCaptionButtonKind kind,
                                 TCaptionButtonState state);

  // The simple push buttons of the theme, owned by the generator, rebuilt (without the cache) for a
  // theme of another identifier. Without a parts bitmap the strip is empty.
  TUIElementParts& SimpleButtonParts(IUITheme& theme);

 private:
  std::unique_ptr<TUIElementParts> FSimpleButtonParts;
  std::string FThemeHRID;
};

using TAbstractUIThemeLayoutGeneratorClass = std::function<std::unique_ptr<TAbstractUIThemeLayoutGenerator>()>;

// Adds or replaces the entry of the name (compared with case); a replaced entry's generator is freed.
void RegisterLayoutGenerator(std::string_view name, TAbstractUIThemeLayoutGeneratorClass generatorClass);
// The generator of the name, else the one registered as "Dark", else null; one instance per entry.
TAbstractUIThemeLayoutGenerator* GetLayoutGenerator(std::string_view name);
// The generator of the host's current theme, found once and kept for the run; null without a host theme.
TAbstractUIThemeLayoutGenerator* GetCurrentLayoutGenerator();
// Forgets the kept current generator (tests pose other hosts).
void ResetCurrentLayoutGeneratorForTesting();

// A theme colour as ARGB: the top byte is the alpha when the colour is above $FFFFFF, else opaque.
std::uint32_t ToGPColor(std::uint32_t color);
// The attribute's integer times 2 times the resource scale: the side of a rounded corner's square.
int GetCornerDiameter(IUITheme& theme, std::string_view key, std::string_view attribute);
// The skin of the name from the host's cache, made by `generate` and cached when missing; forced
// generation bypasses the cache. Null when nothing could be made or found.
TSkin GetCachedSkin(std::string_view name, const std::function<TSkin()>& generate, bool forceGenerate);

// "True" or "False", and the side and kind names of the cache names.
std::string_view BoolName(bool value);
std::string_view SideName(TSide side);
std::string_view PushButtonKindName(TPushButtonKind kind);

}  // namespace theming

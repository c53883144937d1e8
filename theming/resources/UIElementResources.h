#pragma once
// The common look of the themed controls, the grid pack's controls and the editor, taken from the host's
// current theme: colours, flags, sizes, fonts, pictures, bitmaps and part strips. Everything is loaded
// together on the first access to any item and kept for the run; without a host theme every item keeps
// its default and every bitmap, picture and strip is null. Main thread only.
#include <cstdint>

#include "platform/vcl/graphics/Colors.h"

namespace vcl {
class TBitmap;
class TFont;
class TPicture;
}  // namespace vcl

namespace theming {

class TUIElementParts;

#define QUENOR_UI_COLOR_ITEMS(X)                                                                              \
  X(GridColor) X(ScrollBarColor) X(ScrollBarInControlColor) X(ScrollBarHotColor) X(ScrollBarBorderColor)      \
  X(GridOddRowColor) X(GridLineColor) X(GridTextColor) X(GridGroupColor) X(GridHeaderColor)                   \
  X(GridHeaderTextColor) X(GridHeaderHighlightColor) X(GridHeaderShadowColor) X(GridHeaderSeparatorColor)     \
  X(GridGroupByBoxFrameColor) X(GridFilterBoxColor) X(GridFilterBoxTextColor) X(InplaceEditColor)             \
  X(ButtonDisabledTextColor) X(ButtonTextColor) X(EditColor) X(EditSelectionColor) X(EditDisabledColor)       \
  X(EditFrameColor) X(EditTextColor) X(EditSelectionTextColor) X(SearchEmptyTextColor) X(EditEmptyTextColor)  \
  X(PageColor) X(PageBorderColor) X(PageTextColor) X(PageActiveTextColor) X(DisabledTextColor)                \
  X(GroupBoxBorderColor) X(TabColor) X(TabFrameColor) X(TabTextColor) X(TabActiveTextColor)                   \
  X(TabDisabledTextColor) X(TabInactiveColor) X(TabActiveColor) X(SelectionColor) X(SelectionTextColor)       \
  X(SelectionInactiveColor) X(SelectionInactiveTextColor) X(SelectionSecondaryColor)                          \
  X(SelectionSecondaryTextColor) X(SelectionInactiveSecondaryColor) X(SelectionInactiveSecondaryTextColor)    \
  X(SearchMatchColor) X(SearchMatchTextColor) X(MemoColor) X(BorderColor) X(MemoTextColor) X(MemoGutterColor) \
  X(MemoLiveSpellColor) X(LinkColor) X(MemoModifiedColor) X(MemoSavedModifiedColor) X(MemoSpecialLineColor)   \
  X(MemoMarginColor) X(MemoDisabledColor) X(MemoReadOnlyColor) X(TrackBarTickColor) X(ColorMapDefault)        \
  X(ColorMapDefaultText) X(ColorMapResword) X(ColorMapString) X(ColorMapComment) X(ColorMapInteger)           \
  X(TooltipColor) X(TooltipBorderColor) X(WizardHeaderColor) X(NCOuterBevelColor) X(NCInnerBevelColor)        \
  X(SplitterNotchColor) X(SplitterNotchShadowColor)

#define QUENOR_UI_BOOL_ITEMS(X)                                                                               \
  X(ScrollBarHotTrack) X(ButtonDrawFocusRect) X(ButtonShiftPressed) X(ButtonSunkenDisabled)                   \
  X(CheckBoxDrawFocusRect) X(RadioButtonDrawFocusRect) X(DropdownDrawFocusRect) X(DropdownShadow)             \
  X(TooltipShadow) X(ThemeLoaded)

#define QUENOR_UI_INT_ITEMS(X)                                                                                \
  X(ScrollBarSize) X(ScrollBarSmallSize) X(EditCorner) X(DropdownGlyphMargin) X(ActiveTabDelta)               \
  X(TrackBarTrackSize) X(ProgressSize) X(ProgressPadding)

#define QUENOR_UI_FONT_ITEMS(X) X(TooltipFont) X(WizardCaptionFont) X(WizardInstructionFont) X(ScrollButtonFont)

#define QUENOR_UI_BITMAP_ITEMS(X)                                                                             \
  X(ScrollArrowsBitmap) X(ButtonBitmap) X(ButtonSeparator) X(EditBitmap) X(SearchGlyph) X(SearchCancelGlyph)  \
  X(DropdownBitmap) X(EllipsisGlyph) X(DirectoryGlyph) X(FileNameGlyph) X(CollapseGlyphsRightLeft)            \
  X(CollapseGlyphsBottomTop) X(CollapseGlyphTop) X(CollapseGlyphBottom)

#define QUENOR_UI_STRIP_ITEMS(X)                                                                              \
  X(ScrollBarThumbParts) X(ScrollBarSmallArrowParts) X(ScrollBarSmallThumbParts) X(GridFilterGlyphParts)      \
  X(GridSortGlyphParts) X(GridIndicatorParts) X(GridCheckParts) X(GridCheckFullParts)                         \
  X(GridEditorGlyphParts) X(GridDraggingParts) X(InplaceEditParts) X(ButtonParts) X(CheckBoxParts)            \
  X(RadioButtonParts) X(DropdownGlyphParts) X(DropdownButtonParts) X(PageTopTabParts) X(PageBottomTabParts)   \
  X(PanelCaptionGlyphParts) X(TabParts) X(TrackBarTrackParts) X(TrackBarThumbParts) X(TrackBarVertThumbParts) \
  X(SpinArrowParts) X(ProgressBodyParts) X(ProgressBarParts) X(MemoBookmarkParts)

class TUIElementResources {
 public:
  TUIElementResources() = delete;

#define QUENOR_DECLARE(Name) static vcl::TColor Name();
  QUENOR_UI_COLOR_ITEMS(QUENOR_DECLARE)
#undef QUENOR_DECLARE
#define QUENOR_DECLARE(Name) static bool Name();
  QUENOR_UI_BOOL_ITEMS(QUENOR_DECLARE)
#undef QUENOR_DECLARE
#define QUENOR_DECLARE(Name) static int Name();
  QUENOR_UI_INT_ITEMS(QUENOR_DECLARE)
#undef QUENOR_DECLARE
#define QUENOR_DECLARE(Name) static vcl::TFont& Name();
  QUENOR_UI_FONT_ITEMS(QUENOR_DECLARE)
#undef QUENOR_DECLARE
  // Null without a theme; owned by the class.
#define QUENOR_DECLARE(Name) static vcl::TBitmap* Name();
  QUENOR_UI_BITMAP_ITEMS(QUENOR_DECLARE)
#undef QUENOR_DECLARE
  // Null without a theme; owned by the class.
#define QUENOR_DECLARE(Name) static TUIElementParts* Name();
  QUENOR_UI_STRIP_ITEMS(QUENOR_DECLARE)
#undef QUENOR_DECLARE

  // The layout generator's simple-button strip; null without a theme.
  static TUIElementParts* GridEditorButtonParts();
  // 0 none, 1 dotted, 2 solid.
  static std::uint8_t GridLineStyle();
  static vcl::TPicture* GridFilterCloseGlyph();
  // Indexed by whether the node is expanded (false) or collapsed (true).
  static vcl::TBitmap* GridHierGlyphs(bool value);
  static vcl::TColor NCBackColors(bool active);

  // Starts the run again: everything back to unloaded (tests pose other hosts and screens).
  static void ResetForTesting();

 private:
  static void LoadResources();
};

}  // namespace theming

/*
 * Caches the colours, flags, sizes, fonts, bitmaps and strips that the current theme gives to the
 * controls, and hands them out through static getters. The first getter called runs LoadResources,
 * which writes plain system defaults and then, if a manager, a theme and a matching layout
 * generator are found, lets TLoader overwrite them. Colours and numbers come from theme
 * attributes, while skins are drawn by the generator and mostly wrapped in strips. Everything sits
 * in one static TData, so returned pointers and references last only until ResetForTesting
 * replaces it. Without a theme the bitmap and strip getters return null.
 */
#include "theming/resources/UIElementResources.h"

#include <memory>
#include <string>

#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/packs/FilterControlColors.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/host/HostBinding.h"
#include "theming/generators/LayoutGenerator.h"
#include "theming/parts/ThemeReads.h"
#include "theming/parts/UIElementParts.h"

namespace theming {

using vcl::TColor;

namespace {

// One record holds everything the getters return. Most fields are stamped out from the item lists,
// and the same lists produce the getters at the end, so a field and its getter cannot drift apart
// in name or type.
struct TData {
  // The fonts are made here because their getters dereference the pointers even when no theme is
  // found.
  TData() { MakeFonts(); }

  // These are the font defaults; SetDefaults does not touch fonts. A theme later changes single
  // properties of these objects and keeps the rest.
  void MakeFonts() {
    ScrollButtonFont = std::make_unique<vcl::TFont>();
    ScrollButtonFont->SetName("Marlett");
    ScrollButtonFont->SetSize(9);
    TooltipFont = std::make_unique<vcl::TFont>();
    // A copy, so that theme changes to the tooltip font do not alter the screen's own hint font.
    TooltipFont->Assign(vcl::Screen().HintFont());
    WizardCaptionFont = std::make_unique<vcl::TFont>();
    WizardCaptionFont->SetName("Segoe UI");
    WizardCaptionFont->SetSize(10);
    WizardCaptionFont->SetStyle(vcl::TFontStyles{vcl::fsBold});
    WizardInstructionFont = std::make_unique<vcl::TFont>();
    WizardInstructionFont->SetName("Segoe UI");
    WizardInstructionFont->SetSize(8);
  }

  // Means that a load was started, with or without a theme. ThemeLoaded is the flag that tells
  // whether theme values were applied.
  bool FLoaded = false;
// The macro is redefined before each list to give that list's fields their type and starting
// value.
#define QUENOR_FIELD(Name) TColor Name = vcl::clDefault;
  QUENOR_UI_COLOR_ITEMS(QUENOR_FIELD)
#undef QUENOR_FIELD
#define QUENOR_FIELD(Name) bool Name = false;
  QUENOR_UI_BOOL_ITEMS(QUENOR_FIELD)
#undef QUENOR_FIELD
#define QUENOR_FIELD(Name) int Name = 0;
  QUENOR_UI_INT_ITEMS(QUENOR_FIELD)
#undef QUENOR_FIELD
#define QUENOR_FIELD(Name) std::unique_ptr<vcl::TFont> Name;
  QUENOR_UI_FONT_ITEMS(QUENOR_FIELD)
#undef QUENOR_FIELD
#define QUENOR_FIELD(Name) std::unique_ptr<vcl::TBitmap> Name;
  QUENOR_UI_BITMAP_ITEMS(QUENOR_FIELD)
#undef QUENOR_FIELD
#define QUENOR_FIELD(Name) std::unique_ptr<TUIElementParts> Name;
  QUENOR_UI_STRIP_ITEMS(QUENOR_FIELD)
#undef QUENOR_FIELD
  // The layout generator owns this one.
  TUIElementParts* GridEditorButtonPartsRef = nullptr;
  // 0 is no line, 1 is dotted and 2 is solid.
  std::uint8_t GridLineStyle = 0;
  std::unique_ptr<vcl::TPicture> GridFilterCloseGlyph;
  // Indexed by the bool given to the getter: 0 for false, 1 for true.
  std::unique_ptr<vcl::TBitmap> GridHierGlyphs[2];
  // Index 0 is the inactive colour and index 1 the active one.
  TColor NCBackColors[2] = {vcl::clInactiveBorder, vcl::clActiveBorder};
};

// Built on the first call rather than at program start, so the screen's hint font is not asked for
// before some getter needs it.
TData& Data() {
  static TData data;
  return data;
}

// Gives the plain values their state without a theme. It must run before TLoader, whose readers
// mostly leave an item alone when the theme lacks the key, so that what is written here is the
// fallback. Bitmaps and strips are not set here and stay null until TLoader fills them.
void SetDefaults(TData& d) {
  d.GridColor = vcl::clWindow;
  d.ScrollBarColor = d.ScrollBarInControlColor = d.ScrollBarHotColor = d.ScrollBarBorderColor = vcl::clDefault;
  d.ScrollBarHotTrack = false;
  // The system metric is used as it is; the resource scale is applied only to sizes read from a
  // theme.
  d.ScrollBarSize = d.ScrollBarSmallSize = vcl::GetSystemMetrics(vcl::SM_CXVSCROLL);
  d.GridLineStyle = 0;
  d.GridOddRowColor = 0xFAFAFA;
  d.GridLineColor = vcl::clNone;
  d.GridTextColor = vcl::clWindowText;
  d.GridGroupColor = vcl::clBtnFace;
  d.GridHeaderColor = vcl::clBtnFace;
  d.GridHeaderTextColor = vcl::clBtnText;
  d.GridHeaderHighlightColor = vcl::clBtnHighlight;
  d.GridHeaderShadowColor = d.GridHeaderSeparatorColor = d.GridGroupByBoxFrameColor = vcl::clBtnShadow;
  d.GridFilterBoxColor = vcl::clBtnFace;
  d.GridFilterBoxTextColor = vcl::clBtnText;
  d.InplaceEditColor = vcl::clWindow;
  d.ButtonDisabledTextColor = vcl::clGrayText;
  d.ButtonTextColor = vcl::clDefault;
  d.ButtonDrawFocusRect = d.ButtonShiftPressed = d.ButtonSunkenDisabled = false;
  d.CheckBoxDrawFocusRect = d.RadioButtonDrawFocusRect = true;
  d.EditColor = vcl::clBtnFace;
  d.EditSelectionColor = vcl::clHighlight;
  d.EditDisabledColor = xp::XPGrayTextColor;
  d.EditFrameColor = vcl::clWindowFrame;
  d.EditTextColor = vcl::clWindowText;
  d.EditSelectionTextColor = vcl::clHighlightText;
  d.SearchEmptyTextColor = d.EditEmptyTextColor = vcl::clGrayText;
  d.EditCorner = 0;
  d.DropdownDrawFocusRect = true;
  d.DropdownGlyphMargin = 0;
  // The starting value depends on the Windows version; a theme can override it through
  // "Dropdown.Shadow".
  d.DropdownShadow = xp::IsWindowsVistaOrLater();
  d.PageColor = vcl::clWindow;
  d.PageBorderColor = vcl::clBtnShadow;
  d.PageTextColor = d.PageActiveTextColor = vcl::clWindowText;
  d.ActiveTabDelta = 0;
  d.DisabledTextColor = vcl::clGrayText;
  d.GroupBoxBorderColor = vcl::clBtnShadow;
  d.TabColor = vcl::clBtnFace;
  d.TabFrameColor = vcl::clWindowFrame;
  d.TabTextColor = vcl::clWindowText;
  d.TabActiveTextColor = vcl::clBtnText;
  d.TabDisabledTextColor = vcl::clGrayText;
  d.TabInactiveColor = vcl::clBtnFace;
  d.TabActiveColor = vcl::clWindow;
  d.SelectionColor = d.SelectionSecondaryColor = vcl::clHighlight;
  d.SelectionTextColor = d.SelectionSecondaryTextColor = vcl::clHighlightText;
  d.SelectionInactiveColor = d.SelectionInactiveSecondaryColor = vcl::clBtnFace;
  d.SelectionInactiveTextColor = d.SelectionInactiveSecondaryTextColor = vcl::clBtnText;
  // Colour literals are TColor values with blue in the high byte and red in the low one, so
  // 0x00FFFF is yellow and the 0x0000FF used below is red.
  d.SearchMatchColor = 0x00FFFF;
  d.SearchMatchTextColor = 0x000000;
  d.MemoColor = vcl::clWindow;
  d.BorderColor = vcl::clBtnShadow;
  d.MemoTextColor = vcl::clWindowText;
  d.MemoGutterColor = vcl::clBtnFace;
  d.MemoLiveSpellColor = 0x0000FF;
  d.LinkColor = vcl::clHotLight;
  d.MemoModifiedColor = 0x00FFFF;
  d.MemoSavedModifiedColor = 0x00FF00;
  d.MemoSpecialLineColor = d.MemoMarginColor = vcl::clBtnShadow;
  d.MemoDisabledColor = d.MemoReadOnlyColor = vcl::clGrayText;
  d.TrackBarTrackSize = 1;
  d.TrackBarTickColor = vcl::clBtnShadow;
  d.ColorMapDefault = vcl::clWindow;
  d.ColorMapDefaultText = 0x000000;
  d.ColorMapResword = 0x0000FF;
  d.ColorMapString = 0x7F0311;
  d.ColorMapComment = 0x00BF00;
  d.ColorMapInteger = 0x000080;
  d.TooltipColor = 0x80FFFF;
  d.TooltipBorderColor = vcl::clDefault;
  d.TooltipShadow = xp::IsWindowsXPOrLater();
  // Repeats the field's initial values so that a load does not depend on what the array held
  // before.
  d.NCBackColors[0] = vcl::clInactiveBorder;
  d.NCBackColors[1] = vcl::clActiveBorder;
  d.WizardHeaderColor = vcl::clWindow;
  d.ProgressSize = vcl::GetSystemMetrics(vcl::SM_CYHSCROLL);
  d.ProgressPadding = 2;
  // Stays false when LoadResources returns early; TLoader::Run sets it once the skins are in
  // place.
  d.ThemeLoaded = false;
  d.NCOuterBevelColor = d.NCInnerBevelColor = vcl::clActiveBorder;
  d.SplitterNotchColor = d.SplitterNotchShadowColor = vcl::clDefault;
}

// The reads of one load, in the table's notation.
class TLoader {
 public:
  // Holds references to the data, theme and generator, so it must not outlive them; LoadResources
  // uses it as a temporary. The scale is read once so that one load applies the same factor
  // throughout.
  TLoader(TData& data, rt::IUITheme& theme, TAbstractUIThemeLayoutGenerator& generator)
      : d(data), theme_(theme), r(theme), g(generator), scale(rt::GetResourceScale()) {}

  void Run();

 private:
  // Unchanged when missing.
  void Color(TColor& item, std::string_view key, std::string_view state = {}) {
    // The test is for a missing value, not for zero, so a theme can set black, which is 0.
    if (auto color = r.Color(key, state)) item = static_cast<TColor>(*color);
  }
  void Common(TColor& item, std::string_view key) {
    if (auto color = r.CommonColor(key)) item = static_cast<TColor>(*color);
  }
  // The current value is passed as the fallback, which keeps the default when the key is missing.
  void Boolean(bool& item, std::string_view key) { item = r.Boolean(key, {}, item); }
  // A number attribute, the current value when it is not a number, times scale when asked.
  void AttributeNumber(int& item, std::string_view key, std::string_view attribute, bool scaled) {
    auto text = r.Attribute(key, {}, attribute);
    if (!text) return;
    // With scale 2 the text "17" gives 34 when scaled and 17 when not.
    item = StrToIntDef(*text, item) * (scaled ? scale : 1);
  }
  // Turns a corner size into a border width in pixels. The extra one is added before scaling:
  // corner 3 at scale 2 gives 8 with plusOne and 6 without. A missing or non-numeric attribute
  // counts as 0, so plusOne still leaves a border of one scaled pixel.
  int Corner(std::string_view key, std::string_view attribute, bool plusOne) {
    auto text = r.Attribute(key, {}, attribute);
    int number = text ? StrToIntDef(*text, 0) : 0;
    return (number + (plusOne ? 1 : 0)) * scale;
  }
  // Finds the border of a thumb that may be narrower than its skin: the empty space on one side
  // plus the corner. For a skin 34 high, size 9, corner 2 and scale 2 this is (34 - 18) / 2 + 4 =
  // 12. Without a size only the corner counts.
  int ThumbMargin(int height, std::string_view state) {
    auto text = r.Attribute("ScrollBar.Thumb.Size", {}, state);
    int margin = text ? (height - StrToIntDef(*text, 0) * scale) / 2 : 0;
    return margin + Corner("ScrollBar.Thumb.Corner", state, false);
  }
  // Chooses which side of the skin gives the part size. Height suits square parts side by side, so
  // a 64 by 16 skin holds four parts of 16; Width makes one part as wide as the whole skin.
  enum class TAlong { Height, Width };
  // A horizontal strip of the skin; the margin may depend on the skin's height.
  std::unique_ptr<TUIElementParts> Strip(TSkin skin, TAlong along, const std::function<int(int h)>& margin = {},
                                         TSkin separator = nullptr) {
    // Takes over the skin, which must not be null because its size is read. A null separator
    // leaves the strip's own empty one in place, so DrawPart draws no seams.
    auto strip = std::make_unique<TUIElementParts>();
    // Read before the call below, because the skin pointer is null once it has been moved from.
    int h = skin->Height(), w = skin->Width();
    int noRes = margin ? margin(h) : 0;
    strip->Initialize(std::move(skin), std::move(separator), along == TAlong::Height ? h : w, noRes, false);
    return strip;
  }
  // Gives null when the theme names no image, an empty bitmap when the named file yields no
  // graphic, and otherwise a bitmap of its own.
  std::unique_ptr<vcl::TBitmap> GlyphFile(std::string_view key) {
    auto file = r.Attribute(key, {}, "image");
    if (!file) return nullptr;
    vcl::TPicture picture;
    TUIElementParts::LoadPicture(picture, *file);
    if (!picture.Graphic()) return std::make_unique<vcl::TBitmap>();
    // The picture is local and ends with this method, so the graphic is turned into a separate
    // bitmap for the caller to own.
    return CreateBitmapFromGraphic(*picture.Graphic());
  }
  // Family, size and colour are read independently, so a theme may change one and keep the others
  // from MakeFonts. The state selects which of the two header fonts is read.
  void WizardFont(vcl::TFont& font, std::string_view state) {
    if (auto family = r.Attribute("Wizard.Header.Font", state, "Family")) font.SetName(*family);
    if (auto size = r.Integer("Wizard.Header.Font", state)) font.SetSize(*size);
    if (auto color = r.Color("Wizard.Header.Font", state)) font.SetColor(static_cast<TColor>(*color));
  }

  TData& d;
  rt::IUITheme& theme_;
  TThemeReads r;
  TAbstractUIThemeLayoutGenerator& g;
  int scale;
};

// Overwrites the defaults with the theme's values. The order matters where one item falls back on
// another, as with the scroll bar colours, the dropdown margin and the grid line colour; most
// other reads are independent. Skins are dereferenced by Strip, so the generator has to return a
// bitmap for each one passed to it.
void TLoader::Run() {
  auto& t = theme_;
  Color(d.GridColor, "Grid", "normal");
  Color(d.ScrollBarColor, "ScrollBar", "normal");
  // The next three fall back on colours already read, not on their own defaults: InControl on the
  // grid's colour, hover on the bar's, and Border on the InControl result. A theme with none of
  // them therefore gets a border in the grid's colour, which is why GridColor and ScrollBarColor
  // are read first.
  d.ScrollBarInControlColor = static_cast<TColor>(r.Color("ScrollBar", "InControl").value_or(static_cast<std::uint32_t>(d.GridColor)));
  d.ScrollBarHotColor = static_cast<TColor>(r.Color("ScrollBar", "hover").value_or(static_cast<std::uint32_t>(d.ScrollBarColor)));
  d.ScrollBarBorderColor = static_cast<TColor>(r.Color("ScrollBar", "Border").value_or(static_cast<std::uint32_t>(d.ScrollBarInControlColor)));
  Boolean(d.ScrollBarHotTrack, "ScrollBar.HotTrack");
  AttributeNumber(d.ScrollBarSize, "ScrollBar.Size", "normal", true);
  d.ScrollArrowsBitmap = g.GetSkin_ScrollArrows(t, false);
  // The border depends on the height of the generated skin, so it is passed as a function that
  // Strip calls once it knows that height.
  d.ScrollBarThumbParts = Strip(g.GetSkin_ScrollThumb(t, false), TAlong::Height,
                                [&](int h) { return ThumbMargin(h, "normal.normal"); });
  AttributeNumber(d.ScrollBarSmallSize, "ScrollBar.Size", "InControl", true);
  d.ScrollBarSmallArrowParts = Strip(g.GetSkin_ScrollArrows(t, true), TAlong::Width);
  d.ScrollBarSmallThumbParts = Strip(g.GetSkin_ScrollThumb(t, true), TAlong::Height,
                                     [&](int h) { return ThumbMargin(h, "InControl.normal"); });
  // Compared without regard to case; an unknown style keeps the default of 0.
  if (auto style = r.Attribute("Grid.Grid", {}, "Style")) {
    if (win::SameText(*style, "None")) d.GridLineStyle = 0;
    else if (win::SameText(*style, "Dot")) d.GridLineStyle = 1;
    else if (win::SameText(*style, "Solid")) d.GridLineStyle = 2;
  }
  Color(d.GridOddRowColor, "Grid", "OddRow");
  // The line's own key wins, then the "Grid" state of the grid, and clNone remains when both are
  // missing.
  if (auto line = r.Color("Grid.Grid")) d.GridLineColor = static_cast<TColor>(*line);
  else Color(d.GridLineColor, "Grid", "Grid");
  Color(d.GridTextColor, "Grid.Font", "normal");
  Color(d.GridGroupColor, "Grid", "Group");
  Color(d.GridHeaderColor, "Grid.Header", "normal");
  Color(d.GridHeaderTextColor, "Grid.Header.Font", "normal");
  Color(d.GridHeaderHighlightColor, "Grid.Header", "Highlight");
  Color(d.GridHeaderShadowColor, "Grid.Header", "Shadow");
  Color(d.GridHeaderSeparatorColor, "Grid.Header", "Separator");
  Color(d.GridGroupByBoxFrameColor, "Grid.Header", "GroupByBoxFrame");
  Color(d.GridFilterBoxColor, "Grid.FilterBox", "normal");
  Color(d.GridFilterBoxTextColor, "Grid.FilterBox.Font", "normal");
  if (auto file = r.Attribute("Grid.FilterBox.CloseGlyph", {}, "image")) {
    // Created only when the theme names an image, so the getter returns null otherwise. When the
    // named file is missing the picture exists but has not been loaded from a file.
    d.GridFilterCloseGlyph = std::make_unique<vcl::TPicture>();
    TUIElementParts::LoadPicture(*d.GridFilterCloseGlyph, *file);
  }
  d.GridFilterGlyphParts = Strip(g.GetSkin_GridFilterGlyph(t), TAlong::Height);
  d.GridSortGlyphParts = Strip(g.GetSkin_GridSortGlyph(t), TAlong::Height);
  {
    auto skin = g.GetSkin_GridIndicators(t);
    // The part size is half the skin's height, which Strip cannot express: a skin 32 high gives
    // parts of 16, so DrawPartBit can take squares from an upper and a lower row. The height is
    // read before the skin is moved away.
    int h = skin->Height();
    d.GridIndicatorParts = std::make_unique<TUIElementParts>();
    d.GridIndicatorParts->Initialize(std::move(skin), nullptr, h / 2, 0, false);
  }
  d.GridCheckParts = Strip(g.GetSkin_GridChecks(t, false), TAlong::Height);
  d.GridCheckFullParts = Strip(g.GetSkin_GridChecks(t, true), TAlong::Height);
  // Only the address is kept. The strip belongs to the generator, so it must not be freed here and
  // is usable only while the generator keeps it.
  d.GridEditorButtonPartsRef = &g.SimpleButtonParts(t);
  // The theme states the glyph size in unscaled pixels, so 16 at scale 2 gives parts of 32.
  // Without a size no strip is made and the getter returns null.
  if (auto glyphs = r.Integer("Grid.EditorGlyphs")) {
    d.GridEditorGlyphParts = std::make_unique<TUIElementParts>();
    d.GridEditorGlyphParts->Initialize(g.GetSkin_GridEditorGlyphs(t), nullptr, *glyphs * scale, 0, false);
  }
  d.GridHierGlyphs[0] = g.GetSkin_HierarchyGlyphs(t, false, 0);
  d.GridHierGlyphs[1] = g.GetSkin_HierarchyGlyphs(t, false, 1);
  d.GridDraggingParts = Strip(g.GetSkin_GridDragging(t), TAlong::Height);
  // The corner plus one keeps the rounded corner and the pixel beside it out of the stretched
  // area.
  d.InplaceEditParts = Strip(g.GetSkin_InplaceEdit(t), TAlong::Height,
                             [&](int) { return Corner("Grid.InplaceEdit", "corner", true); });
  Color(d.InplaceEditColor, "Grid.InplaceEdit");
  d.ButtonBitmap = g.GetSkin_PushButton(t, pbkNormal);
  // With afIgnored the bitmap's alpha channel is not used when it is drawn.
  d.ButtonBitmap->SetAlphaFormat(vcl::afIgnored);
  d.ButtonSeparator = g.GetSkin_PushButtonSeparator(t, true);
  // The separator goes into the strip, so DrawPart can draw a seam where buttons stand side by
  // side. ButtonSeparator above is a different skin, asked for with true.
  d.ButtonParts = Strip(g.GetSkin_PushButton(t, pbkSimple), TAlong::Height,
                        [&](int) { return Corner("Button", "corner", true); }, g.GetSkin_PushButtonSeparator(t, false));
  Color(d.ButtonDisabledTextColor, "Button.Font", "disabled");
  Color(d.ButtonTextColor, "Button.Font", "normal");
  Boolean(d.ButtonDrawFocusRect, "Button.DrawFocusRect");
  Boolean(d.ButtonShiftPressed, "Button.ShiftPressed");
  Boolean(d.ButtonSunkenDisabled, "Button.SunkenDisabled");
  d.CheckBoxParts = Strip(g.GetSkin_CheckBox(t), TAlong::Width, [&](int) { return Corner("CheckBox", "corner", true); });
  d.CheckBoxDrawFocusRect = r.Boolean("CheckBox.DrawFocusRect", {}, true);
  d.RadioButtonParts = Strip(g.GetSkin_Radio(t), TAlong::Width);
  d.RadioButtonDrawFocusRect = r.Boolean("RadioButton.DrawFocusRect", {}, true);
  Color(d.EditColor, "Edit.Body", "normal");
  Common(d.EditSelectionColor, "EditSelectionBack");
  Color(d.EditDisabledColor, "Edit.Body", "disabled");
  Color(d.EditFrameColor, "Edit.Border", "normal");
  Color(d.EditTextColor, "Edit.Font", "normal");
  Common(d.EditSelectionTextColor, "EditSelectionFont");
  Color(d.SearchEmptyTextColor, "Edit.Font", "SearchEmpty");
  Color(d.EditEmptyTextColor, "Edit.Font", "Empty");
  d.EditBitmap = g.GetSkin_TextBox(t, true);
  d.EditCorner = Corner("Edit", "corner", false);
  // The glyph getters can return null or an empty bitmap, so users have to allow for both; see
  // GlyphFile.
  d.SearchGlyph = GlyphFile("Edit.Search");
  d.SearchCancelGlyph = g.GetSkin_SearchCancelGlyph(t);
  d.DropdownBitmap = g.GetSkin_Dropdown(t, true);
  d.DropdownGlyphParts = Strip(g.GetSkin_DropdownGlyph(t, false, -1), TAlong::Width);
  d.DropdownButtonParts = Strip(g.GetSkin_DropdownButton(t), TAlong::Width);
  d.EllipsisGlyph = g.GetSkin_EllipsisGlyph(t);
  d.DirectoryGlyph = GlyphFile("Dropdown.Directory");
  d.FileNameGlyph = GlyphFile("Dropdown.FileName");
  d.DropdownDrawFocusRect = r.Boolean("Dropdown.DrawFocusRect", {}, true);
  d.DropdownGlyphMargin = Corner("Dropdown", "corner", false);
  // The corner read just above is the fallback for the margin: corner 3 at scale 2 gives 6, and a
  // "Margin" of 4 replaces it with 8.
  AttributeNumber(d.DropdownGlyphMargin, "Dropdown.Glyph", "Margin", true);
  Boolean(d.DropdownShadow, "Dropdown.Shadow");
  d.CollapseGlyphsRightLeft = g.GetSkin_CollapseGlyph(t, {sideRight, sideLeft});
  d.CollapseGlyphsBottomTop = g.GetSkin_CollapseGlyph(t, {sideBottom, sideTop});
  d.CollapseGlyphTop = g.GetSkin_CollapseGlyph(t, {sideTop});
  d.CollapseGlyphBottom = g.GetSkin_CollapseGlyph(t, {sideBottom});
  Color(d.PageColor, "Tab.Sheet", "normal");
  Color(d.PageBorderColor, "Tab.Border", "normal");
  Color(d.PageTextColor, "Tab.Font", "normal");
  Color(d.PageActiveTextColor, "Tab.Font", "active");
  AttributeNumber(d.ActiveTabDelta, "Tab", "ActiveTabDelta", true);
  // Top and bottom tabs share this border, so their corners stay the same size.
  auto tabMargin = [&](int) { return Corner("Tab", "corner", true); };
  d.PageTopTabParts = Strip(g.GetSkin_Tab(t, "Tab", true), TAlong::Height, tabMargin);
  d.PageBottomTabParts = Strip(g.GetSkin_Tab(t, "Tab", false), TAlong::Height, tabMargin);
  d.PanelCaptionGlyphParts = Strip(g.GetSkin_PanelCaptionGlyphs(t), TAlong::Height);
  Common(d.DisabledTextColor, "DisabledFont");
  Color(d.GroupBoxBorderColor, "GroupBox.Border");
  // One key sets both colours; when it is missing each keeps its own default. TabInactiveColor
  // reads the same key further down.
  if (auto body = r.Color("PanelTab.Body", "normal")) d.TabColor = d.TabFrameColor = static_cast<TColor>(*body);
  Color(d.TabTextColor, "PanelTab.Font", "normal");
  Color(d.TabActiveTextColor, "PanelTab.Font", "active");
  Color(d.TabDisabledTextColor, "PanelTab.Font", "disabled");
  Color(d.TabInactiveColor, "PanelTab.Body", "normal");
  Color(d.TabActiveColor, "PanelTab.Body", "active");
  d.TabParts = Strip(g.GetSkin_Tab(t, "PanelTab", false), TAlong::Height,
                     [&](int) { return Corner("PanelTab", "corner", true); });
  Common(d.SelectionColor, "SelectedBack");
  Common(d.SelectionTextColor, "SelectedFont");
  Common(d.SelectionInactiveColor, "SelectedBackInactive");
  Common(d.SelectionInactiveTextColor, "SelectedFontInactive");
  Common(d.SelectionSecondaryColor, "SelectedBackSecondary");
  Common(d.SelectionSecondaryTextColor, "SelectedFontSecondary");
  Common(d.SelectionInactiveSecondaryColor, "SelectedBackInactiveSecondary");
  Common(d.SelectionInactiveSecondaryTextColor, "SelectedFontInactiveSecondary");
  Color(d.SearchMatchColor, "SearchMatch", "normal");
  Color(d.SearchMatchTextColor, "SearchMatch.Font", "normal");
  Color(d.MemoColor, "Memo", "normal");
  Common(d.BorderColor, "Border");
  Color(d.MemoTextColor, "Memo.Font", "normal");
  Color(d.MemoGutterColor, "Memo.Gutter");
  Color(d.MemoLiveSpellColor, "Memo.LiveSpell");
  Color(d.LinkColor, "Link", "normal");
  Color(d.MemoModifiedColor, "Memo.ColorMap", "Modified");
  Color(d.MemoSavedModifiedColor, "Memo.ColorMap", "SavedModified");
  Color(d.MemoSpecialLineColor, "Memo.SpecialLine");
  Color(d.MemoMarginColor, "Memo.Margin");
  Color(d.MemoDisabledColor, "Memo.ColorMap", "Disabled");
  Color(d.MemoReadOnlyColor, "Memo.ColorMap", "ReadOnly");
  d.TrackBarTrackParts = Strip(g.GetSkin_TrackBar(t), TAlong::Height,
                               [&](int) { return Corner("TrackBar.Track", "corner", true); });
  // The default of 1 is not scaled; only a size from the theme is.
  if (auto size = r.Integer("TrackBar.Track")) d.TrackBarTrackSize = *size * scale;
  auto thumbMargin = [&](int) { return Corner("TrackBar.Thumb", "corner", true); };
  d.TrackBarThumbParts = Strip(g.GetSkin_TrackThumb(t, false), TAlong::Height, thumbMargin);
  d.TrackBarVertThumbParts = Strip(g.GetSkin_TrackThumb(t, true), TAlong::Height, thumbMargin);
  Color(d.TrackBarTickColor, "TrackBar.Tick");
  Color(d.ColorMapDefault, "Memo.ColorMap", "Default");
  Color(d.ColorMapDefaultText, "Memo.ColorMap", "Default.Text");
  Color(d.ColorMapResword, "Memo.ColorMap", "Resword.Text");
  Color(d.ColorMapString, "Memo.ColorMap", "String.Text");
  Color(d.ColorMapComment, "Memo.ColorMap", "Comment.Text");
  Color(d.ColorMapInteger, "Memo.ColorMap", "Integer.Text");
  d.SpinArrowParts = Strip(g.GetSkin_SpinArrows(t), TAlong::Width);
  Color(d.TooltipColor, "Tooltip");
  Color(d.TooltipBorderColor, "Tooltip.Border");
  // Family, size and colour are replaced one by one, so whatever the theme leaves out stays as in
  // the screen's hint font.
  if (auto family = r.Attribute("Tooltip.Font", {}, "Family")) d.TooltipFont->SetName(*family);
  if (auto size = r.Integer("Tooltip.Font")) d.TooltipFont->SetSize(*size);
  if (auto color = r.Color("Tooltip.Font")) d.TooltipFont->SetColor(static_cast<TColor>(*color));
  Boolean(d.TooltipShadow, "Tooltip.Shadow");
  Color(d.NCBackColors[0], "Dialog.NC", "normal");
  Color(d.NCBackColors[1], "Dialog.NC", "active");
  Color(d.WizardHeaderColor, "Wizard.Header", "normal");
  WizardFont(*d.WizardCaptionFont, "Caption");
  WizardFont(*d.WizardInstructionFont, "Instruction");
  {
    auto body = g.GetSkin_ProgressBody(t);
    body->SetAlphaFormat(vcl::afIgnored);
    // Half the height less one keeps the round ends unstretched and leaves a narrow middle: for
    // height 20 the border is 9 and the rows from 9 to 11 stretch. For height 21 it is also 9,
    // with three rows left.
    d.ProgressBodyParts = Strip(std::move(body), TAlong::Height, [](int h) { return h / 2 - 1; });
    auto bar = g.GetSkin_ProgressBar(t);
    bar->SetAlphaFormat(vcl::afIgnored);
    d.ProgressBarParts = Strip(std::move(bar), TAlong::Height, [](int h) { return h / 2 - 1; });
  }
  if (auto size = r.Integer("ProgressBar")) d.ProgressSize = *size * scale;
  // Unlike the sizes around it, the padding is kept in unscaled units.
  AttributeNumber(d.ProgressPadding, "ProgressBar", "padding", false);
  // Both the image and the size are needed; with either one missing no strip is made and the
  // getter returns null.
  if (auto file = r.Attribute("Memo.Bookmarks", {}, "image"))
    if (auto size = r.Integer("Memo.Bookmarks")) {
      d.MemoBookmarkParts = std::make_unique<TUIElementParts>();
      // The size is passed unscaled because this overload multiplies it by the factor of the file
      // it finds. Scaling here as well would double it twice.
      d.MemoBookmarkParts->Initialize(*file, "", *size, 0, false);
    }
  // An exception in the steps above leaves this false although FLoaded is already true, so the
  // data then holds a mix of defaults and theme values.
  d.ThemeLoaded = true;
  Color(d.NCOuterBevelColor, "Dialog.NC.OuterBevel");
  Color(d.NCInnerBevelColor, "Dialog.NC.InnerBevel");
  Color(d.SplitterNotchColor, "Splitter.Notch", "Main");
  Color(d.SplitterNotchShadowColor, "Splitter.Notch", "Shadow");
  // These colours go to a table shared with the filter control, outside TData. Neither SetDefaults
  // nor ResetForTesting changes it, and a state missing from the theme keeps its present entry.
  static constexpr std::pair<vcl::TcxFilterControlFont, std::string_view> kFilterFonts[] = {
      {vcl::fcfBoolOperator, "BoolOperator"}, {vcl::fcfItem, "Item"}, {vcl::fcfCondition, "Condition"}, {vcl::fcfValue, "Value"}};
  for (auto [font, state] : kFilterFonts)
    if (auto color = r.Color("FilterControl", state))
      vcl::FilterControlFontColors[static_cast<int>(font)] = static_cast<TColor>(*color);
}

}  // namespace

// Fills the data once. Without a manager, a theme or a generator for the theme's name it stops
// early, and the defaults are the result.
void TUIElementResources::LoadResources() {
  TData& d = Data();
  // Set before any work, so a getter called during the load does not start a second one, and a
  // load that ends early is not repeated by each getter.
  d.FLoaded = true;
  SetDefaults(d);
  auto manager = rt::GetUIThemeManager();
  if (!manager) return;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  if (!theme) return;
  // The generator is chosen by the theme's name; the temporary reader is needed only for that, as
  // TLoader makes its own.
  auto* generator = GetLayoutGenerator(TThemeReads(*theme).Name());
  if (!generator) return;
  generator->InitCommonColors();
  TLoader(d, *theme, *generator).Run();
}

void TUIElementResources::ResetForTesting() {
  TData& d = Data();
  // Frees the bitmaps, strips and fonts and makes fresh default fonts. Earlier results of the
  // getters must not be used afterwards; the next getter loads again.
  d = TData();
}

// Must come first in a getter: it declares d for the lines that follow and makes sure the data is
// loaded before anything is read.
#define QUENOR_LOADED \
  TData& d = Data();   \
  if (!d.FLoaded) LoadResources();

#define QUENOR_GETTER(Name)                 \
  TColor TUIElementResources::Name() {      \
    QUENOR_LOADED                           \
    return d.Name;                          \
  }
// Each list is expanded with a getter of fitting shape: plain values are copied, bitmaps and
// strips come back as pointers that may be null and stay owned here, and fonts come back as
// references. A font added to its list therefore also needs an object in MakeFonts.
QUENOR_UI_COLOR_ITEMS(QUENOR_GETTER)
#undef QUENOR_GETTER
#define QUENOR_GETTER(Name)                 \
  bool TUIElementResources::Name() {        \
    QUENOR_LOADED                           \
    return d.Name;                          \
  }
QUENOR_UI_BOOL_ITEMS(QUENOR_GETTER)
#undef QUENOR_GETTER
#define QUENOR_GETTER(Name)                 \
  int TUIElementResources::Name() {         \
    QUENOR_LOADED                           \
    return d.Name;                          \
  }
QUENOR_UI_INT_ITEMS(QUENOR_GETTER)
#undef QUENOR_GETTER
#define QUENOR_GETTER(Name)                 \
  vcl::TFont& TUIElementResources::Name() { \
    QUENOR_LOADED                           \
    return *d.Name;                         \
  }
QUENOR_UI_FONT_ITEMS(QUENOR_GETTER)
#undef QUENOR_GETTER
#define QUENOR_GETTER(Name)                   \
  vcl::TBitmap* TUIElementResources::Name() { \
    QUENOR_LOADED                             \
    return d.Name.get();                      \
  }
QUENOR_UI_BITMAP_ITEMS(QUENOR_GETTER)
#undef QUENOR_GETTER
#define QUENOR_GETTER(Name)                      \
  TUIElementParts* TUIElementResources::Name() { \
    QUENOR_LOADED                                \
    return d.Name.get();                         \
  }
QUENOR_UI_STRIP_ITEMS(QUENOR_GETTER)
#undef QUENOR_GETTER

TUIElementParts* TUIElementResources::GridEditorButtonParts() {
  // Null without a theme; otherwise the generator's strip, which callers must not free.
  QUENOR_LOADED
  return d.GridEditorButtonPartsRef;
}

std::uint8_t TUIElementResources::GridLineStyle() {
  QUENOR_LOADED
  return d.GridLineStyle;
}

vcl::TPicture* TUIElementResources::GridFilterCloseGlyph() {
  // Null unless the theme names a close glyph.
  QUENOR_LOADED
  return d.GridFilterCloseGlyph.get();
}

vcl::TBitmap* TUIElementResources::GridHierGlyphs(bool value) {
  // Null when no theme was loaded, for either value.
  QUENOR_LOADED
  return d.GridHierGlyphs[value ? 1 : 0].get();
}

TColor TUIElementResources::NCBackColors(bool active) {
  // Works without a theme too, since the defaults fill both entries.
  QUENOR_LOADED
  return d.NCBackColors[active ? 1 : 0];
}

#undef QUENOR_LOADED

}  // namespace theming

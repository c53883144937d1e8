/*
 * Puts the framework's container controls into the host theme: a handler takes one control, copies
 * colours, sizes and glyphs from the theme resources into it, and where the look needs more than
 * properties, hooks a drawing callback that forwards to the owner-draw routines. Handlers for
 * edit-like, button-like and combo controls run the basic handler first and then set what differs.
 * A null bitmap or strip means the theme has none, and the step that needs it is skipped. Theming
 * can run again on the same control, so steps that must happen once are guarded by a test for the
 * custom look. The handlers are reached through the class registry that the last function fills.
 */
#include "theming/handlers/ContainerHandlers.h"

#include "controls/containers/buttons/XPSplitButton.h"
#include "controls/containers/combo/XPSearch.h"
#include "controls/containers/combo/xpdxCombo.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/lists/RichListBox.h"
#include "controls/containers/lists/XPExtCombo.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "controls/containers/panels/XPExtPanels.h"
#include "controls/containers/panels/XPGroups.h"
#include "controls/containers/panels/XPWizard.h"
#include "controls/containers/sections/XPCollapseSections.h"
#include "controls/containers/sections/XPSplit2.h"
#include "controls/containers/tabs/XPNiceTabs.h"
#include "controls/containers/tabs/XPTabs.h"
#include "controls/containers/track/XPTrack.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/controls/standard/TCustomTreeView.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPicture.h"
#include "runtime/files/ResourceScale.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/companions/ThemedScrollBar.h"
#include "theming/handlers/ComponentHandlers.h"
#include "theming/handlers/ControlHandlers.h"
#include "theming/handlers/GridHandlers.h"
#include "theming/handlers/MenuWrappers.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

namespace {

using R = TUIElementResources;

// A button first; the separator from the theme and the arrow from the top quarter of the drop-down glyphs.
void ThemeSplitButton(xp::TXPSplitButton& button) {
  // Only the nearest registered handler runs for a class, so the plain button's theming has to be
  // called here or the split button would miss it.
  ThemeButton(button);
  if (vcl::TBitmap* separator = R::ButtonSeparator()) button.CustomSeparator().Assign(*separator);
  if (TUIElementParts* glyphs = R::DropdownGlyphParts()) {
    vcl::TBitmap& strip = glyphs->Parts();
    vcl::TBitmap arrow;
    // The arrow takes the strip's pixel format before it is sized and drawn on. A strip 12 wide
    // and 48 high gives a 12 by 12 arrow: drawing the whole strip at 0, 0 leaves just its first
    // cell, as the rest falls outside the bitmap.
    arrow.SetPixelFormat(strip.PixelFormat());
    arrow.SetSize(strip.Width(), strip.Height() / 4);
    arrow.Canvas().Draw(0, 0, strip);
    button.CustomArrow().Assign(arrow);
  }
}

// The custom look comes first, then the theme's border colour for it.
void ThemeGroupBox(xp::TXPCustomGroupBox& box) {
  box.SetLookAndFeel(xp::xlfCustom);
  box.SetColors(0, R::GroupBoxBorderColor());
}

// The list's own look with the theme's colours and scroll bars; it keeps its item drawing and its
// HideSelection.
void ThemeRichListBox(xp::TXPRichListBox& list) {
  // The scroll bar class is set only on entering the custom look. The colours below sit outside
  // the test, so a later theme change still reaches a list that is already custom, unlike
  // ThemeListBox, which returns early.
  if (list.GetLookAndFeel() != xp::xlfCustom) {
    list.SetLookAndFeel(xp::xlfCustom);
    list.SetScrollBarClass([] { return std::make_unique<TThemedScrollBar>(); });
  }
  list.SetColor(R::EditColor());
  list.SetHighlightColor(R::SelectionColor());
  list.SetHighlightTextColor(R::SelectionTextColor());
}

// The list's earlier item drawing is saved only when the list enters the custom look, so theming the
// combo again does not wrap the themed drawing in itself.
void ThemeImageComboBox(xp::TXPCustomImageComboBox& combo) {
  // The cast is unchecked: it relies on an image combo always having an image list box as its
  // drop-down list.
  auto& list = static_cast<xp::TXPPopupImageListBox&>(combo.PopupListBox());
  // Both the look and the old drawing handler must be read before ThemeComboBox runs, because its
  // list step sets the custom look and puts its own handler in OnDrawItem.
  const bool wasCustom = list.GetLookAndFeel() == xp::xlfCustom;
  if (!wasCustom) list.FOnDrawItem_Original = list.OnDrawItem;
  ThemeComboBox(combo);
  combo.SetSelectedColor(R::SelectionColor());
  combo.SetSelectedTextColor(R::SelectionTextColor());
  // This replaces the plain item drawing that ThemeComboBox has just installed. On a second run
  // ThemeListBox returns early, so the handler set the first time is still in place and need not
  // be set again.
  if (!wasCustom)
    list.OnDrawItem = [&list](vcl::TWinControl*, int index, const vcl::TRect& rect, xp::TOwnerDrawState state) {
      DrawImageComboItem(list, list.FOnDrawItem_Original, index, rect, state);
    };
}

void ThemeWizard(xp::TXPWizard& wizard) {
  wizard.SetParentColor(true);
  wizard.SetParentFont(true);
  // Set difference: only the button gap option is dropped, and the wizard's other options stay.
  wizard.SetUIOptions(wizard.UIOptions() - xp::TXPWizardUIOptions{xp::woButtonGap});
  wizard.SetBevelOuter(vcl::bvNone);
  xp::TXPExtPanel& bottom = *wizard.Panel_Bottom;
  bottom.SetKind(xp::epkSimple);
  bottom.SetTransparent(false);
  bottom.SetColor(R::NCBackColors(false));
  // The bottom panel ends at the lower edge of the Cancel button: a button with top 8 and height
  // 25 gives a height of 33.
  bottom.SetHeight(wizard.Button_Cancel->Top() + wizard.Button_Cancel->Height());
  wizard.Panel_Mid->SetTransparent(false);
  wizard.Panel_Mid->SetParentColor(true);
  xp::TXPExtPanel& top = *wizard.Panel_Top;
  top.SetKind(xp::epkSimple);
  top.SetTransparent(false);
  top.SetColor(R::WizardHeaderColor());
  // The fonts are assigned to the controls' own font objects, so the theme's fonts stay with the
  // theme resources.
  wizard.PageCaptionControl->Font().Assign(R::WizardCaptionFont());
  wizard.PageInstructionControl->Font().Assign(R::WizardInstructionFont());
  wizard.CaptionImageHover->SetVisible(false);
  // The four captions are fixed text and overwrite whatever the wizard had. The ampersand makes B
  // and N the access keys.
  wizard.SetCancelCaption("Cancel");
  wizard.SetBackCaption("&Back");
  wizard.SetNextCaption("&Next");
  wizard.SetFinishCaption("Finish");
}

void ThemeCollapsePanel(xp::TXPCustomCollapsePanel& panel) {
  // The strip follows the direction the panel folds in: right and left arrows for a horizontal
  // panel, bottom and top arrows otherwise. Without that strip the expand button keeps its present
  // glyph.
  vcl::TBitmap* glyph = panel.Options().Contains(xp::cpoHorizontalCollapse) ? R::CollapseGlyphsRightLeft()
                                                                             : R::CollapseGlyphsBottomTop();
  if (glyph) panel.ExpandButton().SetGlyph(*glyph);
}

// The theme's glyphs are kept as they are (unscaled) and survive the section asking for its own again.
void ThemeSectionButton(xp::TXPTransButton& button, vcl::TBitmap* glyph) {
  // Returning before any flag is set leaves the button entirely on the section's own glyph and
  // scaling.
  if (!glyph) return;
  button.SetGlyph(*glyph);
  button.SetCustomGlyph(true);
  button.SetScaleGlyph(false);
}

void ThemeCollapseSectionsPanel(xp::TXPCustomCollapseSectionsPanel& panel) {
  panel.OnHiddenMenuPopup = &ThemedMenuPopup;
  // The button is square and takes its side from the glyph's height alone: a glyph 16 high gives
  // 16 by 16, whatever its width.
  if (vcl::TBitmap* top = R::CollapseGlyphTop()) panel.SetCollapseBtnSize({top->Height(), top->Height()});
  // Only the sections present now are visited, and one of another class is passed over. Collapse
  // buttons get the top glyph and expand buttons the bottom one.
  for (int i = 0; i < panel.SectionCount(); ++i)
    if (auto* section = dynamic_cast<xp::TXPCustomCollapseSection*>(panel.GetSection(i))) {
      ThemeSectionButton(section->CollapseButton(), R::CollapseGlyphTop());
      ThemeSectionButton(section->ExpandButton(), R::CollapseGlyphBottom());
    }
}

void ThemeHeaderCollapseSectionsPanel(xp::TXPCustomHeaderCollapseSectionsPanel& panel) {
  // The panel holds one glyph for each state. They are looked up separately, so a theme with just
  // one of them replaces just that one.
  for (bool collapsed : {false, true})
    if (vcl::TBitmap* glyph = R::GridHierGlyphs(collapsed)) panel.CollapseGlyph(collapsed).Assign(*glyph);
  for (int i = 0; i < panel.SectionCount(); ++i) {
    xp::TXPCustomHeaderCollapseSection& section = panel.GetSection(i);
    section.SetParentColor(true);
    section.SetTransparent(false);
    section.HeaderLabel().Font().SetStyle({vcl::fsBold});
    // Called last, when the panel's glyphs have already been replaced above, so the section does
    // not refresh from the old ones.
    section.UpdateCollapseGlyph();
  }
}

// Only the edit handler: the search list keeps its own drawing.
void ThemeSearchEdit(xp::TXPCustomSearchEdit& edit) {
  ThemeEdit(edit);
  // The two glyphs are independent: the first goes to the edit's main button, the second to its
  // second button, and either may be missing from the theme.
  if (vcl::TBitmap* glyph = R::SearchGlyph()) edit.ButtonImage().Assign(*glyph);
  if (vcl::TBitmap* glyph = R::SearchCancelGlyph()) edit.SetButton2Image(*glyph);
  edit.SetButtonAlignment(vcl::taLeftJustify);
  edit.SetShiftButtonOnPress(false);
  edit.EmptyCaptionFont().SetColor(R::SearchEmptyTextColor());
}

// The tab scroll buttons of a tab control or nice tab set: one joined pair of the theme's buttons.
void DrawScrollButtonsThemed(xp::TXPUpDown& buttons) {
  // The callback captures the buttons by reference and is stored in those same buttons, so the
  // reference lasts as long as the callback stays there.
  buttons.OnCustomDraw = [&buttons](vcl::TObject*, const vcl::TRect& rect, xp::TCustomDrawState state, bool isUpOrLeft) {
    DrawTabScrollButton(buttons, rect, state, isUpOrLeft);
  };
}

void ThemeTabControl(xp::TWinXPCustomTabControl& tabs) {
  using M = xp::TWinXPTabControlMetrics;
  // The tab control is switched to owner drawing here, and the background and tab callbacks are
  // attached further down.
  tabs.SetOwnerDraw(true);
  tabs.SetParentColor(true);
  tabs.SetParentFont(true);
  tabs.SetDrawFocusRect(false);
  tabs.SetActiveTabTextColor(R::TabActiveTextColor());
  M& metrics = tabs.Metrics();
  // The focus rectangle is off, so the room kept around it goes to zero, as does the extra text
  // room of the active page.
  for (int index : {M::BorderToFocusRectLeft, M::BorderToFocusRectRight, M::BorderToFocusRectAbove,
                    M::BorderToFocusRectBelow, M::ActivePageBorderToTextIncrease})
    metrics.SetMetric(index, 0);
  // The sheet border is 1 whatever the resource scale, while the spacing around and between the
  // tabs below goes to zero.
  metrics.SetMetric(M::TabSheetBorderSize, 1);
  for (int index : {M::DistanceToInactiveTab, M::ActivePageWidthIncrease, M::RightSpaceAfterRightMostTab})
    metrics.SetMetric(index, 0);
  tabs.OnCustomDraw = [](vcl::TObject*, vcl::TCanvas& dc, const vcl::TRect& rect) { DrawTabControlBackground(dc, rect); };
  tabs.OnCustomDrawTab = [&tabs](vcl::TObject*, vcl::TCanvas& dc, vcl::TRect& rect, int state) {
    DrawTabControlTab(tabs, dc, rect, state);
  };
  // Without button parts the scroll buttons get no callback and keep drawing themselves.
  if (R::ButtonParts()) DrawScrollButtonsThemed(tabs.ScrollButtons());
}

void ThemePageControl(xp::TXPCustomPageControl& pages) {
  xp::TXPPageCtrlColors& colors = pages.Colors();
  colors.SetColor(R::PageColor());
  colors.SetFrameColor(R::PageBorderColor());
  colors.SetInactiveTextColor(R::PageTextColor());
  colors.SetActiveTextColor(R::PageActiveTextColor());
  pages.SetStartMargin(0);
  pages.SetOverlapTabs(false);
  pages.SetHotTrack(false);
  // The tab callback is set whether or not the theme has tab parts, unlike the nice tab set's
  // below.
  pages.OnDrawTab = [&pages](vcl::TObject*, vcl::TCanvas& canvas, bool active, bool hot, const vcl::TRect& rect) {
    DrawPageControlTab(pages, canvas, active, hot, rect);
  };
  // Sheets are made transparent one by one, so a page added after this run is not covered until
  // the page control is themed again.
  for (int i = 0; i < pages.PageCount(); ++i)
    if (auto* sheet = dynamic_cast<xp::TXPTabSheet*>(pages.Pages(i))) sheet->SetTransparent(true);
}

// Hot tracking is switched on where active and inactive tabs differ, never off.
void ThemeNiceTabSet(xp::TXpNiceTabSet& tabs) {
  xp::TXPTabSetColors& colors = tabs.Colors();
  colors.SetColor(R::TabColor());
  colors.SetFrameColor(R::TabFrameColor());
  colors.SetInactiveTextColor(R::TabTextColor());
  colors.SetActiveTextColor(R::TabActiveTextColor());
  colors.SetInactiveColor(R::TabInactiveColor());
  colors.SetTabColor(R::TabActiveColor());
  colors.SetDelimiterColor(R::TabColor());
  // One difference is enough, in text colour or in fill. The option is added by set union, so the
  // other options stay as they were.
  if (R::TabTextColor() != R::TabActiveTextColor() || R::TabInactiveColor() != R::TabActiveColor())
    tabs.SetOptions(tabs.Options() + xp::TXPTabSetOptions{xp::tsoHotTrackTab});
  // The colours above are set in any case. Only a theme with tab parts also takes over the drawing
  // of the tabs.
  if (R::TabParts())
    tabs.SetOnCustomDrawTab([&tabs](vcl::TObject*, int index, xp::TXPTabData&, vcl::TRect& rect, bool isActive) {
      DrawNiceTabSetTab(tabs, index, rect, isActive);
    });
  if (R::ButtonParts()) DrawScrollButtonsThemed(tabs.ScrollButtons());
}

void ThemeTreeView(vcl::TCustomTreeView& tree) {
  tree.SetColor(R::GridColor());
  tree.SetBevelKind(vcl::bkNone);
  tree.SetBorderStyle(vcl::bsSingle);
  tree.SetCtl3D(true);
  // This callback captures nothing and draws through the sender it is given.
  tree.OnCustomDrawItem = [](vcl::TCustomTreeView* sender, vcl::TTreeNode* node, vcl::TCustomDrawState state,
                             bool& defaultDraw) { DrawTreeViewItem(*sender, *node, state, defaultDraw); };
}

void ThemeTrackBar(xp::TXPTrackBar& bar) {
  using M = xp::TXPTrackBarMetrics;
  bar.SetDrawFocusRect(false);
  bar.SetTickColor(R::TrackBarTickColor());
  // The orientation is read once, here, to choose the strip that gives the thumb its length.
  TUIElementParts* thumb = bar.Orientation() == xp::trHorizontal ? R::TrackBarThumbParts() : R::TrackBarVertThumbParts();
  if (thumb) bar.SetThumbLength(thumb->PartSize());
  M& metrics = bar.Metrics();
  metrics.SetByIndex(M::TrackWidthIndex, R::TrackBarTrackSize());
  // Centres the track under the thumb, so the thumb length and the track width must be set before
  // this. With a thumb length of 21 and a track of 5 the gap is (21 - 5) / 2 = 8; an odd
  // difference rounds down.
  metrics.SetByIndex(M::ThumbGapIndex, (bar.ThumbLength() - metrics.TrackWidth()) / 2);
  const int scale = rt::GetResourceScale();
  // Tick sizes grow with the resource scale: 2 at scale 1, 4 at scale 2.
  for (int index : {M::TickNormalIndex, M::TickEdgeIndex, M::TickWidthIndex}) metrics.SetByIndex(index, 2 * scale);
  metrics.SetByIndex(M::TickGapIndex, 0);
  if (R::TrackBarTrackParts())
    bar.OnPaintTrack = [](vcl::TObject*, vcl::TCanvas& canvas, const vcl::TRect& rect) { PaintTrackBarTrack(canvas, rect); };
  // Without a thumb strip the bar keeps drawing its own thumb.
  if (thumb)
    bar.OnPaintThumb = [&bar](vcl::TObject*, vcl::TCanvas& canvas, const vcl::TRect& rect) {
      PaintTrackBarThumb(bar, canvas, rect);
    };
}

// Themes only the drop-down list; the combo's own colours and buttons are not touched here.
void ThemeDXComboBox(xp::TXPDXCustomComboBox& combo) {
  ThemeListBox(combo.PopupListBox());
}

}  // namespace

// The template overload works out the control class from each handler's parameter, so that type
// decides which controls a handler serves. Registering a second handler for the same class would
// replace the first.
void RegisterContainerHandlers() {
  RegisterComponentHandler(&ThemeSplitButton);
  RegisterComponentHandler(&ThemeSearchEdit);
  RegisterComponentHandler(&ThemeRichListBox);
  RegisterComponentHandler(&ThemeImageComboBox);
  RegisterComponentHandler(&ThemeCollapsePanel);
  RegisterComponentHandler(&ThemeCollapseSectionsPanel);
  RegisterComponentHandler(&ThemeHeaderCollapseSectionsPanel);
  RegisterComponentHandler(&ThemeTabControl);
  RegisterComponentHandler(&ThemePageControl);
  RegisterComponentHandler(&ThemeGroupBox);
  RegisterComponentHandler(&ThemeNiceTabSet);
  RegisterComponentHandler(&ThemeTreeView);
  RegisterComponentHandler(&ThemeTrackBar);
  RegisterComponentHandler(&ThemeWizard);
  RegisterComponentHandler(&ThemeDXComboBox);
  RegisterGridHandlers();
}

}  // namespace theming

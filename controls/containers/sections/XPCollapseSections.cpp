/*
 * Collapses sections out of a sections panel and brings them back, with small arrow buttons doing
 * the work on screen. A click reaches UserSetCollapsed, which turns animation on and passes
 * through SetCollapsed to ChangeCollapsed, where the flag flips, the events fire and the panel is
 * asked to rearrange. The panel's IsSectionVisible drops collapsed sections from the base layout,
 * and ArrangeButtons then places the buttons against the sections just laid out. Layout must
 * therefore come before buttons. A run of neighbouring collapsed sections shares the expand button
 * of its first member.
 */
#include "controls/containers/sections/XPCollapseSections.h"

#include <algorithm>

#include "controls/basic/simple/XPFading.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/THintWindow.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

// The hint is worked out when it is about to show, so it follows later changes of captions and of
// the grouping.
VCL_DEFINE_CLASS(TXPArrowButton) { c.Message(CM_HINTSHOW, &TXPArrowButton::CMHintShow); }
VCL_DEFINE_CLASS(TXPCollapseButton) {}
VCL_DEFINE_CLASS(TXPExpandButton) {}
VCL_DEFINE_CLASS(TXPCollapseProperties) {}
VCL_DEFINE_CLASS(TXPCustomCollapseSection) {}
VCL_DEFINE_CLASS(TXPCollapseSection) {}
VCL_DEFINE_CLASS(TXPCustomCollapseSectionsPanel) {}
VCL_DEFINE_CLASS(TXPCollapseSectionsPanel) {}

// Two pixels for each unit of resource scale: 2 at scale 1, 4 at scale 2. Margins and button
// positions both use it, so they must keep agreeing on it.
int CollapseButtonGap() { return 2 * rt::GetResourceScale(); }

// --- Buttons ---

TXPArrowButton::TXPArrowButton(std::string_view resName) : TXPTransButton(resName, false) {
  SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible});
  SetShowHint(true);
}

// Inside a collapse panel the given width and height are ignored in favour of the panel's button
// size, which is why callers may pass zeros. Without an owner section or such a panel the given
// size stands.
void TXPArrowButton::SetBounds(int left, int top, int width, int height) {
  if (FOwnerSection) {
    if (TXPCustomCollapseSectionsPanel* panel = FOwnerSection->CollapsePanel()) {
      width = panel->CollapseBtnSize().cx;
      height = panel->CollapseBtnSize().cy;
    }
  }
  TXPTransButton::SetBounds(left, top, width, height);
}

std::string TXPArrowButton::ButtonHint() const {
  // Only a section inside a collapse sections panel has buttons to explain.
  TXPCustomCollapseSectionsPanel* panel = FOwnerSection ? FOwnerSection->CollapsePanel() : nullptr;
  std::vector<TXPCustomCollapseSection*> list;
  GetSections(list);
  // An empty list must be caught here, since the texts below read the caption of the first
  // section.
  if (list.empty() || !panel) return {};
  std::string hint;
  if (!IsExpandButton())
    hint = "Hide " + list.front()->Caption();
  else
    hint = list.size() == 1 ? "Show " + list.front()->Caption() : "Show hidden sections";
  // The handler gets the default text by reference and may replace it; its collapsed argument is
  // true for an expand button.
  if (panel->OnGetButtonHint) panel->OnGetButtonHint(panel, list, IsExpandButton(), hint);
  return hint;
}

// The inherited handling runs first, so the computed text has the last word over a hint it may
// have filled in, even when the computed text is empty.
void TXPArrowButton::CMHintShow(TMessage& message) {
  Inherited(message);
  auto* info = reinterpret_cast<THintInfo*>(message.LParam);
  if (!info) return;
  info->HintStr = ButtonHint();
}

TXPCollapseButton::TXPCollapseButton() : TXPArrowButton("XPCOLLAPSESECTION") {}

void TXPCollapseButton::GetSections(std::vector<TXPCustomCollapseSection*>& list) const {
  list.clear();
  if (OwnerSection()) list.push_back(OwnerSection());
}

TXPExpandButton::TXPExpandButton() : TXPArrowButton("XPEXPANDSECTION") {}

// The glyph changes only when the value does. ArrangeButtons sets false at the start of a run and
// true when a second section joins it.
void TXPExpandButton::SetMultiple(bool value) {
  if (FMultiple == value) return;
  FMultiple = value;
  UpdateGlyph(value ? "XPEXPANDSECTIONS" : "XPEXPANDSECTION");
}

// A source of another type is left to the base class; from one of the same type the three settings
// are copied.
void TXPCollapseProperties::Assign(const TPersistent& source) {
  auto* other = dynamic_cast<const TXPCollapseProperties*>(&source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  AnimationKind = other->AnimationKind;
  Steps = other->Steps;
  Interval = other->Interval;
}

// --- Section ---

TXPCustomCollapseSection::TXPCustomCollapseSection()
    : FCollapseBtn(std::make_unique<TXPCollapseButton>()), FExpandBtn(std::make_unique<TXPExpandButton>()) {
  // The back pointers come first because the buttons find their panel, and through it their size
  // and hint, by way of the owner section.
  FCollapseBtn->FOwnerSection = this;
  FExpandBtn->FOwnerSection = this;
  FCollapseBtn->OnClick = [this](TObject*) { UserSetCollapsed(true); };
  // The click is handled by the section that owns the button, though the button may stand for
  // several others; ExpandClick works from the button's list.
  FExpandBtn->OnClick = [this](TObject*) { ExpandClick(); };
  // Both buttons stay hidden until ArrangeButtons decides which of them the section's state calls
  // for.
  FCollapseBtn->SetVisible(false);
  FExpandBtn->SetVisible(false);
}

// The buttons are owned here but are children of the panel, so they are taken off it before their
// unique pointers destroy them.
TXPCustomCollapseSection::~TXPCustomCollapseSection() {
  FCollapseBtn->SetParent(nullptr);
  FExpandBtn->SetParent(nullptr);
}

// Gives null for a section without a parent or in a plain sections panel, so callers have to allow
// for that.
TXPCustomCollapseSectionsPanel* TXPCustomCollapseSection::CollapsePanel() const {
  return dynamic_cast<TXPCustomCollapseSectionsPanel*>(Parent());
}

// Requests may be ignored silently: both ways when the section is not collapsible, and collapsing
// when the panel must keep its last shown section. With one section shown and CanCloseAll false,
// SetCollapsed(true) changes nothing, while expanding is not limited.
void TXPCustomCollapseSection::SetCollapsed(bool value) {
  if (!FCollapsible) return;
  TXPCustomCollapseSectionsPanel* panel = CollapsePanel();
  if (value && panel && !panel->CanCollapseMore()) return;
  ChangeCollapsed(value);
}

void TXPCustomCollapseSection::UserSetCollapsed(bool value) {
  // This flag is what lets ChangeCollapsed animate. It is cleared by a destructor, so an exception
  // from an event handler cannot leave it set and animate later changes made by code.
  FUserCollapsing = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{FUserCollapsing};
  SetCollapsed(value);
}

// Applies the state without the checks of SetCollapsed. The order matters: flag, first event,
// animation out, layout, animation in, last event. Handlers of OnCollapsing and OnExpanding
// therefore already see the new state but the old layout.
void TXPCustomCollapseSection::ChangeCollapsed(bool value) {
  if (FCollapsed == value) return;
  FCollapsed = value;
  value ? DoCollapsing() : DoExpanding();
  TXPCustomCollapseSectionsPanel* panel = CollapsePanel();
  const bool animate = panel && FUserCollapsing && panel->CollapseProperties().AnimationKind != xakNone;
  // Read before the layout, because rearranging hides or moves the button the animation starts
  // from or ends at.
  const TRect buttonRect = animate ? AnimationButtonRect(value) : TRect{};
  if (animate && value) Animate(true, buttonRect);
  // The collapsed section takes no room: its window and bar go out of sight until it is expanded.
  if (FCollapsed) {
    // The layout touches the bars of shown sections only, so the bar of a collapsed one has to be
    // hidden by hand.
    Splitter().SetVisible(false);
  }
  if (TXPCustomSectionsPanel* sections = Panel()) sections->Rearrange();
  // A collapsed section keeps no bounds here, so expanding is shown once the panel has laid it out.
  if (animate && !value) Animate(false, buttonRect);
  value ? DoCollapse() : DoExpand();
}

// When expanding, the loop keeps the last visible expand button it meets and stops at this
// section. If sections 1 and 2 are collapsed together, only the button of 1 is visible, so
// expanding 2 starts from that one. With no such button the rectangle is empty.
TRect TXPCustomCollapseSection::AnimationButtonRect(bool collapsing) const {
  const TXPArrowButton* button = FCollapseBtn.get();
  if (!collapsing) {
    button = nullptr;
    TXPCustomCollapseSectionsPanel* panel = CollapsePanel();
    for (int i = 0; panel && i < panel->SectionCount(); ++i) {
      auto* section = dynamic_cast<TXPCustomCollapseSection*>(panel->GetSection(i));
      if (section && section->FExpandBtn->Visible()) button = section->FExpandBtn.get();
      if (section == this) break;
    }
  }
  if (!button) return {};
  const TPoint origin = button->ClientToScreen({0, 0});
  return Bounds(origin.X, origin.Y, button->Width(), button->Height());
}

// Needs a collapse panel, which the caller has checked. The same two rectangles serve both
// directions with start and end swapped.
void TXPCustomCollapseSection::Animate(bool collapsing, const TRect& buttonRect) {
  const TXPCollapseProperties& props = CollapsePanel()->CollapseProperties();
  const TPoint origin = ClientToScreen({0, 0});
  const TRect sectionRect = Bounds(origin.X, origin.Y, Width(), Height());
  const TRect& from = collapsing ? sectionRect : buttonRect;
  const TRect& to = collapsing ? buttonRect : sectionRect;
  switch (props.AnimationKind) {
    case xakFocusRects: AnimateFocusRects(from, to, props.Steps, props.Interval); break;
    case xakFading: AnimateFading(*this, collapsing, from, to, props.Steps, props.Interval); break;
    // The window slide: in from the right and the top, out to the right and the top, in Interval ms.
    case xakSliding:
      AnimateSliding(*this, collapsing, collapsing ? 1 : -1, collapsing ? -1 : 1, props.Interval, props.Steps);
      break;
    default: break;
  }
}

// A button for one section expands it at once; one for a run opens a menu with an item for each
// section in it.
void TXPCustomCollapseSection::ExpandClick() {
  if (!FExpandBtn->Multiple()) {
    if (!FExpandBtn->List().empty()) FExpandBtn->List().front()->UserSetCollapsed(false);
    return;
  }
  TXPCustomCollapseSectionsPanel* panel = CollapsePanel();
  if (!panel) return;
  TPopupMenu& menu = panel->HiddenPopupMenu();
  // The run may have changed since the last click, so the items are built afresh each time.
  menu.Items().Clear();
  for (TXPCustomCollapseSection* section : FExpandBtn->List()) {
    TMenuItem& item = menu.Items().Add(section->Caption());
    item.SetTag(reinterpret_cast<std::intptr_t>(section));
    // The click handler captures the section itself, so choosing an item does not depend on the
    // button's list staying as it is. The item's tag carries the same pointer.
    item.OnClick = [section](TObject*) { section->UserSetCollapsed(false); };
  }
  // The platform keeps no cursor position of its own: the menu opens under the button the mouse is on.
  const TPoint at = FExpandBtn->ClientToScreen({0, FExpandBtn->Height()});
  menu.Popup(at.X, at.Y);
}

void TXPCustomCollapseSection::SetCollapsible(bool value) {
  if (FCollapsible == value) return;
  FCollapsible = value;
  // ChangeCollapsed is called directly because SetCollapsed returns at once now that FCollapsible
  // is false. A section that can no longer collapse must not stay out of sight.
  if (!value) ChangeCollapsed(false);
  // Needed even if nothing was expanded: the margins depend on whether some section is
  // collapsible.
  if (TXPCustomSectionsPanel* panel = Panel()) panel->Rearrange();
}

void TXPCustomCollapseSection::SetShowButtons(bool value) {
  if (FShowButtons == value) return;
  FShowButtons = value;
  if (TXPCustomSectionsPanel* panel = Panel()) panel->Rearrange();
}

void TXPCustomCollapseSection::SetResizeable(bool value) {
  if (Resizeable() == value) return;
  TXPCustomSection::SetResizeable(value);
  // A fixed section shows the default cursor on its bar. The bar's SetVertical swaps only the two
  // split cursors, so this one survives a change of direction.
  Splitter().SetCursor(value ? (Splitter().Vertical() ? crHSplit : crVSplit) : crDefault);
}

void TXPCustomCollapseSection::VisibleChanged() {
  // Showing a collapsible section also expands it, without events. The flag is cleared before the
  // base call, which rearranges and would otherwise still treat the section as collapsed.
  if (Visible() && FCollapsible) FCollapsed = false;
  TXPCustomSection::VisibleChanged();
}

void TXPCustomCollapseSection::AlignCollapseButton() {
  // The flag stops a second entry while the button is being moved; without a parent there is
  // nothing to align to.
  if (FInAlignButton || !Parent()) return;
  FInAlignButton = true;
  // The button stands one gap to the right of the section, level with its top. A section at left 4
  // with a client width of 150 puts it at 156 when the scale is 1.
  FCollapseBtn->SetBounds(Left() + ClientWidth() + CollapseButtonGap(), Top(), FCollapseBtn->Width(),
                          FCollapseBtn->Height());
  FInAlignButton = false;
}

void TXPCustomCollapseSection::SetParent(TWinControl* parent) {
  // The base call comes first because CollapsePanel looks at the new parent. A null parent
  // detaches both buttons as well.
  TXPCustomSection::SetParent(parent);
  // Only a collapse sections panel takes the buttons; in a plain sections panel the section has none.
  TWinControl* buttonParent = CollapsePanel();
  FCollapseBtn->SetParent(buttonParent);
  FExpandBtn->SetParent(buttonParent);
  AlignCollapseButton();
}

void TXPCustomCollapseSection::SetBounds(int left, int top, int width, int height) {
  TXPCustomSection::SetBounds(left, top, width, height);
  AlignCollapseButton();
}

void TXPCustomCollapseSection::ChangeScale(int m, int d) {
  TXPCustomSection::ChangeScale(m, d);
  // The buttons are children of the panel rather than of the section, so the section passes the
  // scale on to them itself.
  FCollapseBtn->ChangeScale(m, d);
  FExpandBtn->ChangeScale(m, d);
}

// --- Panel ---

TXPCustomCollapseSectionsPanel::TXPCustomCollapseSectionsPanel()
    : FHiddenPopupMenu(std::make_unique<TPopupMenu>()),
      FCollapseBtnSize{9 * rt::GetResourceScale(), 5 * rt::GetResourceScale()} {
  // The event is looked up at each popup, so a handler assigned after construction is still
  // called.
  FHiddenPopupMenu->OnPopup = [this](TObject* sender) {
    if (OnHiddenMenuPopup) OnHiddenMenuPopup(sender);
  };
}

TXPCustomCollapseSectionsPanel::~TXPCustomCollapseSectionsPanel() {
  // Saved here while the collapsed states can still be written; the base class then has nothing to do.
  if (SaveInRegistry()) {
    // Once the base destructor runs, virtual calls no longer reach this class's SaveSectionLayout,
    // and the collapsed states would be missing from the saved layout.
    SaveLayout();
    SetSaveInRegistry(false);
  }
}

// Keeps the panel's order but leaves out sections of other types, so positions in this list need
// not match those used by GetSection.
std::vector<TXPCustomCollapseSection*> TXPCustomCollapseSectionsPanel::CollapseSections() const {
  std::vector<TXPCustomCollapseSection*> sections;
  for (TXPCustomSection* section : Sections())
    if (auto* collapse = dynamic_cast<TXPCustomCollapseSection*>(section)) sections.push_back(collapse);
  return sections;
}

TXPCustomSection& TXPCustomCollapseSectionsPanel::NewSection(TComponent& owner) {
  return owner.NewComponent<TXPCollapseSection>();
}

// The base layout asks this for each section, which is how a collapsed one gives up its room. At
// design time all sections count as shown.
bool TXPCustomCollapseSectionsPanel::IsSectionVisible(const TXPCustomSection& section) const {
  auto* collapse = dynamic_cast<const TXPCustomCollapseSection*>(&section);
  return (section.Visible() && !(collapse && collapse->Collapsed())) || ComponentState().Contains(csDesigning);
}

bool TXPCustomCollapseSectionsPanel::AnyCollapsible() const {
  for (TXPCustomCollapseSection* section : CollapseSections())
    if (section->Collapsible()) return true;
  return false;
}

// With the first section out of sight its expand button needs room above the first shown one. At
// scale 1 the default button is 5 high and the gap 2, so the margin is at least 7 and the button
// sits at 2.
int TXPCustomCollapseSectionsPanel::GetTopMargin() const {
  const std::vector<TXPCustomSection*> sections = Sections();
  if (!sections.empty() && AnyCollapsible() && !IsSectionVisible(*sections.front()))
    return std::max(Margin(), FCollapseBtnSize.cy + CollapseButtonGap());
  return Margin();
}

// Room for a button with a gap on either side: 9 + 2 * 2 = 13 at scale 1 with the default size. It
// is kept as soon as a section is collapsible, so collapsing does not change the width of the
// others.
int TXPCustomCollapseSectionsPanel::GetRightMargin() const {
  if (AnyCollapsible()) return std::max(Margin(), FCollapseBtnSize.cx + 2 * CollapseButtonGap());
  return Margin();
}

int TXPCustomCollapseSectionsPanel::GetBottomMargin() const {
  const std::vector<TXPCustomSection*> sections = Sections();
  if (!sections.empty() && !IsSectionVisible(*sections.back()))
    return std::max(Margin(), SplitterWidth() + CollapseButtonGap());
  return Margin();
}

// Two shown sections allow one more to collapse; a single one stays unless CanCloseAll is set.
bool TXPCustomCollapseSectionsPanel::CanCollapseMore() const {
  return FCanCloseAll || VisibleSections().size() > 1;
}

void TXPCustomCollapseSectionsPanel::SetCanCloseAll(bool value) {
  if (FCanCloseAll == value) return;
  FCanCloseAll = value;
  // Only the collapse buttons depend on this setting, so the sections need no new layout.
  ArrangeButtons();
}

void TXPCustomCollapseSectionsPanel::SetCollapseBtnSize(TSize value) {
  if (FCollapseBtnSize.cx == value.cx && FCollapseBtnSize.cy == value.cy) return;
  FCollapseBtnSize = value;
  for (TXPCustomCollapseSection* section : CollapseSections()) {
    // The zeros are replaced by the new button size in the button's own SetBounds.
    section->ExpandButton().SetBounds(section->ExpandButton().Left(), section->ExpandButton().Top(), 0, 0);
    section->AlignCollapseButton();
  }
  // The margins are computed from the button size, so the sections have to be laid out again too.
  Rearrange();
}

void TXPCustomCollapseSectionsPanel::Rearrange() {
  TXPCustomSectionsPanel::Rearrange();
  ArrangeButtons();
}

// Finds the line an expand button stands on: the top of the next shown section, else the end of
// the last shown one plus a bar, else the top margin. With the last shown section at 20, 50 high,
// and a bar of 4, the result is 74.
int TXPCustomCollapseSectionsPanel::NextTop(const std::vector<TXPCustomCollapseSection*>& sections, int i) const {
  for (int k = i + 1; k < static_cast<int>(sections.size()); ++k)
    if (IsSectionVisible(*sections[k])) return sections[k]->Top();
  for (int k = static_cast<int>(sections.size()) - 1; k >= 0; --k)
    if (IsSectionVisible(*sections[k])) return sections[k]->Top() + sections[k]->Height() + SplitterWidth();
  return GetTopMargin();
}

// Walks the sections in order and gives each run of collapsed ones a single expand button. For A
// shown, B and C collapsed and D at 100, B's button starts the run at 95 if it is 5 high; C then
// joins its list, the button turns multiple and C's own button is hidden. Does nothing during an
// update, a running pass or destruction.
void TXPCustomCollapseSectionsPanel::ArrangeButtons() {
  if (UpdateCount() > 0 || FArranging || ComponentState().Contains(csDestroying)) return;
  FArranging = true;
  DisableAlign();
  struct TRestore {
    TXPCustomCollapseSectionsPanel& panel;
    ~TRestore() {
      panel.EnableAlign();
      panel.FArranging = false;
    }
  } restore{*this};
  const bool more = CanCollapseMore();
  const std::vector<TXPCustomCollapseSection*> sections = CollapseSections();
  TXPExpandButton* run = nullptr;
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
    TXPCustomCollapseSection& section = *sections[i];
    const bool shown = IsSectionVisible(section);
    section.CollapseButton().SetVisible(more && shown && section.Collapsible() && section.ShowButtons());
    const bool expandVisible = section.Visible() && !shown && section.Collapsible() && section.ShowButtons();
    TXPExpandButton& expand = section.ExpandButton();
    // The zero length also matters to the section's SetBounds, which takes no new share from it.
    // The coefficient is kept, so the section can get its old share back when expanded.
    if (!shown && section.Visible()) {
      // A collapsed section keeps no room: its window is out of sight where it was.
      section.SetBounds(section.Left(), section.Top(), 0, 0);
    }
    // A shown section, an invisible one or one without buttons ends the run, so the next collapsed
    // section starts a new button.
    if (!expandVisible) {
      expand.SetVisible(false);
      run = nullptr;
      continue;
    }
    if (run) {
      run->SetMultiple(true);
      run->AddSection(section);
      run->SetBounds(run->Left(), NextTop(sections, i) - run->Height(), run->Width(), run->Height());
      expand.SetVisible(false);
      continue;
    }
    run = &expand;
    expand.SetMultiple(false);
    // The list still holds the sections of an earlier pass and has to be emptied before the run is
    // collected.
    expand.ClearSections();
    expand.AddSection(section);
    // With the default right margin of 13 at scale 1 and a panel 185 wide, the button goes to 185
    // + 2 - 13 = 174, in line with the collapse buttons.
    expand.SetBounds(ClientWidth() + CollapseButtonGap() - GetRightMargin(), NextTop(sections, i) - expand.Height(),
                     expand.Width(), expand.Height());
    expand.SetVisible(true);
    expand.BringToFront();
  }
}

void TXPCustomCollapseSectionsPanel::LoadSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file,
                                                       int index) {
  // The base call may make the section visible, which clears its collapsed flag, so the stored
  // state is applied after it.
  TXPCustomSectionsPanel::LoadSectionLayout(section, file, index);
  auto* collapse = dynamic_cast<TXPCustomCollapseSection*>(&section);
  if (!collapse) return;
  const std::string value =
      file.ReadString("", Name() + "_Collapsed" + std::to_string(index), collapse->Collapsed() ? "1" : "0");
  // Going through SetCollapsed keeps the panel's limit: if three shown sections are all stored as
  // collapsed and CanCloseAll is false, the third stays open. Other stored texts are ignored.
  if (value == "0" || value == "1") collapse->SetCollapsed(value == "1");
}

void TXPCustomCollapseSectionsPanel::SaveSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file,
                                                       int index) {
  TXPCustomSectionsPanel::SaveSectionLayout(section, file, index);
  if (auto* collapse = dynamic_cast<TXPCustomCollapseSection*>(&section))
    file.WriteString("", Name() + "_Collapsed" + std::to_string(index), collapse->Collapsed() ? "1" : "0");
}

// The panel refuses foreign children, so its arrow buttons have to be admitted here.
bool TXPCustomCollapseSectionsPanel::IsAllowedChild(const TControl& control) const {
  return TXPCustomSectionsPanel::IsAllowedChild(control) || dynamic_cast<const TXPArrowButton*>(&control);
}

}  // namespace xp

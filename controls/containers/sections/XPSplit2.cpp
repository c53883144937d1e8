/*
 * Stacks sections from top to bottom under clickable headers and divides the panel's height among
 * them by coefficients, with a collapsed section shrinking to its header. Header label and drag
 * bar belong to the section but are children of the panel, so the section moves, hides and
 * detaches them itself. DistributeSections turns coefficients into bounds after a change;
 * RecalcSizeCoefs goes the other way after a drag or on loading, so that the next layout keeps the
 * heights reached. Coefficients and collapsed states can be kept in the registry between runs.
 */
#include "controls/containers/sections/XPSplit2.h"

#include "controls/containers/ContainerDrawing.h"

#include <algorithm>
#include <cmath>

#include "controls/basic/core/XPControlManager.h"
#include "controls/containers/sections/XPSplit.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPicture.h"
#include "runtime/diagnostics/Exception.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPHeaderLabel) {}
VCL_DEFINE_CLASS(THeaderCollapseSectionsPanelMetrics) {}
VCL_DEFINE_CLASS(TXPHeaderCollapseSection) {}
VCL_DEFINE_CLASS(TXPHeaderCollapseSectionsPanel) {}
VCL_DEFINE_CLASS(TXPCustomHeaderCollapseSection) {
  c.Message(CM_TEXTCHANGED, &TXPCustomHeaderCollapseSection::CMTextChanged);
  c.Message(CM_VISIBLECHANGED, &TXPCustomHeaderCollapseSection::CMVisibleChanged);
}
VCL_DEFINE_CLASS(TXPCustomHeaderCollapseSectionsPanel) {
  c.Message(CM_CONTROLLISTCHANGE, &TXPCustomHeaderCollapseSectionsPanel::CMControlListChange);
}

namespace {

using M = THeaderCollapseSectionsPanelMetrics;

std::unique_ptr<TPicture> LoadCollapseGlyph(const char* name) {
  auto picture = std::make_unique<TPicture>();
  TResourceStream stream(name, RT_RCDATA);
  TBitmap& bitmap = picture->Bitmap();
  bitmap.LoadFromStream(stream);
  // Alpha drawing is switched on for 32-bit bitmaps alone, as the other formats carry no alpha
  // channel.
  if (bitmap.PixelFormat() == pf32bit) bitmap.SetAlphaFormat(afDefined);
  return picture;
}

}  // namespace

// --- Bar ---

namespace split2 {

// Registered with its unit's name: the sections panel's bar already holds the plain one.
const TMetaClass& TXPSectionSplitter::StaticClass() {
  static const TMetaClass& meta =
      TMetaClass::Define<TXPSectionSplitter>("XPSplit2.TXPSectionSplitter", &inherited::StaticClass(), &Describe);
  return meta;
}
// Calling StaticClass here registers the class at start-up, before anything looks it up by name.
[[maybe_unused]] static const TMetaClass& TXPSectionSplitter_Registered = TXPSectionSplitter::StaticClass();
void TXPSectionSplitter::Describe(TClassBuilder<TXPSectionSplitter>&) {}

TXPSectionSplitter::TXPSectionSplitter() {
  SetHeight(8);
  SetCursor(crVSplit);
}

TXPSectionSplitter::~TXPSectionSplitter() = default;

// Finds the owning section by searching the panel's list, since the bar holds no pointer to it.
// The result is null while the bar has no panel or its section has left the list.
TXPCustomHeaderCollapseSection* TXPSectionSplitter::Section() const {
  auto* panel = dynamic_cast<TXPCustomHeaderCollapseSectionsPanel*>(Parent());
  if (!panel) return nullptr;
  for (TXPCustomHeaderCollapseSection* section : panel->FSections)
    if (section->FSplitter.get() == this) return section;
  return nullptr;
}

// Stores the press so that FOrigPos plus a mouse row gives the bar's new top. With the bar at 100
// and a press at row 3, FOrigPos is 97 and FOrigDelta 3; row 23 then means a top of 120 and a move
// of 20.
void TXPSectionSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Section()) return;
  FInSizing = true;
  FOrigDelta = y;
  FOrigPos = Top() - y;
  FCurrPos = Top();
  FPressTop = Top();
  if (DragShowsLine()) ShowLine(true);
}

// Clamps a mouse row, counted from the bar's place at the press, to what the neighbours allow; the
// bar must have a section. With FOrigPos 97, FOrigDelta 3, an outer top of 8 and a minimum outer
// height of 70, the row may not go below -19, which puts the bar at 78. If the sections below can
// give 40, it may not exceed 43, which puts the bar at 140. The lower sections' limit is applied
// last and wins if the two conflict.
int TXPSectionSplitter::LimitY(int y) const {
  TXPCustomHeaderCollapseSection* section = Section();
  auto* panel = section->Panel();
  // The section above keeps at least its minimum outer height, from its outer top.
  const int outerTop = section->Top() - section->HeaderHeight();
  y = std::max(y, outerTop + section->MinOuterHeight() - FOrigPos);
  // The sections below give at most what they have above their minimums.
  const std::vector<TXPCustomHeaderCollapseSection*> shown = panel->ShownSections();
  auto it = std::find(shown.begin(), shown.end(), section);
  // Collapsed sections add nothing here, because their outer height equals their minimum.
  int room = 0;
  if (it != shown.end())
    for (++it; it != shown.end(); ++it) room += (*it)->OuterHeight() - (*it)->MinOuterHeight();
  return std::min(y, FOrigDelta + room);
}

void TXPSectionSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FInSizing || !shift.Contains(ssLeft)) return;
  // Mouse rows count from the bar's place at the press (with rsUpdate the bar moves meanwhile).
  y = LimitY(y + Top() - FPressTop);
  FCurrPos = FOrigPos + y;
  if (FResizeStyle == rsUpdate) {
    ApplyMove(y);
    // The step just applied becomes the new reference, so the next move adds the further distance
    // alone and LimitY's room, taken from the present heights, still fits.
    FOrigDelta = y;
  } else if (FResizeStyle != rsNone) {
    ShowLine(true);
  }
}

void TXPSectionSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!FInSizing) return;
  ShowLine(false);
  // For line styles and rsNone this is where the whole distance is applied. With rsUpdate the
  // moves were applied on the way, so just a remaining difference has an effect.
  ApplyMove(LimitY(y + Top() - FPressTop));
  FInSizing = false;
}

// Gives the section above the bar its new outer height and lets the sections below share what is
// left; those further up stay where they are. A section of 92 moved by 20 is passed on as 112.
void TXPSectionSplitter::ApplyMove(int y) {
  const int delta = y - FOrigDelta;
  TXPCustomHeaderCollapseSection* section = Section();
  if (delta == 0 || !section) return;
  auto* panel = section->Panel();
  const std::vector<TXPCustomHeaderCollapseSection*> shown = panel->ShownSections();
  // The index counts shown sections, as DistributeSections does; a position in FSections would be
  // wrong as soon as a hidden section precedes this one.
  const int index = static_cast<int>(std::find(shown.begin(), shown.end(), section) - shown.begin());
  panel->DistributeSections(index, section->OuterHeight() + delta);
  // Without this the next resize would lay out by the old coefficients and undo the drag.
  panel->RecalcSizeCoefs(false);
}

// Creates the line on first use and afterwards just moves it to FCurrPos, so FCurrPos must be set
// before the call. Hiding destroys it, and the next drag picks up the resize style anew.
void TXPSectionSplitter::ShowLine(bool visible) {
  if (!visible) {
    FLine.reset();
    return;
  }
  if (!FLine) {
    FLine = std::make_unique<TXPSplitterDragLine>();
    FLine->SetPattern(FResizeStyle == rsPattern);
    FLine->SetParent(Parent());
  }
  FLine->SetBounds(Left(), FCurrPos, Width(), Height());
  FLine->BringToFront();
}

}  // namespace split2

// --- Header label and metrics ---

TXPHeaderLabel::TXPHeaderLabel() {
  // With this style a hidden header disappears in the designer too, where hidden controls are
  // otherwise still drawn.
  SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible});
  SetParentFont(true);
  SetLayout(tlCenter);
  SetScaleGlyph(false);
}

// A changed value lays the whole panel out again; an equal one costs nothing.
void THeaderCollapseSectionsPanelMetrics::Set(int index, int value) {
  if (FValues[index] == value) return;
  FValues[index] = value;
  if (FOwner) FOwner->DistributeSections(0);
}

void THeaderCollapseSectionsPanelMetrics::Assign(const TPersistent& source) {
  auto* other = dynamic_cast<const THeaderCollapseSectionsPanelMetrics*>(&source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  for (int i = 0; i < 4; ++i) Set(i, other->FValues[i]);
}

// Writes the values directly instead of through Set, so that scaling causes one layout and none
// with half-scaled metrics.
void THeaderCollapseSectionsPanelMetrics::ChangeScale(int m, int d) {
  for (int& value : FValues) value = MulDiv(value, m, d);
  if (FOwner) FOwner->DistributeSections(0);
}

// --- Section ---

TXPCustomHeaderCollapseSection::TXPCustomHeaderCollapseSection()
    : FSplitter(std::make_unique<split2::TXPSectionSplitter>()), FHeaderLabel(std::make_unique<TXPHeaderLabel>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetWidth(200);
  SetTabStop(false);
  // The click goes through SetCollapsed, so the header of a section without hcsoCollapsible does
  // not react.
  FHeaderLabel->OnClick = [this](TObject*) { SetCollapsed(!FCollapsed); };
}

// The panel is fetched first because SetParent(nullptr) makes Panel() return null. While the panel
// itself is being destroyed, SetParent is skipped, but the section must still leave FSections so
// that no dangling pointer remains. Label and bar are detached before their owning pointers free
// them.
TXPCustomHeaderCollapseSection::~TXPCustomHeaderCollapseSection() {
  TXPCustomHeaderCollapseSectionsPanel* panel = Panel();
  if (panel && !panel->ComponentState().Contains(csDestroying)) SetParent(nullptr);
  if (panel) std::erase(panel->FSections, this);
  FSplitter->SetParent(nullptr);
  FHeaderLabel->SetParent(nullptr);
}

TXPCustomHeaderCollapseSectionsPanel* TXPCustomHeaderCollapseSection::Panel() const {
  return dynamic_cast<TXPCustomHeaderCollapseSectionsPanel*>(Parent());
}

// In the designer a section stays open whatever FCollapsed says, so its contents can be edited.
bool TXPCustomHeaderCollapseSection::IsCollapsed() const {
  return FCollapsed && !ComponentState().Contains(csDesigning);
}

// The height the header takes above the section's own top, both gaps included: a label of 16 with
// gaps of 4 and 2 gives 22. It is 0 without a panel, as the gaps come from the panel's metrics.
int TXPCustomHeaderCollapseSection::HeaderHeight() const {
  TXPCustomHeaderCollapseSectionsPanel* panel = Panel();
  if (!FOptions.Contains(hcsoShowHeader) || !panel) return 0;
  return FHeaderLabel->Height() + panel->Metric(M::BeforeLabelGap) + panel->Metric(M::AfterLabelGap);
}

// The section's whole share of the stack. Top() and Height() cover the body alone, so layout sums
// must use this value.
int TXPCustomHeaderCollapseSection::OuterHeight() const {
  return IsCollapsed() ? HeaderHeight() : HeaderHeight() + Height();
}

int TXPCustomHeaderCollapseSection::MinOuterHeight() const {
  return IsCollapsed() ? HeaderHeight() : HeaderHeight() + FMinSize;
}

void TXPCustomHeaderCollapseSection::SetCollapsed(bool value) {
  if (FOptions.Contains(hcsoCollapsible)) ChangeCollapsed(value);
}

// The first hook runs with the new state set but the old layout still in place, the last one after
// the sections have moved. FSizeCoef is left alone, so a section gets its former share back when
// it opens again.
void TXPCustomHeaderCollapseSection::ChangeCollapsed(bool value) {
  if (FCollapsed == value) return;
  FCollapsed = value;
  value ? DoCollapsing() : DoExpanding();
  UpdateCollapseGlyph();
  if (TXPCustomHeaderCollapseSectionsPanel* panel = Panel()) {
    panel->UpdateSplitters();
    panel->DistributeSections(0);
  }
  value ? DoCollapse() : DoExpand();
}

void TXPCustomHeaderCollapseSection::SetOptions(TXPHeaderCollapseSectionOptions value) {
  if (FOptions == value) return;
  const TXPHeaderCollapseSectionOptions old = FOptions;
  FOptions = value;
  TXPCustomHeaderCollapseSectionsPanel* panel = Panel();
  if (old.Contains(hcsoCollapsible) != value.Contains(hcsoCollapsible)) {
    // ChangeCollapsed is called directly because SetCollapsed would now refuse: the option is
    // already gone, and the section would stay closed with no way to open it.
    if (!value.Contains(hcsoCollapsible)) ChangeCollapsed(false);
    UpdateCollapseGlyph();
  }
  if (old.Contains(hcsoResizeable) != value.Contains(hcsoResizeable) && panel) panel->UpdateSplitters();
  if (old.Contains(hcsoShowBorder) != value.Contains(hcsoShowBorder)) {
    // AdjustClientRect depends on the border, so the children have to be placed again as well as
    // the frame repainted.
    Realign();
    Invalidate();
  }
  if (old.Contains(hcsoShowHeader) != value.Contains(hcsoShowHeader) && panel) panel->DistributeSections(0);
}

void TXPCustomHeaderCollapseSection::SetBorderColor(TColor value) {
  if (FBorderColor == value) return;
  FBorderColor = value;
  if (FOptions.Contains(hcsoShowBorder)) Invalidate();
}

// An empty picture removes the glyph of a section that cannot collapse. Without a panel there is
// no glyph to fetch, so SetParent calls this again once there is one.
void TXPCustomHeaderCollapseSection::UpdateCollapseGlyph() {
  TXPCustomHeaderCollapseSectionsPanel* panel = Panel();
  if (!FOptions.Contains(hcsoCollapsible))
    FHeaderLabel->SetGlyph(TPicture());
  else if (panel)
    FHeaderLabel->SetGlyph(panel->CollapseGlyph(FCollapsed));
}

// Moves the section together with its label and bar. The check comes before any change, so a
// refused parent leaves the section where it was; it applies to sections with an owner.
void TXPCustomHeaderCollapseSection::SetParent(TWinControl* parent) {
  if (parent && Owner() && !dynamic_cast<TXPCustomHeaderCollapseSectionsPanel*>(parent))
    throw rt::Exception(ClassName() + " can be inserted only in TXPCustomHeaderCollapseSectionsPanel.");
  // Must be read before the inherited call, after which Panel() already answers the new parent.
  TXPCustomHeaderCollapseSectionsPanel* old = Panel();
  TXPNonFlickingControl::SetParent(parent);
  if (old && old != parent) {
    std::erase(old->FSections, this);
    if (!old->ComponentState().Contains(csDestroying)) old->DistributeSections(0);
  }
  FSplitter->SetParent(parent);
  FHeaderLabel->SetParent(parent);
  if (TXPCustomHeaderCollapseSectionsPanel* panel = Panel()) {
    UpdateCollapseGlyph();
    // Setting the same parent again must not enter the section twice, or its height would be
    // counted twice.
    if (std::find(panel->FSections.begin(), panel->FSections.end(), this) == panel->FSections.end())
      panel->FSections.push_back(this);
    FSplitter->SetResizeStyle(panel->FResizeStyle);
    panel->DistributeSections(0);
  }
}

void TXPCustomHeaderCollapseSection::AdjustClientRect(TRect& rect) const {
  TXPNonFlickingControl::AdjustClientRect(rect);
  // Keeps children off the one-pixel frame that Paint draws.
  if (FOptions.Contains(hcsoShowBorder)) rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
}

void TXPCustomHeaderCollapseSection::ChangeScale(int m, int d) {
  TXPNonFlickingControl::ChangeScale(m, d);
  FMinSize = MulDiv(FMinSize, m, d);
}

void TXPCustomHeaderCollapseSection::Paint() {
  TCanvas& canvas = Canvas();
  PaintContainerBackground(*this, canvas, FTransparent);
  if (FOptions.Contains(hcsoShowBorder)) {
    canvas.Brush().SetColor(FBorderColor);
    canvas.FrameRect(ClientRect());
  }
}

void TXPCustomHeaderCollapseSection::CMTextChanged(TMessage& message) {
  Inherited(message);
  FHeaderLabel->SetCaption(Caption());
}

void TXPCustomHeaderCollapseSection::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  // Needed here because DistributeSections and UpdateSplitters pass over hidden sections outside
  // the designer: without it the label and bar of a section just hidden would stay on screen.
  AlignHeaderAndSplitter();
  // A collapsible section that is shown again comes up open. The field is set directly, so the
  // collapse and expand hooks do not run.
  if (Visible() && FOptions.Contains(hcsoCollapsible)) FCollapsed = false;
  if (TXPCustomHeaderCollapseSectionsPanel* panel = Panel()) {
    UpdateCollapseGlyph();
    panel->UpdateSplitters();
    panel->DistributeSections(0);
  }
}

// Places label and bar around the section's current bounds, so it has to follow SetBounds. With an
// outer top of 8, a label of 16 and gaps of 4 and 2, the section's top is 30 and the label's 12.
// The layout sets no height aside for the bar, which lies over the start of the next section's
// span.
void TXPCustomHeaderCollapseSection::AlignHeaderAndSplitter() {
  TXPCustomHeaderCollapseSectionsPanel* panel = Panel();
  if (!panel) return;
  FHeaderLabel->SetVisible(Visible() && FOptions.Contains(hcsoShowHeader));
  FHeaderLabel->SetBounds(Left(), Top() - FHeaderLabel->Height() - panel->Metric(M::AfterLabelGap), Width(),
                          FHeaderLabel->Height());
  // The bar is merely hidden here; whether it may show again is for UpdateSplitters to decide.
  if (!Visible()) FSplitter->SetVisible(false);
  FSplitter->SetBounds(Left(), Top() + Height(), Width(), panel->Metric(M::SplitterWidth));
}

// --- Panel ---

TXPCustomHeaderCollapseSectionsPanel::TXPCustomHeaderCollapseSectionsPanel()
    : FMetrics(std::make_unique<THeaderCollapseSectionsPanelMetrics>(this)),
      FCollapseGlyph{LoadCollapseGlyph("COLLAPSEGLYPH0"), LoadCollapseGlyph("COLLAPSEGLYPH1")} {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetBounds(Left(), Top(), 200, 200);
  SetParentColor(true);
  SetParentFont(true);
  SetTabStop(false);
}

TXPCustomHeaderCollapseSectionsPanel::~TXPCustomHeaderCollapseSectionsPanel() {
  // Saving comes first, while the sections are still in the list and have their parent, which
  // SaveLayout requires.
  if (FSaveInRegistry) SaveLayout();
  // Sets csDestroying, which keeps the sections' detaching from starting new layouts.
  Destroying();
  for (TXPCustomHeaderCollapseSection* section : FSections) {
    // Bars and labels are owned by their sections, so they must be out of the panel before it
    // disposes of its children.
    section->FSplitter->SetParent(nullptr);
    section->FHeaderLabel->SetParent(nullptr);
  }
}

bool TXPCustomHeaderCollapseSectionsPanel::IsShown(const TXPCustomHeaderCollapseSection& section) const {
  return section.Visible() || ComponentState().Contains(csDesigning);
}

std::vector<TXPCustomHeaderCollapseSection*> TXPCustomHeaderCollapseSectionsPanel::ShownSections() const {
  std::vector<TXPCustomHeaderCollapseSection*> shown;
  for (TXPCustomHeaderCollapseSection* section : FSections)
    if (IsShown(*section)) shown.push_back(section);
  return shown;
}

// Returns the sections from startIndex on and sets height to what is left for them. With a panel
// height of 416, a margin of 8 and a first section of 150, startIndex 1 gives 250. Skipped hidden
// sections do not count towards startIndex. The height can be negative in a small panel.
std::vector<TXPCustomHeaderCollapseSection*> TXPCustomHeaderCollapseSectionsPanel::CollectSections(
    int startIndex, bool includeHidden, int& height) const {
  std::vector<TXPCustomHeaderCollapseSection*> list;
  int fixed = 0, position = 0;
  for (TXPCustomHeaderCollapseSection* section : FSections) {
    if (!includeHidden && !IsShown(*section)) continue;
    if (position++ >= startIndex)
      list.push_back(section);
    else
      fixed += section->OuterHeight();
  }
  height = Height() - 2 * Metric(M::Margin) - fixed;
  return list;
}

// Places the sections from startIndex on; a firstHeight of at least 1 fixes the first of them.
// With 400 to share, a collapsed section of 22 leaves 378; coefficients 0.25 and 0.75 give 94 and
// 283 after truncation, and the missing 1 goes to the first of the two.
void TXPCustomHeaderCollapseSectionsPanel::DistributeSections(int startIndex, int firstHeight) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
      ComponentState().Contains(csDestroying))
    return;
  int h = 0;
  const std::vector<TXPCustomHeaderCollapseSection*> list = CollectSections(startIndex, false, h);
  if (list.empty()) return;
  const int n = static_cast<int>(list.size());
  const bool firstFixed = firstHeight >= 1;
  auto shares = [&](int k) { return !(firstFixed && k == 0) && list[k]->Expandable(); };
  int fixed = 0;
  float sum = 0;
  for (int k = 0; k < n; ++k) {
    if (firstFixed && k == 0)
      fixed += firstHeight;
    else if (shares(k))
      sum += list[k]->FSizeCoef;
    else
      fixed += list[k]->OuterHeight();
  }
  int free = h - fixed;
  // Avoids a division by zero. With all coefficients 0 the sharing sections rise to their
  // minimums, and the first takes any height left over.
  if (sum == 0) sum = 1;
  std::vector<int> sizes(n);
  int used = 0;
  for (int k = 0; k < n; ++k) {
    if (firstFixed && k == 0) {
      sizes[k] = firstHeight;
    } else if (shares(k)) {
      sizes[k] = static_cast<int>(std::trunc(free * list[k]->FSizeCoef / sum));
      const int minimum = list[k]->MinOuterHeight();
      if (sizes[k] < minimum) {
        // Later sections share less by what this one was raised.
        free -= minimum - sizes[k];
        sizes[k] = minimum;
      }
    } else {
      sizes[k] = list[k]->OuterHeight();
    }
    used += sizes[k];
  }
  // Evens out truncation and raised minimums. A surplus goes to the first sharing section; a
  // shortage is taken from one after another down to their minimums. If the minimums alone exceed
  // the height, the rest stays negative and the stack runs past the bottom. A fixed first section
  // is left out, so a dragged bar stays where it was put.
  int rest = h - used;
  for (int k = 0; k < n && rest != 0; ++k) {
    if (!shares(k)) continue;
    const int grown = std::max(sizes[k] + rest, list[k]->MinOuterHeight());
    rest -= grown - sizes[k];
    sizes[k] = grown;
  }
  // Holds back realigning until the sections have their new bounds.
  DisableAlign();
  // A partial layout starts at the present outer top of its first section, so the sections above
  // must already be in place.
  int y = startIndex == 0 ? Metric(M::Margin) : list[0]->Top() - list[0]->HeaderHeight();
  const int width = Width() - 2 * Metric(M::Margin);
  for (int k = 0; k < n; ++k) {
    TXPCustomHeaderCollapseSection& section = *list[k];
    const int header = section.HeaderHeight();
    section.SetBounds(Metric(M::Margin), y + header, width, std::max(sizes[k] - header, 0));
    section.AlignHeaderAndSplitter();
    y += sizes[k];
  }
  EnableAlign();
}

// Turns present heights into coefficients: 100 and 300 of 400 become 0.25 and 0.75. Hidden and
// collapsed sections keep theirs, as their present height says nothing about the share they should
// get back.
void TXPCustomHeaderCollapseSectionsPanel::RecalcSizeCoefs(bool includeHidden) {
  int h = 0;
  const std::vector<TXPCustomHeaderCollapseSection*> list = CollectSections(0, includeHidden, h);
  // Without height to share the coefficients stay as they are.
  if (h <= 0) return;
  for (TXPCustomHeaderCollapseSection* section : list)
    if (section->Visible() && !section->IsCollapsed())
      section->FSizeCoef = static_cast<float>(section->OuterHeight()) / static_cast<float>(h);
  // The sum includes the kept coefficients, but just the open, visible sections are scaled. An
  // open one at 0.945 beside a collapsed one at 0.25 becomes about 0.79. The total need not be
  // exactly 1, since DistributeSections divides by its own sum.
  float sum = 0;
  for (TXPCustomHeaderCollapseSection* section : list) sum += section->FSizeCoef;
  if (sum > 0 && sum != 1)
    for (TXPCustomHeaderCollapseSection* section : list)
      if (section->Visible() && !section->IsCollapsed()) section->FSizeCoef /= sum;
}

// The last shown section gets no bar, having nothing below to trade height with. Which one is last
// changes with visibility, so this must run after a section is shown or hidden.
void TXPCustomHeaderCollapseSectionsPanel::UpdateSplitters() {
  const std::vector<TXPCustomHeaderCollapseSection*> shown = ShownSections();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    TXPCustomHeaderCollapseSection& section = *shown[i];
    const bool last = i + 1 == shown.size();
    section.FSplitter->SetVisible(!last && section.FOptions.Contains(hcsoResizeable) && !section.IsCollapsed());
  }
}

void TXPCustomHeaderCollapseSectionsPanel::SetResizeStyle(TResizeStyle value) {
  FResizeStyle = value;
  for (TXPCustomHeaderCollapseSection* section : FSections) section->FSplitter->SetResizeStyle(value);
}

void TXPCustomHeaderCollapseSectionsPanel::SetSaveInRegistry(bool value) {
  FSaveInRegistry = value;
  if (Owner()) FLayoutOwnerClass = Owner()->ClassName();
}

// Entries are numbered by position in FSections, so a saved layout fits as long as the order of
// sections stays the same. Present values serve as defaults, and unusable ones are ignored. True
// means that a key was available and the sections have been laid out, not that entries were found.
bool TXPCustomHeaderCollapseSectionsPanel::LoadLayout() {
  const std::string key = SectionsLayoutKey(*this, FRegistryKey, FLayoutOwnerClass);
  if (key.empty() || ComponentState().Contains(csDesigning)) return false;
  {
    win::TRegistryIniFile file(key);
    for (int i = 0; i < SectionCount(); ++i) {
      TXPCustomHeaderCollapseSection& section = *FSections[i];
      if (!section.Parent()) continue;
      const std::string suffix = std::to_string(i);
      const double coef = file.ReadFloat("", Name() + "_SizeCoef" + suffix, section.FSizeCoef);
      if (IsStoredSizeCoef(coef)) section.FSizeCoef = static_cast<float>(coef);
      const std::string collapsed = file.ReadString("", Name() + "_Collapsed" + suffix, section.FCollapsed ? "1" : "0");
      // SetCollapsed ignores sections that cannot collapse, so an old entry cannot close one
      // without a way to open it.
      if (collapsed == "0" || collapsed == "1") section.SetCollapsed(collapsed == "1");
    }
  }
  // Required even though SetCollapsed may have laid out already: that happened before the later
  // coefficients were read, and not at all where no state changed.
  DistributeSections(0);
  return true;
}

// The value names and numbering must match those LoadLayout reads. Sections without a parent are
// skipped but still use up their number.
void TXPCustomHeaderCollapseSectionsPanel::SaveLayout() {
  const std::string key = SectionsLayoutKey(*this, FRegistryKey, FLayoutOwnerClass);
  if (key.empty() || ComponentState().Contains(csDesigning)) return;
  win::TRegistryIniFile file(key);
  for (int i = 0; i < SectionCount(); ++i) {
    TXPCustomHeaderCollapseSection& section = *FSections[i];
    if (!section.Parent()) continue;
    const std::string suffix = std::to_string(i);
    file.WriteFloat("", Name() + "_SizeCoef" + suffix, section.FSizeCoef);
    file.WriteString("", Name() + "_Collapsed" + suffix, section.FCollapsed ? "1" : "0");
  }
}

void TXPCustomHeaderCollapseSectionsPanel::Loaded() {
  TXPNonFlickingControl::Loaded();
  // While loading, DistributeSections did nothing, so the sections still have their streamed
  // heights. They must become coefficients before the first layout overwrites them; hidden
  // sections are included so that their coefficients count in the sum.
  RecalcSizeCoefs(true);
  if (!FSaveInRegistry || !LoadLayout()) DistributeSections(0);
  UpdateSplitters();
}

void TXPCustomHeaderCollapseSectionsPanel::ChangeScale(int m, int d) {
  TXPNonFlickingControl::ChangeScale(m, d);
  // Scaling the metrics ends in a new layout, so none is started here.
  FMetrics->ChangeScale(m, d);
}

// The coefficients are not recalculated, so a panel made small and then large again returns to its
// former proportions.
void TXPCustomHeaderCollapseSectionsPanel::Resize() {
  TXPNonFlickingControl::Resize();
  DistributeSections(0);
  Invalidate();
}

void TXPCustomHeaderCollapseSectionsPanel::Paint() { PaintContainerBackground(*this, Canvas(), FTransparent); }

void TXPCustomHeaderCollapseSectionsPanel::CMControlListChange(TMessage& message) {
  // A nonzero LParam announces an insertion; removals pass unchecked. A further kind of child that
  // the panel or its sections create must be added to this list, or its insertion is refused.
  if (message.LParam) {
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    if (!dynamic_cast<TXPCustomHeaderCollapseSection*>(control) && !dynamic_cast<TXPHeaderLabel*>(control) &&
        !dynamic_cast<split2::TXPSectionSplitter*>(control) && !dynamic_cast<TXPSplitterDragLine*>(control))
      RefuseInsert(*control, *this);
  }
  Inherited(message);
}

}  // namespace xp

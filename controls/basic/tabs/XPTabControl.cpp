/*
 * Lays out, scrolls, switches and paints a strip of tabs beside a page area. Geometry is not
 * cached: tab sizes, the strip and the page rectangle are measured again on request from the
 * caption font, the image list and the metrics. Changes to the tab list or the layout settings go
 * through TabsChanged, which repairs the current index, then the scroll buttons, then the child
 * layout and the picture. User input ends in ChangeTab, which asks, switches, scrolls the tab into
 * view and tells. FCurrentTab counts hidden tabs while TabIndex counts only shown ones, so indexes
 * must be converted between the two.
 */
#include "controls/basic/tabs/XPTabControl.h"

#include <algorithm>
#include <optional>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/SmoothText.h"
#include "controls/basic/simple/XPUpDown.h"
#include "controls/basic/tabs/ThemePageControlData.h"
#include "controls/basic/tabs/XPPageControl.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/ImageListLink.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;
using M = TWinXPTabControlMetrics;

VCL_DEFINE_CLASS(TWinXPCustomTabControl) {
  c.Integer("ActiveTabTextColor", &TWinXPCustomTabControl::ActiveTabTextColor,
            &TWinXPCustomTabControl::SetActiveTabTextColor, ColorIdents());
  c.Reference("Images");
  c.Boolean("PassFocusOnChange", &TWinXPCustomTabControl::PassFocusOnChange,
            &TWinXPCustomTabControl::SetPassFocusOnChange);
  c.Enumeration("TabPosition", &TWinXPCustomTabControl::TabPosition, &TWinXPCustomTabControl::SetTabPosition);
  c.Event("OnChange");
  c.Event("OnChanging");
  c.Message(WM_GETDLGCODE, &TWinXPCustomTabControl::WMGetDlgCode);
  c.Message(CM_DIALOGKEY, &TWinXPCustomTabControl::CMDialogKey);
  c.Message(CM_MOUSELEAVE, &TWinXPCustomTabControl::CMMouseLeave);
  c.Message(CM_DIALOGCHAR, &TWinXPCustomTabControl::CMDialogChar);
  c.Message(CM_FONTCHANGED, &TWinXPCustomTabControl::CMFontChanged);
  c.Message(CM_CONTROLLISTCHANGE, &TWinXPCustomTabControl::CMControlListChange);
  c.Message(WM_SETFOCUS, &TWinXPCustomTabControl::WMFocusChanged);
  c.Message(WM_KILLFOCUS, &TWinXPCustomTabControl::WMFocusChanged);
}

// The index is not range checked, so callers must pass one of the enum's values below Count. An
// unchanged value costs no relayout.
void TWinXPTabControlMetrics::SetMetric(int index, int value) {
  if (FMetrics[index] == value) return;
  FMetrics[index] = value;
  FOwner.TabsChanged();
}

// Scales the stored values in place with rounding, so each call builds on the last one: at 144/96
// a spacing of 2 becomes 3 and one of 6 becomes 9.
void TWinXPTabControlMetrics::ScaleMetrics(int m, int d) {
  for (int& value : FMetrics) value = MulDiv(value, m, d);
  FOwner.TabsChanged();
}

TTabControlStrings::TTabControlStrings(TWinXPCustomTabControl& tabControl) : FTabControl(tabControl) {
  // The list is reached only as the control's Tabs, so its change event is the control's to use.
  OnChange = [this] { FTabControl.TabsChanged(); };
}

// --- Tabs ---

TWinXPCustomTabControl::TWinXPCustomTabControl() : FScrollBtns(std::make_unique<TXPUpDown>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csDoubleClicks});
  SetParentColor(true);
  SetTabStop(true);
  // Hidden before it gets its parent, so the buttons do not flash up; UpdateScrollButtons shows
  // them once the tabs outgrow the strip.
  FScrollBtns->SetVisible(false);
  FScrollBtns->SetParent(this);
  FScrollBtns->OnUpClick = [this](TObject*) { ScrollLeftClick(); };
  FScrollBtns->OnDownClick = [this](TObject*) { ScrollRightClick(); };
}

TWinXPCustomTabControl::~TWinXPCustomTabControl() {
  SetImages(nullptr);
  // The buttons are owned by the unique_ptr, not by the parent link, so they leave the child list
  // before the member is freed.
  FScrollBtns->SetParent(nullptr);
}

win::TStrings& TWinXPCustomTabControl::Tabs() {
  // Created on first use and not in the constructor, where the virtual CreateTabs could not yet
  // reach a descendant's override. Until then TabCount answers 0 without making a list.
  if (!FTabs) FTabs = CreateTabs();
  return *FTabs;
}

std::unique_ptr<win::TStrings> TWinXPCustomTabControl::CreateTabs() {
  return std::make_unique<TTabControlStrings>(*this);
}

void TWinXPCustomTabControl::SetTabPosition(TWinXPTabPosition value) {
  if (FTabPosition == value) return;
  FTabPosition = value;
  TabsChanged();
}

// No tab is hidden at this level, but an override must still return false for an index out of
// range: the geometry methods rely on that as their own bounds check.
bool TWinXPCustomTabControl::TabVisible(int index) const { return index >= 0 && index < TabCount(); }

bool TWinXPCustomTabControl::CanSelectTab(int index) const { return index >= 0 && index < TabCount(); }

int TWinXPCustomTabControl::FindNextTabIndex(int start, bool goForward, bool checkTabVisible) const {
  int count = TabCount();
  if (count == 0) return -1;
  // An invalid start is placed so that the first step lands on an end of the list: with 4 tabs,
  // forward starts at 3 and looks at 0 first, backward starts at 0 and looks at 3 first.
  if (start < 0 || start >= count) start = goForward ? count - 1 : 0;
  int i = start;
  // Walks round the ring and tests the start last, so a lone visible tab finds itself; -1 means
  // that no tab qualifies.
  do {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    if (!checkTabVisible || TabVisible(i)) return i;
  } while (i != start);
  return -1;
}

// With tabs shown, hidden, shown, n = 1 gives 2. An n past the last shown tab gives TabCount(),
// which callers must tell apart from a real index.
int TWinXPCustomTabControl::VisibleToTabIndex(int n) const {
  if (n < 0) return -1;
  int seen = -1;
  for (int i = 0; i < TabCount(); ++i)
    if (TabVisible(i) && ++seen == n) return i;
  return TabCount();
}

// Counts the shown tabs up to and including i. With shown, hidden, shown, i = 2 gives 1; the
// hidden tab 1 gives 0, the place of the shown tab before it; i = -1 gives -1.
int TWinXPCustomTabControl::TabToVisibleIndex(int i) const {
  int visible = 0;
  for (int k = 0; k <= i && k < TabCount(); ++k)
    if (TabVisible(k)) ++visible;
  return visible - 1;
}

void TWinXPCustomTabControl::SelectNextPage(bool goForward) {
  // The search can come back to the current tab when no other is shown; then nobody is asked and
  // nothing changes.
  int next = FindNextTabIndex(FCurrentTab, goForward, true);
  if (next >= 0 && next != FCurrentTab && CanChange()) ChangeTab(next);
}

void TWinXPCustomTabControl::MoveTab(int curIndex, int newIndex) {
  int count = TabCount();
  if (curIndex < 0 || curIndex >= count) return;
  newIndex = std::clamp(newIndex, 0, count - 1);
  if (curIndex == newIndex) return;
  int current = FCurrentTab;
  // The current index follows its tab. With tab 2 current, moving tab 0 to 3 closes the gap before
  // it, so it becomes 1; moving tab 3 to 0 pushes it to 3.
  if (current == curIndex)
    current = newIndex;
  else if (curIndex < current && newIndex >= current)
    --current;
  else if (curIndex > current && newIndex <= current)
    ++current;
  // The list's change event would relayout with the old current index and could activate the wrong
  // page. The lock holds that back until FCurrentTab is corrected.
  LockTabs();
  Tabs().Move(curIndex, newIndex);
  FCurrentTab = current;
  UnlockTabs();
}

bool TWinXPCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

bool TWinXPCustomTabControl::CanChangeTab(int) { return CanChange(); }

void TWinXPCustomTabControl::Change() {
  if (OnChange) OnChange(this);
}

void TWinXPCustomTabControl::ChangeTab(int index) {
  // The tabs may not be there yet while loading, so the index is only stored. -2 stands for
  // nothing stored, because -1 is a valid request for no tab.
  if (ComponentState().Contains(csLoading)) {
    if (FSavedTabIndex == -2) FSavedTabIndex = index;
    return;
  }
  // Drops calls that come back in from OnChanging, OnChange or the page update while a change is
  // still running.
  if (FUpdatingTabIndex) return;
  FUpdatingTabIndex = true;
  // The index kept while loading is put in place without asking or telling anyone.
  bool restoring = FSavedTabIndex != -2 && index == FSavedTabIndex;
  // Clamped only after the comparison with the saved index, so a saved 9 on three tabs still
  // counts as restoring and quietly selects 2. With no tabs the result is -1.
  index = std::clamp(index, -1, TabCount() - 1);
  if (index != FCurrentTab && (restoring || CanChangeTab(index))) {
    FCurrentTab = index;
    // The page is switched and the tab scrolled into view before Change runs, so an OnChange
    // handler already sees the new state.
    UpdateActivePage();
    MakeTabVisible();
    if (!restoring) Change();
    Invalidate();
  }
  FUpdatingTabIndex = false;
}

void TWinXPCustomTabControl::Loaded() {
  // The inherited call has to come first, since it ends the loading state; before that ChangeTab
  // would only store the index again.
  TXPCustomControl::Loaded();
  if (FSavedTabIndex != -2) {
    ChangeTab(FSavedTabIndex);
    // Cleared after the call and not before: ChangeTab recognises the restoring case by comparing
    // with this field.
    FSavedTabIndex = -2;
  }
  TabsChanged();
}

void TWinXPCustomTabControl::UnlockTabs() {
  // Locks nest, so each LockTabs needs exactly one UnlockTabs; only the outermost one triggers the
  // relayout.
  if (--FLockTabsChangesCount == 0) TabsChanged();
}

void TWinXPCustomTabControl::TabsChanged() {
  if (FLockTabsChangesCount > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))
    return;
  // A deleted tab takes the current index with it.
  if (FCurrentTab >= TabCount()) FCurrentTab = TabCount() - 1;
  // Picks the first shown tab when none is current. Inside ChangeTab this is skipped, or a change
  // to -1 would be undone at once. If no tab is shown, VisibleToTabIndex returns TabCount() and
  // the index stays -1.
  if (FCurrentTab < 0 && !FUpdatingTabIndex) {
    int first = VisibleToTabIndex(0);
    if (first < TabCount()) FCurrentTab = first;
  }
  UpdateActivePage();
  UpdateScrollButtons();
  Realign();
  Invalidate();
}

void TWinXPCustomTabControl::DrawSettingsChanged() {
  // Smooth text measures otherwise: the tabs are laid out again.
  TabsChanged();
}

void TWinXPCustomTabControl::ChangeScale(int m, int d) { FMetrics.ScaleMetrics(m, d); }

void TWinXPCustomTabControl::ValidateInsert(const TControl& control) {
  // A control without a parent passes only if it is a tab sheet or the scroll buttons, which are
  // recognised by address.
  bool allowed = dynamic_cast<const TWinXPTabSheet*>(&control) || &control == FScrollBtns.get() ||
                 (control.Parent() && control.Parent() != this);
  if (!allowed) throw rt::Exception(control.ClassName() + " can't be inserted into " + ClassName() + ".");
}

void TWinXPCustomTabControl::CMControlListChange(TMessage& message) {
  // LParam is set when a control is being inserted and clear when it is removed. The check runs
  // before the inherited handling, so a refused control throws first.
  if (message.LParam) ValidateInsert(*reinterpret_cast<TControl*>(message.WParam));
  Inherited(message);
}

// --- Geometry ---

int TWinXPCustomTabControl::FontHeight() {
  // The canvas may still hold another font, so the control's own is set before measuring.
  Canvas().Font().Assign(Font());
  return Canvas().GetTextMetrics().tmHeight;
}

// With a 13 pixel font, no images and the default metrics, a tab is 13 + 3 + 3 = 19 high, and the
// current one 21. A hidden tab measures 0.
int TWinXPCustomTabControl::GetTabHeight(int index) {
  if (!TabVisible(index)) return 0;
  int content = FontHeight();
  if (FImages) content = std::max(content, FImages->Height());
  int h = content + FMetrics.GetMetric(M::BorderToTextAbove) + FMetrics.GetMetric(M::BorderToTextBelow);
  if (index == FCurrentTab) h += FMetrics.GetMetric(M::DistanceToInactiveTab);
  return h;
}

// Top tabs that are not current start lower by the amount the current one is taller, so 2 + 19
// ends on the same line as 0 + 21.
int TWinXPCustomTabControl::GetTabTop(int index) {
  if (FTabPosition == tpTop && TabVisible(index) && index != FCurrentTab)
    return FMetrics.GetMetric(M::DistanceToInactiveTab);
  return 0;
}

bool TWinXPCustomTabControl::TabHasNoImage(int index) const {
  if (!FImages || index < 0 || index >= TabCount()) return true;
  int image = GetImageIndex(index);
  return image < 0 || image >= FImages->Count();
}

int TWinXPCustomTabControl::GetTabWidth(int index) {
  if (!TabVisible(index)) return 0;
  Canvas().Font().Assign(Font());
  const std::string& caption = Tabs().Get(index);
  // Measured in the same text mode DrawTab uses, since smooth and plain text differ in width.
  const int text = SmoothDraw() ? TSmoothTextRenderer::SmoothTextWidth(Canvas(), caption, TRect{}, {})
                                : Canvas().TextWidth(caption);
  int w = text + FMetrics.GetMetric(M::BorderToTextLeft) +
          FMetrics.GetMetric(M::BorderToTextRight);
  if (!TabHasNoImage(index)) w += FMetrics.GetMetric(M::ImageGap) + FImages->Width();
  // By default a 40 pixel caption gives 40 + 6 + 6 = 52, or 70 with a 16 pixel image; a 20 pixel
  // caption gives 32 and is raised to the minimum of 42.
  return std::max(w, FMetrics.GetMetric(M::MinTabWidth));
}

// The position in the unscrolled strip, where hidden tabs add nothing. TabRect subtracts the start
// tab's left to get client coordinates.
int TWinXPCustomTabControl::GetTabLeft(int index) {
  if (index < 0 || index >= TabCount()) return 0;
  int left = 0;
  for (int i = 0; i < index; ++i) left += GetTabWidth(i);
  return left;
}

int TWinXPCustomTabControl::LastVisibleTab() const {
  for (int i = TabCount() - 1; i >= 0; --i)
    if (TabVisible(i)) return i;
  return -1;
}

int TWinXPCustomTabControl::StripHeight() {
  int h = 0;
  bool any = false;
  for (int i = 0; i < TabCount(); ++i) {
    if (!TabVisible(i)) continue;
    any = true;
    h = std::max(h, GetTabTop(i) + GetTabHeight(i));
  }
  // With no tab shown the strip shrinks to a few pixels but not to nothing.
  return any ? h : FMetrics.GetMetric(M::BorderToFocusRectBelow);
}

// The style services' pane keeps the overlap of the classic look.
int TWinXPCustomTabControl::PaneTopDelta() {
  return GetXPThemeMode() == 0 ? 2 : TThemePageControlData::NCCalcSizeTopDelta() - 1;
}

int TWinXPCustomTabControl::PaneBottomDelta() {
  return GetXPThemeMode() == 0 ? 2 : TThemePageControlData::NCCalcSizeDelta() - 1;
}

TRect TWinXPCustomTabControl::StripRect() {
  int h = StripHeight();
  if (FTabPosition == tpTop) return Rect(0, 0, Width(), h);
  // The bottom strip is one pixel taller than its tabs: at height 200 and a tab height of 21 it
  // runs from 178 to 200.
  return Rect(0, Height() - h - 1, Width(), Height());
}

TRect TWinXPCustomTabControl::PageRect() {
  TRect strip = StripRect();
  // The pane's frame runs under the tabs.
  if (FTabPosition == tpTop) return Rect(0, strip.Bottom - PaneTopDelta(), Width(), Height());
  return Rect(0, 0, Width(), strip.Top + PaneBottomDelta());
}

TRect TWinXPCustomTabControl::TabRect(int index) {
  // Hidden tabs and those scrolled off to the left get an empty rectangle, which no point can hit.
  if (!TabVisible(index) || index < FStartTab) return Rect(0, 0, 0, 0);
  int x = GetTabLeft(index) - GetTabLeft(FStartTab);
  // Tabs other than the current one shift right while the current one grows wider, so it overlaps
  // its neighbour. With two 52 pixel tabs and the first current, they span 0 to 58 and 54 to 106.
  if (index != FCurrentTab) x += FMetrics.GetMetric(M::DistanceToInactiveTab);
  TRect strip = StripRect();
  TRect r = Rect(x, strip.Top + GetTabTop(index), x + GetTabWidth(index), PageRect().Top);
  if (index == FCurrentTab) r.Right += FMetrics.GetMetric(M::ActivePageWidthIncrease);
  if (FTabPosition == tpBottom) {
    // Inactive tabs hang below the pane's edge; all tabs end on one line.
    int below = index == FCurrentTab ? 0 : FMetrics.GetMetric(M::DistanceToInactiveTab);
    r.Top = strip.Top + below;
    r.Bottom = r.Top + GetTabHeight(index);
  }
  return r;
}

int TWinXPCustomTabControl::IndexOfTabAt(int x, int y) {
  // Where rectangles overlap, the lower index wins, so the current tab's widened right edge
  // belongs to it and not to the next tab.
  for (int i = 0; i < TabCount(); ++i) {
    TRect r = TabRect(i);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return -1;
}

int TWinXPCustomTabControl::TabAtForClick(int x, int y) {
  TRect strip = StripRect();
  if (x == 0 && y >= strip.Top && y < strip.Bottom) return FStartTab - 1;
  return IndexOfTabAt(x, y);
}

int TWinXPCustomTabControl::GetTabElement(int index) {
  bool first = true, last = true;
  // First and last are judged among the shown tabs from the start tab on, so scrolling can turn a
  // middle tab into a left edge one.
  for (int i = FStartTab; i < index; ++i) first = first && !TabVisible(i);
  for (int i = index + 1; i < TabCount(); ++i) last = last && !TabVisible(i);
  int element = first && last ? ttTopTabItemBothEdgeNormal
                : first       ? ttTopTabItemLeftEdgeNormal
                : last        ? ttTopTabItemRightEdgeNormal
                              : ttTopTabItemNormal;
  // Being current outranks being under the mouse. Each group holds its states in a row, so adding
  // the state to the group's normal item gives the element.
  if (index == FCurrentTab) return element + static_cast<int>(xtsSelected);
  return index == FHighlighted ? element + static_cast<int>(xtsHot) : element;
}

TRect TWinXPCustomTabControl::GetPageRect() {
  TRect rect = PageRect();
  int inset = FMetrics.GetMetric(M::TabSheetBorderSize);
  return Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

void TWinXPCustomTabControl::AdjustClientRect(TRect& rect) const {
  // Replaces the incoming rectangle outright. The cast is needed because measuring goes through
  // the canvas, which is not const.
  rect = const_cast<TWinXPCustomTabControl&>(*this).GetPageRect();
}

// --- Scrolling ---

void TWinXPCustomTabControl::UpdateScrollButtons() {
  TRect strip = StripRect();
  // Each button is a square as high as the strip less its margins: a strip of 21 gives 21 - 3 - 1
  // = 17, so the pair is 34 by 17. A strip with no tabs would go negative, hence the floor of 0.
  int s = std::max(0, strip.Height() - FMetrics.GetMetric(M::BorderUpDownBelow) - FMetrics.GetMetric(M::BorderUpDownAbove));
  int top = strip.Top + FMetrics.GetMetric(FTabPosition == tpTop ? M::BorderUpDownAbove : M::BorderUpDownBelow);
  FScrollBtns->SetBounds(Width() - 2 * s, top, 2 * s, s);
  if (FLockTabsChangesCount > 0) return;
  int start = FStartTab;
  FStartTab = 0;
  int last = LastVisibleTab();
  // Leaves room for the extra width of a current tab. At width 300 the limit is 294, so tabs
  // ending at 296 bring up the buttons.
  bool visible = last >= 0 && GetTabRight(last) > Width() - FMetrics.GetMetric(M::ActivePageWidthIncrease);
  FScrollBtns->SetVisible(visible);
  if (visible)
    FStartTab = start;
  else
    SetStartTab(0);
}

void TWinXPCustomTabControl::SetStartTab(int n) {
  // The scroll buttons narrow the room for tabs, so their visibility and place must be up to date
  // before this runs.
  int limit = FScrollBtns->Visible() ? FScrollBtns->Left() : Width();
  int last = LastVisibleTab();
  n = std::clamp(n, 0, std::max(TabCount() - 1, 0));
  int old = FStartTab;
  if (FShowActiveTab && FCurrentTab >= 0 && FCurrentTab < FStartTab) {
    n = FCurrentTab;
  } else {
    // Back as far as the last tab still fits.
    auto fits = [&] { return last < 0 || TabRect(last).Right <= limit; };
    // Candidates are tried in the field itself, because TabRect measures from FStartTab.
    FStartTab = n;
    if (fits()) {
      // Avoids empty space behind the last tab. With five 60 pixel tabs, the last not current, and
      // a limit of 200, a request for 4 walks back to 2, where the last tab ends at 182; from 1 it
      // would end at 242.
      while (FStartTab > 0) {
        --FStartTab;
        if (!fits()) {
          ++FStartTab;
          break;
        }
      }
      n = FStartTab;
    }
    if (FShowActiveTab && FCurrentTab >= 0) {
      // Scrolls on until the current tab's right edge fits. A tab as wide as the limit could never
      // fit and is not chased.
      while (FStartTab < FCurrentTab && TabRect(FCurrentTab).Right > limit && TabRect(FCurrentTab).Width() < limit)
        ++FStartTab;
      n = FStartTab;
    }
  }
  FStartTab = n;
  if (FStartTab != old) Invalidate();
}

void TWinXPCustomTabControl::MakeTabVisible() {
  // Set for this one call only; left on, it would pull the strip back to the current tab whenever
  // the user scrolls away from it.
  FShowActiveTab = true;
  SetStartTab(FStartTab);
  FShowActiveTab = false;
}

void TWinXPCustomTabControl::ScrollLeftClick() {
  FShowActiveTab = false;
  ScrollTabs(-1);
}

void TWinXPCustomTabControl::ScrollRightClick() {
  FShowActiveTab = false;
  ScrollTabs(1);
}

void TWinXPCustomTabControl::Resize() {
  TXPCustomControl::Resize();
  // The buttons come first, because SetStartTab takes its limit from their position.
  UpdateScrollButtons();
  MakeTabVisible();
}

void TWinXPCustomTabControl::CMFontChanged(TMessage& message) {
  Inherited(message);
  UpdateScrollButtons();
  MakeTabVisible();
  Invalidate();
}

void TWinXPCustomTabControl::ThemeChanged() {
  Realign();
  UpdateScrollButtons();
  MakeTabVisible();
  TXPCustomControl::ThemeChanged();
}

// --- Images ---

void TWinXPCustomTabControl::SetImages(TCustomImageList* value) {
  if (FImages == value) return;
  LinkImageList(*this, FImages, FImageChangeLink, value, [this](TObject*) { ImageListChange(); });
  if (!ComponentState().Contains(csDestroying)) ImageListChange();
}

void TWinXPCustomTabControl::Notification(TComponent* component, TOperation operation) {
  TXPCustomControl::Notification(component, operation);
  // The list is not owned, so its removal must clear the pointer here, before anything measures or
  // draws with it again.
  if (operation == opRemove && component == FImages) {
    FImageChangeLink.reset();
    FImages = nullptr;
    if (!ComponentState().Contains(csDestroying)) ImageListChange();
  }
}

void TWinXPCustomTabControl::ImageListChange() {
  TabsChanged();
  MakeTabVisible();
}

// --- Input ---

void TWinXPCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  int index = TabAtForClick(x, y);
  if (index >= 0) ChangeTab(index);
  // Any left click takes the focus, whether or not it hit a tab, but only while the control is a
  // tab stop.
  if (TabStop()) FocusAfterClick();
}

void TWinXPCustomTabControl::FocusAfterClick() {
  if (CanFocus()) SetFocus();
}

// The current tab's focus rectangle comes and goes with the focus.
void TWinXPCustomTabControl::WMFocusChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TWinXPCustomTabControl::MouseMove(TShiftState shift, int x, int y) {
  TXPCustomControl::MouseMove(shift, x, y);
  SetHighlightedIndex(IndexOfTabAt(x, y));
}

void TWinXPCustomTabControl::CMMouseLeave(TMessage& message) {
  Inherited(message);
  SetHighlightedIndex(-1);
}

void TWinXPCustomTabControl::SetHighlightedIndex(int index) {
  // Mouse moves arrive constantly; only a change of the hot tab is worth a repaint.
  if (index == FHighlighted) return;
  FHighlighted = index;
  Invalidate();
}

void TWinXPCustomTabControl::KeyDown(WORD& key, TShiftState shift) {
  // The arrows stop at the ends, unlike Ctrl+Tab, which wraps. Both sides of the comparison count
  // shown tabs only, so with three shown the right arrow acts at 0 and 1.
  if (key == VK_LEFT && TabIndex() > 0) SelectNextPage(false);
  if (key == VK_RIGHT && TabIndex() < TabToVisibleIndex(TabCount() - 1)) SelectNextPage(true);
  TXPCustomControl::KeyDown(key, shift);
}

void TWinXPCustomTabControl::WMGetDlgCode(TMessage& message) {
  Inherited(message);
  // Without this flag dialog navigation would use the arrows to move the focus. It is added to the
  // inherited answer, so the other flags survive.
  message.Result |= DLGC_WANTARROWS;
}

void TWinXPCustomTabControl::CMDialogKey(TMessage& message) {
  TShiftState shift = detail::KeyboardShiftState();
  // The form offers the key to its controls, so only one that holds the focus, itself or in a
  // child, may take it. A result of 1 reports it as handled.
  if (message.WParam == VK_TAB && shift.Contains(ssCtrl) && HasFocusWithin()) {
    SelectNextPage(!shift.Contains(ssShift));
    message.Result = 1;
    return;
  }
  Inherited(message);
}

// A hidden tab's caption cannot be seen, so its accelerator does not count.
void TWinXPCustomTabControl::CMDialogChar(TMessage& message) {
  for (int i = 0; i < TabCount(); ++i) {
    if (!TabVisible(i) || !IsAccel(static_cast<char32_t>(message.WParam), Tabs().Get(i))) continue;
    // A match that cannot be chosen does not end the search; a later tab with the same accelerator
    // may still answer.
    if (!CanSelectTab(i) || !CanFocus()) continue;
    // The key counts as used even if OnChanging then refuses the switch.
    message.Result = 1;
    if (CanChange()) ChangeTab(i);
    return;
  }
  Inherited(message);
}

bool TWinXPCustomTabControl::HasFocusWithin() const {
  TCustomForm* form = GetParentForm(*this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  return focused && (focused == this || ContainsControl(focused));
}

// --- Painting ---

void TWinXPCustomTabControl::SetOwnerDraw(bool value) {
  if (FOwnerDraw == value) return;
  FOwnerDraw = value;
  Invalidate();
}

void TWinXPCustomTabControl::SetDrawFocusRect(bool value) {
  if (FDrawFocusRect == value) return;
  FDrawFocusRect = value;
  Invalidate();
}

void TWinXPCustomTabControl::SetActiveTabTextColor(TColor value) {
  if (FActiveTabTextColor == value) return;
  FActiveTabTextColor = value;
  Invalidate();
}

void TWinXPCustomTabControl::DrawPaneArea(TCanvas& canvas, const TRect& rect, const TRect& clip) {
  // With owner drawing on but no handler set, the normal pane is still drawn.
  if (FOwnerDraw && OnCustomDraw) {
    OnCustomDraw(this, canvas, rect);
    return;
  }
  if (GetXPThemeMode() == 2) {
    TThemeScope theme(this, "TAB");
    DrawThemeBackground(theme.get(), &canvas, TABP_PANE, 0, rect, &clip);
    return;
  }
  SharedThemeData().DrawPane(&canvas, rect, clip);
}

void TWinXPCustomTabControl::Paint() {
  TCanvas& canvas = Canvas();
  SharedThemeData().DrawRoot(&canvas, ClientRect(), Color());
  DrawPaneArea(canvas, PageRect(), ClientRect());
  // The scroll buttons keep their column; tabs pass under them.
  std::optional<TClipScope> clip;
  if (FScrollBtns->Visible()) {
    TRect strip = StripRect();
    // The clip lives in the optional until Paint returns, so it covers both passes of tab drawing
    // below.
    clip.emplace(canvas.Handle(), Rect(FScrollBtns->Left(), strip.Top, FScrollBtns->BoundsRect().Right, strip.Bottom), true);
  }
  for (int i = FStartTab; i < TabCount(); ++i)
    if (i != FCurrentTab && TabVisible(i)) DrawTab(canvas, i, TabRect(i));
  // Drawn last, because the current tab overlaps its neighbours and the pane's edge. Scrolled off
  // to the left, it is not drawn.
  if (FCurrentTab >= FStartTab && TabVisible(FCurrentTab)) DrawTab(canvas, FCurrentTab, TabRect(FCurrentTab));
}

void TWinXPCustomTabControl::DrawTab(TCanvas& canvas, int index, const TRect& rect) {
  using M = TWinXPTabControlMetrics;
  int element = GetTabElement(index);
  bool current = index == FCurrentTab, top = FTabPosition == tpTop;
  // Takes the state off again to leave the group's normal item; this holds only while each group
  // has exactly five states.
  int group = element - (element - ttTopTabItemNormal) % 5;
  bool first = group == ttTopTabItemLeftEdgeNormal || group == ttTopTabItemBothEdgeNormal;
  bool last = group == ttTopTabItemRightEdgeNormal || group == ttTopTabItemBothEdgeNormal;
  TRect text = rect, clip = rect, focus = rect;
  int rightSpace = FMetrics.GetMetric(M::RightSpaceAfterRightMostTab);
  if (last && !first && current) {
    focus.Right -= rightSpace;
    if (Width() - rightSpace > clip.Right) clip.Right -= rightSpace;
  }
  // The current tab covers the pane's edge, opening into it; the own look's edge doubles with its images.
  int grow = GetXPThemeMode() == 1 ? rt::GetResourceScale() : 1;
  if (current && top) text.Bottom = clip.Bottom = rect.Bottom + grow;
  if (current && !top) text.Top = clip.Top = rect.Top - grow;
  // An owner's drawing may change the text rectangle, so the caption insets are applied after this
  // call.
  DrawTabBackground(canvas, text, clip, element);

  text.Left += FMetrics.GetMetric(M::BorderToTextLeft);
  if (current) {
    int above = FMetrics.GetMetric(M::BorderToFocusRectAbove), below = FMetrics.GetMetric(M::BorderToFocusRectBelow);
    // The smaller margin belongs on the side facing the page, which for bottom tabs is the top.
    if (!top) std::swap(above, below);
    // With the default metrics, a current tab of 0, 0, 58, 19 gets the focus rectangle 3, 3, 55,
    // 17.
    focus = Rect(focus.Left + FMetrics.GetMetric(M::BorderToFocusRectLeft), focus.Top + above,
                 focus.Right - FMetrics.GetMetric(M::BorderToFocusRectRight), focus.Bottom - below);
    // The caption is centred vertically, so taking 2 off the bottom lifts it by one pixel.
    text.Bottom -= 2;
    text.Left += FMetrics.GetMetric(M::ActivePageBorderToTextIncrease);
  }
  std::string caption = Tabs().Get(index);
  // A tab that cannot be chosen is greyed even while the control itself is enabled.
  bool enabled = Enabled() && CanSelectTab(index);
  canvas.Font().Assign(Font());
  TColor color = !enabled ? clGrayText : current ? FActiveTabTextColor : clDefault;
  // A clear brush keeps the caption from painting a box over the tab's picture; the solid style is
  // put back afterwards.
  canvas.Brush().SetStyle(bsClear);
  TXPDrawCaptionFlags flags;
  if (SmoothDraw()) flags.Include(dcfSmoothText);
  DrawControlText(canvas, text, caption, canvas.Font(), color, taLeftJustify, tlCenter, flags, epNone, 100);
  canvas.Brush().SetStyle(bsSolid);
  if (FDrawFocusRect && current && Focused()) canvas.DrawFocusRect(focus);
  if (FImages && !TabHasNoImage(index)) {
    // The image follows the caption on its right, in the room GetTabWidth added for it.
    int x = text.Left + canvas.TextWidth(caption) + 2;
    int y = (current ? focus.Top : text.Top) + 2;
    FImages->Draw(canvas, x, y, GetImageIndex(index), enabled);
  }
}

void TWinXPCustomTabControl::DrawTabBackground(TCanvas& canvas, TRect& rect, const TRect& clip, int element) {
  if (FOwnerDraw && OnCustomDrawTab) {
    int state = (element - ttTopTabItemNormal) % 5;
    // Turns the element's state into the handler's own numbers: 2 current, 1 hot, 0 otherwise.
    OnCustomDrawTab(this, canvas, rect, state == static_cast<int>(xtsSelected) ? 2 : state == static_cast<int>(xtsHot) ? 1 : 0);
    return;
  }
  int mode = GetXPThemeMode();
  if (mode == 0) {
    SharedThemeData().DrawClassicTab(&canvas, rect, clip, FTabPosition == tpTop);
    return;
  }
  if (FTabPosition == tpBottom) {
    DrawMirroredTab(canvas, rect, clip, element);
    return;
  }
  DrawTabElement(canvas, rect, clip, element);
}

// The top tab's picture of the look: the style services' tab item or the own image of its group.
void TWinXPCustomTabControl::DrawTabElement(TCanvas& canvas, const TRect& rect, const TRect& clip, int element) {
  int state = (element - ttTopTabItemNormal) % 5;
  if (GetXPThemeMode() == 2) {
    // Indexed by the element's state, so the order must match: normal, hot, selected.
    static constexpr int kItemStates[] = {TIS_NORMAL, TIS_HOT, TIS_SELECTED, TIS_DISABLED, TIS_FOCUSED};
    TThemeScope theme(this, "TAB");
    DrawThemeBackground(theme.get(), &canvas, TABP_TABITEM, kItemStates[state], rect, &clip);
    if (state == static_cast<int>(xtsSelected)) {
      // The selected item opens into the pane below it.
      TRect open = IntersectRect(Rect(rect.Left + 1, rect.Bottom - 1, rect.Right - 1, rect.Bottom), clip);
      canvas.Brush().SetColor(clWindow);
      canvas.FillRect(open);
    }
    return;
  }
  TThemePageControlData& data = SharedThemeData();
  auto tabState = static_cast<TTabState>(state);
  // The comparisons rely on the groups being numbered in this order: plain, left edge, right edge,
  // both edges.
  if (element < ttTopTabItemLeftEdgeNormal)
    data.DrawTab(&canvas, rect, clip, tabState);
  else if (element < ttTopTabItemRightEdgeNormal)
    data.DrawTabLeftEdge(&canvas, rect, clip, tabState);
  else if (element < ttTopTabItemBothEdgeNormal)
    data.DrawTabRightEdge(&canvas, rect, clip, tabState);
  else
    data.DrawTabBothEdge(&canvas, rect, clip, tabState);
}

// Bottom tabs are the top tabs' pictures turned upside down.
void TWinXPCustomTabControl::DrawMirroredTab(TCanvas& canvas, const TRect& rect, const TRect& clip, int element) {
  TRect area = IntersectRect(rect, clip);
  // Nothing of the tab lies inside the clip, so no bitmap is needed.
  if (area.Width() <= 0 || area.Height() <= 0) return;
  TBitmap picture;
  picture.SetSize(rect.Width(), rect.Height());
  // What lies under the tab shows where the picture is clear.
  for (int y = 0; y < rect.Height(); ++y)
    picture.Canvas().BitBlt(0, y, rect.Width(), 1, &canvas, rect.Left, rect.Bottom - 1 - y, SRCCOPY);
  TRect local = Rect(0, 0, rect.Width(), rect.Height());
  // The clip is turned over with the picture. For a tab on rows 100 to 120 clipped to 110 to 120,
  // the local clip is rows 0 to 10.
  TRect localClip = Rect(area.Left - rect.Left, rect.Bottom - area.Bottom, area.Right - rect.Left, rect.Bottom - area.Top);
  // Draws the upright top tab over a background that was copied in upside down. The row by row
  // copy back turns both over, so the tab ends up inverted and the background the right way round.
  DrawTabElement(picture.Canvas(), local, localClip, element);
  for (int y = area.Top; y < area.Bottom; ++y)
    canvas.BitBlt(area.Left, y, area.Width(), 1, &picture.Canvas(), area.Left - rect.Left, rect.Bottom - 1 - y, SRCCOPY);
}

}  // namespace xp

#include "controls/basic/tabs/XPPageControl.h"

#include <algorithm>
#include <optional>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/simple/XPUpDown.h"
#include "controls/basic/tabs/ThemePageControlData.h"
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
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;
using M = TWinXPTabControlMetrics;

VCL_DEFINE_CLASS(TWinXPTabSheet) {
  c.Integer("ImageIndex", &TWinXPTabSheet::ImageIndex, &TWinXPTabSheet::SetImageIndex);
  c.Integer("PageIndex", &TWinXPTabSheet::PageIndex, &TWinXPTabSheet::SetPageIndex);
  c.Boolean("TabVisible", &TWinXPTabSheet::TabVisible, &TWinXPTabSheet::SetTabVisible);
  c.Event("OnHide");
  c.Event("OnShow");
  c.Message(CM_SHOWINGCHANGED, &TWinXPTabSheet::CMShowingChanged);
}

VCL_DEFINE_CLASS(TWinXPPageControl) {
  c.Integer("ActiveTabTextColor", &TWinXPPageControl::ActiveTabTextColor, &TWinXPPageControl::SetActiveTabTextColor,
            ColorIdents());
  c.Reference("Images");
  c.Boolean("PassFocusOnChange", &TWinXPPageControl::PassFocusOnChange, &TWinXPPageControl::SetPassFocusOnChange);
  c.Enumeration("TabPosition", &TWinXPPageControl::TabPosition, &TWinXPPageControl::SetTabPosition);
  c.Integer("TabIndex", &TWinXPPageControl::TabIndex, &TWinXPPageControl::SetTabIndex);
  c.Reference("ActivePage");
  c.Event("OnChange");
  c.Event("OnChanging");
  c.Message(WM_GETDLGCODE, &TWinXPPageControl::WMGetDlgCode);
  c.Message(CM_DIALOGKEY, &TWinXPPageControl::CMDialogKey);
  c.Message(CM_MOUSELEAVE, &TWinXPPageControl::CMMouseLeave);
  c.Message(CM_DIALOGCHAR, &TWinXPPageControl::CMDialogChar);
  c.Message(CM_FONTCHANGED, &TWinXPPageControl::CMFontChanged);
  c.Message(WM_SETFOCUS, &TWinXPPageControl::WMFocusChanged);
  c.Message(WM_KILLFOCUS, &TWinXPPageControl::WMFocusChanged);
}

void TWinXPTabControlMetrics::SetMetric(int index, int value) {
  if (FMetrics[index] == value) return;
  FMetrics[index] = value;
  FOwner.TabsChanged();
}

void TWinXPTabControlMetrics::ScaleMetrics(int m, int d) {
  for (int& value : FMetrics) value = MulDiv(value, m, d);
  FOwner.TabsChanged();
}

// --- Tab sheet ---

TWinXPTabSheet::TWinXPTabSheet() {
  SetAlign(alClient);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csDoubleClicks});
  SetVisible(false);
  SetTabStop(false);
  SetParentColor(true);
}

TWinXPTabSheet::~TWinXPTabSheet() {
  if (FPageControl) FPageControl->RemovePage(*this);
}

void TWinXPTabSheet::SetPageControl(TWinXPPageControl* value) {
  if (FPageControl == value) return;
  if (FPageControl) FPageControl->RemovePage(*this);
  if (value) value->InsertPage(*this);
}

int TWinXPTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  for (int i = 0; i < FPageControl->PageCount(); ++i)
    if (FPageControl->Pages(i) == this) return i;
  return -1;
}

void TWinXPTabSheet::SetPageIndex(int value) {
  if (!FPageControl) return;
  TWinXPPageControl& control = *FPageControl;
  int old = PageIndex();
  int target = std::clamp(value, 0, control.PageCount() - 1);
  control.FPages.erase(control.FPages.begin() + old);
  control.FPages.insert(control.FPages.begin() + target, this);
  // The current tab follows its page through the move, so the change below always lands on this page.
  control.FCurrentTab = control.ActivePageIndex();
  control.ChangeTab(target);
  control.TabsChanged();
}

int TWinXPTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  int index = 0;
  for (int i = 0; i < PageIndex(); ++i)
    if (FPageControl->Pages(i)->TabVisible()) ++index;
  return index;
}

void TWinXPTabSheet::SetTabVisible(bool value) {
  if (FTabVisible == value) return;
  FTabVisible = value;
  if (!FPageControl) return;
  TWinXPPageControl& control = *FPageControl;
  if (!value && control.ActivePage() == this) {
    // The hidden tab's page gives way to the next one that shows its tab, or to none.
    TWinXPTabSheet* next = control.FindNextPage(this, true, true);
    control.SetActivePage(next == this ? nullptr : next);
  }
  control.TabsChanged();
}

void TWinXPTabSheet::SetImageIndex(int value) {
  if (FImageIndex == value) return;
  FImageIndex = value;
  if (FPageControl && FTabVisible) FPageControl->ImageListChange();
}

void TWinXPTabSheet::Paint() {
  TCanvas& canvas = Canvas();
  if (GetXPThemeMode() == 2 || !FPageControl) {
    // A themed pane is light; the sheet takes the window colour to match it.
    canvas.Brush().SetColor(FPageControl ? clWindow : Color());
    canvas.FillRect(ClientRect());
    return;
  }
  TRect pane = FPageControl->PageRect();
  pane = Rect(pane.Left - Left(), pane.Top - Top(), pane.Right - Left(), pane.Bottom - Top());
  FPageControl->DrawPaneArea(canvas, pane, ClientRect());
}

void TWinXPTabSheet::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (Showing()) {
    if (OnShow) OnShow(this);
  } else if (OnHide) {
    OnHide(this);
  }
}

// --- Page control ---

TWinXPPageControl::TWinXPPageControl() : FScrollBtns(std::make_unique<TXPUpDown>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
  SetParentColor(true);
  SetTabStop(true);
  FScrollBtns->SetVisible(false);
  FScrollBtns->SetParent(this);
  FScrollBtns->OnUpClick = [this](TObject*) { ScrollLeftClick(); };
  FScrollBtns->OnDownClick = [this](TObject*) { ScrollRightClick(); };
}

TWinXPPageControl::~TWinXPPageControl() {
  SetImages(nullptr);
  for (TWinXPTabSheet* page : FPages) page->FPageControl = nullptr;
  FScrollBtns->SetParent(nullptr);
}

TWinXPTabSheet* TWinXPPageControl::Pages(int index) const {
  return index >= 0 && index < PageCount() ? FPages[index] : nullptr;
}

int TWinXPPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TWinXPPageControl::SetActivePageIndex(int value) { SetActivePage(Pages(value)); }

void TWinXPPageControl::SetActivePage(TWinXPTabSheet* value) {
  if (value && value->FPageControl != this) return;
  ChangeActivePage(value);
  if (value && value == FActivePage)
    ChangeTab(value->PageIndex());
  else if (!value)
    ChangeTab(-1);
}

void TWinXPPageControl::ChangeActivePage(TWinXPTabSheet* page) {
  if (page == FActivePage) return;
  // The focus must not stay on a control of the page being hidden.
  TCustomForm* form = GetParentForm(*this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  bool focusLeaves = focused && FActivePage && (focused == FActivePage || FActivePage->ContainsControl(focused));
  if (page) {
    page->BringToFront();
    page->SetVisible(true);
  }
  if (focusLeaves && CanFocus()) SetFocus();
  if (FActivePage) FActivePage->SetVisible(false);
  FActivePage = page;
}

void TWinXPPageControl::UpdateActivePage() {
  TWinXPTabSheet* page = Pages(FCurrentTab);
  ChangeActivePage(page && page->TabVisible() ? page : nullptr);
}

void TWinXPPageControl::SetTabPosition(TXPTabPosition value) {
  if (FTabPosition == value) return;
  FTabPosition = value;
  TabsChanged();
}

void TWinXPPageControl::InsertPageAt(int index, TWinXPTabSheet& page) {
  FPages.insert(FPages.begin() + std::clamp(index, 0, PageCount()), &page);
  page.FPageControl = this;
  page.SetParent(this);
  page.SetAlign(alClient);
  page.SetVisible(false);
  TabsChanged();
}

void TWinXPPageControl::RemovePage(TWinXPTabSheet& page) {
  TWinXPTabSheet* next = FindNextPage(&page, true, true);
  bool wasActive = FActivePage == &page;
  int current = FCurrentTab;
  FPages.erase(std::remove(FPages.begin(), FPages.end(), &page), FPages.end());
  page.FPageControl = nullptr;
  if (wasActive) {
    FActivePage = nullptr;
    page.SetVisible(false);
    FCurrentTab = -1;
    if (next && next != &page)
      SetActivePage(next);
    else
      FCurrentTab = -1;
  } else if (FActivePage) {
    // Indices after the removed page moved down by one.
    FCurrentTab = FActivePage->PageIndex();
  } else {
    FCurrentTab = std::min(current, PageCount() - 1);
  }
  if (!ComponentState().Contains(csDestroying)) Invalidate();
}

bool TWinXPPageControl::TabVisible(int index) const {
  return index >= 0 && index < PageCount() && FPages[index]->TabVisible();
}

int TWinXPPageControl::FindNextTabIndex(int start, bool goForward, bool checkTabVisible) const {
  int count = PageCount();
  if (count == 0) return -1;
  if (start < 0 || start >= count) start = goForward ? count - 1 : 0;
  int i = start;
  do {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    if (!checkTabVisible || TabVisible(i)) return i;
  } while (i != start);
  return -1;
}

TWinXPTabSheet* TWinXPPageControl::FindNextPage(TWinXPTabSheet* current, bool goForward,
                                                bool checkTabVisible) const {
  int start = current ? current->PageIndex() : -1;
  return Pages(FindNextTabIndex(start, goForward, checkTabVisible));
}

int TWinXPPageControl::VisibleToTabIndex(int n) const {
  if (n < 0) return -1;
  int seen = -1;
  for (int i = 0; i < PageCount(); ++i)
    if (TabVisible(i) && ++seen == n) return i;
  return PageCount();
}

int TWinXPPageControl::TabToVisibleIndex(int i) const {
  int visible = 0;
  for (int k = 0; k <= i && k < PageCount(); ++k)
    if (TabVisible(k)) ++visible;
  return visible - 1;
}

void TWinXPPageControl::SelectNextPage(bool goForward) {
  int next = FindNextTabIndex(FCurrentTab, goForward, true);
  if (next >= 0 && next != FCurrentTab && CanChange()) ChangeTab(next);
}

bool TWinXPPageControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TWinXPPageControl::Change() {
  if (OnChange) OnChange(this);
}

void TWinXPPageControl::ChangeTab(int index) {
  if (ComponentState().Contains(csLoading)) {
    if (FSavedTabIndex == -2) FSavedTabIndex = index;
    return;
  }
  if (FUpdatingTabIndex) return;
  FUpdatingTabIndex = true;
  // The index kept while loading is put in place without asking or telling anyone.
  bool restoring = FSavedTabIndex != -2 && index == FSavedTabIndex;
  index = std::clamp(index, -1, PageCount() - 1);
  if (index != FCurrentTab && (restoring || CanChange())) {
    FCurrentTab = index;
    UpdateActivePage();
    MakeTabVisible();
    if (!restoring) Change();
    Invalidate();
  }
  FUpdatingTabIndex = false;
}

void TWinXPPageControl::Loaded() {
  TXPCustomControl::Loaded();
  if (FSavedTabIndex != -2) {
    ChangeTab(FSavedTabIndex);
    FSavedTabIndex = -2;
  }
  TabsChanged();
}

void TWinXPPageControl::TabsChanged() {
  if (ComponentState().Contains(csLoading)) return;
  if (FCurrentTab < 0 && !FUpdatingTabIndex) {
    int first = VisibleToTabIndex(0);
    if (first < PageCount()) {
      FCurrentTab = first;
      UpdateActivePage();
    }
  }
  UpdateScrollButtons();
  Realign();
  Invalidate();
}

void TWinXPPageControl::ChangeScale(int m, int d) {
  FMetrics.ScaleMetrics(m, d);
}

// --- Geometry ---

int TWinXPPageControl::FontHeight() {
  Canvas().Font().Assign(Font());
  return Canvas().GetTextMetrics().tmHeight;
}

int TWinXPPageControl::GetTabHeight(int index) {
  if (!TabVisible(index)) return 0;
  int content = FontHeight();
  if (FImages) content = std::max(content, FImages->Height());
  int h = content + FMetrics.Metric(M::BorderToTextAbove) + FMetrics.Metric(M::BorderToTextBelow);
  if (index == FCurrentTab) h += FMetrics.Metric(M::DistanceToInactiveTab);
  return h;
}

int TWinXPPageControl::GetTabTop(int index) {
  if (FTabPosition == tpTop && TabVisible(index) && index != FCurrentTab)
    return FMetrics.Metric(M::DistanceToInactiveTab);
  return 0;
}

bool TWinXPPageControl::TabHasNoImage(int index) const {
  if (!FImages || index < 0 || index >= PageCount()) return true;
  int image = FPages[index]->ImageIndex();
  return image < 0 || image >= FImages->Count();
}

int TWinXPPageControl::GetTabWidth(int index) {
  if (!TabVisible(index)) return 0;
  Canvas().Font().Assign(Font());
  int w = Canvas().TextWidth(FPages[index]->Caption()) + FMetrics.Metric(M::BorderToTextLeft) +
          FMetrics.Metric(M::BorderToTextRight);
  if (!TabHasNoImage(index)) w += FMetrics.Metric(M::ImageGap) + FImages->Width();
  return std::max(w, FMetrics.Metric(M::MinTabWidth));
}

int TWinXPPageControl::GetTabLeft(int index) {
  if (index < 0 || index >= PageCount()) return 0;
  int left = 0;
  for (int i = 0; i < index; ++i) left += GetTabWidth(i);
  return left;
}

int TWinXPPageControl::LastVisibleTab() const {
  for (int i = PageCount() - 1; i >= 0; --i)
    if (TabVisible(i)) return i;
  return -1;
}

int TWinXPPageControl::StripHeight() {
  int h = 0;
  bool any = false;
  for (int i = 0; i < PageCount(); ++i) {
    if (!TabVisible(i)) continue;
    any = true;
    h = std::max(h, GetTabTop(i) + GetTabHeight(i));
  }
  return any ? h : FMetrics.Metric(M::BorderToFocusRectBelow);
}

// The style services' pane keeps the overlap of the classic look.
int TWinXPPageControl::PaneTopDelta() {
  return GetXPThemeMode() == 0 ? 2 : TThemePageControlData::NCCalcSizeTopDelta() - 1;
}

int TWinXPPageControl::PaneBottomDelta() {
  return GetXPThemeMode() == 0 ? 2 : TThemePageControlData::NCCalcSizeDelta() - 1;
}

TRect TWinXPPageControl::StripRect() {
  int h = StripHeight();
  if (FTabPosition == tpTop) return Rect(0, 0, Width(), h);
  return Rect(0, Height() - h - 1, Width(), Height());
}

TRect TWinXPPageControl::PageRect() {
  TRect strip = StripRect();
  // The pane's frame runs under the tabs.
  if (FTabPosition == tpTop) return Rect(0, strip.Bottom - PaneTopDelta(), Width(), Height());
  return Rect(0, 0, Width(), strip.Top + PaneBottomDelta());
}

TRect TWinXPPageControl::TabRect(int index) {
  if (!TabVisible(index) || index < FStartTab) return Rect(0, 0, 0, 0);
  int x = GetTabLeft(index) - GetTabLeft(FStartTab);
  if (index != FCurrentTab) x += FMetrics.Metric(M::DistanceToInactiveTab);
  TRect strip = StripRect();
  TRect r = Rect(x, strip.Top + GetTabTop(index), x + GetTabWidth(index), PageRect().Top);
  if (index == FCurrentTab) r.Right += FMetrics.Metric(M::ActivePageWidthIncrease);
  if (FTabPosition == tpBottom) {
    // Inactive tabs hang below the pane's edge; all tabs end on one line.
    int below = index == FCurrentTab ? 0 : FMetrics.Metric(M::DistanceToInactiveTab);
    r.Top = strip.Top + below;
    r.Bottom = r.Top + GetTabHeight(index);
  }
  return r;
}

int TWinXPPageControl::IndexOfTabAt(int x, int y) {
  for (int i = 0; i < PageCount(); ++i) {
    TRect r = TabRect(i);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return -1;
}

int TWinXPPageControl::TabAtForClick(int x, int y) {
  TRect strip = StripRect();
  if (x == 0 && y >= strip.Top && y < strip.Bottom) return FStartTab - 1;
  return IndexOfTabAt(x, y);
}

int TWinXPPageControl::GetTabElement(int index) {
  bool first = true, last = true;
  for (int i = FStartTab; i < index; ++i) first = first && !TabVisible(i);
  for (int i = index + 1; i < PageCount(); ++i) last = last && !TabVisible(i);
  int element = first && last ? ttTopTabItemBothEdgeNormal
                : first       ? ttTopTabItemLeftEdgeNormal
                : last        ? ttTopTabItemRightEdgeNormal
                              : ttTopTabItemNormal;
  if (index == FCurrentTab) return element + static_cast<int>(xtsSelected);
  return index == FHighlighted ? element + static_cast<int>(xtsHot) : element;
}

void TWinXPPageControl::AdjustClientRect(TRect& rect) const {
  auto& self = const_cast<TWinXPPageControl&>(*this);
  rect = self.PageRect();
  int inset = FMetrics.Metric(M::TabSheetBorderSize);
  rect = Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

// --- Scrolling ---

void TWinXPPageControl::UpdateScrollButtons() {
  TRect strip = StripRect();
  int s = std::max(0, strip.Height() - FMetrics.Metric(M::BorderUpDownBelow) - FMetrics.Metric(M::BorderUpDownAbove));
  int top = strip.Top + FMetrics.Metric(FTabPosition == tpTop ? M::BorderUpDownAbove : M::BorderUpDownBelow);
  FScrollBtns->SetBounds(Width() - 2 * s, top, 2 * s, s);
  int start = FStartTab;
  FStartTab = 0;
  int last = LastVisibleTab();
  bool visible = last >= 0 && GetTabRight(last) > Width() - FMetrics.Metric(M::ActivePageWidthIncrease);
  FScrollBtns->SetVisible(visible);
  if (visible)
    FStartTab = start;
  else
    SetStartTab(0);
}

void TWinXPPageControl::SetStartTab(int n) {
  int limit = FScrollBtns->Visible() ? FScrollBtns->Left() : Width();
  int last = LastVisibleTab();
  n = std::clamp(n, 0, std::max(PageCount() - 1, 0));
  int old = FStartTab;
  if (FShowActiveTab && FCurrentTab >= 0 && FCurrentTab < FStartTab) {
    n = FCurrentTab;
  } else {
    // Back as far as the last tab still fits.
    auto fits = [&] { return last < 0 || TabRect(last).Right <= limit; };
    FStartTab = n;
    if (fits()) {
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
      while (FStartTab < FCurrentTab && TabRect(FCurrentTab).Right > limit && TabRect(FCurrentTab).Width() < limit)
        ++FStartTab;
      n = FStartTab;
    }
  }
  FStartTab = n;
  if (FStartTab != old) Invalidate();
}

void TWinXPPageControl::MakeTabVisible() {
  FShowActiveTab = true;
  SetStartTab(FStartTab);
  FShowActiveTab = false;
}

void TWinXPPageControl::ScrollLeftClick() {
  FShowActiveTab = false;
  ScrollTabs(-1);
}

void TWinXPPageControl::ScrollRightClick() {
  FShowActiveTab = false;
  ScrollTabs(1);
}

void TWinXPPageControl::Resize() {
  TXPCustomControl::Resize();
  UpdateScrollButtons();
  MakeTabVisible();
}

void TWinXPPageControl::CMFontChanged(TMessage& message) {
  Inherited(message);
  UpdateScrollButtons();
  MakeTabVisible();
  Invalidate();
}

// --- Images ---

void TWinXPPageControl::SetImages(TCustomImageList* value) {
  if (FImages == value) return;
  LinkImageList(*this, FImages, FImageChangeLink, value, [this](TObject*) { ImageListChange(); });
  if (!ComponentState().Contains(csDestroying)) ImageListChange();
}

void TWinXPPageControl::Notification(TComponent* component, TOperation operation) {
  TXPCustomControl::Notification(component, operation);
  if (operation == opRemove && component == FImages) {
    FImageChangeLink.reset();
    FImages = nullptr;
    if (!ComponentState().Contains(csDestroying)) ImageListChange();
  }
}

void TWinXPPageControl::ImageListChange() {
  TabsChanged();
  MakeTabVisible();
}

// --- Input ---

void TWinXPPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  int index = TabAtForClick(x, y);
  if (index >= 0) ChangeTab(index);
  if (TabStop()) FocusAfterClick();
}

void TWinXPPageControl::FocusAfterClick() {
  TWinControl* target = this;
  if (FPassFocusOnChange && FActivePage) {
    target = FActivePage;
    for (int i = 0; i < FActivePage->ControlCount(); ++i)
      if (auto* control = dynamic_cast<TWinControl*>(FActivePage->Controls(i))) {
        target = control;
        break;
      }
  }
  if (!target->CanFocus()) target = this;
  if (target->CanFocus()) target->SetFocus();
}

// The current tab's focus rectangle comes and goes with the focus.
void TWinXPPageControl::WMFocusChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TWinXPPageControl::MouseMove(TShiftState shift, int x, int y) {
  TXPCustomControl::MouseMove(shift, x, y);
  SetHighlightedIndex(IndexOfTabAt(x, y));
}

void TWinXPPageControl::CMMouseLeave(TMessage& message) {
  Inherited(message);
  SetHighlightedIndex(-1);
}

void TWinXPPageControl::SetHighlightedIndex(int index) {
  if (index == FHighlighted) return;
  FHighlighted = index;
  Invalidate();
}

void TWinXPPageControl::KeyDown(WORD& key, TShiftState shift) {
  if (key == VK_LEFT && TabIndex() > 0) SelectNextPage(false);
  if (key == VK_RIGHT && TabIndex() < TabToVisibleIndex(PageCount() - 1)) SelectNextPage(true);
  TXPCustomControl::KeyDown(key, shift);
}

void TWinXPPageControl::WMGetDlgCode(TMessage& message) {
  Inherited(message);
  message.Result |= DLGC_WANTARROWS;
}

void TWinXPPageControl::CMDialogKey(TMessage& message) {
  TShiftState shift = detail::KeyboardShiftState();
  if (message.WParam == VK_TAB && shift.Contains(ssCtrl) && HasFocusWithin()) {
    SelectNextPage(!shift.Contains(ssShift));
    message.Result = 1;
    return;
  }
  Inherited(message);
}

bool TWinXPPageControl::CanSelectTab(int index) const {
  return index >= 0 && index < PageCount() && FPages[index]->Enabled();
}

// A hidden tab's caption cannot be seen, so its accelerator does not count.
void TWinXPPageControl::CMDialogChar(TMessage& message) {
  for (int i = 0; i < PageCount(); ++i) {
    if (!TabVisible(i) || !IsAccel(static_cast<char32_t>(message.WParam), FPages[i]->Caption())) continue;
    if (!CanSelectTab(i) || !CanFocus()) continue;
    message.Result = 1;
    if (CanChange()) ChangeTab(i);
    return;
  }
  Inherited(message);
}

bool TWinXPPageControl::HasFocusWithin() const {
  TCustomForm* form = GetParentForm(*this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  return focused && (focused == this || ContainsControl(focused));
}

// --- Painting ---

void TWinXPPageControl::SetOwnerDraw(bool value) {
  if (FOwnerDraw == value) return;
  FOwnerDraw = value;
  Invalidate();
}

void TWinXPPageControl::SetDrawFocusRect(bool value) {
  if (FDrawFocusRect == value) return;
  FDrawFocusRect = value;
  Invalidate();
}

void TWinXPPageControl::SetActiveTabTextColor(TColor value) {
  if (FActiveTabTextColor == value) return;
  FActiveTabTextColor = value;
  Invalidate();
}

void TWinXPPageControl::DrawPaneArea(TCanvas& canvas, const TRect& rect, const TRect& clip) {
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

void TWinXPPageControl::Paint() {
  TCanvas& canvas = Canvas();
  SharedThemeData().DrawRoot(&canvas, ClientRect(), Color());
  DrawPaneArea(canvas, PageRect(), ClientRect());
  // The scroll buttons keep their column; tabs pass under them.
  std::optional<TClipScope> clip;
  if (FScrollBtns->Visible()) {
    TRect strip = StripRect();
    clip.emplace(canvas.Handle(), Rect(FScrollBtns->Left(), strip.Top, FScrollBtns->BoundsRect().Right, strip.Bottom), true);
  }
  for (int i = FStartTab; i < PageCount(); ++i)
    if (i != FCurrentTab && TabVisible(i)) DrawTab(canvas, i, TabRect(i));
  if (FCurrentTab >= FStartTab && TabVisible(FCurrentTab)) DrawTab(canvas, FCurrentTab, TabRect(FCurrentTab));
}

void TWinXPPageControl::DrawTab(TCanvas& canvas, int index, const TRect& rect) {
  using M = TWinXPTabControlMetrics;
  int element = GetTabElement(index);
  bool current = index == FCurrentTab, top = FTabPosition == tpTop;
  int group = element - (element - ttTopTabItemNormal) % 5;
  bool first = group == ttTopTabItemLeftEdgeNormal || group == ttTopTabItemBothEdgeNormal;
  bool last = group == ttTopTabItemRightEdgeNormal || group == ttTopTabItemBothEdgeNormal;
  TRect text = rect, clip = rect, focus = rect;
  int rightSpace = FMetrics.Metric(M::RightSpaceAfterRightMostTab);
  if (last && !first && current) {
    focus.Right -= rightSpace;
    if (Width() - rightSpace > clip.Right) clip.Right -= rightSpace;
  }
  // The current tab covers the pane's edge, opening into it; the own look's edge doubles with its images.
  int grow = GetXPThemeMode() == 1 ? rt::GetResourceScale() : 1;
  if (current && top) text.Bottom = clip.Bottom = rect.Bottom + grow;
  if (current && !top) text.Top = clip.Top = rect.Top - grow;
  DrawTabBackground(canvas, text, clip, element);

  text.Left += FMetrics.Metric(M::BorderToTextLeft);
  if (current) {
    int above = FMetrics.Metric(M::BorderToFocusRectAbove), below = FMetrics.Metric(M::BorderToFocusRectBelow);
    if (!top) std::swap(above, below);
    focus = Rect(focus.Left + FMetrics.Metric(M::BorderToFocusRectLeft), focus.Top + above,
                 focus.Right - FMetrics.Metric(M::BorderToFocusRectRight), focus.Bottom - below);
    text.Bottom -= 2;
    text.Left += FMetrics.Metric(M::ActivePageBorderToTextIncrease);
  }
  TWinXPTabSheet& page = *FPages[index];
  bool enabled = Enabled() && page.Enabled();
  canvas.Font().Assign(Font());
  TColor color = !enabled ? clGrayText : current ? FActiveTabTextColor : clDefault;
  canvas.Brush().SetStyle(bsClear);
  DrawControlText(canvas, text, page.Caption(), canvas.Font(), color, taLeftJustify, tlCenter, TXPDrawCaptionFlags{},
                  epNone, 100);
  canvas.Brush().SetStyle(bsSolid);
  if (FDrawFocusRect && current && Focused()) canvas.DrawFocusRect(focus);
  if (FImages && !TabHasNoImage(index)) {
    int x = text.Left + canvas.TextWidth(page.Caption()) + 2;
    int y = (current ? focus.Top : text.Top) + 2;
    FImages->Draw(canvas, x, y, page.ImageIndex(), enabled);
  }
}

void TWinXPPageControl::DrawTabBackground(TCanvas& canvas, TRect& rect, const TRect& clip, int element) {
  if (FOwnerDraw && OnCustomDrawTab) {
    int state = (element - ttTopTabItemNormal) % 5;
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
void TWinXPPageControl::DrawTabElement(TCanvas& canvas, const TRect& rect, const TRect& clip, int element) {
  int state = (element - ttTopTabItemNormal) % 5;
  if (GetXPThemeMode() == 2) {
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
void TWinXPPageControl::DrawMirroredTab(TCanvas& canvas, const TRect& rect, const TRect& clip, int element) {
  TRect area = IntersectRect(rect, clip);
  if (area.Width() <= 0 || area.Height() <= 0) return;
  TBitmap picture;
  picture.SetSize(rect.Width(), rect.Height());
  // What lies under the tab shows where the picture is clear.
  for (int y = 0; y < rect.Height(); ++y)
    picture.Canvas().BitBlt(0, y, rect.Width(), 1, &canvas, rect.Left, rect.Bottom - 1 - y, SRCCOPY);
  TRect local = Rect(0, 0, rect.Width(), rect.Height());
  TRect localClip = Rect(area.Left - rect.Left, rect.Bottom - area.Bottom, area.Right - rect.Left, rect.Bottom - area.Top);
  DrawTabElement(picture.Canvas(), local, localClip, element);
  for (int y = area.Top; y < area.Bottom; ++y)
    canvas.BitBlt(area.Left, y, area.Width(), 1, &picture.Canvas(), area.Left - rect.Left, rect.Bottom - 1 - y, SRCCOPY);
}

}  // namespace xp

#include "controls/basic/tabs/XPPageControl.h"

#include <algorithm>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;
using M = TWinXPTabControlMetrics;

VCL_DEFINE_CLASS(TWinXPTabSheet) { c.Message(CM_SHOWINGCHANGED, &TWinXPTabSheet::CMShowingChanged); }

VCL_DEFINE_CLASS(TWinXPPageControl) {
  c.Message(WM_GETDLGCODE, &TWinXPPageControl::WMGetDlgCode);
  c.Message(CM_DIALOGKEY, &TWinXPPageControl::CMDialogKey);
  c.Message(CM_MOUSELEAVE, &TWinXPPageControl::CMMouseLeave);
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

void TWinXPTabSheet::Paint() {
  TCanvas& canvas = Canvas();
  // A themed pane is light; the sheet takes the window colour to match it.
  canvas.Brush().SetColor(GetXPThemeMode() == 2 ? clWindow : Color());
  canvas.FillRect(ClientRect());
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

TWinXPPageControl::TWinXPPageControl() {
  SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
  SetParentColor(true);
  SetTabStop(true);
}

TWinXPPageControl::~TWinXPPageControl() {
  for (TWinXPTabSheet* page : FPages) page->FPageControl = nullptr;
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
  if (FUpdatingTabIndex) return;
  FUpdatingTabIndex = true;
  index = std::clamp(index, -1, PageCount() - 1);
  if (index != FCurrentTab && CanChange()) {
    FCurrentTab = index;
    UpdateActivePage();
    Change();
    Invalidate();
  }
  FUpdatingTabIndex = false;
}

void TWinXPPageControl::TabsChanged() {
  if (FCurrentTab < 0 && !FUpdatingTabIndex) {
    int first = VisibleToTabIndex(0);
    if (first < PageCount()) {
      FCurrentTab = first;
      UpdateActivePage();
    }
  }
  Realign();
  Invalidate();
}

void TWinXPPageControl::ChangeScale(int m, int d) {
  FMetrics.ScaleMetrics(m, d);
}

// --- Geometry ---

int TWinXPPageControl::FontHeight() {
  Canvas().Font().Assign(Font());
  return Canvas().TextHeight("0");
}

int TWinXPPageControl::GetTabHeight(int index) {
  if (!TabVisible(index)) return 0;
  int h = FontHeight() + FMetrics.Metric(M::BorderToTextAbove) + FMetrics.Metric(M::BorderToTextBelow);
  if (index == FCurrentTab) h += FMetrics.Metric(M::DistanceToInactiveTab);
  return h;
}

int TWinXPPageControl::GetTabTop(int index) {
  if (FTabPosition == tpTop && TabVisible(index) && index != FCurrentTab)
    return FMetrics.Metric(M::DistanceToInactiveTab);
  return 0;
}

int TWinXPPageControl::GetTabWidth(int index) {
  if (!TabVisible(index)) return 0;
  Canvas().Font().Assign(Font());
  int w = Canvas().TextWidth(FPages[index]->Caption()) + FMetrics.Metric(M::BorderToTextLeft) +
          FMetrics.Metric(M::BorderToTextRight);
  return std::max(w, FMetrics.Metric(M::MinTabWidth));
}

int TWinXPPageControl::GetTabLeft(int index) {
  if (index < 0 || index >= PageCount()) return 0;
  int left = 0;
  for (int i = 0; i < index; ++i) left += GetTabWidth(i);
  return left;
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

TRect TWinXPPageControl::StripRect() {
  int h = StripHeight();
  if (FTabPosition == tpTop) return Rect(0, 0, Width(), h);
  return Rect(0, Height() - h - 1, Width(), Height());
}

TRect TWinXPPageControl::PageRect() {
  TRect strip = StripRect();
  // The pane's frame runs under the tabs.
  if (FTabPosition == tpTop) return Rect(0, strip.Bottom - 2, Width(), Height());
  return Rect(0, 0, Width(), strip.Top + 2);
}

TRect TWinXPPageControl::TabRect(int index) {
  if (!TabVisible(index)) return Rect(0, 0, 0, 0);
  int x = GetTabLeft(index);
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

void TWinXPPageControl::AdjustClientRect(TRect& rect) const {
  auto& self = const_cast<TWinXPPageControl&>(*this);
  rect = self.PageRect();
  int inset = FMetrics.Metric(M::TabSheetBorderSize);
  rect = Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

// --- Input ---

void TWinXPPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  int index = IndexOfTabAt(x, y);
  if (index >= 0) ChangeTab(index);
  if (TabStop() && CanFocus()) SetFocus();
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

void TWinXPPageControl::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  TRect pane = PageRect();
  if (FOwnerDraw && OnCustomDraw) {
    OnCustomDraw(this, canvas, pane);
    for (int i = 0; i < PageCount(); ++i)
      if (i != FCurrentTab && TabVisible(i)) DrawTab(canvas, i, TabRect(i));
    if (TabVisible(FCurrentTab)) DrawTab(canvas, FCurrentTab, TabRect(FCurrentTab));
    return;
  }
  if (GetXPThemeMode() == 2) {
    TThemeScope theme(this, "TAB");
    DrawThemeBackground(theme.get(), &canvas, TABP_PANE, 0, pane, nullptr);
    for (int i = 0; i < PageCount(); ++i)
      if (i != FCurrentTab && TabVisible(i)) DrawTab(canvas, i, TabRect(i));
    if (TabVisible(FCurrentTab)) DrawTab(canvas, FCurrentTab, TabRect(FCurrentTab));
    return;
  }
  canvas.Pen().SetColor(clBtnHighlight);
  canvas.MoveTo(pane.Left, pane.Bottom - 1);
  canvas.LineTo(pane.Left, pane.Top);
  canvas.LineTo(pane.Right - 1, pane.Top);
  canvas.Pen().SetColor(cl3DDkShadow);
  canvas.LineTo(pane.Right - 1, pane.Bottom - 1);
  canvas.LineTo(pane.Left - 1, pane.Bottom - 1);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.MoveTo(pane.Right - 2, pane.Top + 1);
  canvas.LineTo(pane.Right - 2, pane.Bottom - 2);
  canvas.LineTo(pane.Left, pane.Bottom - 2);
  for (int i = 0; i < PageCount(); ++i)
    if (i != FCurrentTab && TabVisible(i)) DrawTab(canvas, i, TabRect(i));
  if (TabVisible(FCurrentTab)) DrawTab(canvas, FCurrentTab, TabRect(FCurrentTab));
}

void TWinXPPageControl::DrawTab(TCanvas& canvas, int index, const TRect& rect) {
  bool active = index == FCurrentTab, top = FTabPosition == tpTop;
  if (FOwnerDraw && OnCustomDrawTab) {
    TRect text = rect;
    OnCustomDrawTab(this, canvas, text, active ? 2 : index == FHighlighted ? 1 : 0);
    DrawTabText(canvas, index, text, Enabled() && FPages[index]->Enabled());
    return;
  }
  if (GetXPThemeMode() == 2) {
    TThemeScope theme(this, "TAB");
    bool enabled = Enabled() && FPages[index]->Enabled();
    int state = !enabled ? TIS_DISABLED : active ? TIS_SELECTED : index == FHighlighted ? TIS_HOT : TIS_NORMAL;
    TRect item = rect;
    // The selected tab covers the pane's edge.
    if (active && top) item.Bottom += 1;
    if (active && !top) item.Top -= 1;
    DrawThemeBackground(theme.get(), &canvas, TABP_TABITEM, state, item, nullptr);
    if (active) {
      TRect open = top ? Rect(item.Left + 1, item.Bottom - 1, item.Right - 1, item.Bottom)
                       : Rect(item.Left + 1, item.Top, item.Right - 1, item.Top + 1);
      canvas.Brush().SetColor(clWindow);
      canvas.FillRect(open);
    }
    DrawTabText(canvas, index, rect, enabled);
    return;
  }
  // The active tab covers the pane's edge, opening into it.
  TRect fill = rect;
  if (active && top) fill.Bottom += 1;
  canvas.Brush().SetColor(Color());
  canvas.FillRect(fill);
  int outer = top ? rect.Top : rect.Bottom - 1;
  int inner = top ? fill.Bottom - (active ? 0 : 1) : rect.Top - (active ? 1 : 0);
  canvas.Pen().SetColor(clBtnHighlight);
  canvas.MoveTo(rect.Left, inner);
  canvas.LineTo(rect.Left, outer);
  canvas.LineTo(rect.Right - 1, outer);
  canvas.Pen().SetColor(cl3DDkShadow);
  canvas.LineTo(rect.Right - 1, inner);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.MoveTo(rect.Right - 2, outer + (top ? 1 : -1));
  canvas.LineTo(rect.Right - 2, inner);
  DrawTabText(canvas, index, rect, Enabled() && FPages[index]->Enabled());
}

void TWinXPPageControl::DrawTabText(TCanvas& canvas, int index, const TRect& rect, bool enabled) {
  bool active = index == FCurrentTab;
  int textLeft = rect.Left + FMetrics.Metric(M::BorderToTextLeft) +
                 (active ? FMetrics.Metric(M::ActivePageBorderToTextIncrease) : 0);
  int textTop = rect.Top + FMetrics.Metric(M::BorderToTextAbove);
  canvas.Font().Assign(Font());
  if (!enabled)
    canvas.Font().SetColor(clGrayText);
  else if (active && FActiveTabTextColor != clDefault)
    canvas.Font().SetColor(FActiveTabTextColor);
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(textLeft, textTop, FPages[index]->Caption());
  canvas.Brush().SetStyle(bsSolid);
  if (active && FDrawFocusRect && Focused()) {
    TRect focus = Rect(rect.Left + FMetrics.Metric(M::BorderToFocusRectLeft),
                       rect.Top + FMetrics.Metric(M::BorderToFocusRectAbove),
                       rect.Right - FMetrics.Metric(M::BorderToFocusRectRight),
                       rect.Bottom - FMetrics.Metric(M::BorderToFocusRectBelow));
    canvas.DrawFocusRect(focus);
  }
}

}  // namespace xp

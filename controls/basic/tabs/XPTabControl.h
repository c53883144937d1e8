#pragma once
// The owner-drawn tab control: a strip of tabs above or below a page area, switched by clicks, the arrow
// keys, Ctrl+Tab and the captions' accelerators. Tabs that do not fit scroll by a pair of arrow buttons at
// the strip's right end. The tabs are a string list; the page control puts its pages behind them.
#include <array>
#include <functional>
#include <memory>

#include "controls/basic/core/XPControls.h"
#include "platform/core/text/TStringList.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/controls/ControlTypes.h"

namespace vcl {
class TChangeLink;
class TCustomImageList;
}  // namespace vcl

namespace xp {

class TXPUpDown;

VCL_ENUM(TWinXPTabPosition, tpTop, tpBottom)

class TWinXPCustomTabControl;

// Every spacing of the tab layout, scaled with the screen's pixel density.
class TWinXPTabControlMetrics {
 public:
  enum : int {
    BorderUpDownAbove, BorderUpDownBelow, BorderToTextAbove, BorderToTextBelow, BorderToTextLeft,
    BorderToTextRight, BorderToFocusRectLeft, BorderToFocusRectRight, BorderToFocusRectAbove,
    BorderToFocusRectBelow, ActivePageBorderToTextIncrease, TabSheetBorderSize, DistanceToInactiveTab,
    ActivePageWidthIncrease, RightSpaceAfterRightMostTab, ImageGap, MinTabWidth, Count
  };
  explicit TWinXPTabControlMetrics(TWinXPCustomTabControl& owner) : FOwner(owner) {}
  int GetMetric(int index) const { return FMetrics[index]; }
  void SetMetric(int index, int value);
  void ScaleMetrics(int m, int d);

 private:
  TWinXPCustomTabControl& FOwner;
  std::array<int, Count> FMetrics{1, 3, 3, 3, 6, 6, 3, 3, 3, 2, 2, 4, 2, 6, 2, 2, 42};
};

using TTabChangingEvent = std::function<void(vcl::TObject* sender, bool& allowChange)>;
// Owner drawing of the pane, and of a tab's background (state 2 current, 1 hot, 0 other); a tab's
// drawing may change the rectangle its caption goes into.
using TWinXPTabControlCustomDrawEvent = std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, const vcl::TRect& rect)>;
using TWinXPTabControlCustomDrawTabEvent =
    std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, vcl::TRect& rect, int state)>;

class TWinXPCustomTabControl : public TXPCustomControl {
  VCL_CLASS(TWinXPCustomTabControl, TXPCustomControl)

  TWinXPCustomTabControl();
  ~TWinXPCustomTabControl() override;

  // One string per tab, its caption; made by CreateTabs on first use.
  win::TStrings& Tabs();
  const win::TStrings& Tabs() const { return const_cast<TWinXPCustomTabControl&>(*this).Tabs(); }
  void SetTabs(const win::TStrings& value) { Tabs().Assign(value); }
  int TabCount() const { return FTabs ? FTabs->Count() : 0; }
  // The index among the visible tabs.
  int TabIndex() const { return GetTabIndex(); }
  void SetTabIndex(int value) { ChangeTab(VisibleToTabIndex(value)); }
  TWinXPTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TWinXPTabPosition value);
  TWinXPTabControlMetrics& Metrics() { return FMetrics; }
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);
  bool DrawFocusRect() const { return FDrawFocusRect; }
  void SetDrawFocusRect(bool value);
  // The current tab's caption colour; clDefault is the font's.
  vcl::TColor ActiveTabTextColor() const { return FActiveTabTextColor; }
  void SetActiveTabTextColor(vcl::TColor value);
  // The list is not owned.
  vcl::TCustomImageList* Images() const { return FImages; }
  void SetImages(vcl::TCustomImageList* value);
  // The arrow buttons that scroll the tabs; hidden while every tab fits.
  TXPUpDown& ScrollButtons() { return *FScrollBtns; }
  // A click on a tab focuses what FocusAfterClick picks instead of the control.
  bool PassFocusOnChange() const { return FPassFocusOnChange; }
  void SetPassFocusOnChange(bool value) { FPassFocusOnChange = value; }
  // The first tab shown at the strip's left end.
  int StartTab() const { return FStartTab; }
  void SetStartTab(int n);
  void ScrollTabs(int delta) { SetStartTab(FStartTab + delta); }
  // Scrolls the current tab into view.
  void MakeTabVisible();
  void SelectNextPage(bool goForward);
  // Moves a tab; the current tab stays the current one wherever it lands.
  void MoveTab(int curIndex, int newIndex);

  // Tab geometry, in client coordinates of the control.
  int GetTabHeight(int index);
  int GetTabTop(int index);
  int GetTabWidth(int index);
  int GetTabLeft(int index);
  int GetTabRight(int index) { return GetTabLeft(index) + GetTabWidth(index); }
  vcl::TRect TabRect(int index);
  vcl::TRect StripRect();
  // The page rectangle; its frame runs under the tabs.
  vcl::TRect PageRect();
  // Where the pages go: the page rectangle less TabSheetBorderSize.
  vcl::TRect GetPageRect();
  int IndexOfTabAt(int x, int y);
  // As IndexOfTabAt, but the strip's first pixel column stands for the tab before the first one shown.
  int TabAtForClick(int x, int y);
  // The style services' tab item of a tab: the group of its place among the shown tabs plus its state
  // (2 current, 1 hot, 0 other).
  int GetTabElement(int index);
  // How far the page rectangle reaches under the tab strip, per look.
  int PaneTopDelta();
  int PaneBottomDelta();
  int FindNextTabIndex(int start, bool goForward, bool checkTabVisible) const;
  int VisibleToTabIndex(int n) const;
  int TabToVisibleIndex(int i) const;
  virtual bool TabVisible(int index) const;
  // The image a tab shows: the one at the tab's own index here.
  virtual int GetImageIndex(int index) const { return index; }
  // True when the tab's image index names no image of the list (or there is no list).
  virtual bool TabHasNoImage(int index) const;
  virtual bool CanSelectTab(int index) const;
  // While loading only the first index asked for is kept; Loaded selects it without any events.
  void ChangeTab(int index);
  virtual void SetActivePageIndex(int value) { ChangeTab(value); }

  TTabChangingEvent OnChanging;
  vcl::TNotifyEvent OnChange;
  // Used only with OwnerDraw.
  TWinXPTabControlCustomDrawEvent OnCustomDraw;
  TWinXPTabControlCustomDrawTabEvent OnCustomDrawTab;

  void AdjustClientRect(vcl::TRect& rect) const override;
  void ChangeScale(int m, int d) override;
  void DrawSettingsChanged() override;
  // Relayout after any change of the tabs; held back while the tabs are locked.
  void TabsChanged();
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  // The pane over rect, clipped: the owner's drawing, the style services' pane or the look's own.
  void DrawPaneArea(vcl::TCanvas& canvas, const vcl::TRect& rect, const vcl::TRect& clip);

 protected:
  virtual std::unique_ptr<win::TStrings> CreateTabs();
  // A descendant with a list of its own makes it in its constructor and lets go of it in its destructor,
  // since the list reads the descendant; in between the control counts no tabs.
  void RecreateTabs() { FTabs = CreateTabs(); }
  void ReleaseTabs() { FTabs.reset(); }
  virtual int GetTabIndex() const { return TabToVisibleIndex(FCurrentTab); }
  virtual void UpdateActivePage() {}
  virtual bool CanChange();
  // Asked before any tab change; both ask OnChanging.
  virtual bool CanChangeTab(int index);
  virtual void Change();
  virtual void DrawTab(vcl::TCanvas& canvas, int index, const vcl::TRect& rect);
  virtual void DrawTabBackground(vcl::TCanvas& canvas, vcl::TRect& rect, const vcl::TRect& clip, int element);
  // Places the scroll buttons and shows them when the tabs do not fit.
  virtual void UpdateScrollButtons();
  virtual void FocusAfterClick();
  // Refuses a child that is neither a page, a control of another parent nor the scroll buttons.
  virtual void ValidateInsert(const vcl::TControl& control);
  // Changes of the tabs made between these relayout once, at the last unlock.
  void LockTabs() { ++FLockTabsChangesCount; }
  void UnlockTabs();
  void ScrollLeftClick();
  void ScrollRightClick();
  void Resize() override;
  // The strip and the page area are measured by the draw mode.
  void ThemeChanged() override;
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void CMMouseLeave(vcl::TMessage& message);
  void WMGetDlgCode(vcl::TMessage& message);
  void CMDialogKey(vcl::TMessage& message);
  void CMDialogChar(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);
  void CMControlListChange(vcl::TMessage& message);
  void WMFocusChanged(vcl::TMessage& message);
  void ImageListChange();
  // The control or one of its children holds the form's focus.
  bool HasFocusWithin() const;

  int FCurrentTab = -1;

 private:
  int StripHeight();
  void SetHighlightedIndex(int index);
  void DrawTabElement(vcl::TCanvas& canvas, const vcl::TRect& rect, const vcl::TRect& clip, int element);
  void DrawMirroredTab(vcl::TCanvas& canvas, const vcl::TRect& rect, const vcl::TRect& clip, int element);
  int FontHeight();
  int LastVisibleTab() const;

  std::unique_ptr<win::TStrings> FTabs;
  std::unique_ptr<TXPUpDown> FScrollBtns;
  TWinXPTabControlMetrics FMetrics{*this};
  vcl::TCustomImageList* FImages = nullptr;
  std::unique_ptr<vcl::TChangeLink> FImageChangeLink;
  int FLockTabsChangesCount = 0;
  int FStartTab = 0;
  bool FShowActiveTab = false;
  int FSavedTabIndex = -2;
  bool FPassFocusOnChange = false;
  TWinXPTabPosition FTabPosition = tpTop;
  int FHighlighted = -1;
  bool FUpdatingTabIndex = false;
  bool FOwnerDraw = false;
  bool FDrawFocusRect = true;
  vcl::TColor FActiveTabTextColor = vcl::clDefault;
};

// The tab control's own tab list: every change relayouts the tabs.
class TTabControlStrings : public win::TStringList {
 public:
  explicit TTabControlStrings(TWinXPCustomTabControl& tabControl);

 private:
  TWinXPCustomTabControl& FTabControl;
};

}  // namespace xp

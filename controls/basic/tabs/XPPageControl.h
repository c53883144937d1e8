#pragma once
// The page control: a strip of owner-drawn tabs above or below a page area, one tab sheet showing at a time,
// switched by clicks, the arrow keys, Ctrl+Tab and the captions' accelerators. Tabs that do not fit scroll
// by a pair of arrow buttons at the strip's right end.
#include <array>
#include <memory>
#include <vector>

#include "controls/basic/core/XPControls.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/controls/ControlTypes.h"

namespace vcl {
class TChangeLink;
class TCustomImageList;
}  // namespace vcl

namespace xp {

class TXPUpDown;

VCL_ENUM(TXPTabPosition, tpTop, tpBottom)

class TWinXPPageControl;

// Every spacing of the tab layout, scaled with the screen's pixel density.
class TWinXPTabControlMetrics {
 public:
  enum : int {
    BorderUpDownAbove, BorderUpDownBelow, BorderToTextAbove, BorderToTextBelow, BorderToTextLeft,
    BorderToTextRight, BorderToFocusRectLeft, BorderToFocusRectRight, BorderToFocusRectAbove,
    BorderToFocusRectBelow, ActivePageBorderToTextIncrease, TabSheetBorderSize, DistanceToInactiveTab,
    ActivePageWidthIncrease, RightSpaceAfterRightMostTab, ImageGap, MinTabWidth, Count
  };
  explicit TWinXPTabControlMetrics(TWinXPPageControl& owner) : FOwner(owner) {}
  int Metric(int index) const { return FMetrics[index]; }
  void SetMetric(int index, int value);
  void ScaleMetrics(int m, int d);

 private:
  TWinXPPageControl& FOwner;
  std::array<int, Count> FMetrics{1, 3, 3, 3, 6, 6, 3, 3, 3, 2, 2, 4, 2, 6, 2, 2, 42};
};

class TWinXPTabSheet : public TXPCustomControl {
  VCL_CLASS(TWinXPTabSheet, TXPCustomControl)

  TWinXPTabSheet();
  ~TWinXPTabSheet() override;

  TWinXPPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TWinXPPageControl* value);
  int PageIndex() const;
  void SetPageIndex(int value);
  // The index among the tabs that show; -1 when this page's tab is hidden.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);

  vcl::TNotifyEvent OnShow;
  vcl::TNotifyEvent OnHide;

 protected:
  // The page control's pane shows through the sheet.
  void Paint() override;
  void CMShowingChanged(vcl::TMessage& message);

 private:
  friend class TWinXPPageControl;
  TWinXPPageControl* FPageControl = nullptr;
  int FImageIndex = -1;
  bool FTabVisible = true;
};

using TTabChangingEvent = std::function<void(vcl::TObject* sender, bool& allowChange)>;
// Owner drawing of the pane, and of a tab's background (state 2 current, 1 hot, 0 other); a tab's
// drawing may change the rectangle its caption goes into.
using TWinXPTabControlCustomDrawEvent = std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, const vcl::TRect& rect)>;
using TWinXPTabControlCustomDrawTabEvent =
    std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, vcl::TRect& rect, int state)>;

class TWinXPPageControl : public TXPCustomControl {
  VCL_CLASS(TWinXPPageControl, TXPCustomControl)

  TWinXPPageControl();
  ~TWinXPPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TWinXPTabSheet* Pages(int index) const;
  TWinXPTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TWinXPTabSheet* value);
  int ActivePageIndex() const;
  void SetActivePageIndex(int value);
  // The index among the visible tabs.
  int TabIndex() const { return TabToVisibleIndex(FCurrentTab); }
  void SetTabIndex(int value) { ChangeTab(VisibleToTabIndex(value)); }
  TXPTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TXPTabPosition value);
  TWinXPTabControlMetrics& Metrics() { return FMetrics; }
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);
  bool DrawFocusRect() const { return FDrawFocusRect; }
  void SetDrawFocusRect(bool value);
  // The current tab's caption colour; clDefault is the font's.
  vcl::TColor ActiveTabTextColor() const { return FActiveTabTextColor; }
  void SetActiveTabTextColor(vcl::TColor value);
  // A tab shows its page's ImageIndex image of this list; the list is not owned.
  vcl::TCustomImageList* Images() const { return FImages; }
  void SetImages(vcl::TCustomImageList* value);
  // The arrow buttons that scroll the tabs; hidden while every tab fits.
  TXPUpDown& ScrollButtons() { return *FScrollBtns; }
  // The first tab shown at the strip's left end.
  int StartTab() const { return FStartTab; }
  void SetStartTab(int n);
  void ScrollTabs(int delta) { SetStartTab(FStartTab + delta); }
  // Scrolls the current tab into view.
  void MakeTabVisible();

  void InsertPage(TWinXPTabSheet& page) { InsertPageAt(PageCount(), page); }
  void InsertPageAt(int index, TWinXPTabSheet& page);
  void RemovePage(TWinXPTabSheet& page);
  void SelectNextPage(bool goForward);
  TWinXPTabSheet* FindNextPage(TWinXPTabSheet* current, bool goForward, bool checkTabVisible) const;

  // Tab geometry, in client coordinates of the control.
  int GetTabHeight(int index);
  int GetTabTop(int index);
  int GetTabWidth(int index);
  int GetTabLeft(int index);
  int GetTabRight(int index) { return GetTabLeft(index) + GetTabWidth(index); }
  vcl::TRect TabRect(int index);
  vcl::TRect StripRect();
  vcl::TRect PageRect();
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
  bool TabVisible(int index) const;
  // True when the page's ImageIndex names no image of the list (or there is no list).
  virtual bool TabHasNoImage(int index) const;
  virtual bool CanSelectTab(int index) const;
  // While loading only the first index asked for is kept; Loaded selects it without any events.
  void ChangeTab(int index);

  TTabChangingEvent OnChanging;
  vcl::TNotifyEvent OnChange;
  // Used only with OwnerDraw.
  TWinXPTabControlCustomDrawEvent OnCustomDraw;
  TWinXPTabControlCustomDrawTabEvent OnCustomDrawTab;

  void AdjustClientRect(vcl::TRect& rect) const override;
  void ChangeScale(int m, int d);
  void TabsChanged();
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  // The pane over rect, clipped: the owner's drawing, the style services' pane or the look's own.
  void DrawPaneArea(vcl::TCanvas& canvas, const vcl::TRect& rect, const vcl::TRect& clip);

 protected:
  virtual bool CanChange();
  virtual void Change();
  virtual void DrawTab(vcl::TCanvas& canvas, int index, const vcl::TRect& rect);
  virtual void DrawTabBackground(vcl::TCanvas& canvas, vcl::TRect& rect, const vcl::TRect& clip, int element);
  // Places the scroll buttons and shows them when the tabs do not fit.
  virtual void UpdateScrollButtons();
  void ScrollLeftClick();
  void ScrollRightClick();
  void Resize() override;
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void CMMouseLeave(vcl::TMessage& message);
  void WMGetDlgCode(vcl::TMessage& message);
  void CMDialogKey(vcl::TMessage& message);
  void CMDialogChar(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);
  void ImageListChange();

 private:
  friend class TWinXPTabSheet;
  int StripHeight();
  bool HasFocusWithin() const;
  void SetHighlightedIndex(int index);
  void DrawTabElement(vcl::TCanvas& canvas, const vcl::TRect& rect, const vcl::TRect& clip, int element);
  void DrawMirroredTab(vcl::TCanvas& canvas, const vcl::TRect& rect, const vcl::TRect& clip, int element);
  int FontHeight();
  int LastVisibleTab() const;
  void ChangeActivePage(TWinXPTabSheet* page);
  void UpdateActivePage();

  std::unique_ptr<TXPUpDown> FScrollBtns;
  TWinXPTabControlMetrics FMetrics{*this};
  std::vector<TWinXPTabSheet*> FPages;
  vcl::TCustomImageList* FImages = nullptr;
  std::unique_ptr<vcl::TChangeLink> FImageChangeLink;
  int FStartTab = 0;
  bool FShowActiveTab = false;
  int FSavedTabIndex = -2;
  TWinXPTabSheet* FActivePage = nullptr;
  TXPTabPosition FTabPosition = tpTop;
  int FCurrentTab = -1;
  int FHighlighted = -1;
  bool FUpdatingTabIndex = false;
  bool FOwnerDraw = false;
  bool FDrawFocusRect = true;
  vcl::TColor FActiveTabTextColor = vcl::clDefault;
};

}  // namespace xp

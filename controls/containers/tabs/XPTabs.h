#pragma once
// The light page control: trapezoid tabs drawn with plain canvas calls in colours of its own, optionally
// overlapping and hot-tracked, on top or at the bottom, with scroll buttons when the tabs do not fit. The
// pages, their order, visibility and focus hand-over are the page control's of the basic controls.
#include <functional>
#include <memory>

#include "controls/basic/tabs/XPPageControl.h"
#include "platform/vcl/classes/TPersistent.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/Colors.h"

namespace vcl {
class TChangeLink;
class TCustomImageList;
}  // namespace vcl

namespace xp {

class TXPUpDown;
class TXPCustomPageControl;

// A tab's width and height (cx, cy) from its caption's text extent and its image.
vcl::TSize XPTabSizeFromText(vcl::TSize text, int imageWidth, int imageHeight);
// How far each tab reaches under its left neighbour.
int XPTabOverlap(bool overlapTabs, int tabCount, int firstTabHeight);

class TXPPageCtrlColors : public vcl::TPersistent {
  VCL_CLASS(TXPPageCtrlColors, vcl::TPersistent)

  explicit TXPPageCtrlColors(TXPCustomPageControl* pageCtrl = nullptr) : FPageCtrl(pageCtrl) {}
  void Assign(const vcl::TPersistent& source) override;

  vcl::TColor Color() const { return FColor; }
  void SetColor(vcl::TColor value);
  vcl::TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(vcl::TColor value);
#define XP_PAGECTRL_COLOR(Name, Default)                             \
  vcl::TColor Name() const { return F##Name; }                       \
  void Set##Name(vcl::TColor value) { StoreTabColor(F##Name, value); } \
                                                                     \
 private:                                                            \
  vcl::TColor F##Name = Default;                                     \
                                                                     \
 public:
  XP_PAGECTRL_COLOR(TabFrameColor, vcl::clWindowFrame)
  XP_PAGECTRL_COLOR(ActiveTabColor, vcl::clWindow)
  XP_PAGECTRL_COLOR(InactiveTabColor, vcl::clBtnFace)
  XP_PAGECTRL_COLOR(ActiveTextColor, vcl::clWindowText)
  XP_PAGECTRL_COLOR(InactiveTextColor, vcl::clWindowText)
#undef XP_PAGECTRL_COLOR

 private:
  void StoreTabColor(vcl::TColor& field, vcl::TColor value);

  TXPCustomPageControl* FPageCtrl;
  vcl::TColor FColor = vcl::clWindow;
  vcl::TColor FFrameColor = vcl::clBtnShadow;
};

// A page of the light page control; it refuses any other container.
class TXPTabSheet : public TWinXPTabSheet {
  VCL_CLASS(TXPTabSheet, TWinXPTabSheet)

  TXPTabSheet();
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);

 protected:
  void ValidateContainer(const vcl::TWinControl& container) override;
  void Paint() override;

 private:
  bool FTransparent = false;
};

using TXPPageControlDrawTabEvent =
    std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, bool active, bool hot, const vcl::TRect& rect)>;

class TXPCustomPageControl : public TWinXPPageControl {
  VCL_CLASS(TXPCustomPageControl, TWinXPPageControl)

  TXPCustomPageControl();
  ~TXPCustomPageControl() override;

  TXPPageCtrlColors& Colors() { return *FColors; }
  void SetColors(const TXPPageCtrlColors& value) { FColors->Assign(value); }
  int StartMargin() const { return FStartMargin; }
  void SetStartMargin(int value);
  bool OverlapTabs() const { return FOverlapTabs; }
  void SetOverlapTabs(bool value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);
  bool TabsVisible() const { return FTabsVisible; }
  void SetTabsVisible(bool value);
  vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  vcl::TCustomImageList* Images() const { return FImages; }
  void SetImages(vcl::TCustomImageList* value);
  int StartTab() const { return FStartTab; }
  TXPUpDown& ScrollButtons() { return *FScrollBtns; }
  int HighlightedIndex() const { return FHighlightedIndex; }

  // Tab positions count the pages whose tab shows.
  int TabCount() const;
  TWinXPTabSheet* TabSheet(int tabIndex) const;
  // The tab's width and height (cx, cy) from its caption, font and image.
  vcl::TSize TabSize(int tabIndex);
  vcl::TRect TabRect(int tabIndex);
  int IndexOfTabAt(int x, int y);
  vcl::TRect DisplayRect() const { return FDisplayRect; }
  void ScrollTabs(int delta) { SetStartTab(FStartTab + delta); }
  void SetStartTab(int n);
  void MakeTabVisible();
  void UpdateTabs();
  void SelectNextPage(bool goForward);

  TXPPageControlDrawTabEvent OnDrawTab;

  // The base's tab metrics are not used here; bounds, font and pages scale as any container's.
  void ChangeScale(int m, int d) override { TXPCustomControl::ChangeScale(m, d); }
  void AdjustClientRect(vcl::TRect& rect) const override;
  void AlignControls(vcl::TControl* control, vcl::TRect& rect) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 protected:
  bool CanSelectTab(int index) const override;
  // A sheet's tab is drawn by its own overload; the tab control's stays reachable beside it.
  using TWinXPPageControl::DrawTab;
  virtual void DrawTab(int index, TWinXPTabSheet& sheet, vcl::TRect rect);
  virtual void DrawTabContent(int index, TWinXPTabSheet& sheet, vcl::TRect rect);
  void Paint() override;
  void Resize() override;
  // Its own buttons are placed with its own tab layout (UpdateTabs); the base's stay hidden.
  void UpdateScrollButtons() override {}
  void ValidateInsert(const vcl::TControl& control) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void CMMouseLeave(vcl::TMessage& message);
  void CMDialogKey(vcl::TMessage& message);
  void CMDialogChar(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);

 private:
  friend class TXPPageCtrlColors;
  void CalcDisplayRect();
  void MeasureDisplayRect();
  // Tabs live in the form's back buffer: a change repaints the control.
  void DrawTabs() { Invalidate(); }
  void PaintTabs();
  int LastTabRightFromFirst();
  void PlaceScrollButtons();
  void HighlightTab(int index);
  int StripHeight();
  int TabAtForClick(int x, int y);
  int LastTabRight();

  std::unique_ptr<TXPPageCtrlColors> FColors;
  std::unique_ptr<TXPUpDown> FScrollBtns;
  std::unique_ptr<vcl::TChangeLink> FImageChangeLink;
  vcl::TCustomImageList* FImages = nullptr;
  vcl::TRect FDisplayRect;
  int FStartTab = 0;
  bool FShowActiveTab = false;
  int FHighlightedIndex = -1;
  bool FTabsVisible = true;
  vcl::TBorderStyle FBorderStyle = vcl::bsSingle;
  int FStartMargin = 5;
  bool FHotTrack = true;
  bool FOverlapTabs = true;
  bool FTransparent = false;
  bool FInAlign = false;
};

class TXPPageControl : public TXPCustomPageControl {
  VCL_CLASS(TXPPageControl, TXPCustomPageControl)
};

}  // namespace xp

/*
 * Declares the tab strip together with the string list and colour set it owns. Each caption in the
 * list has a record with the tab's sizes, image index and enabled state, and the strip's
 * measuring, drawing and hit testing are declared around those records and the index of the first
 * shown tab. The list and the colours keep a link back to the strip and are its friends, so they
 * can reach its private update methods. Selection by code and by the user meets in one method that
 * carries the reason for the change.
 */
#pragma once
// A one-row strip of tabs without pages: captions with images the application draws, backgrounds from
// one shared image, neighbours overlapping by a pixel, scroll buttons when the tabs do not fit.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "controls/basic/core/XPControls.h"
#include "platform/core/text/TStringList.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Set.h"

namespace xp {

class TXPUpDown;
class TXpNiceTabSet;

// SetTabIndex passes tcrCode by itself; a caller of SetTabIndexEx has to name the reason.
VCL_ENUM(TXpTabChangeReason, tcrCode, tcrUser)
VCL_ENUM(TXPTabSetOption, tsoHotTrack, tsoEmphasizeActiveFont, tsoDrawBaseLine, tsoOpenActiveTab, tsoDrawPartlyTabs,
         tsoSwitchTabsByArrows, tsoHotTrackTab)
using TXPTabSetOptions = vcl::TSet<TXPTabSetOption>;
VCL_ENUM(TXPTabSetScrollbuttonsPos, sbpLeft, sbpRight)

class TXPTabSetColors : public vcl::TPersistent {
  VCL_CLASS(TXPTabSetColors, vcl::TPersistent)

  explicit TXPTabSetColors(TXpNiceTabSet* tabSet = nullptr) : FTabSet(tabSet) {}
  // Copies every colour, the two text colours too.
  void Assign(const vcl::TPersistent& source) override;

// Makes a getter, a setter and a private field for one colour: the TabColor line gives TabColor(),
// SetTabColor() and FTabColor, starting at clWindow. It ends in public so that whatever follows an
// expansion is public again.
#define XP_TABSET_COLOR(Name, Default)                     \
  vcl::TColor Name() const { return F##Name; }             \
  void Set##Name(vcl::TColor value) { Store(F##Name, value); } \
                                                           \
 private:                                                  \
  vcl::TColor F##Name = Default;                           \
                                                           \
 public:
  XP_TABSET_COLOR(InactiveColor, vcl::clBtnFace)
  XP_TABSET_COLOR(FrameColor, vcl::clWindowFrame)
  XP_TABSET_COLOR(TabColor, vcl::clWindow)
  XP_TABSET_COLOR(DelimiterColor, vcl::clBtnShadow)
  XP_TABSET_COLOR(ActiveTextColor, vcl::clBtnText)
  XP_TABSET_COLOR(InactiveTextColor, vcl::clWindowText)
  XP_TABSET_COLOR(BeginColor, vcl::clBtnFace)
  XP_TABSET_COLOR(EndColor, vcl::clBtnShadow)
  XP_TABSET_COLOR(DisabledFontColor, vcl::clGrayText)
#undef XP_TABSET_COLOR
  vcl::TColor Color() const { return FColor; }
  // Written out by hand instead of through the macro, so this setter can do something other than
  // call Store.
  void SetColor(vcl::TColor value);

 private:
  // Takes the field by reference, so one body serves all the setters the macro makes.
  void Store(vcl::TColor& field, vcl::TColor value);

  // Not owned, and null for a colour set built without a strip.
  TXpNiceTabSet* FTabSet;
  vcl::TColor FColor = vcl::clBtnFace;
};

struct TXPTabSetMargins {
  int HorzText = 7;
  int VertText = 3;
  int ImageGap = 2;
};

// Both image sizes start at zero and are not constructor arguments, so they have to be filled in
// after the record is made.
class TXPTabData {
 public:
  TXPTabData(int imageIndex, int width, int height, bool enabled, std::any object)
      : StdObject(std::move(object)), ImageIndex(imageIndex), TabSize{width, height}, Enabled(enabled) {}

  std::any StdObject;
  int ImageIndex;
  vcl::TSize TabSize;
  vcl::TSize ImageSize{0, 0};
  vcl::TSize RightImageSize{0, 0};
  bool Enabled;
};

// Each entry's object slot holds its tab's record; the objects the application stores are in the
// records and are never owned, so clearing and deleting keep them alive.
class TXPTabStrings : public win::TStringList {
 public:
  // The list keeps a reference to the strip and must not outlive it; the strip owns its list,
  // which ensures that.
  explicit TXPTabStrings(TXpNiceTabSet& tabSet);

  std::any GetObject(int index) const override;
  void PutObject(int index, std::any object) override;
  // Gives the record itself by reference, so changes made through it stay; GetObject and PutObject
  // deal in the application's object instead.
  TXPTabData& GetData(int index) const;

 protected:
  void InsertItem(int index, std::string_view s, std::any object) override;

 private:
  TXpNiceTabSet& FTabSet;
};

using TChangedEvent = std::function<void(vcl::TObject* Sender, int ATabIndex, TXpTabChangeReason ChangeReason)>;
using TGetTabFontEvent = std::function<void(vcl::TObject* Sender, int TabIndex, vcl::TFont& Font)>;
using TCalcImageSizeEvent = std::function<void(vcl::TObject* Sender, int ATabIndex, vcl::TSize& ImageSize)>;
using TDrawTabEvent = std::function<void(vcl::TObject* Sender, int ATabIndex, TXPTabData& AData, vcl::TRect& ARect,
                                         bool AIsActive)>;
using TGetTabEnabledEvent = std::function<void(vcl::TObject* Sender, int ATabIndex, bool& AEnabled)>;

class TXpNiceTabSet : public TXPCustomTransparentControl {
  VCL_CLASS(TXpNiceTabSet, TXPCustomTransparentControl)

  TXpNiceTabSet();
  // Defined out of line because the unique_ptr to TXPUpDown needs the full type to delete it, and
  // the class is only forward declared here.
  ~TXpNiceTabSet() override;

  TXPTabStrings& Tabs() { return *FTabs; }
  void SetTabs(const win::TStrings& value);
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int value) { SetTabIndexEx(value, tcrCode); }
  void SetTabIndexEx(int index, TXpTabChangeReason reason);
  bool TabEnabled(int index);
  void SetTabEnabled(int index, bool value);
  TXPTabSetColors& Colors() { return *FColors; }
  // Copies into the existing colour set instead of replacing it, so references handed out by
  // Colors() stay valid.
  void SetColors(const TXPTabSetColors& value) { FColors->Assign(value); }
  const TXPTabSetMargins& Margins() const { return FMargins; }
  TXPTabSetOptions Options() const { return FOptions; }
  void SetOptions(TXPTabSetOptions value);
  TXPTabSetScrollbuttonsPos ScrollbuttonsPos() const { return FScrollbuttonsPos; }
  void SetScrollbuttonsPos(TXPTabSetScrollbuttonsPos value);
  int StartTab() const { return FStartTab; }
  void SetStartTab(int n);
  TXPUpDown& ScrollButtons() { return *FScrollBtns; }
  // The tab under the mouse, -1 for none.
  int HighlightedIndex() const { return FHighlightedIndex; }
  // This event and OnCustomDrawTab have setters, so code of the class runs when they are assigned;
  // the public event fields further down change without the strip noticing.
  void SetOnCalcImageSize(TCalcImageSizeEvent value);
  const TDrawTabEvent& OnCustomDrawTab() const { return FOnCustomDrawTab; }
  void SetOnCustomDrawTab(TDrawTabEvent value);

  vcl::TRect TabRect(int index) const;
  int IndexOfTabAt(int x, int y) const;
  int GetHitTabIndex(int x, int y) const { return IndexOfTabAt(x, y); }
  vcl::TRect GetImageRectFromTabRect(const vcl::TRect& tabRect, int index) const;
  vcl::TRect GetRightImageRectFromTabRect(const vcl::TRect& tabRect, int index) const;
  vcl::TRect GetTextRectFromTabRect(const vcl::TRect& tabRect, int index) const;
  void ScrollTabs(int delta);
  int ScrollButtonsWidth() const;
  void ScrollLeftClick();
  void ScrollRightClick();
  void MakeTabVisible();
  void CalcTabSizes();
  // A counter rather than a flag, so locks can nest: two calls need two calls of UnlockTabs.
  void LockTabs() { ++FLockTabsChangesCount; }
  void UnlockTabs();

  void SetBounds(int left, int top, int width, int height) override;
  void Loaded() override;

  vcl::TNotifyEvent OnChange;
  TChangedEvent OnChanged;
  TGetTabFontEvent OnGetTabFont;
  TCalcImageSizeEvent OnCalcRightImageSize;
  TDrawTabEvent OnDrawImage;
  TDrawTabEvent OnDrawRightImage;
  TGetTabEnabledEvent OnGetTabEnabled;

 protected:
  // The rectangle comes by value, so an override may shrink or move it without affecting the
  // caller.
  virtual void DrawTab(int index, TXPTabData& data, bool isActive, vcl::TRect rect);
  virtual void DrawTabContent(int index, TXPTabData& data, bool isActive, vcl::TRect rect);
  // Virtual, so a descendant can treat a tab other than the selected one as active.
  virtual bool IsActiveTab(int index) const { return index == FTabIndex; }
  virtual void Change();
  virtual void Changed(int index, TXpTabChangeReason reason);
  virtual void GetTabFont(int index, vcl::TFont& font);

  void Paint() override;
  void Resize() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void CMMouseLeave(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);

 private:
  friend class TXPTabStrings;
  friend class TXPTabSetColors;
  bool IsTabCut(int index, const vcl::TRect& r) const;
  int LastTabRight() const;
  void UpdateTabs();
  void UpdateScrollButtonsEnabled();
  void PlaceScrollButtons();
  void AutoHeight();
  void HighlightTab(int index);

  TXPTabSetMargins FMargins;
  TCalcImageSizeEvent FOnCalcImageSize;
  TDrawTabEvent FOnCustomDrawTab;
  std::unique_ptr<TXPTabStrings> FTabs;
  // With -1 no tab is active, since IsActiveTab compares a tab's index with this value.
  int FTabIndex = -1;
  std::unique_ptr<TXPUpDown> FScrollBtns;
  int FLockTabsChangesCount = 0;
  int FStartTab = 0;
  int FHighlightedIndex = -1;
  std::unique_ptr<TXPTabSetColors> FColors;
  bool FShowActiveTab = false;
  // Hot tracking, the emphasised active font and switching by arrow keys are off until the
  // application turns them on.
  TXPTabSetOptions FOptions{tsoDrawBaseLine, tsoOpenActiveTab, tsoDrawPartlyTabs};
  TXPTabSetScrollbuttonsPos FScrollbuttonsPos = sbpLeft;
};

}  // namespace xp

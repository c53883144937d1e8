/*
 * Keeps a row of tabs measured, scrolled, hit-tested and painted. A change to the string list
 * locks the control, remeasures every tab, clamps the selected index and unlocks, and the last
 * unlock decides whether the scroll buttons are needed. CalcTabSizes stores the sizes in each
 * tab's data, and TabRect adds them up from FStartTab, so painting, hit testing and scrolling all
 * share that geometry. Sizes must therefore be current before anything asks for a rectangle, which
 * is why the methods here measure first and then scroll, place the buttons or repaint.
 */
#include "controls/containers/tabs/XPNiceTabs.h"

#include <algorithm>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

namespace {

// The tab backgrounds of every tab set: the active cell at x 0, the inactive one at x 15, 15 x 15 each.
TAlphaImage& TabImage() {
  // Static, so the loaded image is kept between paints.
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "TXPNICETABSETTAB");
}

}  // namespace

VCL_DEFINE_CLASS(TXPTabSetColors) {}

// Copies the fields directly, without the repaint Store would ask for at each one, then lets
// SetColor pass the background on to the control and repaints once. The link to the tab set is not
// copied, and a source of another type is left to TPersistent.
void TXPTabSetColors::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const TXPTabSetColors*>(&source);
  if (!other) return TPersistent::Assign(source);
  FInactiveColor = other->FInactiveColor;
  FFrameColor = other->FFrameColor;
  FTabColor = other->FTabColor;
  FDelimiterColor = other->FDelimiterColor;
  FActiveTextColor = other->FActiveTextColor;
  FInactiveTextColor = other->FInactiveTextColor;
  FBeginColor = other->FBeginColor;
  FEndColor = other->FEndColor;
  FDisabledFontColor = other->FDisabledFontColor;
  SetColor(other->FColor);
  if (FTabSet) FTabSet->Invalidate();
}

void TXPTabSetColors::SetColor(TColor value) {
  Store(FColor, value);
  // Only the tab set's own colours object may change the control's colour; another one that merely
  // points to the tab set leaves it alone.
  if (FTabSet && &FTabSet->Colors() == this) FTabSet->TControl::SetColor(value);
}

void TXPTabSetColors::Store(TColor& field, TColor value) {
  // An unchanged value costs no repaint.
  if (field == value) return;
  field = value;
  if (FTabSet) FTabSet->Invalidate();
}

TXPTabStrings::TXPTabStrings(TXpNiceTabSet& tabSet) : FTabSet(tabSet) {
  // Every change is measured once, and the index clamped, before the tab set draws again.
  OnChanging = [this] { FTabSet.LockTabs(); };
  // The order matters: clamping needs the new count, and the final unlock needs the new sizes.
  // With three tabs and index 2, deleting the last one clamps 2 to 1 and reports the move as
  // tcrCode. An emptied list clamps to -1.
  OnChange = [this] {
    FTabSet.CalcTabSizes();
    FTabSet.SetTabIndexEx(FTabSet.TabIndex(), tcrCode);
    FTabSet.UnlockTabs();
  };
}

// Each slot of the base list holds a shared TXPTabData, and the caller's object goes inside it as
// StdObject. GetData relies on this wrapping.
void TXPTabStrings::InsertItem(int index, std::string_view s, std::any object) {
  TStringList::InsertItem(index, s, std::make_shared<TXPTabData>(-1, 0, 0, true, std::move(object)));
}

TXPTabData& TXPTabStrings::GetData(int index) const {
  // The reference stays valid while the list entry holds its shared pointer. A slot with any other
  // content makes any_cast throw.
  return *std::any_cast<const std::shared_ptr<TXPTabData>&>(TStringList::GetObject(index));
}

std::any TXPTabStrings::GetObject(int index) const { return GetData(index).StdObject; }

void TXPTabStrings::PutObject(int index, std::any object) {
  std::any slot = TStringList::GetObject(index);
  // A slot without tab data gets a fresh one through the base list, which raises the change events
  // itself.
  if (!slot.has_value()) {
    TStringList::PutObject(index, std::make_shared<TXPTabData>(-1, 0, 0, true, std::move(object)));
    return;
  }
  // The object is swapped inside the existing data, so the tab's sizes and enabled state survive.
  // This bypasses the base list, so both events are raised by hand, and as a pair, because one
  // locks and the other unlocks.
  OnChanging();
  GetData(index).StdObject = std::move(object);
  OnChange();
}

VCL_DEFINE_CLASS(TXpNiceTabSet) {
  c.Message(CM_MOUSELEAVE, &TXpNiceTabSet::CMMouseLeave);
  c.Message(CM_FONTCHANGED, &TXpNiceTabSet::CMFontChanged);
  c.Integer("TabIndex", &TXpNiceTabSet::TabIndex, &TXpNiceTabSet::SetTabIndex);
  c.Enumeration("ScrollbuttonsPos", &TXpNiceTabSet::ScrollbuttonsPos, &TXpNiceTabSet::SetScrollbuttonsPos);
}

TXpNiceTabSet::TXpNiceTabSet()
    : FTabs(std::make_unique<TXPTabStrings>(*this)),
      FScrollBtns(std::make_unique<TXPUpDown>()),
      FColors(std::make_unique<TXPTabSetColors>(this)) {
  SetControlStyle(ControlStyle().Exclude(csSetCaption).Include(csOpaque).Include(csDisplayDragImage));
  SetParentColor(false);
  FScrollBtns->SetVisible(false);
  FScrollBtns->SetFlat(true);
  FScrollBtns->SetKind(udkHorizontal);
  FScrollBtns->SetParent(this);
  FScrollBtns->OnUpClick = [this](TObject*) { ScrollLeftClick(); };
  FScrollBtns->OnDownClick = [this](TObject*) { ScrollRightClick(); };
  TControl::SetColor(FColors->Color());
  // This already runs PlaceScrollButtons, so the buttons and the tab list must exist by now.
  SetBounds(Left(), Top(), 185, 21);
  SetTabStop(false);
  SetTransparent(false);
}

TXpNiceTabSet::~TXpNiceTabSet() {
  // Both handlers refer to this control, so they are cleared before its members are destroyed.
  FTabs->OnChanging = nullptr;
  FTabs->OnChange = nullptr;
  // Detaches the buttons while their parent is still whole; the unique_ptr deletes them
  // afterwards.
  FScrollBtns->SetParent(nullptr);
}

void TXpNiceTabSet::SetTabs(const win::TStrings& value) { FTabs->Assign(value); }

void TXpNiceTabSet::UnlockTabs() {
  // Locks nest, and only the outermost unlock updates the tabs.
  if (--FLockTabsChangesCount == 0) UpdateTabs();
}

// A handler replaces the stored flag completely, and a tab it leaves untouched counts as enabled.
// Without a handler an index outside the list is enabled too, which lets SetTabIndexEx move to -1.
bool TXpNiceTabSet::TabEnabled(int index) {
  if (OnGetTabEnabled) {
    bool enabled = true;
    OnGetTabEnabled(this, index, enabled);
    return enabled;
  }
  return index >= 0 && index < FTabs->Count() ? FTabs->GetData(index).Enabled : true;
}

void TXpNiceTabSet::SetTabEnabled(int index, bool value) {
  // With a handler attached the stored flag is not consulted, so there is nothing to set.
  if (OnGetTabEnabled || index < 0 || index >= FTabs->Count()) return;
  FTabs->GetData(index).Enabled = value;
  Invalidate();
}

void TXpNiceTabSet::SetOptions(TXPTabSetOptions value) {
  if (value == FOptions) return;
  FOptions = value;
  // tsoEmphasizeActiveFont widens the active tab, so a change of options can change the sizes.
  CalcTabSizes();
  Invalidate();
}

void TXpNiceTabSet::SetScrollbuttonsPos(TXPTabSetScrollbuttonsPos value) {
  if (value == FScrollbuttonsPos) return;
  FScrollbuttonsPos = value;
  PlaceScrollButtons();
  UpdateTabs();
}

void TXpNiceTabSet::SetOnCalcImageSize(TCalcImageSizeEvent value) {
  FOnCalcImageSize = std::move(value);
  CalcTabSizes();
  MakeTabVisible();
  Invalidate();
}

void TXpNiceTabSet::SetOnCustomDrawTab(TDrawTabEvent value) {
  FOnCustomDrawTab = std::move(value);
  Invalidate();
}

// Width is the caption plus a margin on both sides, then each image plus one more margin. With
// HorzText 6, a 40 wide caption gives 52, a 10 wide right image makes it 68 and a 16 wide left
// image 90.
void TXpNiceTabSet::CalcTabSizes() {
  LockTabs();
  for (int i = 0; i < FTabs->Count(); ++i) {
    TSize image{0, 0}, right{0, 0};
    if (FOnCalcImageSize) FOnCalcImageSize(this, i, image);
    if (OnCalcRightImageSize) OnCalcRightImageSize(this, i, right);
    std::string caption = FTabs->Get(i);
    // A space stands in for an empty caption so that the tab still gets the height of a text line.
    if (caption.empty()) caption = " ";
    // Reset for each tab, because the emphasized style set for the active one would otherwise
    // carry over to the next.
    Canvas().Font().Assign(Font());
    if (FOptions.Contains(tsoEmphasizeActiveFont) && i == FTabIndex)
      Canvas().Font().SetStyle(Font().Style().Include(fsBold).Include(fsUnderline));
    TSize size = Canvas().TextExtent(caption);
    size.cy = std::max({size.cy, image.cy, right.cy}) + 2 * FMargins.VertText;
    size.cx += 2 * FMargins.HorzText;
    if (right.cx > 0) size.cx += FMargins.HorzText + right.cx;
    if (image.cx > 0) size.cx += image.cx + FMargins.HorzText;
    TXPTabData& data = FTabs->GetData(i);
    data.TabSize = size;
    data.ImageSize = image;
    data.RightImageSize = right;
  }
  // Lowers the count directly instead of calling UnlockTabs, so measuring never starts an update
  // by itself; callers scroll and repaint as they need.
  --FLockTabsChangesCount;
}

int TXpNiceTabSet::ScrollButtonsWidth() const { return FScrollBtns->Visible() ? FScrollBtns->Width() : 0; }

// Neighbours overlap by one pixel to share a border: widths 50, 60 and 40 from FStartTab 0 put the
// third tab at 49 + 59 = 108, ending at 148. Tabs scrolled off to the left get an empty rectangle,
// and the right edge may lie beyond the control.
TRect TXpNiceTabSet::TabRect(int index) const {
  if (index < FStartTab || index >= FTabs->Count()) return {};
  int x = FScrollBtns->Visible() && FScrollbuttonsPos == sbpLeft ? ScrollButtonsWidth() + 3 : 0;
  int h = FTabs->GetData(index).TabSize.cy;
  for (int t = FStartTab; t < index; ++t) {
    const TSize& size = FTabs->GetData(t).TabSize;
    x += size.cx - 1;
    h = std::max(h, size.cy);
  }
  return {x, 0, x + FTabs->GetData(index).TabSize.cx, h};
}

// Without tsoDrawPartlyTabs a tab crossing the right edge is neither drawn nor hit. The first
// shown tab is exempt, so a very narrow control still shows one.
bool TXpNiceTabSet::IsTabCut(int index, const TRect& r) const {
  return !FOptions.Contains(tsoDrawPartlyTabs) && r.Right > Width() && index != FStartTab;
}

// On the pixel column two tabs share, the lower index wins.
int TXpNiceTabSet::IndexOfTabAt(int x, int y) const {
  for (int i = 0; i < FTabs->Count(); ++i) {
    TRect r = TabRect(i);
    if (!IsTabCut(i, r) && r.Contains({x, y})) return i;
  }
  return -1;
}

TRect TXpNiceTabSet::GetImageRectFromTabRect(const TRect& tabRect, int index) const {
  const TSize& image = FTabs->GetData(index).ImageSize;
  return Bounds(tabRect.Left + FMargins.HorzText, (tabRect.Top + tabRect.Bottom - image.cy) / 2, image.cx, image.cy);
}

TRect TXpNiceTabSet::GetRightImageRectFromTabRect(const TRect& tabRect, int index) const {
  const TSize& right = FTabs->GetData(index).RightImageSize;
  // The empty result also tells DrawTabContent to skip the right image.
  if (right.cx == 0 || right.cy == 0) return {};
  int y = (tabRect.Top + tabRect.Bottom - right.cy) / 2;
  return {tabRect.Right - FMargins.HorzText - right.cx, y, tabRect.Right - FMargins.HorzText, y + right.cy};
}

// Takes the images and their gaps off both sides. In a tab from 0 to 90 with HorzText 6, ImageGap
// 4 and images 16 and 10 wide, the text runs from 26 to 70.
TRect TXpNiceTabSet::GetTextRectFromTabRect(const TRect& tabRect, int index) const {
  const TXPTabData& data = FTabs->GetData(index);
  TRect r = tabRect;
  if (data.ImageSize.cx > 0) r.Left += FMargins.HorzText + data.ImageSize.cx + FMargins.ImageGap;
  if (data.RightImageSize.cx > 0) r.Right -= FMargins.HorzText + data.RightImageSize.cx + FMargins.ImageGap;
  return r;
}

void TXpNiceTabSet::SetTabIndexEx(int index, TXpTabChangeReason reason) {
  index = std::clamp(index, -1, FTabs->Count() - 1);
  // Choosing the current tab again raises no events, and a disabled tab is refused.
  if (index == FTabIndex || !TabEnabled(index)) return;
  // Set before measuring, since the emphasized font depends on it. The events come after sizes and
  // scrolling, so handlers see the finished state.
  FTabIndex = index;
  CalcTabSizes();
  MakeTabVisible();
  UpdateScrollButtonsEnabled();
  Change();
  Changed(index, reason);
  Invalidate();
}

void TXpNiceTabSet::Change() {
  if (OnChange) OnChange(this);
}

void TXpNiceTabSet::Changed(int index, TXpTabChangeReason reason) {
  if (OnChanged) OnChanged(this, index, reason);
}

void TXpNiceTabSet::GetTabFont(int index, TFont& font) {
  if (OnGetTabFont) OnGetTabFont(this, index, font);
}

// Counted from FStartTab, so the result shrinks as tabs scroll off to the left; it is 0 without
// tabs.
int TXpNiceTabSet::LastTabRight() const { return FTabs->Count() ? TabRect(FTabs->Count() - 1).Right : 0; }

void TXpNiceTabSet::SetStartTab(int n) {
  const int count = FTabs->Count();
  const int limit = Width();
  n = std::clamp(n, 0, std::max(count - 1, 0));
  const int old = FStartTab;
  if (FShowActiveTab && FTabIndex >= 0 && FTabIndex < FStartTab) {
    FStartTab = FTabIndex;
  } else {
    FStartTab = n;
    // Steps back while the last tab still fits, so scrolling right leaves no needless gap. Four
    // tabs 50 wide in a width of 120 end at 50 from start 3, at 99 from start 2 and at 148 from
    // start 1, so a request for 3 settles on 2.
    while (FStartTab > 0 && LastTabRight() <= limit) {
      n = FStartTab;
      --FStartTab;
    }
    // Moves right until the active tab's right edge fits. Once the start passes that tab its
    // rectangle is empty and the loop ends.
    if (FShowActiveTab)
      while (FTabIndex >= 0 && TabRect(FTabIndex).Right > limit && FStartTab < count - 1) {
        ++FStartTab;
        n = FStartTab;
      }
    FStartTab = n;
  }
  // An active tab wider than the control is passed by the loop above; this brings the start back
  // to it.
  if (FShowActiveTab && FTabIndex >= 0 && FTabIndex < FStartTab) FStartTab = FTabIndex;
  if (FStartTab != old) Invalidate();
}

void TXpNiceTabSet::ScrollTabs(int delta) {
  SetStartTab(FStartTab + delta);
  UpdateScrollButtonsEnabled();
}

void TXpNiceTabSet::MakeTabVisible() {
  // The flag is raised for this one call only, so later scrolling by the arrows may move the
  // active tab out of view.
  FShowActiveTab = true;
  SetStartTab(FStartTab);
  FShowActiveTab = false;
  UpdateScrollButtonsEnabled();
}

void TXpNiceTabSet::ScrollLeftClick() {
  if (FOptions.Contains(tsoSwitchTabsByArrows)) {
    // The check stops at the first tab, because -1 is a valid index for no selection.
    if (FTabIndex > 0) SetTabIndex(FTabIndex - 1);
    return;
  }
  FShowActiveTab = false;
  ScrollTabs(-1);
}

void TXpNiceTabSet::ScrollRightClick() {
  if (FOptions.Contains(tsoSwitchTabsByArrows)) {
    SetTabIndex(FTabIndex + 1);
    return;
  }
  FShowActiveTab = false;
  ScrollTabs(1);
}

void TXpNiceTabSet::UpdateTabs() {
  if (FLockTabsChangesCount > 0) return;
  const int start = FStartTab;
  // LastTabRight counts from the first shown tab, so the full width can only be compared with the
  // control from start 0. The old start returns if the buttons are needed.
  FStartTab = 0;
  PlaceScrollButtons();
  FScrollBtns->SetVisible(LastTabRight() > Width());
  if (FScrollBtns->Visible()) FStartTab = start;
  else SetStartTab(0);
  UpdateScrollButtonsEnabled();
  Invalidate();
}

void TXpNiceTabSet::UpdateScrollButtonsEnabled() {
  FScrollBtns->SetUpEnabled(FStartTab > 0);
  // Scrolling right needs a later tab to start from and a last tab that still ends beyond the
  // edge.
  FScrollBtns->SetDownEnabled(FStartTab < FTabs->Count() - 1 && LastTabRight() > ClientRect().Right);
}

void TXpNiceTabSet::PlaceScrollButtons() {
  // Each button is a square one pixel lower than the first tab. With a tab height of 20 the pair
  // is 38 wide and 19 high, and at the right of a 200 wide control it starts at 162. Without tabs
  // the control's height is used.
  int h = FTabs->Count() ? FTabs->GetData(0).TabSize.cy - 1 : Height();
  FScrollBtns->SetBounds(FScrollbuttonsPos == sbpLeft ? 0 : Width() - 2 * h, 1, 2 * h, h);
}

void TXpNiceTabSet::AutoHeight() {
  // Loading is skipped because Loaded calls this again once the sizes are measured.
  if (ComponentState().Contains(csLoading) || FTabs->Count() == 0) return;
  SetHeight(FTabs->GetData(0).TabSize.cy + 1);
}

void TXpNiceTabSet::SetBounds(int left, int top, int width, int height) {
  TXPCustomTransparentControl::SetBounds(left, top, width, height);
  if (FScrollBtns) PlaceScrollButtons();
}

void TXpNiceTabSet::Loaded() {
  // The inherited call comes first because it ends the loading state, without which AutoHeight
  // would return at once.
  TXPCustomTransparentControl::Loaded();
  CalcTabSizes();
  PlaceScrollButtons();
  AutoHeight();
  MakeTabVisible();
}

void TXpNiceTabSet::Resize() {
  if (!FScrollBtns) return TXPCustomTransparentControl::Resize();
  // Visible buttons on the left would count in LastTabRight: tabs 180 wide with 40 wide buttons
  // reach 223, too much for a width of 200 that they fit without buttons. Hiding them first lets
  // UpdateTabs judge the tabs alone.
  FScrollBtns->SetVisible(false);
  CalcTabSizes();
  TXPCustomTransparentControl::Resize();
  AutoHeight();
  UpdateTabs();
  MakeTabVisible();
}

void TXpNiceTabSet::CMFontChanged(TMessage& message) {
  Inherited(message);
  CalcTabSizes();
  MakeTabVisible();
  Invalidate();
}

void TXpNiceTabSet::Paint() {
  HDC dc = Canvas().Handle();
  TRect r = ClientRect();
  if (FTransparent) {
    DrawParentBackground(*this, dc, nullptr);
  } else {
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().Brush().SetColor(FColors->Color());
    Canvas().FillRect(r);
  }
  if (FOptions.Contains(tsoDrawBaseLine)) {
    Canvas().Pen().SetColor(FColors->FrameColor());
    Canvas().MoveTo(r.Left, r.Top);
    Canvas().LineTo(r.Right, r.Top);
    if (FScrollBtns->Visible()) {
      TRect b = FScrollBtns->BoundsRect();
      int x = FScrollbuttonsPos == sbpRight ? b.Left - 1 : b.Right;
      Canvas().Pen().SetColor(FColors->DelimiterColor());
      Canvas().MoveTo(x, b.Top);
      Canvas().LineTo(x, b.Bottom);
      // The tabs are clipped at the delimiter, so a partly shown one does not run under the
      // buttons.
      if (FScrollbuttonsPos == sbpRight) r.Right = x;
      else r.Left = x;
    }
  }
  TClipScope clip(dc, r);
  const int count = FTabs->Count();
  // The active tab is drawn last so that its edges cover the shared pixel on both sides: five tabs
  // with index 2 are drawn 4, 3, 1, 0, 2. With index -1 this loop draws them all.
  for (int i = count - 1; i > FTabIndex; --i) DrawTab(i, FTabs->GetData(i), IsActiveTab(i), TabRect(i));
  for (int i = std::min(FTabIndex, count) - 1; i >= 0; --i) DrawTab(i, FTabs->GetData(i), IsActiveTab(i), TabRect(i));
  if (FTabIndex >= 0 && FTabIndex < count)
    DrawTab(FTabIndex, FTabs->GetData(FTabIndex), IsActiveTab(FTabIndex), TabRect(FTabIndex));
}

void TXpNiceTabSet::DrawTab(int index, TXPTabData& data, bool isActive, TRect rect) {
  if (index < FStartTab || index >= FTabs->Count() || IsTabCut(index, rect)) return;
  // The handler replaces only the background; images and caption are still drawn after it.
  if (FOnCustomDrawTab) {
    FOnCustomDrawTab(this, index, data, rect, isActive);
  } else if (TBitmap* cells = TabImage().Handle()) {
    // The inner rectangle from 5 to 10 leaves 5 pixel corners that keep their shape while the
    // middle is fitted to the tab.
    DrawBitmapNineGrid(rect, Rect(5, 5, 10, 10), Bounds(isActive ? 0 : 15, 0, 15, 15), Canvas().Handle(), *cells, true,
                       false);
  }
  DrawTabContent(index, data, isActive, rect);
}

void TXpNiceTabSet::DrawTabContent(int index, TXPTabData& data, bool isActive, TRect rect) {
  TRect text = GetTextRectFromTabRect(rect, index);
  if (OnDrawImage) {
    TRect image = GetImageRectFromTabRect(rect, index);
    OnDrawImage(this, index, data, image, isActive);
  }
  TRect right = GetRightImageRectFromTabRect(rect, index);
  if (OnDrawRightImage && !right.IsEmpty()) OnDrawRightImage(this, index, data, right, isActive);
  TFont font;
  // Works on a copy, so the control's own font is untouched. Later steps override earlier ones:
  // disabled over active or inactive, hot tracking over both, and the OnGetTabFont handler last.
  font.Assign(Font());
  font.SetColor(isActive ? FColors->ActiveTextColor() : FColors->InactiveTextColor());
  if (!TabEnabled(index)) font.SetColor(FColors->DisabledFontColor());
  if (FOptions.Contains(tsoHotTrack) && index == FHighlightedIndex) {
    font.SetColor(clHotLight);
    font.SetStyle(font.Style().Include(fsUnderline));
  }
  if (FOptions.Contains(tsoEmphasizeActiveFont) && isActive) font.SetStyle(font.Style().Include(fsBold));
  GetTabFont(index, font);
  TXPDrawCaptionFlags flags;
  if (FSmoothDraw) flags = flags.Include(dcfSmoothText);
  DrawControlText(Canvas(), text, FTabs->Get(index), font, font.Color(), taCenter, tlCenter, flags, epNone, 100);
}

// An index of -1 clears the highlight. An unchanged index returns early, so moving within one tab
// causes no repaints.
void TXpNiceTabSet::HighlightTab(int index) {
  if (!FOptions.Contains(tsoHotTrack) && !FOptions.Contains(tsoHotTrackTab)) return;
  if (ComponentState().Contains(csDesigning) || index == FHighlightedIndex) return;
  // Our controls paint into the form's back buffer, so a hot change repaints rather than drawing at once.
  FHighlightedIndex = index;
  Invalidate();
}

void TXpNiceTabSet::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    int index = GetHitTabIndex(x, y);
    if (index >= 0) SetTabIndexEx(index, tcrUser);
    if (TabStop() && CanFocus()) SetFocus();
  }
  // Called last, so a mouse handler already sees the new tab selected.
  TXPCustomTransparentControl::MouseDown(button, shift, x, y);
}

void TXpNiceTabSet::MouseMove(TShiftState shift, int x, int y) {
  HighlightTab(IndexOfTabAt(x, y));
  TXPCustomTransparentControl::MouseMove(shift, x, y);
}

void TXpNiceTabSet::CMMouseLeave(TMessage& message) {
  // No further mouse moves arrive once the pointer is outside, so the highlight has to be cleared
  // here.
  HighlightTab(-1);
  Inherited(message);
}

}  // namespace xp

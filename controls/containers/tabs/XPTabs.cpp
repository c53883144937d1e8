/*
 * Lays out, paints and operates a page control with slanted tabs. Tab rectangles are computed
 * afresh from caption, font, images and the first shown tab, and painting, hit testing and
 * scrolling all use that one calculation. A change in size, font or images measures the page
 * rectangle and realigns; alignment then places the scroll buttons, shows them if the tabs are too
 * wide and brings the active tab into view. One flag decides how the first shown tab is settled:
 * around the active tab, or freely after a click on a scroll button.
 */
#include "controls/containers/tabs/XPTabs.h"

#include "controls/containers/ContainerDrawing.h"

#include <algorithm>
#include <array>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/ImageListLink.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "runtime/diagnostics/Exception.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPPageCtrlColors) {}
VCL_DEFINE_CLASS(TXPTabSheet) {}
VCL_DEFINE_CLASS(TXPPageControl) {}

VCL_DEFINE_CLASS(TXPCustomPageControl) {
  c.Message(CM_MOUSELEAVE, &TXPCustomPageControl::CMMouseLeave);
  c.Message(CM_DIALOGKEY, &TXPCustomPageControl::CMDialogKey);
  c.Message(CM_DIALOGCHAR, &TXPCustomPageControl::CMDialogChar);
  c.Message(CM_FONTCHANGED, &TXPCustomPageControl::CMFontChanged);
}

// --- Colours ---

void TXPPageCtrlColors::Assign(const TPersistent& source) {
  // A source of another class is left to the base class. Otherwise the colours go through their
  // setters, so equal values cause no repaint.
  auto* other = dynamic_cast<const TXPPageCtrlColors*>(&source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  SetColor(other->FColor);
  SetFrameColor(other->FFrameColor);
  SetTabFrameColor(other->FTabFrameColor);
  SetActiveTabColor(other->FActiveTabColor);
  SetInactiveTabColor(other->FInactiveTabColor);
  SetActiveTextColor(other->FActiveTextColor);
  SetInactiveTextColor(other->FInactiveTextColor);
}

void TXPPageCtrlColors::SetColor(TColor value) {
  if (FColor == value) return;
  FColor = value;
  // Only the control's own colour set passes its background on; another set that points to the
  // same control keeps the value to itself.
  if (FPageCtrl && &FPageCtrl->Colors() == this) FPageCtrl->SetColor(value);
}

void TXPPageCtrlColors::SetFrameColor(TColor value) {
  if (FFrameColor == value) return;
  FFrameColor = value;
  if (FPageCtrl) FPageCtrl->Invalidate();
}

// Tab colours show in the strip alone, so redrawing the tabs is enough, while a new frame colour
// invalidates the whole control.
void TXPPageCtrlColors::StoreTabColor(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  if (FPageCtrl) FPageCtrl->DrawTabs();
}

// --- Tab sheet ---

TXPTabSheet::TXPTabSheet() { SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible}); }

void TXPTabSheet::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  Invalidate();
}

void TXPTabSheet::ValidateContainer(const TWinControl& container) {
  // Only a sheet with an owner is held to a page control; one without an owner passes in any
  // container.
  if (Owner() && !dynamic_cast<const TXPCustomPageControl*>(&container))
    throw rt::Exception(ClassName() + " can be inserted only in TXPCustomPageControl.");
}

void TXPTabSheet::Paint() { PaintContainerBackground(*this, Canvas(), FTransparent); }

// --- Page control ---

TXPCustomPageControl::TXPCustomPageControl()
    : FColors(std::make_unique<TXPPageCtrlColors>(this)), FScrollBtns(std::make_unique<TXPUpDown>()) {
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption} + TControlStyle{csDisplayDragImage});
  SetParentColor(false);
  SetColor(FColors->Color());
  // The buttons stay hidden until alignment or UpdateTabs finds that the tabs do not fit.
  FScrollBtns->SetVisible(false);
  FScrollBtns->SetFlat(true);
  FScrollBtns->SetKind(udkHorizontal);
  FScrollBtns->SetParent(this);
  FScrollBtns->OnUpClick = [this](TObject*) {
    // With the flag on, SetStartTab would pull the active tab back into view and undo the click.
    FShowActiveTab = false;
    ScrollTabs(-1);
  };
  FScrollBtns->OnDownClick = [this](TObject*) {
    FShowActiveTab = false;
    ScrollTabs(1);
  };
  // Comes after the buttons are set up, because Resize runs UpdateTabs, which uses them.
  SetBounds(Left(), Top(), 300, 200);
  SetTabStop(false);
}

TXPCustomPageControl::~TXPCustomPageControl() {
  // Unlinks the image list first, so a later change in it cannot call back into a destroyed
  // control.
  SetImages(nullptr);
  // FScrollBtns owns the buttons, so they leave the control's child list before the members are
  // destroyed.
  FScrollBtns->SetParent(nullptr);
}

// Tab indexes count visible pages, and TabSheet turns them back into page indexes. A last page
// with visible index 2 gives 3 tabs.
int TXPCustomPageControl::TabCount() const { return TabToVisibleIndex(PageCount() - 1) + 1; }

TWinXPTabSheet* TXPCustomPageControl::TabSheet(int tabIndex) const { return Pages(VisibleToTabIndex(tabIndex)); }

void TXPCustomPageControl::SetStartMargin(int value) {
  if (FStartMargin == value) return;
  FStartMargin = value;
  // A new margin or overlap moves the tabs, so fit and scroll position are judged again; a plain
  // redraw would not do.
  UpdateTabs();
}

void TXPCustomPageControl::SetOverlapTabs(bool value) {
  if (FOverlapTabs == value) return;
  FOverlapTabs = value;
  UpdateTabs();
}

void TXPCustomPageControl::SetHotTrack(bool value) {
  if (FHotTrack == value) return;
  FHotTrack = value;
  DrawTabs();
}

void TXPCustomPageControl::SetTabsVisible(bool value) {
  if (FTabsVisible == value) return;
  FTabsVisible = value;
  // Hiding the tabs makes the strip height 0, which gives its space to the pages.
  CalcDisplayRect();
  Invalidate();
}

void TXPCustomPageControl::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  CalcDisplayRect();
  Invalidate();
}

void TXPCustomPageControl::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  Invalidate();
}

void TXPCustomPageControl::SetImages(TCustomImageList* value) {
  if (FImages == value) return;
  // A change inside the list can alter the image size and with it the tab sizes, so the handler
  // measures again before it repaints.
  LinkImageList(*this, FImages, FImageChangeLink, value, [this](TObject*) {
    CalcDisplayRect();
    MakeTabVisible();
    Invalidate();
  });
  if (!ComponentState().Contains(csDestroying)) {
    CalcDisplayRect();
    MakeTabVisible();
    Invalidate();
  }
}

void TXPCustomPageControl::Notification(TComponent* component, TOperation operation) {
  TWinXPPageControl::Notification(component, operation);
  // The list is already on its way out here, so the references are just dropped, without a new
  // layout.
  if (operation == opRemove && component == FImages) {
    FImageChangeLink.reset();
    FImages = nullptr;
  }
}

// --- Geometry ---

TSize TXPCustomPageControl::TabSize(int tabIndex) {
  TWinXPTabSheet* sheet = TabSheet(tabIndex);
  if (!sheet) return {0, 0};
  // Width is reserved only for a sheet that has an image, but height for all sheets, so tabs with
  // and without images are equally tall. A 16 by 16 list adds 18 to the width: the image and a gap
  // of 2.
  int imageWidth = FImages && sheet->ImageIndex() >= 0 ? FImages->Width() + 2 : 0;
  int imageHeight = FImages ? FImages->Height() : 0;
  // Drawing can leave another font in the canvas, and the text has to be measured in the control's
  // own.
  Canvas().Font().Assign(Font());
  return XPTabSizeFromText(Canvas().TextExtent(sheet->Caption()), imageWidth, imageHeight);
}

// Text of 40 by 13 with a 16 pixel image and its gap gives height 16 + 4 = 20, c = 10, r = 0 and
// width 40 + 2 * 14 + 18 = 86. Without an image the height is 17, so c = 8, r = 1 and the width is
// 40 + 2 * 13 = 66.
TSize XPTabSizeFromText(TSize text, int imageWidth, int imageHeight) {
  TSize size = text;
  size.cy = std::max(size.cy, imageHeight) + 4;
  // The slanted sides take about half the tab's height each.
  const int c = size.cy / 2, r = size.cy - 2 * c;
  size.cx += 2 * (c + r + 4) + imageWidth;
  return size;
}

// Gives the pixels by which neighbours cover each other, about a quarter of the height plus 2:
// height 20 gives 7, height 17 gives 6.
int XPTabOverlap(bool overlapTabs, int tabCount, int firstTabHeight) {
  if (!overlapTabs) return 0;
  if (tabCount == 0) return 1;
  return (firstTabHeight - firstTabHeight / 2) / 2 + 2;
}

// The tallest tab sets the height. The result is 0 when tabs are hidden or there are none, and
// callers take that as no strip.
int TXPCustomPageControl::StripHeight() {
  if (!FTabsVisible) return 0;
  int h = 0;
  for (int t = 0; t < TabCount(); ++t) h = std::max(h, TabSize(t).cy);
  return h;
}

void TXPCustomPageControl::CalcDisplayRect() {
  MeasureDisplayRect();
  if (StripHeight() != 0) PlaceScrollButtons();
  Realign();
}

// A client area of 300 by 200 with a 20 pixel strip on top leaves (0, 20, 300, 200), and with a
// single border (1, 21, 299, 199). Paint draws the border into that freed pixel.
void TXPCustomPageControl::MeasureDisplayRect() {
  FDisplayRect = ClientRect();
  const int h = StripHeight();
  if (TabPosition() == tpTop)
    FDisplayRect.Top += h;
  else
    FDisplayRect.Bottom -= h;
  if (FBorderStyle == bsSingle) FDisplayRect = Rect(FDisplayRect.Left + 1, FDisplayRect.Top + 1,
                                                    FDisplayRect.Right - 1, FDisplayRect.Bottom - 1);
}

void TXPCustomPageControl::PlaceScrollButtons() {
  const int h = StripHeight();
  if (h == 0) return;
  // Bottom tabs mirror the top tabs' place: the buttons sit at the strip's right end.
  const int top = TabPosition() == tpTop ? 0 : Height() - h;
  // Two square buttons side by side, each as high as the strip: width 300 and height 20 put them
  // at 260, 40 wide.
  FScrollBtns->SetBounds(Width() - 2 * h, top, 2 * h, h);
}

void TXPCustomPageControl::AdjustClientRect(TRect& rect) const {
  // Pages come and go through the page list without telling this class: the page rectangle is
  // measured whenever the children are aligned.
  auto& self = const_cast<TXPCustomPageControl&>(*this);
  self.MeasureDisplayRect();
  // The incoming rectangle is replaced, not narrowed.
  rect = FDisplayRect;
}

void TXPCustomPageControl::AlignControls(TControl* control, TRect& rect) {
  TWinXPPageControl::AlignControls(control, rect);
  // Moving or showing the buttons, which are children themselves, can start another alignment. The
  // nested call still aligns the children but stops here, which prevents endless recursion.
  if (FInAlign) return;
  FInAlign = true;
  PlaceScrollButtons();
  // Fit is measured from the first tab against the full width, so the answer depends neither on
  // the scroll position nor on whether the buttons are showing.
  const bool fits = !FTabsVisible || LastTabRightFromFirst() <= Width();
  if (FScrollBtns->Visible() == fits) FScrollBtns->SetVisible(!fits);
  MakeTabVisible();
  FInAlign = false;
}

void TXPCustomPageControl::Resize() {
  CalcDisplayRect();
  TWinXPPageControl::Resize();
  UpdateTabs();
}

// Each tab starts where the previous one ends, less the overlap. With no margin, widths 86 and 66
// and overlap 7, the second tab runs from 79 to 145. Tabs scrolled off to the left and indexes
// past the end get an empty rectangle, which no point can hit.
TRect TXPCustomPageControl::TabRect(int tabIndex) {
  if (tabIndex < FStartTab || tabIndex >= TabCount()) return {};
  const int overlap = XPTabOverlap(FOverlapTabs, TabCount(), TabSize(0).cy);
  int x = FStartMargin;
  TSize size = TabSize(tabIndex);
  int h = size.cy;
  for (int t = FStartTab; t < tabIndex; ++t) {
    TSize other = TabSize(t);
    x += other.cx - overlap;
    h = std::max(h, other.cy);
  }
  if (TabPosition() == tpTop) return Rect(x, 0, x + size.cx, h);
  // Sits one pixel higher than the strip so that its top row lies on the frame line: height 200
  // and a 20 pixel tab give 179 to 199, and PaintTabs draws the line at 179.
  return Rect(x, Height() - h - 1, x + size.cx, Height() - 1);
}

// Goes from the left, so where two tabs overlap the lower index wins.
int TXPCustomPageControl::IndexOfTabAt(int x, int y) {
  for (int t = 0; t < TabCount(); ++t)
    if (TRect r = TabRect(t); x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return t;
  return -1;
}

int TXPCustomPageControl::LastTabRight() { return TabCount() == 0 ? 0 : TabRect(TabCount() - 1).Right; }

// TabRect counts from FStartTab, so that is set to 0 for the measurement and must be put back
// before returning.
int TXPCustomPageControl::LastTabRightFromFirst() {
  const int start = FStartTab;
  FStartTab = 0;
  const int right = LastTabRight();
  FStartTab = start;
  return right;
}

void TXPCustomPageControl::UpdateTabs() {
  // Showing or hiding the buttons may realign the control, and alignment can move the start, so
  // the old position is kept and restored while the buttons are visible.
  const int start = FStartTab;
  FScrollBtns->SetVisible(FTabsVisible && LastTabRightFromFirst() > Width());
  if (FScrollBtns->Visible())
    FStartTab = start;
  else
    SetStartTab(0);
  Realign();
  DrawTabs();
}

// The wanted start is only a request: it is clamped to the existing tabs and then adjusted, either
// to show the active tab or to leave no needless gap at the right.
void TXPCustomPageControl::SetStartTab(int n) {
  const int count = TabCount();
  // Visible buttons cover the right end of the strip, so tabs have to end before them.
  const int limit = FScrollBtns->Visible() ? FScrollBtns->Left() : Width();
  const int old = FStartTab;
  const int active = TabIndex();
  // The inner max keeps the upper bound at 0 when there are no tabs; std::clamp needs bounds in
  // order.
  FStartTab = std::clamp(n, 0, std::max(count - 1, 0));
  if (FShowActiveTab && active >= 0) {
    if (active < FStartTab) FStartTab = active;
    // Advance while the active tab reaches past the limit, at the latest until the start passes it.
    while (FStartTab <= active && TabRect(active).Right >= limit && FStartTab < count - 1) ++FStartTab;
  } else {
    // Steps back to the left while the last tab still fits, and undoes the step that goes too far.
    // Five tabs of 100 without overlap or margin, limit 260 and start 4: start 3 puts the last
    // right edge at 200, start 2 at 300, so it stays at 3.
    while (FStartTab > 0) {
      --FStartTab;
      if (LastTabRight() > limit) {
        ++FStartTab;
        break;
      }
    }
  }
  FScrollBtns->SetUpEnabled(FStartTab > 0);
  // Scrolling right is offered only while the last tab is cut off and a later tab is left to start
  // from.
  FScrollBtns->SetDownEnabled(FStartTab < count - 1 && LastTabRight() > limit);
  if (FStartTab != old) Invalidate();
}

// Lends SetStartTab the flag for one call and restores it, so a position chosen with the scroll
// buttons is not pinned to the active tab afterwards.
void TXPCustomPageControl::MakeTabVisible() {
  const bool saved = FShowActiveTab;
  FShowActiveTab = true;
  SetStartTab(FStartTab);
  FShowActiveTab = saved;
}

// --- Selection ---

bool TXPCustomPageControl::CanSelectTab(int index) const {
  // Takes a page index, not a tab index; the two differ once a page is hidden.
  TWinXPTabSheet* page = Pages(index);
  return page && page->Enabled();
}

void TXPCustomPageControl::SelectNextPage(bool goForward) {
  // One question to OnChanging and one OnChange per change: the tab change asks and reports.
  TWinXPTabSheet* next = FindNextPage(ActivePage(), goForward, true);
  if (next && next != ActivePage()) SetTabIndex(next->TabIndex());
  MakeTabVisible();
}

// --- Painting ---

void TXPCustomPageControl::Paint() {
  TCanvas& canvas = Canvas();
  PaintContainerBackground(*this, canvas, FTransparent);
  if (!FTransparent && FBorderStyle == bsSingle) {
    canvas.Pen().SetColor(FColors->FrameColor());
    canvas.Brush().SetColor(FColors->Color());
    const TRect& d = FDisplayRect;
    // Goes one pixel outside the page rectangle, which was shrunk by that much, so the pages do
    // not cover the border.
    canvas.Rectangle(d.Left - 1, d.Top - 1, d.Right + 1, d.Bottom + 1);
  }
  PaintTabs();
}

void TXPCustomPageControl::PaintTabs() {
  if (!FTabsVisible) return;
  TCanvas& canvas = Canvas();
  const int h = StripHeight();
  const bool top = TabPosition() == tpTop;
  TRect strip = top ? Rect(0, 0, Width(), h) : Rect(0, Height() - h, Width(), Height());
  canvas.Pen().SetColor(FColors->FrameColor());
  // The line lies just outside the strip, so the parent background drawn next does not wipe it
  // out.
  const int line = top ? strip.Bottom : strip.Top - 1;
  canvas.MoveTo(strip.Left, line);
  canvas.LineTo(strip.Right, line);
  DrawParentBackground(*this, canvas.Handle(), &strip);
  // Tabs to the left cover their right neighbours; the active tab covers both.
  const int active = TabIndex();
  const int count = TabCount();
  auto drawAt = [&](int t) {
    if (TWinXPTabSheet* sheet = TabSheet(t); sheet && t >= FStartTab) DrawTab(t, *sheet, TabRect(t));
  };
  // With five tabs and tab 2 active the order is 4, 3, 1, 0, 2. With no active tab this loop draws
  // them all and the next one has nothing to do.
  for (int t = count - 1; t > active; --t) drawAt(t);
  for (int t = std::min(active, count) - 1; t >= 0; --t) drawAt(t);
  if (active >= 0) drawAt(active);
}

void TXPCustomPageControl::DrawTab(int index, TWinXPTabSheet& sheet, TRect rect) {
  // The handler replaces the tab's shape only; image and caption are still drawn here, in the full
  // rectangle instead of the part between the slants.
  if (OnDrawTab) {
    OnDrawTab(this, Canvas(), index == TabIndex(), index == FHighlightedIndex, rect);
    DrawTabContent(index, sheet, rect);
    return;
  }
  TCanvas& canvas = Canvas();
  const TColor fill = index == TabIndex() ? FColors->ActiveTabColor() : FColors->InactiveTabColor();
  canvas.Pen().SetColor(FColors->TabFrameColor());
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(fill);
  const TRect& r = rect;
  // The same split as in XPTabSizeFromText: height 20 gives c = 10 and q = 0, height 17 gives 8
  // and 1. The slants must take no more than was reserved there, or the caption loses room.
  const int c = r.Height() / 2, q = r.Height() - 2 * c;
  if (TabPosition() == tpTop) {
    const std::array<TPoint, 6> points{{{r.Left, r.Bottom},
                                        {r.Left + c - 1, r.Top + q},
                                        {r.Left + c + q, r.Top},
                                        {r.Right - c - q, r.Top},
                                        {r.Right - c, r.Top + q},
                                        {r.Right - 1, r.Bottom}}};
    canvas.Polygon(points);
    // Draws over the tab's base in its own colour, so no frame line separates it from the page.
    canvas.Pen().SetColor(fill);
    canvas.MoveTo(r.Left + 1, r.Bottom);
    canvas.LineTo(r.Right - 1, r.Bottom);
  } else {
    const std::array<TPoint, 6> points{{{r.Left, r.Top},
                                        {r.Left + c - 1, r.Bottom - q - 1},
                                        {r.Left + c + q, r.Bottom - 1},
                                        {r.Right - c - q, r.Bottom - 1},
                                        {r.Right - c, r.Bottom - q - 1},
                                        {r.Right - 1, r.Top}}};
    canvas.Polygon(points);
    canvas.Pen().SetColor(fill);
    canvas.MoveTo(r.Left + 1, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
  }
  DrawTabContent(index, sheet, Rect(r.Left + c + q, r.Top, r.Right - c - q, r.Bottom));
}

void TXPCustomPageControl::DrawTabContent(int index, TWinXPTabSheet& sheet, TRect rect) {
  TCanvas& canvas = Canvas();
  if (sheet.ImageIndex() >= 0 && FImages) {
    // Centred vertically: a 16 pixel image in a tab from 0 to 20 starts at 2. The gap added after
    // it has to match the one counted in TabSize.
    FImages->Draw(canvas, rect.Left, (rect.Top + rect.Bottom - FImages->Height()) / 2, sheet.ImageIndex(), true);
    rect.Left += FImages->Width() + 2;
  }
  // Works on a copy, so the colour and underline do not end up in the control's own font.
  TFont font;
  font.Assign(Font());
  font.SetColor(index == TabIndex() ? FColors->ActiveTextColor() : FColors->InactiveTextColor());
  if (FHotTrack && index == FHighlightedIndex) {
    font.SetColor(clHotLight);
    font.SetStyle(font.Style().Include(fsUnderline));
  }
  TXPDrawCaptionFlags flags;
  if (FSmoothDraw) flags = flags.Include(dcfSmoothText).Include(dcfCustomUnderline);
  DrawControlText(canvas, rect, sheet.Caption(), font, font.Color(), taCenter, tlCenter, flags, epNone, 100);
}

void TXPCustomPageControl::HighlightTab(int index) {
  // Mouse moves arrive constantly; returning on an unchanged index avoids a repaint for each of
  // them.
  if (ComponentState().Contains(csDesigning) || index == FHighlightedIndex) return;
  // Controls paint into the form's back buffer: a hot change repaints rather than drawing at once.
  FHighlightedIndex = index;
  Invalidate();
}

// --- Input ---

int TXPCustomPageControl::TabAtForClick(int x, int y) {
  const int h = StripHeight();
  // While the strip is not scrolled, the left edge yields -1, which MouseDown ignores.
  const bool inStrip = TabPosition() == tpTop ? y <= h : y >= Height() - h;
  // The left edge of a scrolled strip stands for the tab hidden before the first shown one.
  if (x == 0 && inStrip) return FStartTab - 1;
  return IndexOfTabAt(x, y);
}

void TXPCustomPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  const int index = TabAtForClick(x, y);
  if (index >= 0) {
    SetTabIndex(index);
    MakeTabVisible();
  }
  // The constructor turns TabStop off, so a click takes the focus only after the application has
  // enabled it.
  if (TabStop() && CanFocus()) SetFocus();
}

void TXPCustomPageControl::MouseMove(TShiftState shift, int x, int y) {
  TXPCustomControl::MouseMove(shift, x, y);
  HighlightTab(IndexOfTabAt(x, y));
}

void TXPCustomPageControl::CMMouseLeave(TMessage& message) {
  Inherited(message);
  HighlightTab(-1);
}

void TXPCustomPageControl::KeyDown(WORD& key, TShiftState shift) {
  // The checks against the first and last tab keep the arrow keys from wrapping around. The key
  // still goes on to the base class.
  if (key == VK_LEFT && TabIndex() > 0) SelectNextPage(false);
  if (key == VK_RIGHT && TabIndex() < TabCount() - 1) SelectNextPage(true);
  TXPCustomControl::KeyDown(key, shift);
}

void TXPCustomPageControl::CMDialogKey(TMessage& message) {
  TShiftState shift = detail::KeyboardShiftState();
  // Ctrl+Tab goes forward and Ctrl+Shift+Tab back, provided the focus is inside this control. A
  // result of 1 marks the key as handled, and the base class does not see it.
  if (message.WParam == VK_TAB && shift.Contains(ssCtrl) && HasFocusWithin()) {
    SelectNextPage(!shift.Contains(ssShift));
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TXPCustomPageControl::CMDialogChar(TMessage& message) {
  for (int t = 0; t < TabCount(); ++t) {
    TWinXPTabSheet* sheet = TabSheet(t);
    if (!IsAccel(static_cast<char32_t>(message.WParam), sheet->Caption())) continue;
    // The first caption with a matching accelerator decides. If its page is disabled or the
    // control cannot take the focus, the search ends and the base class gets the character.
    if (!CanSelectTab(sheet->PageIndex()) || !CanFocus()) break;
    message.Result = 1;
    SetTabIndex(t);
    MakeTabVisible();
    return;
  }
  Inherited(message);
}

void TXPCustomPageControl::CMFontChanged(TMessage& message) {
  // The base class goes first, so that the measuring below comes after its handling of the new
  // font.
  Inherited(message);
  CalcDisplayRect();
  MakeTabVisible();
  Invalidate();
}

void TXPCustomPageControl::ValidateInsert(const TControl& control) {
  // Besides tab sheets and its own buttons, this admits a control that currently sits in another
  // parent. Anything else, such as a plain control without a parent, is refused.
  const bool allowed = dynamic_cast<const TXPTabSheet*>(&control) || &control == FScrollBtns.get() ||
                       (control.Parent() && control.Parent() != this);
  if (!allowed) RefuseInsert(control, *this);
}

}  // namespace xp

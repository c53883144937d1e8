/*
 * Keeps a list of sheets that doubles as the list of tabs, and shows one sheet at a time. FPages
 * gives the order, FActivePage names the visible sheet and FCurrentTab is an index that has to
 * follow it, so code that reorders FPages sets the index again. Sheets point back to their control
 * through FPageControl, and both sides clear that link when either goes away. TPageControlStrings
 * offers the same list as strings, turning edits of the tabs into edits of the pages. Structural
 * changes run between LockTabs and UnlockTabs.
 */
#include "controls/basic/tabs/XPPageControl.h"

#include <algorithm>

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/diagnostics/Exception.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TWinXPTabSheet) {
  c.Integer("ImageIndex", &TWinXPTabSheet::ImageIndex, &TWinXPTabSheet::SetImageIndex);
  c.Integer("PageIndex", &TWinXPTabSheet::PageIndex, &TWinXPTabSheet::SetPageIndex);
  c.Boolean("TabVisible", &TWinXPTabSheet::TabVisible, &TWinXPTabSheet::SetTabVisible);
  c.Event("OnHide");
  c.Event("OnShow");
  c.Message(CM_SHOWINGCHANGED, &TWinXPTabSheet::CMShowingChanged);
}

VCL_DEFINE_CLASS(TWinXPPageControl) {
  c.Integer("TabIndex", &TWinXPPageControl::TabIndex, &TWinXPPageControl::SetTabIndex);
  c.Boolean("SmoothDraw", &TWinXPPageControl::SmoothDraw, &TWinXPPageControl::SetSmoothDraw);
  c.Reference("ActivePage");
}

// --- Tab sheet ---

TWinXPTabSheet::TWinXPTabSheet() {
  SetAlign(alClient);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csDoubleClicks, csNoDesignVisible});
  // A sheet starts hidden; ChangeActivePage shows it when it becomes the active one.
  SetVisible(false);
  SetTabStop(false);
  SetParentColor(true);
}

TWinXPTabSheet::~TWinXPTabSheet() {
  // Takes the sheet out of FPages, which would otherwise keep a dangling pointer.
  if (FPageControl) FPageControl->RemovePage(*this);
}

void TWinXPTabSheet::SetParent(TWinControl* parent) {
  // A null parent skips the check, so a sheet can be detached.
  if (parent) ValidateContainer(*parent);
  TXPCustomControl::SetParent(parent);
}

void TWinXPTabSheet::ValidateContainer(const TWinControl& container) {
  // Only an owned sheet is restricted; one without an owner may be put into any container.
  if (Owner() && !dynamic_cast<const TWinXPPageControl*>(&container))
    throw rt::Exception(ClassName() + " can be inserted only in TWinXPPageControl.");
}

void TWinXPTabSheet::SetPageControl(TWinXPPageControl* value) {
  if (FPageControl == value) return;
  // The old control must drop the sheet while FPageControl still points to it. A null value then
  // just leaves the sheet without parent and control.
  if (FPageControl) FPageControl->RemovePage(*this);
  SetParent(value);
  if (value) value->InsertPage(*this);
}

// Searches the list, so the position counts sheets with hidden tabs too. Gives -1 for a sheet
// outside a control.
int TWinXPTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  auto& pages = FPageControl->FPages;
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TWinXPTabSheet::SetPageIndex(int value) {
  if (!FPageControl) return;
  TWinXPPageControl& control = *FPageControl;
  // This sheet is in the list, so the upper bound is at least 0. With three pages a value of 7
  // becomes 2.
  int target = std::clamp(value, 0, control.PageCount() - 1);
  // The tab list is the page list: moving the tab moves the page, and the current tab follows its page,
  // so the change below always lands on this page.
  control.MoveTab(PageIndex(), target);
  control.ChangeTab(target);
}

// Counts only showing tabs in front of this one. If the first of three pages has a hidden tab, the
// third has PageIndex 2 but TabIndex 1.
int TWinXPTabSheet::TabIndex() const {
  if (!FTabShowing) return -1;
  int index = 0;
  for (int i = 0; i < PageIndex(); ++i)
    if (FPageControl->Pages(i)->FTabShowing) ++index;
  return index;
}

void TWinXPTabSheet::SetTabVisible(bool value) {
  if (FTabVisible == value) return;
  FTabVisible = value;
  UpdateTabShowing();
}

// FTabVisible is the wish, FTabShowing the result: a tab shows only while its sheet belongs to a
// control. AttachPage calls this once the link is set.
void TWinXPTabSheet::UpdateTabShowing() { SetTabShowing(FPageControl && FTabVisible); }

// Hiding a tab leaves the sheet in FPages; DeleteTab merely moves the selection elsewhere if this
// sheet was active.
void TWinXPTabSheet::SetTabShowing(bool value) {
  if (FTabShowing == value) return;
  FTabShowing = value;
  if (!FPageControl) return;
  if (value)
    FPageControl->TabsChanged();
  else
    FPageControl->DeleteTab(*this);
}

void TWinXPTabSheet::SetImageIndex(int value) {
  if (FImageIndex == value) return;
  FImageIndex = value;
  // FTabShowing also vouches for the pointer, as it is cleared wherever FPageControl is set to
  // null.
  if (FTabShowing) FPageControl->ImageListChange();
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
  // Moves the pane rectangle into the sheet's own coordinates, so the pane drawn here lines up
  // with the one around it. A pane at left 0 and a sheet at left 4 give -4.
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

TWinXPPageControl::TWinXPPageControl() {
  // Children belong on the sheets, so the control itself takes none.
  SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls});
  // A virtual call made while the base class is being constructed cannot reach the CreateTabs
  // override below; by this point it can.
  RecreateTabs();
}

TWinXPPageControl::~TWinXPPageControl() {
  for (TWinXPTabSheet* page : FPages) {
    // Sheets may outlive the control. With the link cleared, their destructors do not call
    // RemovePage on it.
    page->FPageControl = nullptr;
    page->FTabShowing = false;
  }
  // The tab list refers back to this control, so it is released while FPages still exists.
  ReleaseTabs();
}

std::unique_ptr<win::TStrings> TWinXPPageControl::CreateTabs() { return std::make_unique<TPageControlStrings>(*this); }

// Null for an index out of range is relied on elsewhere: SetActivePageIndex(-1) clears the active
// page this way.
TWinXPTabSheet* TWinXPPageControl::Pages(int index) const {
  return index >= 0 && index < PageCount() ? FPages[index] : nullptr;
}

int TWinXPPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TWinXPPageControl::SetActivePageIndex(int value) { SetActivePage(Pages(value)); }

void TWinXPPageControl::SetActivePage(TWinXPTabSheet* value) {
  // A sheet of another control is ignored; null is accepted and means no active page.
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
    // The new page is raised and shown before the old one is hidden, so the area is never left
    // empty. FActivePage changes last, so code run by these calls still reads the old page.
    page->BringToFront();
    page->SetVisible(true);
  }
  if (focusLeaves && CanFocus()) SetFocus();
  if (FActivePage) FActivePage->SetVisible(false);
  FActivePage = page;
}

// Works in the opposite direction to SetActivePage: the page follows FCurrentTab. A page with a
// hidden tab counts as none.
void TWinXPPageControl::UpdateActivePage() {
  TWinXPTabSheet* page = Pages(FCurrentTab);
  ChangeActivePage(page && page->TabVisible() ? page : nullptr);
}

void TWinXPPageControl::InsertPageAt(int index, TWinXPTabSheet& page) {
  LockTabs();
  FPages.insert(FPages.begin() + std::clamp(index, 0, PageCount()), &page);
  // The current tab stays with the active page.
  if (FActivePage) FCurrentTab = FActivePage->PageIndex();
  AttachPage(page);
  UnlockTabs();
}

void TWinXPPageControl::AttachPage(TWinXPTabSheet& page) {
  // The link comes first, because UpdateTabShowing at the end needs it to let the tab show.
  page.FPageControl = this;
  page.SetParent(this);
  page.SetAlign(alClient);
  page.SetVisible(false);
  page.UpdateTabShowing();
}

void TWinXPPageControl::RemovePage(TWinXPTabSheet& page) {
  // Looked up before the erase, since the search starts from this page's index.
  TWinXPTabSheet* next = FindNextPage(&page, true, true);
  bool wasActive = FActivePage == &page;
  int current = FCurrentTab;
  LockTabs();
  FPages.erase(std::remove(FPages.begin(), FPages.end(), &page), FPages.end());
  page.FPageControl = nullptr;
  page.FTabShowing = false;
  if (wasActive) {
    FActivePage = nullptr;
    page.SetVisible(false);
    // After the erase the successor can have the very index the removed page had: with page 1 of 0
    // to 2 removed, page 2 becomes 1. Resetting to -1 keeps the old index from passing for the new
    // one.
    FCurrentTab = -1;
    if (next && next != &page) SetActivePage(next);
  } else if (FActivePage) {
    // Indices after the removed page moved down by one.
    FCurrentTab = FActivePage->PageIndex();
  } else {
    // With no active page the index is only kept in range; an empty list gives -1.
    FCurrentTab = std::min(current, PageCount() - 1);
  }
  UnlockTabs();
}

void TWinXPPageControl::DeleteTab(TWinXPTabSheet& page) {
  LockTabs();
  if (&page == FActivePage) {
    TWinXPTabSheet* next = FindNextPage(&page, true, true);
    // The search may come back to the same page when no other tab is visible; then no page stays
    // active.
    SetActivePage(next == &page ? nullptr : next);
  }
  UnlockTabs();
}

// The new index counts in the list after removal, so the page ends up exactly there: moving 0 to 2
// in A B C D gives B C A D. Both indices must be valid, and the caller updates FCurrentTab.
void TWinXPPageControl::MovePage(int curIndex, int newIndex) {
  TWinXPTabSheet* page = FPages[curIndex];
  FPages.erase(FPages.begin() + curIndex);
  FPages.insert(FPages.begin() + newIndex, page);
}

bool TWinXPPageControl::TabVisible(int index) const {
  return index >= 0 && index < PageCount() && FPages[index]->TabVisible();
}

int TWinXPPageControl::GetImageIndex(int index) const {
  return index >= 0 && index < PageCount() ? FPages[index]->ImageIndex() : -1;
}

TWinXPTabSheet* TWinXPPageControl::FindNextPage(TWinXPTabSheet* current, bool goForward,
                                                bool checkTabVisible) const {
  // Without a current page the search starts at -1, and a search that ends at -1 becomes null
  // through Pages.
  int start = current ? current->PageIndex() : -1;
  return Pages(FindNextTabIndex(start, goForward, checkTabVisible));
}

// A disabled sheet keeps its tab but cannot be selected.
bool TWinXPPageControl::CanSelectTab(int index) const {
  return index >= 0 && index < PageCount() && FPages[index]->Enabled();
}

// When focus is passed on, it goes to the first windowed child in Controls order, or to the sheet
// if it has none. A target that cannot take it falls back to the page control.
void TWinXPPageControl::FocusAfterClick() {
  TWinControl* target = this;
  if (PassFocusOnChange() && FActivePage) {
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

// --- Tab list ---

TWinXPTabSheet& TPageControlStrings::Page(int index) const {
  TWinXPTabSheet* page = FTabControl.Pages(index);
  // IndexError has to leave by an exception, because the next line dereferences the pointer.
  if (!page) IndexError(index);
  return *page;
}

std::string TPageControlStrings::Get(int index) const { return Page(index).Caption(); }

void TPageControlStrings::Put(int index, std::string_view s) {
  FTabControl.LockTabs();
  Page(index).SetCaption(s);
  FTabControl.UnlockTabs();
}

std::any TPageControlStrings::GetObject(int index) const { return Page(index).FData; }

void TPageControlStrings::PutObject(int index, std::any object) { Page(index).FData = std::move(object); }

void TPageControlStrings::Insert(int index, std::string_view s) {
  // An index equal to Count is allowed and appends.
  if (index < 0 || index > Count()) IndexError(index);
  FTabControl.LockTabs();
  // The sheet belongs to the control's owner, as one placed on the form would; a control without an
  // owner keeps it itself.
  TComponent& owner = FTabControl.Owner() ? *FTabControl.Owner() : static_cast<TComponent&>(FTabControl);
  auto& page = owner.NewComponent<TWinXPTabSheet>();
  page.SetCaption(s);
  FTabControl.InsertPageAt(index, page);
  FTabControl.UnlockTabs();
}

void TPageControlStrings::Delete(int index) {
  TWinXPTabSheet& page = Page(index);
  FTabControl.LockTabs();
  // Freeing an owned sheet runs its destructor, which calls RemovePage; either branch therefore
  // takes the page out of the list.
  if (page.Owner())
    page.Free();
  else
    FTabControl.RemovePage(page);  // its holder frees it
  FTabControl.UnlockTabs();
}

void TPageControlStrings::Clear() {
  FTabControl.LockTabs();
  // Runs from the end, so a deletion does not shift the indices still to come.
  for (int i = Count() - 1; i >= 0; --i) Delete(i);
  FTabControl.UnlockTabs();
}

void TPageControlStrings::Exchange(int index1, int index2) {
  // Called only for the range check, before anything is locked or swapped.
  Page(index1);
  Page(index2);
  if (index1 == index2) return;
  FTabControl.LockTabs();
  std::swap(FTabControl.FPages[index1], FTabControl.FPages[index2]);
  // The active page stays the same and only its index moves: swapping 0 and 2 while page 0 is
  // active gives 2, and no active page gives -1.
  FTabControl.FCurrentTab = FTabControl.ActivePageIndex();
  FTabControl.UnlockTabs();
}

void TPageControlStrings::Move(int currentIndex, int newIndex) {
  Page(currentIndex);
  Page(newIndex);
  FTabControl.LockTabs();
  FTabControl.MovePage(currentIndex, newIndex);
  // MovePage leaves the index alone, so it is taken again from the active page before the tabs are
  // unlocked.
  FTabControl.FCurrentTab = FTabControl.ActivePageIndex();
  FTabControl.UnlockTabs();
}

}  // namespace xp

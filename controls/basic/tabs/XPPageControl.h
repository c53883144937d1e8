#pragma once
// The page control: the tab control with a tab sheet behind each tab, one sheet showing at a time. Its tab
// list is a view of the pages: editing it adds, renames, moves and frees sheets.
#include <any>
#include <memory>
#include <vector>

#include "controls/basic/tabs/XPTabControl.h"

namespace xp {

class TWinXPPageControl;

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
  void SetParent(vcl::TWinControl* parent) override;

  vcl::TNotifyEvent OnShow;
  vcl::TNotifyEvent OnHide;

 protected:
  // Refuses any container but a page control, once the sheet has an owner.
  virtual void ValidateContainer(const vcl::TWinControl& container);
  // The page control's pane shows through the sheet.
  void Paint() override;
  void CMShowingChanged(vcl::TMessage& message);

 private:
  friend class TWinXPPageControl;
  friend class TPageControlStrings;
  // The tab shows while the sheet has a page control and TabVisible is set.
  void UpdateTabShowing();
  void SetTabShowing(bool value);

  TWinXPPageControl* FPageControl = nullptr;
  std::any FData;
  int FImageIndex = -1;
  bool FTabVisible = true;
  bool FTabShowing = false;
};

class TWinXPPageControl : public TWinXPCustomTabControl {
  VCL_CLASS(TWinXPPageControl, TWinXPCustomTabControl)

  TWinXPPageControl();
  ~TWinXPPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TWinXPTabSheet* Pages(int index) const;
  TWinXPTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TWinXPTabSheet* value);
  int ActivePageIndex() const;
  void SetActivePageIndex(int value) override;

  void InsertPage(TWinXPTabSheet& page) { InsertPageAt(PageCount(), page); }
  void InsertPageAt(int index, TWinXPTabSheet& page);
  void RemovePage(TWinXPTabSheet& page);
  TWinXPTabSheet* FindNextPage(TWinXPTabSheet* current, bool goForward, bool checkTabVisible) const;
  bool TabVisible(int index) const override;
  int GetImageIndex(int index) const override;
  // A tab whose page is disabled cannot be chosen.
  bool CanSelectTab(int index) const override;

 protected:
  std::unique_ptr<win::TStrings> CreateTabs() override;
  void UpdateActivePage() override;
  // A click may pass the focus to the new page's first windowed control, or the page.
  void FocusAfterClick() override;

 private:
  friend class TWinXPTabSheet;
  friend class TPageControlStrings;
  // Takes the page in: parented here, filling the page area, hidden until chosen.
  void AttachPage(TWinXPTabSheet& page);
  // The page's tab went away: when it was the active page, the next page showing a tab takes its place.
  void DeleteTab(TWinXPTabSheet& page);
  void ChangeActivePage(TWinXPTabSheet* page);
  void MovePage(int curIndex, int newIndex);

  std::vector<TWinXPTabSheet*> FPages;
  TWinXPTabSheet* FActivePage = nullptr;
};

// The page control's tab list: one entry per page (hidden tabs included), the caption as string and the
// page's data as object. Inserting makes a sheet, deleting frees it.
class TPageControlStrings : public win::TStrings {
 public:
  explicit TPageControlStrings(TWinXPPageControl& tabControl) : FTabControl(tabControl) {}

  int Count() const override { return FTabControl.PageCount(); }
  std::string Get(int index) const override;
  void Put(int index, std::string_view s) override;
  std::any GetObject(int index) const override;
  void PutObject(int index, std::any object) override;
  void Insert(int index, std::string_view s) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  void Move(int currentIndex, int newIndex) override;

 private:
  TWinXPTabSheet& Page(int index) const;

  TWinXPPageControl& FTabControl;
};

}  // namespace xp

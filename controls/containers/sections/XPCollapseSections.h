/*
 * Declares a section that owns its two buttons, and a panel that decides which of them show. The
 * section alone holds the collapsed flag; the panel reads it to lay out the rest and to fill the
 * list of each shown expand button. The buttons are children of the panel and reach their section
 * through a plain back pointer. Settings that affect all sections, such as button size and
 * animation, live in the panel.
 */
#pragma once
// The collapsible sections panel: sections that collapse to a small button beside the panel's right edge
// and leave the layout; consecutive collapsed sections share one expand button whose menu lists them. The
// collapsed states join the saved layout.
#include <functional>
#include <string>
#include <vector>

#include "controls/basic/simple/XPExtCtrls.h"
#include "controls/containers/sections/XPSplit.h"

namespace vcl {
class TPopupMenu;
}

namespace xp {

class TXPCustomCollapseSection;
class TXPCustomCollapseSectionsPanel;

// With xakNone the change of state skips the animation altogether.
VCL_ENUM(TXPAnimationKind, xakNone, xakFocusRects, xakFading, xakSliding)

using TXPGetButtonHint = std::function<void(vcl::TObject* sender, const std::vector<TXPCustomCollapseSection*>& sections,
                                            bool collapsed, std::string& hint)>;

// The button gap beside a section, at the resource scale.
int CollapseButtonGap();

// Base of both buttons: takes its size from the panel and its hint from the sections it stands
// for. This class itself stands for none.
class TXPArrowButton : public TXPTransButton {
  VCL_CLASS(TXPArrowButton, TXPTransButton)

  explicit TXPArrowButton(std::string_view resName = {});
  virtual void GetSections(std::vector<TXPCustomCollapseSection*>& list) const { list.clear(); }
  virtual bool IsExpandButton() const { return false; }
  // The hint text for the sections the button stands for; empty for none.
  std::string ButtonHint() const;
  void SetBounds(int left, int top, int width, int height) override;
  TXPCustomCollapseSection* OwnerSection() const { return FOwnerSection; }

 protected:
  void CMHintShow(vcl::TMessage& message);

 private:
  friend class TXPCustomCollapseSection;
  // Not owned. Set by the section's constructor, and null before that.
  TXPCustomCollapseSection* FOwnerSection = nullptr;
};

class TXPCollapseButton : public TXPArrowButton {
  VCL_CLASS(TXPCollapseButton, TXPArrowButton)

  TXPCollapseButton();
  void GetSections(std::vector<TXPCustomCollapseSection*>& list) const override;
  bool IsExpandButton() const override { return false; }
};

// Stands for one collapsed section or a run of them, and is shown only on the first section of the
// run.
class TXPExpandButton : public TXPArrowButton {
  VCL_CLASS(TXPExpandButton, TXPArrowButton)

  TXPExpandButton();
  void GetSections(std::vector<TXPCustomCollapseSection*>& list) const override { list = FList; }
  bool IsExpandButton() const override { return true; }
  bool Multiple() const { return FMultiple; }
  void SetMultiple(bool value);
  // Does not look for duplicates; ArrangeButtons clears the list before it collects a run.
  void AddSection(TXPCustomCollapseSection& section) { FList.push_back(&section); }
  void ClearSections() { FList.clear(); }
  const std::vector<TXPCustomCollapseSection*>& List() const { return FList; }

 private:
  // Plain pointers in panel order. They are refreshed only when the button starts a run, so read
  // them only while it is shown.
  std::vector<TXPCustomCollapseSection*> FList;
  // Chooses the glyph, and whether a click expands directly or opens the menu.
  bool FMultiple = false;
};

class TXPCollapseProperties : public vcl::TPersistent {
  VCL_CLASS(TXPCollapseProperties, vcl::TPersistent)

  void Assign(const vcl::TPersistent& source) override;
  // Read at each change of state, so a new value takes effect with the next click.
  TXPAnimationKind AnimationKind = xakNone;
  int Steps = 16;
  int Interval = 4;
};

class TXPCustomCollapseSection : public TXPCustomSection {
  VCL_CLASS(TXPCustomCollapseSection, TXPCustomSection)

  TXPCustomCollapseSection();
  ~TXPCustomCollapseSection() override;

  bool Collapsed() const { return FCollapsed; }
  // May leave the state unchanged, so check Collapsed() afterwards if the outcome matters. Does
  // not animate by itself.
  void SetCollapsed(bool value);
  // As SetCollapsed, but animated if the panel has an animation set.
  void UserSetCollapsed(bool value);
  bool Collapsible() const { return FCollapsible; }
  void SetCollapsible(bool value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool value);
  void SetResizeable(bool value) override;
  TXPCollapseButton& CollapseButton() { return *FCollapseBtn; }
  TXPExpandButton& ExpandButton() { return *FExpandBtn; }
  TXPCustomCollapseSectionsPanel* CollapsePanel() const;
  virtual void AlignCollapseButton();

  // OnCollapsing and OnExpanding come before the new layout, OnCollapse and OnExpand after it.
  // None of them can refuse the change.
  vcl::TNotifyEvent OnCollapse, OnExpand, OnCollapsing, OnExpanding;

  void SetParent(vcl::TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  void ChangeScale(int m, int d) override;

 protected:
  virtual void DoCollapse() { if (OnCollapse) OnCollapse(this); }
  virtual void DoExpand() { if (OnExpand) OnExpand(this); }
  virtual void DoCollapsing() { if (OnCollapsing) OnCollapsing(this); }
  virtual void DoExpanding() { if (OnExpanding) OnExpanding(this); }
  void VisibleChanged() override;

 private:
  // Skips the checks of SetCollapsed, so that SetCollapsible can expand a section that has just
  // stopped being collapsible.
  void ChangeCollapsed(bool value);
  // The collapse button's screen bounds when collapsing; expanding, those of the last expand button shown
  // among the sections up to this one.
  vcl::TRect AnimationButtonRect(bool collapsing) const;
  void Animate(bool collapsing, const vcl::TRect& buttonRect);
  void ExpandClick();

  // Owned here although the panel is their parent; the destructor detaches them first.
  std::unique_ptr<TXPCollapseButton> FCollapseBtn;
  std::unique_ptr<TXPExpandButton> FExpandBtn;
  bool FInAlignButton = false;
  bool FCollapsible = true;
  bool FCollapsed = false;
  bool FShowButtons = true;
  // True only while UserSetCollapsed runs.
  bool FUserCollapsing = false;
};

// The section type the collapse panel creates for itself.
class TXPCollapseSection : public TXPCustomCollapseSection {
  VCL_CLASS(TXPCollapseSection, TXPCustomCollapseSection)
};

class TXPCustomCollapseSectionsPanel : public TXPCustomSectionsPanel {
  VCL_CLASS(TXPCustomCollapseSectionsPanel, TXPCustomSectionsPanel)

  TXPCustomCollapseSectionsPanel();
  ~TXPCustomCollapseSectionsPanel() override;

  bool CanCloseAll() const { return FCanCloseAll; }
  void SetCanCloseAll(bool value);
  vcl::TSize CollapseBtnSize() const { return FCollapseBtnSize; }
  void SetCollapseBtnSize(vcl::TSize value);
  TXPCollapseProperties& CollapseProperties() { return FCollapseProps; }
  // Copies the values; the panel keeps its own object.
  void SetCollapseProperties(const TXPCollapseProperties& value) { FCollapseProps.Assign(value); }
  vcl::TPopupMenu& HiddenPopupMenu() { return *FHiddenPopupMenu; }
  bool CanCollapseMore() const;
  // Relies on the tops of the shown sections, so call it only after they are laid out; Rearrange
  // does both.
  void ArrangeButtons();
  void Rearrange() override;

  vcl::TNotifyEvent OnHiddenMenuPopup;
  TXPGetButtonHint OnGetButtonHint;

 protected:
  TXPCustomSection& NewSection(vcl::TComponent& owner) override;
  bool IsSectionVisible(const TXPCustomSection& section) const override;
  int GetTopMargin() const override;
  int GetRightMargin() const override;
  int GetBottomMargin() const override;
  void LoadSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file, int index) override;
  void SaveSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file, int index) override;
  bool IsAllowedChild(const vcl::TControl& control) const override;

 private:
  friend class TXPCustomCollapseSection;
  std::vector<TXPCustomCollapseSection*> CollapseSections() const;
  bool AnyCollapsible() const;
  // Takes the list from CollapseSections and a position in that list.
  int NextTop(const std::vector<TXPCustomCollapseSection*>& sections, int i) const;

  // The menu type is only declared here, so the constructor and destructor must be defined where
  // it is complete.
  std::unique_ptr<vcl::TPopupMenu> FHiddenPopupMenu;
  // While false, the last shown section cannot be collapsed.
  bool FCanCloseAll = false;
  TXPCollapseProperties FCollapseProps;
  vcl::TSize FCollapseBtnSize;
  // Stops ArrangeButtons from entering itself when the bounds it sets lead back to a layout.
  bool FArranging = false;
};

class TXPCollapseSectionsPanel : public TXPCustomCollapseSectionsPanel {
  VCL_CLASS(TXPCollapseSectionsPanel, TXPCustomCollapseSectionsPanel)
};

}  // namespace xp

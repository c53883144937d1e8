/*
 * Each section owns its header label and its drag bar, while the panel owns the metrics, the two
 * glyph pictures and the layout settings and holds its sections as plain pointers. Sections and
 * bars are friends of the panel, so a collapse or a drag can work on its private list. VCL
 * alignment is switched off in the panel, which leaves the heights to DistributeSections. The
 * setters for minimum size and coefficient only store their value, so it has no effect on the
 * layout until the heights are shared again.
 */
#pragma once
// The header collapse sections panel: vertical sections, each under a clickable header that collapses it
// to the header, with a bar below it; the free height is shared by coefficients above minimum heights, a
// drag re-shares the height below the bar, and coefficients and collapsed states can be kept in the
// registry.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/sections/XPSectionBar.h"
#include "platform/vcl/classes/TPersistent.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/controls/standard/TSplitter.h"

namespace vcl {
class TPicture;
}

namespace xp {

class TXPCustomHeaderCollapseSection;
class TXPCustomHeaderCollapseSectionsPanel;
class TXPSplitterDragLine;

VCL_ENUM(TXPHeaderCollapseSectionOption, hcsoCollapsible, hcsoResizeable, hcsoShowBorder, hcsoShowHeader)
using TXPHeaderCollapseSectionOptions = vcl::TSet<TXPHeaderCollapseSectionOption>;

// This panel's own, smaller bar (a class apart from the sections panel's bar of the same name).
namespace split2 {

class TXPSectionSplitter : public TXPSectionBarBase {
  VCL_CLASS(TXPSectionSplitter, TXPSectionBarBase)

  TXPSectionSplitter();
  // Defined out of line because FLine points to a type that is only declared in this header, and
  // unique_ptr needs the complete type to delete it.
  ~TXPSectionSplitter() override;

 protected:
  // Draws nothing, so the bar is an area to grab and not a visible control of its own.
  void Paint() override {}
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

 private:
  TXPCustomHeaderCollapseSection* Section() const;
  int LimitY(int y) const;
  void ApplyMove(int y);
  void ShowLine(bool visible);

  int FOrigDelta = 0;
  int FOrigPos = 0;
  int FCurrPos = 0;
  int FPressTop = 0;
  std::unique_ptr<TXPSplitterDragLine> FLine;
};

}  // namespace split2

class TXPHeaderLabel : public TXPLabel {
  VCL_CLASS(TXPHeaderLabel, TXPLabel)

  TXPHeaderLabel();
};

class THeaderCollapseSectionsPanelMetrics : public vcl::TPersistent {
  VCL_CLASS(THeaderCollapseSectionsPanelMetrics, vcl::TPersistent)

  enum : int { Margin, SplitterWidth, BeforeLabelGap, AfterLabelGap };
  // The owner is optional, which lets a metrics object stand alone, for instance as the source for
  // Assign.
  explicit THeaderCollapseSectionsPanelMetrics(TXPCustomHeaderCollapseSectionsPanel* owner = nullptr)
      : FOwner(owner) {}
  // Takes one of the enum values, 0 to 3; the index is not range-checked, so callers must pass a
  // named constant.
  int Get(int index) const { return FValues[index]; }
  void Set(int index, int value);
  void Assign(const vcl::TPersistent& source) override;
  void ChangeScale(int m, int d);

 private:
  TXPCustomHeaderCollapseSectionsPanel* FOwner;
  // Listed in enum order: the first three start at 8 and AfterLabelGap at 4. Reordering the enum
  // means reordering these too.
  std::array<int, 4> FValues{8, 8, 8, 4};
};

class TXPCustomHeaderCollapseSection : public TXPNonFlickingControl {
  VCL_CLASS(TXPCustomHeaderCollapseSection, TXPNonFlickingControl)

  TXPCustomHeaderCollapseSection();
  ~TXPCustomHeaderCollapseSection() override;

  // Returns the stored flag; Expandable asks IsCollapsed instead, so the two should not be swapped
  // without checking both.
  bool Collapsed() const { return FCollapsed; }
  void SetCollapsed(bool value);
  TXPHeaderCollapseSectionOptions Options() const { return FOptions; }
  void SetOptions(TXPHeaderCollapseSectionOptions value);
  vcl::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(vcl::TColor value);
  int MinSize() const { return FMinSize; }
  void SetMinSize(int value) { FMinSize = value; }
  float SizeCoef() const { return FSizeCoef; }
  void SetSizeCoef(float value) { FSizeCoef = value; }
  TXPHeaderLabel& HeaderLabel() { return *FHeaderLabel; }
  split2::TXPSectionSplitter& Splitter() { return *FSplitter; }
  void UpdateCollapseGlyph();

  int HeaderHeight() const;
  int OuterHeight() const;
  int MinOuterHeight() const;

  // These events carry only the sender, so a handler of OnCollapsing or OnExpanding has no
  // parameter with which to refuse the change.
  vcl::TNotifyEvent OnCollapse, OnExpand, OnCollapsing, OnExpanding;

  void SetParent(vcl::TWinControl* parent) override;
  void AdjustClientRect(vcl::TRect& rect) const override;
  void ChangeScale(int m, int d) override;

 protected:
  // These four hooks fire the events themselves, so a descendant that overrides one must call the
  // inherited version or the handler is not reached.
  virtual void DoCollapse() { if (OnCollapse) OnCollapse(this); }
  virtual void DoExpand() { if (OnExpand) OnExpand(this); }
  virtual void DoCollapsing() { if (OnCollapsing) OnCollapsing(this); }
  virtual void DoExpanding() { if (OnExpanding) OnExpanding(this); }
  void Paint() override;
  void CMTextChanged(vcl::TMessage& message);
  void CMVisibleChanged(vcl::TMessage& message);

 private:
  friend class TXPCustomHeaderCollapseSectionsPanel;
  friend class split2::TXPSectionSplitter;
  TXPCustomHeaderCollapseSectionsPanel* Panel() const;
  bool IsCollapsed() const;
  // Both conditions count: a collapsed section fails even with hcsoResizeable set, and an open one
  // fails without it.
  bool Expandable() const { return !IsCollapsed() && FOptions.Contains(hcsoResizeable); }
  void ChangeCollapsed(bool value);
  void AlignHeaderAndSplitter();

  std::unique_ptr<split2::TXPSectionSplitter> FSplitter;
  std::unique_ptr<TXPHeaderLabel> FHeaderLabel;
  vcl::TColor FBorderColor = vcl::clBtnShadow;
  bool FCollapsed = false;
  // hcsoShowBorder is the one option left out, so it stays off until it is set.
  TXPHeaderCollapseSectionOptions FOptions{hcsoCollapsible, hcsoResizeable, hcsoShowHeader};
  int FMinSize = 50;
  float FSizeCoef = 0;
};

class TXPHeaderCollapseSection : public TXPCustomHeaderCollapseSection {
  VCL_CLASS(TXPHeaderCollapseSection, TXPCustomHeaderCollapseSection)
};

class TXPCustomHeaderCollapseSectionsPanel : public TXPNonFlickingControl {
  VCL_CLASS(TXPCustomHeaderCollapseSectionsPanel, TXPNonFlickingControl)

  TXPCustomHeaderCollapseSectionsPanel();
  // Out of line for the same reason as the bar's destructor: TPicture is only declared here.
  ~TXPCustomHeaderCollapseSectionsPanel() override;

  // Slot 1 belongs to the collapsed state and slot 0 to the expanded one. The panel keeps
  // ownership, so the reference must not outlive it.
  vcl::TPicture& CollapseGlyph(bool collapsed) { return *FCollapseGlyph[collapsed ? 1 : 0]; }
  int SectionCount() const { return static_cast<int>(FSections.size()); }
  // An index outside 0 to SectionCount() - 1 throws std::out_of_range.
  TXPCustomHeaderCollapseSection& GetSection(int index) const { return *FSections.at(index); }
  bool LoadLayout();
  void SaveLayout();
  vcl::TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(vcl::TResizeStyle value);
  THeaderCollapseSectionsPanelMetrics& Metrics() { return *FMetrics; }
  // Copies the values into the panel's own object, so the caller's metrics stay separate and may
  // be destroyed afterwards.
  void SetMetrics(const THeaderCollapseSectionsPanelMetrics& value) { FMetrics->Assign(value); }
  int Metric(int index) const { return FMetrics->Get(index); }
  const std::string& RegistryKey() const { return FRegistryKey; }
  // Only stores the key; setting it does not load a layout.
  void SetRegistryKey(std::string_view value) { FRegistryKey = value; }
  bool SaveInRegistry() const { return FSaveInRegistry; }
  // Remembers the owner's class for the layout key: the destructor saves after the owner let go.
  void SetSaveInRegistry(bool value);

  // Shares the height from the StartIndex-th shown section on; firstHeight >= 1 fixes that section's.
  void DistributeSections(int startIndex, int firstHeight = -1);
  void RecalcSizeCoefs(bool includeHidden);
  void UpdateSplitters();

  void Loaded() override;
  void ChangeScale(int m, int d) override;
  // Empty so that VCL's own alignment pass cannot move the sections and undo the heights they were
  // given.
  void AlignControls(vcl::TControl*, vcl::TRect&) override {}

 protected:
  void Resize() override;
  void Paint() override;
  void CMControlListChange(vcl::TMessage& message);

 private:
  friend class TXPCustomHeaderCollapseSection;
  friend class split2::TXPSectionSplitter;
  std::vector<TXPCustomHeaderCollapseSection*> ShownSections() const;
  std::vector<TXPCustomHeaderCollapseSection*> CollectSections(int startIndex, bool includeHidden, int& height) const;
  bool IsShown(const TXPCustomHeaderCollapseSection& section) const;

  // Plain pointers that do not keep a section alive, so an entry must leave the list before its
  // section is destroyed.
  std::vector<TXPCustomHeaderCollapseSection*> FSections;
  vcl::TResizeStyle FResizeStyle = vcl::rsPattern;
  std::unique_ptr<THeaderCollapseSectionsPanelMetrics> FMetrics;
  std::array<std::unique_ptr<vcl::TPicture>, 2> FCollapseGlyph;
  std::string FRegistryKey;
  bool FSaveInRegistry = false;
  std::string FLayoutOwnerClass;
};

class TXPHeaderCollapseSectionsPanel : public TXPCustomHeaderCollapseSectionsPanel {
  VCL_CLASS(TXPHeaderCollapseSectionsPanel, TXPCustomHeaderCollapseSectionsPanel)
};

}  // namespace xp

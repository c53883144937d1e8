#pragma once
// The sections panel: child sections stacked along one axis with a draggable bar after each, their
// lengths shared out by size coefficients and minimum sizes, and the coefficients and visibility kept in
// the registry between runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/basic/core/XPControls.h"
#include "controls/containers/sections/XPSectionBar.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/controls/standard/TSplitter.h"

namespace win {
class TRegistryIniFile;
}

namespace xp {

class TXPCustomSection;
class TXPCustomSectionsPanel;

VCL_ENUM(TXPResizeMode, xrmStandard, xrmAdjacent, xrmProportional)

using TCoefList = std::vector<double>;
using TSizeList = std::vector<int>;
using TSplitterCanResizeEvent = std::function<void(vcl::TObject* sender, int& newSize, bool& accept)>;

// The registry root of every sections panel's layout: the forms key once the containers' start-up ran.
// Unset, or answering an empty text, each panel keeps its layout under its own key.
extern std::function<std::string()> SectionsLayoutRootProc;

// Round half to even, as the layout rounds throughout.
int RoundEven(double value);
// Where a sections panel keeps its layout: its own key, or under the root hook its owner's class name
// (ownerClass, remembered while it had its owner, once it has none; its own name without either).
std::string SectionsLayoutKey(const vcl::TComponent& panel, std::string_view registryKey,
                              std::string_view ownerClass = {});
// A stored length share is used only when it is a finite number of at least 0.
bool IsStoredSizeCoef(double value);

// The feedback of a bar being dragged, in front of the sections at the tracked position: it inverts what
// lies beneath it, through the black-and-white checker for rsPattern, wholly for rsLine.
class TXPSplitterDragLine : public vcl::TCustomControl {
  VCL_CLASS(TXPSplitterDragLine, vcl::TCustomControl)

  bool Pattern() const { return FPattern; }
  void SetPattern(bool value);

 protected:
  void Paint() override;
  void WMEraseBkgnd(vcl::TMessage& message);

 private:
  bool FPattern = true;
};

class TXPSectionSplitter : public TXPSectionBarBase {
  VCL_CLASS(TXPSectionSplitter, TXPSectionBarBase)

  TXPSectionSplitter();
  ~TXPSectionSplitter() override;

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool Vertical() const { return FVertical; }
  void SetVertical(bool value);
  // The tracked start edge in the panel's coordinates.
  int NewSize() const { return FNewSize; }
  void SetNewSize(int value) { FNewSize = value; }
  void UpdateSize();
  virtual bool CanResize(int& newSize);
  virtual void StopSizing(bool moved);

  TSplitterCanResizeEvent OnCanResize;
  vcl::TNotifyEvent OnMoved;
  vcl::TNotifyEvent OnPaint;

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

 private:
  friend class TXPCustomSectionsPanel;
  friend class TXPCustomSection;
  int StartEdge() const { return FVertical ? Left() : Top(); }
  int TrackedPosition(int x, int y) const;
  void DrawLines();
  void EraseLines();

  vcl::TWinControl* FActiveControl = nullptr;
  vcl::TKeyEvent FOldKeyDown;
  vcl::TPoint FDownPos;
  bool FLineVisible = false;
  int FNewSize = 0;
  int FOldSize = -1;
  bool FTransparent = true;
  bool FVertical = false;
  int FOrigTop = 0;
  std::vector<std::unique_ptr<vcl::TWinControl>> FLines;
};

class TXPCustomSection : public TXPNonFlickingControl {
  VCL_CLASS(TXPCustomSection, TXPNonFlickingControl)

  TXPCustomSection();
  ~TXPCustomSection() override;

  TXPSectionSplitter& Splitter() { return *FSplitter; }
  int MinSize() const { return FMinSize; }
  void SetMinSize(int value) { FMinSize = value; }
  bool Resizeable() const { return FResizeable; }
  virtual void SetResizeable(bool value) { FResizeable = value; }
  bool ShowBorder() const { return FShowBorder; }
  void SetShowBorder(bool value);
  vcl::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(vcl::TColor value);
  double SizeCoef() const { return FSizeCoef; }
  void SetSizeCoef(double value) { FSizeCoef = value; }
  TXPCustomSectionsPanel* Panel() const;

  vcl::TNotifyEvent OnCreateWnd, OnDestroyWnd;

  void SetParent(vcl::TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  void AdjustClientRect(vcl::TRect& rect) const override;
  void ChangeScale(int m, int d) override;

 protected:
  virtual void VisibleChanged();
  void Paint() override;
  void Resize() override;
  void CMVisibleChanged(vcl::TMessage& message);
  void SplitterCanResize(int& newSize, bool& accept);
  void SplitterMoved();
  void SplitterPaint();

 private:
  friend class TXPCustomSectionsPanel;
  friend class TXPSectionSplitter;
  int Length() const;

  std::unique_ptr<TXPSectionSplitter> FSplitter;
  int FMinSize = 50;
  bool FResizeable = true;
  bool FShowBorder = false;
  vcl::TColor FBorderColor = vcl::clBtnShadow;
  double FSizeCoef = 0;
  int FOrigHeight = 0;
};

class TXPSection : public TXPCustomSection {
  VCL_CLASS(TXPSection, TXPCustomSection)
};

class TXPCustomSectionsPanel : public TXPNonFlickingControl {
  VCL_CLASS(TXPCustomSectionsPanel, TXPNonFlickingControl)

  TXPCustomSectionsPanel();
  ~TXPCustomSectionsPanel() override;

  TXPCustomSection& AddNewSection();
  void AddSection(TXPCustomSection& section, bool keepSizeCoef);
  void RemoveSection(TXPCustomSection& section);
  void ClearSections();
  void ResizeSection(TXPCustomSection& section, int size);
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool LoadLayout();
  void SaveLayout();
  int SectionCount() const;
  TXPCustomSection* GetSection(int index) const;
  virtual void Rearrange();

  bool Horizontal() const { return FHorizontal; }
  void SetHorizontal(bool value);
  int Margin() const { return static_cast<int>(FMargin); }
  void SetMargin(int value);
  int SplitterWidth() const { return FSplitterWidth; }
  void SetSplitterWidth(int value);
  TXPResizeMode ResizeMode() const { return FResizeMode; }
  void SetResizeMode(TXPResizeMode value);
  vcl::TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(vcl::TResizeStyle value);
  bool ExtendedResize() const { return FExtendedResize; }
  void SetExtendedResize(bool value) { FExtendedResize = value; }
  const std::string& RegistryKey() const { return FRegistryKey; }
  void SetRegistryKey(std::string_view value) { FRegistryKey = value; }
  bool SaveInRegistry() const { return FSaveInRegistry; }
  // Remembers the owner's class for the layout key: the destructor saves after the owner let go.
  void SetSaveInRegistry(bool value);
  std::string GetLayoutKey() const;

  std::function<void(vcl::TObject* sender, TXPSectionSplitter& splitter)> OnSplitterPaint;

  void Loaded() override;
  void ChangeScale(int m, int d) override;
  // The panel places its sections itself: no alignment or anchoring moves them.
  void AlignControls(vcl::TControl*, vcl::TRect&) override {}

 protected:
  // The class AddNewSection makes, owned by owner.
  virtual TXPCustomSection& NewSection(vcl::TComponent& owner);
  virtual bool IsSectionVisible(const TXPCustomSection& section) const;
  virtual int GetLeftMargin() const { return Margin(); }
  virtual int GetTopMargin() const { return Margin(); }
  virtual int GetRightMargin() const { return Margin(); }
  virtual int GetBottomMargin() const { return Margin(); }
  virtual void LoadSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file, int index);
  virtual void SaveSectionLayout(TXPCustomSection& section, win::TRegistryIniFile& file, int index);
  void Resize() override;
  void Paint() override;
  void CMControlListChange(vcl::TMessage& message);
  // What else than sections and bars may be put into the panel.
  virtual bool IsAllowedChild(const vcl::TControl& control) const;
  std::vector<TXPCustomSection*> Sections() const;
  std::vector<TXPCustomSection*> VisibleSections() const;
  int UpdateCount() const { return FUpdateCount; }

  bool FInRearranging2 = false;

 private:
  friend class TXPCustomSection;
  friend class TXPSectionSplitter;
  int StartMargin() const { return FHorizontal ? GetLeftMargin() : GetTopMargin(); }
  int EndMargin() const { return FHorizontal ? GetRightMargin() : GetBottomMargin(); }
  int ClientLength() const { return FHorizontal ? ClientWidth() : ClientHeight(); }
  int FreeLength(int visibleCount) const;
  void CalcSectionSizes(const std::function<void(const std::vector<TXPCustomSection*>&, TSizeList&)>& apply);
  void ApplySectionSizes(const std::vector<TXPCustomSection*>& sections, TSizeList& sizes);
  void TrackSplitters(TXPSectionSplitter& splitter);
  void RecalcSizeCoefs(TXPSectionSplitter& splitter);
  void NormalizeSizeCoefs(TCoefList& coefs) const;
  void InitSizeCoefs();
  void UpdateSizeCoefs();
  void SectionResized(TXPCustomSection& section);

  unsigned FMargin = 8;
  vcl::TResizeStyle FResizeStyle = vcl::rsPattern;
  TXPResizeMode FResizeMode = xrmAdjacent;
  bool FExtendedResize = false;
  std::string FRegistryKey;
  bool FSaveInRegistry = false;
  std::string FLayoutOwnerClass;
  int FUpdateCount = 0;
  bool FInRearranging = false;
  TXPCustomSection* FLastResized = nullptr;
  bool FHorizontal = false;
  int FSplitterWidth = 5;
};

class TXPSectionsPanel : public TXPCustomSectionsPanel {
  VCL_CLASS(TXPSectionsPanel, TXPCustomSectionsPanel)
};

}  // namespace xp

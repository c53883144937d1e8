#pragma once
// The collapse panel: a decorated panel with an expand and a close button in its header strip; collapsing
// shrinks it to the strip (its height, or its width when it collapses sideways) and covers the strip with
// a shield that shows the caption; expanding restores the size it had.
#include <memory>
#include <string>

#include "controls/basic/panels/XPPanels.h"

namespace xp {

class TXPTransButton;
class TXPCustomCollapsePanel;

VCL_ENUM(TXPCollapsePanelOption, cpoDrawCollapsedCaption, cpoHorizontalCollapse, cpoUseFramedButtons)
using TXPCollapsePanelOptions = vcl::TSet<TXPCollapsePanelOption>;

// Told by the expand button whenever its inverted (expanded) state changes.
class IXPPanelCollapse {
 public:
  virtual ~IXPPanelCollapse() = default;
  virtual bool GetExpanded() const = 0;
  virtual void SetExpanded(bool value) = 0;
  virtual void ApplyExpanded(bool value) = 0;
};

// Covers the collapsed header strip and paints its owner's caption there.
class TXPShieldPanel : public TXPExtPanel {
  VCL_CLASS(TXPShieldPanel, TXPExtPanel)

  explicit TXPShieldPanel(TXPCustomCollapsePanel* owner = nullptr);

 protected:
  void Paint() override;

 private:
  TXPCustomCollapsePanel* FOwnerPanel;
};

class TXPCustomCollapsePanel : public TXPCustomExtPanel, public IXPPanelCollapse {
  VCL_CLASS(TXPCustomCollapsePanel, TXPCustomExtPanel)

  TXPCustomCollapsePanel();
  ~TXPCustomCollapsePanel() override;

  bool GetExpanded() const override;
  void SetExpanded(bool value) override;
  void ApplyExpanded(bool value) override;
  bool Expanded() const { return GetExpanded(); }
  int CaptionIndent() const { return FCaptionIndent; }
  void SetCaptionIndent(int value);
  virtual int HeaderSize() const;
  TXPCollapsePanelOptions Options() const { return FOptions; }
  void SetOptions(TXPCollapsePanelOptions value);
  bool ShowCloseButton() const { return FShowCloseBtn; }
  void SetShowCloseButton(bool value);
  TXPTransButton& ExpandButton() { return *FExpandBtn; }
  TXPTransButton& CloseButton() { return *FCloseBtn; }
  TXPShieldPanel& ShieldPanel() { return *FShieldPanel; }

  vcl::TNotifyEvent OnExpandClick, OnCloseClick;

  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;
  void AlignControls(vcl::TControl* control, vcl::TRect& rect) override;

 protected:
  virtual void AlignButtons();
  virtual void UpdateShieldPanel();
  virtual void GetExpandGlyphName(std::string& name);
  virtual void GetCloseGlyphName(std::string& name);
  virtual void DoExpandClick(vcl::TObject*) { if (OnExpandClick) OnExpandClick(this); }
  virtual void DoCloseClick(vcl::TObject*) { if (OnCloseClick) OnCloseClick(this); }
  bool IsBitmapHidden() const override;
  void CMFontChanged(vcl::TMessage& message);

 private:
  friend class TXPShieldPanel;
  bool WindowExists() const;
  void Realigned();

  std::unique_ptr<TXPTransButton> FExpandBtn;
  std::unique_ptr<TXPTransButton> FCloseBtn;
  std::unique_ptr<TXPShieldPanel> FShieldPanel;
  TXPCollapsePanelOptions FOptions{cpoDrawCollapsedCaption};
  int FSavedWidth = 0, FSavedHeight = 0;
  bool FSwitchingHeight = false, FInAlignButtons = false;
  bool FShowCloseBtn = true;
  int FCaptionIndent = 4;
};

class TXPCollapsePanel : public TXPCustomCollapsePanel {
  VCL_CLASS(TXPCollapsePanel, TXPCustomCollapsePanel)
};

}  // namespace xp

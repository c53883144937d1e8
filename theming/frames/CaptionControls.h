#pragma once
// The drawn window frame's pieces: a caption bar with the system-menu icon, the caption and the minimize,
// maximize (restore) and close buttons, and plain left, right and bottom edges. Each paints its part
// (the theme's layout generator first), answers the hit-test code of a point and follows the window's
// activity. Colours, fonts and sizes are read once from the host's theme under "Dialog" or "System",
// else the desktop's colours and metrics.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/graphics/TFont.h"
#include "theming/parts/ThemeTypes.h"

namespace vcl {
class TCustomForm;
}

namespace theming::caption {

VCL_ENUM(TNCBevelKind, ncbCaption, ncbInner, ncbOuter)
VCL_ENUM(TCustomFrameMetrics, cfmCaption, cfmCXSize, cfmCYSize, cfmCXFrame, cfmCYFrame, cfmCXSmallIcon, cfmCYSmallIcon)
VCL_ENUM(TCustomEdgeOption, ceDialog, ceResizeable, ceVisible, ceSystemDialog)
using TCustomEdgeOptions = vcl::TSet<TCustomEdgeOption>;

struct TCaptionButtonData {
  vcl::TRect Bounds;
  TCaptionButtonState State = cbsHidden;
  bool Shown() const { return State != cbsHidden; }
};

using TGetBoundsEvent = std::function<void(vcl::TObject* Sender, vcl::TRect& ABounds)>;

class TUIElementResources {
 public:
  TUIElementResources();
  virtual ~TUIElementResources();
  TUIElementResources(const TUIElementResources&) = delete;
  TUIElementResources& operator=(const TUIElementResources&) = delete;

  virtual std::string GetThemeKeyPrefix() const = 0;

  vcl::TColor NCCaptionColors(bool active);
  vcl::TColor NCBackColors(bool active);
  vcl::TColor NCFontColors(TCaptionButtonState state);
  vcl::TColor CloseBtnFontColors(TCaptionButtonState state);
  vcl::TColor ButtonColors(TCaptionButtonState state);
  vcl::TColor CloseButtonColors(TCaptionButtonState state);
  vcl::TColor NCBevelColor(TNCBevelKind kind, bool active);
  bool NCBevelSupported(TNCBevelKind kind, bool active);
  int Metrics(TCustomFrameMetrics metric);
  vcl::TFont& CaptionFont();
  vcl::TFont& ButtonFont();
  bool DedicatedCloseButton();
  bool SystemButtonsOverlapFrame();

 private:
  struct Bevel {
    bool supported = false;
    vcl::TColor color = vcl::clNone;
  };
  void Load();

  bool FInitialized = false;
  std::array<vcl::TColor, 2> FNCCaptionColors{};
  std::array<vcl::TColor, 2> FNCBackColors{};
  std::array<vcl::TColor, 6> FNCFontColors{};
  std::array<vcl::TColor, 6> FCloseBtnFontColors{};
  std::array<vcl::TColor, 6> FButtonColors{};
  std::array<vcl::TColor, 6> FCloseButtonColors{};
  std::array<std::array<Bevel, 2>, 3> FNCBevels{};
  std::array<int, 7> FMetrics{};
  std::unique_ptr<vcl::TFont> FCaptionFont;
  std::unique_ptr<vcl::TFont> FButtonFont;
  bool FDedicatedCloseButton = true;
  bool FSystemButtonsOverlapFrame = true;
};

class TUIElementResources_AppWindow : public TUIElementResources {
 public:
  std::string GetThemeKeyPrefix() const override { return "System"; }
};

class TUIElementResources_Dialog : public TUIElementResources {
 public:
  std::string GetThemeKeyPrefix() const override { return "Dialog"; }
};

// One object per type for the process, made on first use.
template <class T>
class TSingleton {
 public:
  static T& Instance() {
    if (!Slot()) Slot() = std::make_unique<T>();
    return *Slot();
  }
  static void Release() { Slot().reset(); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

class TCustomEdgeControl : public vcl::TGraphicControl {
  VCL_CLASS(TCustomEdgeControl, vcl::TGraphicControl)

  TCustomEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog);

  // The hit-test code of a point in the form's client coordinates; 0 when it is not on this control.
  virtual vcl::LRESULT GetHitTest(const vcl::TPoint& APoint) = 0;
  virtual void ActiveChanged(bool AFrameActive);
  // Resizable and visible from the owner's window style.
  void UpdateFrameOptions();
  TCustomEdgeOptions FrameOptions() const { return FFrameOptions; }
  bool FrameActive() const { return FFrameActive; }
  TUIElementResources& GetResources() const;
  TWindowFrameFlags GetFrameFlags() const;

 protected:
  void Paint() override;
  vcl::TCustomForm& OwnerForm() const { return FOwnerForm; }
  bool OwnerMaximized() const;
  int Metric(TCustomFrameMetrics metric) const { return GetResources().Metrics(metric); }
  virtual TSide EdgeSide() const = 0;

  vcl::TCustomForm& FOwnerForm;
  bool FFrameActive = false;
  TCustomEdgeOptions FFrameOptions;
};

class TCustomCaptionControl : public TCustomEdgeControl {
  VCL_CLASS(TCustomCaptionControl, TCustomEdgeControl)

  TCustomCaptionControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog);

  vcl::LRESULT GetHitTest(const vcl::TPoint& APoint) override;
  void ActiveChanged(bool AFrameActive) override;
  int GetTotalHeight(bool AFrameVisible) const;
  int GetLeftOffset();
  int GetRightOffset();
  // The button states for the cursor's position now.
  void UpdateElementState();
  // Hot where the point (control coordinates) is, else the base state of the activity.
  void UpdateButtonStates(const vcl::TPoint& APoint);
  // Lays the buttons out for the control's size, the activity and the window state.
  void LayoutButtons();

  const TCaptionButtonData& SystemMenuData() const { return FSystemMenuData; }
  const TCaptionButtonData& CloseButtonData() const { return FCloseButtonData; }
  const TCaptionButtonData& MaxiButtonData() const { return FMaxiButtonData; }
  const TCaptionButtonData& MiniButtonData() const { return FMiniButtonData; }

  TGetBoundsEvent OnGetCaptionBounds;

 protected:
  void Paint() override;
  void Resize() override;
  TSide EdgeSide() const override { return sideTop; }

 private:
  void SetButtonState(TCaptionButtonData& button, TCaptionButtonState state);
  void PaintButton(vcl::TCanvas& canvas, const TCaptionButtonData& button, TCaptionButtonKind kind);
  // The program's icon at the small-icon size, centred in the system-menu button.
  void PaintApplicationIcon(vcl::TCanvas& canvas, const vcl::TRect& button);

  TCaptionButtonData FSystemMenuData, FCloseButtonData, FMaxiButtonData, FMiniButtonData;
  vcl::TRect FCaptionAreaRect;
};

class TCustomLeftEdgeControl : public TCustomEdgeControl {
  VCL_CLASS(TCustomLeftEdgeControl, TCustomEdgeControl)
  TCustomLeftEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog);
  vcl::LRESULT GetHitTest(const vcl::TPoint& APoint) override;

 protected:
  TSide EdgeSide() const override { return sideLeft; }
};

class TCustomRightEdgeControl : public TCustomEdgeControl {
  VCL_CLASS(TCustomRightEdgeControl, TCustomEdgeControl)
  TCustomRightEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog);
  vcl::LRESULT GetHitTest(const vcl::TPoint& APoint) override;

 protected:
  TSide EdgeSide() const override { return sideRight; }
};

class TCustomBottomEdgeControl : public TCustomEdgeControl {
  VCL_CLASS(TCustomBottomEdgeControl, TCustomEdgeControl)
  TCustomBottomEdgeControl(vcl::TCustomForm& AOwner, bool AIsDialog, bool AIsSystemDialog);
  vcl::LRESULT GetHitTest(const vcl::TPoint& APoint) override;

 protected:
  TSide EdgeSide() const override { return sideBottom; }
};

}  // namespace theming::caption

#pragma once
// The classic-look window frame: a caption band with bitmap-style buttons, thin borders and a window
// region with rounded top corners. This holds what does not need a window: the frame's metrics, where each
// caption element stands, which button a point is on, the buttons' states, the command a click runs and
// the window's region.
#include <optional>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TRegion.h"

namespace theming::classic {

enum class TButtonState { bsNormal, bsHot, bsPressed, bsDisabled };
enum class TButtonKind { bkNone, bkHelp, bkMin, bkMax, bkClose };
enum class TFormMetricsIndex {
  fmiBorderSize,
  fmiCaptionHeight,
  fmiCaptionFontHeight,
  fmiCaptionButtonSpace,
  fmiCaptionButtonRightDelta,
  fmiCaptionButtonTopDelta,
  fmiCaptionButtonBottomDelta,
  fmiSystemMenuSize,
  fmiNoSystemMenuTextDelta,
  fmiSystemMenuTextDelta,
  fmiSystemMenuBorderDelta
};

// The frame's fixed sizes; only the caption follows the caption font's text height.
class TClassicFrameMetrics {
 public:
  explicit TClassicFrameMetrics(int captionFontHeight) : captionFontHeight_(captionFontHeight) {}
  int GetMetrics(TFormMetricsIndex index) const;

 private:
  int captionFontHeight_;
};

inline constexpr vcl::TColor ClassicFormColor = vcl::RGB(236, 233, 216);

// The window's shape at W x H: its top corners cut in a rounded step.
vcl::TRegion ClassicWindowRgn(int width, int height);

// What decides the caption's elements: the window's rectangle on the screen and the form's style.
struct TClassicFrameInput {
  vcl::TRect Window;
  vcl::TFormBorderStyle BorderStyle = vcl::bsSizeable;
  vcl::TBorderIcons BorderIcons{vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize};
  bool Zoomed = false;
};

// The caption's elements in screen coordinates; an element not shown has no rectangle.
struct TClassicFrameLayout {
  std::optional<vcl::TRect> SystemMenu, Close, Max, Restore, Min, Help;
  vcl::TRect CaptionBand;
  vcl::TRect CaptionText;

  TButtonKind ButtonAtPoint(vcl::TPoint point) const;
  // The hit-test code of the caption's elements, or nothing off them.
  std::optional<vcl::LRESULT> HitTest(vcl::TPoint point) const;
};

TClassicFrameLayout LayoutClassicFrame(const TClassicFrameInput& input, const TClassicFrameMetrics& metrics);

// Disabled wins over pressed and hot: a button the form does not allow never looks clickable.
TButtonState ClassicButtonState(TButtonKind kind, TButtonKind pressed, TButtonKind hover, vcl::TBorderIcons icons);

// Pressing a caption button: the button stays pressed while the cursor is on it and runs its command
// only when released over it.
class TCaptionButtonPress {
 public:
  // Answers whether the point is on a button (the mouse is then captured).
  bool Down(const TClassicFrameLayout& layout, vcl::TPoint point);
  void Move(const TClassicFrameLayout& layout, vcl::TPoint point);
  // The system command to post, if any; the press ends either way.
  std::optional<vcl::WPARAM> Up(const TClassicFrameLayout& layout, vcl::TBorderIcons icons);
  void CaptureChanged();

  TButtonKind DownButton() const { return down_; }
  TButtonKind PressedButton() const { return pressed_; }

 private:
  TButtonKind down_ = TButtonKind::bkNone;
  TButtonKind pressed_ = TButtonKind::bkNone;
};

}  // namespace theming::classic

#pragma once
// The classic-look frame put on a form: a component owned by the form that takes over its window
// procedure and answers the non-client messages itself (the frame's size, painting, hit testing and the
// caption buttons), keeping the window's rounded region in step with its size.
#include <functional>

#include "platform/vcl/classes/TComponent.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "theming/frames/ClassicFrame.h"

namespace theming::classic {

class TThemeForm : public vcl::TComponent {
  VCL_CLASS(TThemeForm, vcl::TComponent)

  // Takes over the form's window procedure for the form's life; the client size stays.
  explicit TThemeForm(vcl::TCustomForm& form);
  // Freed before its form, it gives the form its window procedure back.
  ~TThemeForm() override;

  TClassicFrameMetrics Metrics() const;
  // The caption's elements for the window where it stands now.
  TClassicFrameLayout Layout() const;
  bool Active() const { return FActive; }
  TButtonKind HoverButton() const { return FHoverButton; }
  TButtonKind PressedButton() const { return FPress.PressedButton(); }

 private:
  void WndProc(vcl::TMessage& message);
  void SetRegion(int width, int height, bool redraw);
  void PaintNonClient(vcl::TCanvas& canvas);
  vcl::TPoint MessagePoint(const vcl::TMessage& message) const;

  vcl::TCustomForm& FForm;
  std::function<void(vcl::TMessage&)> FFormWndProc;
  TCaptionButtonPress FPress;
  TButtonKind FHoverButton = TButtonKind::bkNone;
  int FWidth = 0, FHeight = 0;
  bool FSuppressWMNCCalcSize = false;
  bool FUpdateRgn = false;
  bool FActive = false;
};

// Puts the classic-look frame on the form when the themed controls draw in their own look (mode 1);
// otherwise the form keeps its frame. A form gets one frame however often it is asked. Answers the frame,
// or null.
TThemeForm* AttachFormThemePainter(vcl::TCustomForm& form);

}  // namespace theming::classic

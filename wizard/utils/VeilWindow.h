#pragma once
// Veils: frameless windows that never take activation and let the mouse through. A veil lies over a
// control of the main window showing it blurred and darkened (blur mode) or plainly translucent; it follows
// the moves and the visibility of the control it sticks to. A frame window (TBehindWindow) lies just
// behind a dialog and shows a coloured border around it. ShowWithVeil and ShowModalWithVeil put both up
// around a form; a non-modal form's veils stay until HideWithVeil or the form's end.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/vcl/forms/TCustomForm.h"

namespace vcl {
class TBitmap;
}

namespace quenor::wizard {

class TVeilWindow : public vcl::TForm {
  VCL_CLASS(TVeilWindow, vcl::TForm)

  // Hidden until initialised. Blur mode keeps AVeilAlpha for the picture; plain mode makes the window
  // itself that translucent.
  TVeilWindow(vcl::TControl* AStickCtrl, vcl::TColor AVeilColor, std::uint8_t AVeilAlpha, bool ABlur);
  ~TVeilWindow() override;

  void Initialize(vcl::TControl& AControl) { Initialize(AControl, vcl::TRect{}); }
  // Covers the control less the margins (left, top, right, bottom), sticks to the stick control and
  // shows, without activation, when the control is visible.
  void Initialize(vcl::TControl& AControl, const vcl::TRect& AMargins);
  // Hides, lets go of the stick control and forgets the covered control; Initialize may follow again.
  void Finalize();
  // Places the window over the covered control (and takes a new picture in blur mode).
  virtual void UpdateBounds();

  vcl::TControl* ControlToVeil() const { return FControlToVeil; }
  const vcl::TRect& Margins() const { return FMargins; }
  bool Blur() const { return FBlur; }
  bool Sticked() const { return FSticked; }
  // The picture a blur-mode veil shows; null in plain mode.
  vcl::TBitmap* BlurBitmap() const { return FBlurBitmap.get(); }

  void CreateParams(vcl::TCreateParams& params) override;
  // Lets go of a stick or covered control that goes away.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 protected:
  // The mouse passes through; a blur-mode veil draws only its picture.
  void WndProc(vcl::TMessage& message) override;
  void PaintWindow(vcl::TCanvas& dc) override;
  // Shows the window without activation, stacked directly above the form of the covered control (a
  // frame: directly below it).
  void ShowInStack();
  // Where the covered control's client area less the margins lies on the screen.
  vcl::TRect CoveredScreenRect() const;

 private:
  // The window the veil is owned by, stays above and is named after: the form it lies on (a frame: the
  // owner of the dialog it surrounds).
  vcl::TCustomForm* OwnerForm() const;
  void CaptureBackground();
  void StickTo(vcl::TControl& Control);
  void Unstick(vcl::TControl& Control);
  void StickWndProc(vcl::TMessage& Message);

  std::function<void(vcl::TMessage&)> FOrigWndProc;
  vcl::TControl* FControlToStick = nullptr;
  vcl::TControl* FControlToVeil = nullptr;
  std::uint8_t FVeilAlpha = 0;
  bool FSticked = false;
  bool FBlur = false;
  std::unique_ptr<vcl::TBitmap> FBlurBitmap;
  vcl::TRect FMargins;

 protected:
  bool FBehind = false;  // a frame, stacked behind the form it surrounds
};

class TBehindWindow : public TVeilWindow {
  VCL_CLASS(TBehindWindow, TVeilWindow)

  TBehindWindow(vcl::TControl* AStickCtrl, vcl::TColor AVeilColor, std::uint8_t AVeilAlpha, int AExtraSize);

  // The veil's place grown by the extra size on every side.
  void UpdateBounds() override;
  int ExtraSize() const { return FExtraSize; }

 private:
  int FExtraSize = 0;
};

// The veil over the dimmed control and the frame behind the dialog, owned together.
class TFormDimData {
 public:
  TFormDimData(std::unique_ptr<TVeilWindow> Veil, std::unique_ptr<TBehindWindow> Frame);
  ~TFormDimData();
  TVeilWindow& Veil() const { return *FVeil; }
  TBehindWindow& Frame() const { return *FFrame; }

 private:
  // The frame goes first: it sits behind the dialog and sticks to it.
  std::unique_ptr<TVeilWindow> FVeil;
  std::unique_ptr<TBehindWindow> FFrame;
};

struct TDimOutLook {
  vcl::TColor DimColor = 0x000000;
  std::uint8_t DimAlpha = 96;
  bool ShowFrame = true;
  vcl::TColor FrameColor = 0x349ACC;
  std::uint8_t FrameAlpha = 255;
  int FrameSize = 4;
};

// Shows the form modally between a veil over ADimmedControl and a frame behind it, both gone when it
// returns; mrCancel for no form.
int ShowModalWithVeil(vcl::TCustomForm* AForm, vcl::TControl* ADimmedControl, const TDimOutLook& Look);
void ShowWithVeil(vcl::TCustomForm* AForm, vcl::TControl* ADimmedControl, const TDimOutLook& Look);
// Closes the form and frees its veils.
void HideWithVeil(vcl::TCustomForm* AForm);
// The veils of a non-modal form shown with ShowWithVeil, until it is hidden with HideWithVeil or destroyed.
TFormDimData* FormDimData(const vcl::TCustomForm& AForm);

}  // namespace quenor::wizard

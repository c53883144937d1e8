#include "wizard/utils/VeilWindow.h"

#include <map>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/BitmapUtils.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/WindowStacking.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TVeilWindow) {}
VCL_DEFINE_CLASS(TBehindWindow) {}

namespace {

using namespace vcl;

constexpr double kBlurRadius = 3;

// The controls that follow a veil now, with the veil each follows: a control follows one at a time.
std::map<const TControl*, TVeilWindow*>& StuckControls() {
  static std::map<const TControl*, TVeilWindow*> stuck;
  return stuck;
}

// The veils of non-modal dimmed forms; a form destroyed while dimmed takes its veils with it.
class TDimDataKeeper final : public TComponent {
 public:
  void Put(TCustomForm& form, std::unique_ptr<TFormDimData> data) {
    form.FreeNotification(*this);
    data_[&form] = std::move(data);
  }
  void Free(const TCustomForm& form) {
    auto it = data_.find(&form);
    if (it == data_.end()) return;
    std::unique_ptr<TFormDimData> data = std::move(it->second);
    data_.erase(it);
  }
  TFormDimData* Find(const TCustomForm& form) const {
    auto it = data_.find(&form);
    return it == data_.end() ? nullptr : it->second.get();
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    auto it = std::find_if(data_.begin(), data_.end(), [&](const auto& entry) { return entry.first == component; });
    if (it == data_.end()) return;
    // The form is mostly gone: the veils let go of it without touching it.
    StuckControls().erase(it->first);
    std::unique_ptr<TFormDimData> data = std::move(it->second);
    data_.erase(it);
    data->Veil().Notification(component, operation);
    data->Frame().Notification(component, operation);
  }

 private:
  std::map<const TCustomForm*, std::unique_ptr<TFormDimData>> data_;
};

TDimDataKeeper& Keeper() {
  static TDimDataKeeper& keeper = *new TDimDataKeeper;  // outlives every form
  return keeper;
}

// Blends the colour over every pixel with the constant opacity (0 leaves the pixel, 255 the colour).
void BlendColor(TBitmap& bitmap, TColor color, std::uint8_t alpha) {
  TColor rgb = ColorToRGB(color);
  const unsigned channel[3] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x)
      for (int c = 0; c < 3; ++c) {
        std::uint8_t& byte = row[4 * x + c];
        byte = static_cast<std::uint8_t>((byte * (255u - alpha) + channel[c] * alpha + 127) / 255);
      }
  }
}

}  // namespace

TVeilWindow::TVeilWindow(TControl* AStickCtrl, TColor AVeilColor, std::uint8_t AVeilAlpha, bool ABlur)
    : FControlToStick(AStickCtrl), FBlur(ABlur) {
  SetBorderStyle(bsNone);
  SetPosition(poDesigned);
  SetVisible(false);
  SetColor(AVeilColor);
  if (FBlur) {
    FVeilAlpha = AVeilAlpha;
    FBlurBitmap = std::make_unique<TBitmap>();
    FBlurBitmap->SetPixelFormat(pf32bit);
  } else {
    SetAlphaBlend(true);
    SetAlphaBlendValue(AVeilAlpha);
  }
  if (FControlToStick) FControlToStick->FreeNotification(*this);
}

TVeilWindow::~TVeilWindow() {
  FBlurBitmap.reset();
  Finalize();
}

void TVeilWindow::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Frameless and never active; not a popup, which a click elsewhere would close. Owned by the window it
  // lies on (the frame behind a dialog: by the dialog's owner), since a desktop that raises a window
  // together with the dialogs standing on it would otherwise bury the veil beneath that window.
  params.Style &= ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME);
  params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  params.WndParent = OwnerForm();
}

TCustomForm* TVeilWindow::OwnerForm() const {
  TCustomForm* covered = FControlToStick ? GetParentForm(*FControlToStick) : nullptr;
  if (covered && FBehind) covered = WindowOwner(*covered);
  return covered != this ? covered : nullptr;
}

void TVeilWindow::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_NCHITTEST: message.Result = HTTRANSPARENT; return;
    case WM_ERASEBKGND:
      if (FBlur) {
        message.Result = 1;
        return;
      }
      break;
    default: break;
  }
  TForm::WndProc(message);
}

void TVeilWindow::PaintWindow(TCanvas& dc) {
  if (FBlur && !FBlurBitmap->Empty()) dc.Draw(0, 0, *FBlurBitmap);
  else TForm::PaintWindow(dc);
}

void TVeilWindow::Initialize(TControl& AControl, const TRect& AMargins) {
  // A desktop that lists windows (a task bar, a window switcher) names the veil as the window it lies on,
  // not by the program's file name.
  TCustomForm* owner = OwnerForm();
  SetCaption(owner ? owner->Caption() : Application().Title());
  FControlToVeil = &AControl;
  AControl.FreeNotification(*this);
  FMargins = AMargins;
  UpdateBounds();
  if (FControlToStick) StickTo(*FControlToStick);
  if (AControl.Visible()) ShowInStack();
}

void TVeilWindow::Finalize() {
  Hide();
  if (FControlToStick) Unstick(*FControlToStick);
  FControlToVeil = nullptr;
}

TRect TVeilWindow::CoveredScreenRect() const {
  TPoint origin = FControlToVeil->ClientToScreen({FMargins.Left, FMargins.Top});
  int width = FControlToVeil->ClientWidth() - FMargins.Left - FMargins.Right;
  int height = FControlToVeil->ClientHeight() - FMargins.Top - FMargins.Bottom;
  return Bounds(origin.X, origin.Y, std::max(0, width), std::max(0, height));
}

void TVeilWindow::UpdateBounds() {
  if (!FControlToVeil) return;
  SetBoundsRect(CoveredScreenRect());
  CaptureBackground();
}

void TVeilWindow::CaptureBackground() {
  if (!FBlur || !FControlToVeil) return;
  TBitmap whole;
  whole.SetPixelFormat(pf32bit);
  if (auto* windowed = dynamic_cast<TWinControl*>(FControlToVeil)) {
    TCreateParams params;
    windowed->CreateParams(params);
    if ((params.Style & WS_BORDER) || (params.ExStyle & (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE))) {
      whole.SetSize(windowed->Width(), windowed->Height());
      windowed->PaintTo(whole.Canvas(), 0, 0);
    } else {
      xp::PaintControlToBitmap(*windowed, whole);
    }
  } else {
    whole.SetSize(FControlToVeil->Width(), FControlToVeil->Height());
    FControlToVeil->Perform(WM_PAINT, reinterpret_cast<WPARAM>(whole.Canvas().Handle()));
  }
  // The picture is what lies under the veil: the covered area less the margins.
  FBlurBitmap->SetSize(std::max(1, Width()), std::max(1, Height()));
  FBlurBitmap->Canvas().BitBlt(0, 0, Width(), Height(), whole.Canvas().Handle(), FMargins.Left, FMargins.Top, SRCCOPY);
  xp::GaussianBlur(*FBlurBitmap, kBlurRadius);
  BlendColor(*FBlurBitmap, Color(), FVeilAlpha);
  Invalidate();
}

void TVeilWindow::ShowInStack() {
  ShowWindow(*this, SW_SHOWNOACTIVATE);
  TCustomForm* form = FControlToVeil ? GetParentForm(*FControlToVeil) : nullptr;
  if (!form || form == this) return;
  constexpr unsigned kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  if (FBehind) {
    SetWindowPos(*this, WindowHandle(*form), 0, 0, 0, 0, kKeep);
    return;
  }
  TCustomForm* above = GetWindow(*form, GW_HWNDPREV);
  if (above != this) SetWindowPos(*this, above ? WindowHandle(*above) : HWND_TOP, 0, 0, 0, 0, kKeep);
}

void TVeilWindow::StickTo(TControl& Control) {
  auto& stuck = StuckControls();
  if (stuck.contains(&Control)) return;
  FOrigWndProc = Control.WindowProc;
  Control.WindowProc = [this](TMessage& message) { StickWndProc(message); };
  stuck[&Control] = this;
  FSticked = true;
}

void TVeilWindow::Unstick(TControl& Control) {
  auto& stuck = StuckControls();
  auto it = stuck.find(&Control);
  if (!FSticked || it == stuck.end() || it->second != this) return;
  stuck.erase(it);
  Control.WindowProc = std::move(FOrigWndProc);
  FOrigWndProc = nullptr;
  FSticked = false;
}

void TVeilWindow::StickWndProc(TMessage& Message) {
  // A copy: what the message does may unstick this veil.
  std::function<void(TMessage&)> original = FOrigWndProc;
  original(Message);
  if (Message.Msg == WM_WINDOWPOSCHANGED) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
    if (!pos || (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) UpdateBounds();
  } else if (Message.Msg == CM_SHOWINGCHANGED && FControlToVeil) {
    if (FControlToVeil->Visible()) ShowInStack();
    SetVisible(FControlToVeil->Visible());
  }
}

void TVeilWindow::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FControlToStick) {
    auto& stuck = StuckControls();
    if (auto it = stuck.find(FControlToStick); it != stuck.end() && it->second == this) stuck.erase(it);
    FControlToStick = nullptr;
    FSticked = false;
    FOrigWndProc = nullptr;
  }
  if (component == FControlToVeil) {
    FControlToVeil = nullptr;
    Hide();
  }
}

TBehindWindow::TBehindWindow(TControl* AStickCtrl, TColor AVeilColor, std::uint8_t AVeilAlpha, int AExtraSize)
    : TVeilWindow(AStickCtrl, AVeilColor, AVeilAlpha, false), FExtraSize(AExtraSize) {
  FBehind = true;
}

void TBehindWindow::UpdateBounds() {
  TVeilWindow::UpdateBounds();
  if (!ControlToVeil()) return;
  SetBounds(Left() - FExtraSize, Top() - FExtraSize, Width() + 2 * FExtraSize, Height() + 2 * FExtraSize);
}

TFormDimData::TFormDimData(std::unique_ptr<TVeilWindow> Veil, std::unique_ptr<TBehindWindow> Frame)
    : FVeil(std::move(Veil)), FFrame(std::move(Frame)) {}

TFormDimData::~TFormDimData() {
  FFrame.reset();
  FVeil.reset();
}

namespace {

struct TDimWindows {
  std::unique_ptr<TVeilWindow> Veil;
  std::unique_ptr<TBehindWindow> Frame;
};

// The veil over the dimmed control and the frame behind the form, initialised; the frame shows only
// once the form does.
TDimWindows MakeDimWindows(TCustomForm& AForm, TControl* ADimmedControl, const TDimOutLook& Look) {
  // The frame is seen over the veil, so the veil's opacity is taken from its own.
  std::uint8_t frameAlpha = Look.FrameAlpha > Look.DimAlpha ? Look.FrameAlpha - Look.DimAlpha : 0;
  TDimWindows windows{std::make_unique<TVeilWindow>(ADimmedControl, Look.DimColor, Look.DimAlpha, true),
                      std::make_unique<TBehindWindow>(&AForm, Look.FrameColor, frameAlpha, Look.FrameSize)};
  if (ADimmedControl) windows.Veil->Initialize(*ADimmedControl);
  if (Look.ShowFrame) windows.Frame->Initialize(AForm);
  return windows;
}

}  // namespace

int ShowModalWithVeil(TCustomForm* AForm, TControl* ADimmedControl, const TDimOutLook& Look) {
  if (!AForm) return mrCancel;
  TDimWindows windows = MakeDimWindows(*AForm, ADimmedControl, Look);
  int result = AForm->ShowModal();
  windows.Frame.reset();
  windows.Veil.reset();
  return result;
}

void ShowWithVeil(TCustomForm* AForm, TControl* ADimmedControl, const TDimOutLook& Look) {
  if (!AForm) return;
  Keeper().Free(*AForm);
  TDimWindows windows = MakeDimWindows(*AForm, ADimmedControl, Look);
  Keeper().Put(*AForm, std::make_unique<TFormDimData>(std::move(windows.Veil), std::move(windows.Frame)));
  AForm->Show();
}

void HideWithVeil(TCustomForm* AForm) {
  if (!AForm) return;
  AForm->Close();
  Keeper().Free(*AForm);
}

TFormDimData* FormDimData(const TCustomForm& AForm) { return Keeper().Find(AForm); }

}  // namespace quenor::wizard

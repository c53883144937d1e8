#pragma once
// The themed scroll bar: a windowed bar that draws and drives itself (arrow buttons, page areas and a
// draggable thumb with hot and pressed states, auto-repeat, keys and the scroll-bar messages) in the
// classic look, the library's own bitmaps, the style services or a custom look of colours and images.
#include <functional>
#include <memory>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/core/XPTypes.h"
#include "controls/basic/simple/XPScrollGeometry.h"
#include "platform/vcl/controls/ScrollTypes.h"

namespace vcl {
class TBitmap;
class TCanvas;
class TTimer;
}  // namespace vcl

namespace xp {

// Sent by a control owning two bars: wParam not 0 keeps the far end's corner square free.
inline constexpr vcl::UINT XPM_SCROLLUSECORNER = vcl::WM_USER + 13;

class TCustomXPScrollBar : public TXPCustomControl {
  VCL_CLASS(TCustomXPScrollBar, TXPCustomControl)

  TCustomXPScrollBar();
  ~TCustomXPScrollBar() override;

  vcl::TScrollBarKind Kind() const { return FKind; }
  void SetKind(vcl::TScrollBarKind value);
  int Min() const { return FRange.FMin; }
  void SetMin(int value) { SetParams(FRange.FPosition, value, FRange.FMax); }
  int Max() const { return FRange.FMax; }
  void SetMax(int value) { SetParams(FRange.FPosition, FRange.FMin, value); }
  int Position() const { return FRange.FPosition; }
  void SetPosition(int value) { SetParams(value, FRange.FMin, FRange.FMax); }
  int PageSize() const { return FRange.FPageSize; }
  void SetPageSize(int value);
  // The largest reachable position.
  int UsedMax() const { return FRange.FUsedMax; }
  // Sets the three at once, keeping the page size; nothing when Max < Min.
  void SetParams(int position, int min, int max);
  TScrollBarInc SmallChange() const { return FSmallChange; }
  void SetSmallChange(int value) { FSmallChange = ClampChange(value); }
  TScrollBarInc LargeChange() const { return FLargeChange; }
  void SetLargeChange(int value) { FLargeChange = ClampChange(value); }
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool value);
  TXPLookAndFeel LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TXPLookAndFeel value);
  vcl::TColor ButtonColor() const { return FButtonColor; }
  void SetButtonColor(vcl::TColor value);
  vcl::TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(vcl::TColor value);
  vcl::TColor HotButtonColor() const { return FHotButtonColor; }
  void SetHotButtonColor(vcl::TColor value);
  vcl::TColor ShaftColor() const { return FShaftColor; }
  void SetShaftColor(vcl::TColor value);
  vcl::TColor DisabledDarkColor() const { return FDisabledDarkColor; }
  void SetDisabledDarkColor(vcl::TColor value);
  vcl::TColor DisabledLightColor() const { return FDisabledLightColor; }
  void SetDisabledLightColor(vcl::TColor value);
  // The custom look's images: arrow glyph strip, button, thumb and shaft faces (four cells each).
  vcl::TBitmap& ArrowImage() { return *FArrowImage; }
  vcl::TBitmap& ButtonImage() { return *FButtonImage; }
  vcl::TBitmap& ThumbImage() { return *FThumbImage; }
  vcl::TBitmap& ShaftImage() { return *FShaftImage; }
  bool BelongsToControl() const { return FBelongsToControl; }
  // Embedded in another control: clicks focus the owner and scaling leaves the bar alone.
  void SetBelongsToControl(bool value);
  bool UseCorner() const { return FUseCorner; }
  TXPScrollElem HotElement() const { return FHotXPScrollElem; }
  TXPScrollElem PressedElement() const { return FPressedXPScrollElem; }
  int ButtonSize() const { return FBtnSize; }
  // Where the elements lie now.
  TXPScrollLayout Layout() const;
  // Aligned at the top or bottom the bar turns horizontal, at a side vertical.
  void SetAlign(vcl::TAlign value);
  void SetBounds(int left, int top, int width, int height) override;
  void ChangeScale(int m, int d) override;

  // Hot-element tracking and auto-repeat for a point in client coordinates.
  virtual void TrackMouse(vcl::TPoint point);
  virtual bool IsCustomLook() const { return FLookAndFeel != xlfNative; }

  vcl::TNotifyEvent OnChange;
  vcl::TScrollEvent OnScroll;

 protected:
  // State: 0 normal, 1 hot, 2 pressed, 3 disabled.
  virtual void DrawShaft(const vcl::TRect& rect, int state);
  virtual void DrawArrowButton(const vcl::TRect& rect, int state, bool isStart, int arrowIndex);
  virtual void DrawThumb(const vcl::TRect& rect, int state);
  virtual void Change();
  virtual void Scroll(vcl::TScrollCode code, int& position);
  void DoScroll(vcl::TScrollCode code);
  void UpdateButtonSize();

  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyUp(vcl::WORD& key, vcl::TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void CreateParams(vcl::TCreateParams& params) override;
  void WMLButtonDblClk(vcl::TMessage& message);
  void WMGetDlgCode(vcl::TMessage& message);
  void SBMSetPos(vcl::TMessage& message);
  void SBMGetPos(vcl::TMessage& message);
  void SBMSetScrollInfo(vcl::TMessage& message);
  void SBMGetScrollInfo(vcl::TMessage& message);
  void XPMUseCorner(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

  int ElementState(TXPScrollElem element) const;

  vcl::TScrollBarKind FKind = vcl::sbHorizontal;
  TXPScrollRange FRange;
  TScrollBarInc FLargeChange = 1;
  TScrollBarInc FSmallChange = 1;
  bool FBelongsToControl = false;
  TXPScrollElem FHotXPScrollElem = TXPScrollElem::pseNone;
  TXPScrollElem FPressedXPScrollElem = TXPScrollElem::pseNone;
  int TrackThumbStart = 0;
  int TrackThumbSize = 0;
  std::unique_ptr<vcl::TTimer> FTimer;
  vcl::TScrollCode FTimerCode = vcl::scLineUp;
  int FBtnSize = 0;
  TXPLookAndFeel FLookAndFeel = xlfNative;
  vcl::TColor FButtonColor = vcl::clDefault, FFrameColor = vcl::clDefault, FHotButtonColor = vcl::clDefault,
              FShaftColor = vcl::clDefault;
  std::unique_ptr<vcl::TBitmap> FArrowImage, FButtonImage, FThumbImage, FShaftImage;
  bool FShowButtons = true;
  bool FChanging = false;
  bool FUseCorner = false;
  vcl::TColor FDisabledDarkColor, FDisabledLightColor;

 private:
  static TScrollBarInc ClampChange(int value) {
    return static_cast<TScrollBarInc>(value < 1 ? 1 : value > 32767 ? 32767 : value);
  }
  void SetRangeAndPage(int position, int min, int max, int pageSize);
  void TimerTick();
  vcl::TPoint FLastMouse{-1, -1};
  void Repaint(bool changed);
};

class TXPScrollBar : public TCustomXPScrollBar {
  VCL_CLASS(TXPScrollBar, TCustomXPScrollBar)
};

using TCustomXPScrollBarClass = std::function<std::unique_ptr<TCustomXPScrollBar>()>;

// The own look's bitmaps, loaded together on first use.
class TXPScrollResources {
 public:
  static vcl::TBitmap& Arrows();
  static vcl::TBitmap& ArrowGlyphs();
  static vcl::TBitmap& ShaftHorizontal();
  static vcl::TBitmap& ShaftVertical();
  static vcl::TBitmap& ThumbHorizontal();
  static vcl::TBitmap& ThumbVertical();
  static vcl::TBitmap& ThumbGripperHorizontal();
  static vcl::TBitmap& ThumbGripperVertical();
  // The classic page areas' 8 x 8 checker, in the button colours.
  static vcl::TBitmap* ScrollPattern();
};

}  // namespace xp

#pragma once
// The themed single-line edit: the text engine (XPEditCore.h) in a windowed control that paints its own
// frame (the classic look's edge is the window's), text, selection and cue text in every draw mode, keeps the system caret while focused, and takes
// keys, characters, committed input-method texts, clicks and drags.
#include <memory>
#include <string>
#include <string_view>

#include "controls/basic/edits/CompatibleBitmap.h"
#include "controls/basic/edits/EditTypes.h"
#include "controls/basic/core/XPControls.h"
#include "controls/basic/edits/XPEditCore.h"
#include "controls/basic/core/XPTypes.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TFont.h"

namespace xp {

using TBorderStyle = vcl::TFormBorderStyle;  // bsNone or bsSingle

class TEditMenuLink;

// The style-services element a body is drawn with: the theme class, part and state.
struct TThemedElementDetails {
  std::string_view ClassName = "EDIT";
  int Part = vcl::EP_EDITTEXT;
  int State = vcl::ETS_NORMAL;
};

class TCustomXPEdit : public TXPCustomControl, public TXPEditCore {
  VCL_CLASS(TCustomXPEdit, TXPCustomControl)

  TCustomXPEdit();
  ~TCustomXPEdit() override;

  using TXPEditCore::SetText;
  using TXPEditCore::Text;

  TXPLookAndFeel LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TXPLookAndFeel value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  vcl::TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(vcl::TColor value) { SetColorField(FFrameColor, value); }
  vcl::TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(vcl::TColor value) { SetColorField(FSelectedColor, value); }
  vcl::TColor SelectedTextColor() const { return FSelectedTextColor; }
  void SetSelectedTextColor(vcl::TColor value) { SetColorField(FSelectedTextColor, value); }
  vcl::TColor DisabledColor() const { return FDisabledColor; }
  void SetDisabledColor(vcl::TColor value) { SetColorField(FDisabledColor, value); }
  bool UseColor() const { return FUseColor; }
  void SetUseColor(bool value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  const std::string& EmptyCaption() const { return FEmptyCaption; }
  void SetEmptyCaption(std::string_view value);
  vcl::TFont& EmptyCaptionFont() { return *FEmptyCaptionFont; }
  vcl::TTextLayout Layout() const { return FLayout; }
  void SetLayout(vcl::TTextLayout value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);
  // The custom look's body: a vertical strip of cells (normal, hot, disabled, focused), each drawn over
  // the whole control as a nine-grid with corners of BackImageCorner pixels. Stored data may be bitmap
  // data or the alpha-image stream.
  TCompatibleBitmap& BackImage() { return *FBackImage; }
  void SetBackImage(const vcl::TPersistent& value) { FBackImage->Assign(value); }
  int BackImageCorner() const { return FBackImageCorner; }
  void SetBackImageCorner(int value);
  // The cell height of the strip; 0 takes half the image.
  int BodyImageSize() const { return FBodyImageSize; }
  void SetBodyImageSize(int value);

  // The rectangle the text is laid out in: the client area less the padding, frame and border.
  virtual vcl::TRect GetTextRect() const;
  // Area that the frame painting leaves out (the embedded buttons of descendants); empty here.
  virtual vcl::TRect GetButtonRect() const { return {}; }
  // The width that shows the whole text.
  int GetAutoWidth();
  // The style services' element of the body in the state of GetThemedState; on Vista and later the
  // border without scroll bars, hot and focused alike.
  virtual void GetThemedDetails(TThemedElementDetails& details);
  // The graphic the custom look paints the body with.
  virtual vcl::TGraphic* GetBackImage() { return FBackImage.get(); }
  virtual int GetBackImageCellHeight();
  // The custom look with a back image to paint (an empty image leaves the native look in own colours).
  bool PaintsBackImage();

  // Without a PopupMenu of its own: the shared edit menu, pointed at this edit and enabled by its state.
  vcl::TPopupMenu* GetPopupMenu() override;
  // The classic look's frame is the window's: a sunken client edge with Ctl3D, else a plain border.
  void CreateParams(vcl::TCreateParams& params) override;

  bool IsChanged() override { return TXPEditCore::IsChanged(); }
  void ResetChanged() override { TXPEditCore::ResetChanged(); }
  void Loaded() override;

 protected:
  void Paint() override;
  // After LookAndFeel or the draw mode changed, before the repaint (descendants size their parts for the
  // look).
  virtual void LookAndFeelChanged() {}
  // Frame metrics, the window's frame and the height follow the new draw mode.
  void ThemeChanged() override;
  virtual void DrawEditText(const vcl::TRect& rect, vcl::TColor background, vcl::TColor selectedText,
                            vcl::TColor selection, vcl::TColor text);
  virtual int GetThemedState();
  // With Transparent and HotTrack on, the font is underlined while the mouse is over the edit.
  virtual void UpdateHotFont(bool hot);
  // The mouse cursor for where the mouse is: the I-beam over the text rectangle, the arrow elsewhere.
  virtual void UpdateCursor();
  // The font's line height; the edit's height and its text's vertical place follow it.
  virtual int GetTextHeight() const;
  // With the style services in the native look, the theme's fill and text colours.
  void GetStyledColors(vcl::TColor& background, vcl::TColor& text);
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

  // The engine's hooks.
  int MeasureText(std::u16string_view run) const override;
  int TextAreaWidth(bool wholeCharacters) const override;
  void Repaint() override { Invalidate(); }
  void UpdateCaret() override;
  void SendTextChanged() override { Perform(vcl::CM_TEXTCHANGED); }
  bool Loading() const override { return ComponentState().Contains(vcl::csLoading); }
  void CaptureMouse(bool capture) override { SetMouseCapture(capture); }

  void WMGetDlgCode(vcl::TMessage& message);
  void WMGetText(vcl::TMessage& message);
  void WMGetTextLength(vcl::TMessage& message);
  void WMSetText(vcl::TMessage& message);
  void WMSetFocus(vcl::TMessage& message);
  void WMKillFocus(vcl::TMessage& message);
  void WMSize(vcl::TMessage& message);
  void WMCancelMode(vcl::TMessage& message);
  void WMImeComposition(vcl::TMessage& message);
  void WMSetCursor(vcl::TMessage& message);
  void CMEnter(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);
  void CMCtl3DChanged(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

  int FFrameSize = 1;
  int FBorderSize = 2;
  int FExtraDelta = 2;
  bool FHot = false;

 private:
  void SetColorField(vcl::TColor& field, vcl::TColor value);
  void UpdateMetrics();
  // The width of the window's frame on each side (the classic look's edge or border; 0 in the others).
  int WindowFrameWidth() const;
  // A setter changed what CreateParams reads: the window is made again with the new frame.
  void FrameChanged();
  // The height the font needs; the control grows to it (or takes it with AutoSize).
  void AdjustHeight();
  // Draw mode, with the style services' mode counting as classic when the edit's own colours apply.
  int EffectiveDrawMode() const;
  bool Own() const { return FLookAndFeel == xlfCustom || FUseColor; }
  void DrawBackImage(vcl::TGraphic& image);

  TXPLookAndFeel FLookAndFeel = xlfNative;
  TBorderStyle FBorderStyle = vcl::bsSingle;
  vcl::TColor FFrameColor = vcl::clWindowFrame;
  vcl::TColor FSelectedColor = vcl::clHighlight;
  vcl::TColor FSelectedTextColor = vcl::clHighlightText;
  vcl::TColor FDisabledColor = vcl::clDefault;
  bool FUseColor = false;
  bool FHideSelection = true;
  std::string FEmptyCaption;
  std::unique_ptr<vcl::TFont> FEmptyCaptionFont;
  bool FEmptyCaptionFontSet = false;
  vcl::TTextLayout FLayout = vcl::tlTop;
  bool FTransparent = false;
  bool FHotTrack = false;
  // The shared edit menu's way to this edit; cut off when the edit goes.
  rt::ComPtr<TEditMenuLink> FMenuLink;
  std::unique_ptr<TCompatibleBitmap> FBackImage;
  int FBackImageCorner = 3;
  int FBodyImageSize = 0;
};

// The provider of every themed edit: an edit control whose value is the text (set through SetText); a
// password edit gives neither value nor name and says it holds a password.
class TCustomXPEditControlAutomation : public TBaseControlAutomation {
 public:
  using TBaseControlAutomation::TBaseControlAutomation;
  int GetUIControlType() override { return UIA_EditControlTypeId; }
  std::string GetStateValue() override;
  void SetStateValue(const std::string& value) override;
  std::string GetAutomationName() override;
  HRESULT GetPropertyValue(int propertyId, TVariant& value) override;

 private:
  TCustomXPEdit* Edit() const { return dynamic_cast<TCustomXPEdit*>(FComponent); }
};

class TXPEdit : public TCustomXPEdit {
  VCL_CLASS(TXPEdit, TCustomXPEdit)
};

}  // namespace xp

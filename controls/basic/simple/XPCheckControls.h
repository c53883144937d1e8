#pragma once
// The themed check box and radio button: a check glyph beside the caption in the classic, own, styled
// or custom look, sized to the font. The check box cycles unchecked, checked (and grayed when allowed);
// radio buttons of one parent and group index are exclusive.
#include <memory>

#include "controls/basic/core/UIAutomation.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/graphics/TPicture.h"

namespace xp {

VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

class TXPCheckControl : public TWinXPCustomButtonControl {
  VCL_CLASS(TXPCheckControl, TWinXPCustomButtonControl)

  TXPCheckControl();
  ~TXPCheckControl() override;

  vcl::TAlignment Alignment() const { return FAlignment; }
  // The custom look's strip: square frames, n per check value (normal, hot, pressed, disabled, then
  // focused and focused-hot when there are 5 or 6), the values in the order unchecked, checked, grayed.
  vcl::TPicture& CheckImage() { return *FCheckImage; }
  void SetCheckImage(const vcl::TPersistent& value) { FCheckImage->Assign(value); }
  void SetAlignment(vcl::TAlignment value);
  bool DrawFocusRect() const { return FDrawFocusRect; }
  void SetDrawFocusRect(bool value) { FDrawFocusRect = value; }
  virtual bool GetChecked() const = 0;
  virtual void SetChecked(bool value) = 0;
  bool Checked() const { return GetChecked(); }
  // The check's own state, 16 + n x value + look for a check box, 8 + (n when checked) + look for a radio
  // button (n frames per value: 4, or the custom strip's); minus GetFirstElementState it indexes a strip.
  virtual int GetCheckDrawState(bool forImage) = 0;
  virtual int GetFirstElementState() const = 0;

 protected:
  virtual void Toggle() = 0;
  virtual int GetThemePart() const = 0;
  // The style services' state id of a check draw state.
  int GetThemeStateId(int state) const { return state - GetFirstElementState() + 1; }
  virtual unsigned GetFrameControlState() = 0;
  virtual TAlphaImage& GetCheckImage() = 0;
  virtual void DrawCaption(vcl::TColor textColor);
  TThemedButton GetDrawState(bool) override { return tbPushButtonNormal; }
  // Frames per check value: 4, or for the image of the custom look its height in squares over `values`.
  int FramesPerValue(bool forImage, int values) const;
  // The look part of the state: disabled 3, pressed 2, hot 1, else 0; with 5 or more frames per value
  // the image also has focused 4 and, with 6, focused and hot 5.
  int LookState(bool forImage = false, int frames = 4) const;
  bool HasCheckImage() const;
  void DrawCustomCheck();
  vcl::TPoint GetCheckSize();
  void Paint() override;
  void DrawCheck();
  void CMFontChanged(vcl::TMessage& message);
  void CMDialogChar(vcl::TMessage& message);
  void CMShowingChanged(vcl::TMessage& message);

  vcl::TAlignment FAlignment = vcl::taRightJustify;
  bool FDrawFocusRect = true;
  std::unique_ptr<vcl::TPicture> FCheckImage;
};

class TXPCheckBox : public TXPCheckControl {
  VCL_CLASS(TXPCheckBox, TXPCheckControl)

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState value);
  bool GetChecked() const override { return FState == cbChecked; }
  void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
  int GetCheckDrawState(bool forImage) override;
  int GetFirstElementState() const override { return 16; }
  bool IsChanged() override { return FState != FSavedState; }
  void ResetChanged() override { FSavedState = FState; }
  void Click() override;

 protected:
  void Toggle() override;
  int GetThemePart() const override;
  unsigned GetFrameControlState() override;
  TAlphaImage& GetCheckImage() override;

 private:
  bool FAllowGrayed = false;
  TCheckBoxState FState = cbUnchecked;
  TCheckBoxState FSavedState = cbUnchecked;
  bool FInClick = false;
  bool FDisableToggle = false;
};

class TXPRadioButton : public TXPCheckControl {
  VCL_CLASS(TXPRadioButton, TXPCheckControl)

  TXPRadioButton();

  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  bool GetChecked() const override { return FChecked; }
  void SetChecked(bool value) override;
  int GetCheckDrawState(bool forImage) override;
  int GetFirstElementState() const override { return 8; }
  bool IsChanged() override { return FChecked != (FSavedState == cbChecked); }
  void ResetChanged() override { FSavedState = FChecked ? cbChecked : cbUnchecked; }
  void Click() override {}
  void Loaded() override;

 protected:
  void Toggle() override { SetChecked(true); }
  void KeyClick() override;
  int GetThemePart() const override;
  unsigned GetFrameControlState() override;
  TAlphaImage& GetCheckImage() override;
  void WMLButtonDown(vcl::TMessage& message);
  void CMEnter(vcl::TMessage& message);

 private:
  void UncheckSiblings();
  // Whether another button of the group is checked.
  bool SiblingChecked() const;

  bool FChecked = false;
  int FGroupIndex = 0;
  TCheckBoxState FSavedState = cbUnchecked;
};

// The provider of check boxes and radio buttons: the toggle pattern, and "Checked" or "Unchecked" as the
// value.
class TXPCheckControlAutomation : public TBaseControlAutomation {
 public:
  using TBaseControlAutomation::TBaseControlAutomation;
  HRESULT GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) override;
  int GetUIControlType() override;
  std::string GetStateValue() override;
  // Checked only for exactly "Checked".
  void SetStateValue(const std::string& value) override;
  HRESULT Toggle();
  // On when checked, off when not (a grayed check box too), indeterminate without a check control.
  HRESULT Get_ToggleState(int& state);

 private:
  TXPCheckControl* Control() const { return dynamic_cast<TXPCheckControl*>(FComponent); }
};

}  // namespace xp

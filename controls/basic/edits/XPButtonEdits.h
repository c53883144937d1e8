#pragma once
// The button edit: a themed edit with a button inside its frame (at the right, or the left) that shows a
// glyph and clicks an event or the edit's own action; its glyph bitmaps are kept here too.
#include <memory>

#include "controls/basic/edits/CompatibleBitmap.h"
#include "controls/basic/edits/XPEdits.h"
#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/controls/standard/TSpeedButton.h"
#include "platform/vcl/controls/ThemeServices.h"

namespace xp {

class TXPCustomButtonEdit;

// The button inside an edit: the edit paints it.
class TXPEditButton : public vcl::TSpeedButton {
  VCL_CLASS(TXPEditButton, vcl::TSpeedButton)

  TXPEditButton();
  bool Hot() const { return FHot; }
  // Lit as if the mouse were over it (a drop-down list combo lights its button with its body).
  void SetHot(bool value);
  // 1 normal, 2 hot, 3 pressed, 4 disabled.
  int ButtonState() const;

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

  bool FHot = false;

 private:
  TXPCustomButtonEdit* Edit() const;
};

// The glyphs of the button edits (two cells side by side: enabled, disabled; the transparent colour is
// the bottom-left pixel), loaded once at the resolution of the time.
class TXPEditResourceManager {
 public:
  static vcl::TBitmap& DirectoryGlyph();
  static vcl::TBitmap& FileNameGlyph();
  static vcl::TBitmap& EllipsisGlyph();
  static vcl::TBitmap& ComboButton();
  // The drop-down arrow: the own look's in draw modes 1 and 2, the classic one in mode 0.
  static vcl::TBitmap& ComboButtonGlyph();
};

// The edit's buttons sit at the right end unless the first is moved to the left one.
using TLeftRight = vcl::TAlignment;

// The style-services element a button is drawn with: a part and state of the combo-box class.
struct TThemedButtonDetails {
  int Part = vcl::CP_DROPDOWNBUTTON;
  int State = vcl::CBXS_NORMAL;
};

class TXPCustomButtonEdit : public TCustomXPEdit {
  VCL_CLASS(TXPCustomButtonEdit, TCustomXPEdit)

  TXPCustomButtonEdit();
  ~TXPCustomButtonEdit() override;

  bool ShowButton() const { return FShowButton; }
  void SetShowButton(bool value);
  TCompatibleBitmap& ButtonImage() { return *FButtonImage; }
  // The second button (right-most), hidden by default; its glyph is the ellipsis without an image.
  bool ShowButton2() const { return FShowButton2; }
  void SetShowButton2(bool value);
  vcl::TPicture& Button2Image() { return *FButton2Image; }
  void SetButton2Image(const vcl::TPersistent& value) { FButton2Image->Assign(value); }
  TXPEditButton& Button2() { return *FButton2; }
  // Fill of a hot or pressed button in the custom look; clDefault is the edit's colour.
  vcl::TColor HotColor() const { return FHotColor; }
  void SetHotColor(vcl::TColor value);
  // Kept with the edit for its descendants; the button edits do not draw it.
  TCompatibleBitmap& DropDownGlyph() { return *FDropDownGlyph; }
  void SetDropDownGlyph(const vcl::TPersistent& value) { FDropDownGlyph->Assign(value); }
  TLeftRight ButtonAlignment() const { return FButtonAlignment; }
  void SetButtonAlignment(TLeftRight value);
  bool StretchButtonImage() const { return FStretchButtonImage; }
  void SetStretchButtonImage(bool value);
  bool WantsReturn() const { return FWantsReturn; }
  void SetWantsReturn(bool value) { FWantsReturn = value; }
  TXPEditButton& Button() { return *FButton; }
  // Space left and right of a custom-look image; the buttons are sized again.
  int GlyphMargin() const { return FGlyphMargin; }
  void SetGlyphMargin(int value);

  vcl::TRect GetTextRect() const override;
  vcl::TRect GetButtonRect() const override;
  // A form scaled to another density: the buttons take the widths of the new density (they were
  // measured at it already, so scaling them too made them twice as wide).
  void ChangeScale(int m, int d) override;
  // Clicks the button when it shows.
  virtual void ClickButton();
  // Paints the button (its own painting comes here).
  virtual void DrawEditButton(TXPEditButton& button);
  // Whether a button whose show flag is Show appears now: a transparent edit shows its buttons only
  // while it is focused or under the mouse.
  virtual bool IsButtonVisible(TXPEditButton& button, bool show);
  virtual void UpdateButtonsVisibility();
  // The element the style services draw the button with (the drop-down button, by the button's state).
  virtual void GetButtonDetails(TXPEditButton& button, TThemedButtonDetails& details);

  vcl::TNotifyEvent OnButtonClick;
  vcl::TNotifyEvent OnButton2Click;

 protected:
  // The buttons' default actions, when their events are not set; empty here.
  virtual void ButtonClick() {}
  virtual void Button2Click() {}
  // The second button's click: its event, else its default action.
  void ClickButton2();
  virtual vcl::TBitmap& GetDefaultGlyph() = 0;
  // The glyph of a button: its image, else the first's default glyph or the ellipsis.
  vcl::TGraphic& GetButtonGlyph(TXPEditButton& button);
  // The button's own image when it holds one, else null.
  vcl::TGraphic* ButtonImageOf(TXPEditButton& button);
  virtual void DrawButtonGlyph(TXPEditButton& button, const vcl::TRect& rect);
  // The custom look's face of a button from its image.
  void DrawCustomButtonImage(TXPEditButton& button, const vcl::TRect& rect, vcl::TGraphic& image);
  void Paint() override;
  void LookAndFeelChanged() override { UpdateButtonWidths(); }
  void AdjustClientRect(vcl::TRect& rect) const override;
  // The area the aligned buttons share: inside the frame.
  virtual void AdjustButtonArea(vcl::TRect& rect) const;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void CMWantSpecialKey(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

 private:
  friend class TXPEditButton;
  // A disabled button's face: the edit's disabled colour when it has one, else the standard one.
  vcl::TColor DisabledFace(vcl::TColor standard) const;
  void UpdateButtonWidths();

  bool FShowButton = true;
  bool FShowButton2 = false;
  vcl::TColor FHotColor = vcl::clDefault;
  TLeftRight FButtonAlignment = vcl::taRightJustify;
  bool FWantsReturn = false;
  bool FStretchButtonImage = true;
  int FGlyphMargin = 3;
  std::unique_ptr<TCompatibleBitmap> FButtonImage;
  std::unique_ptr<TCompatibleBitmap> FDropDownGlyph;
  std::unique_ptr<vcl::TPicture> FButton2Image;
  std::unique_ptr<TXPEditButton> FButton;
  std::unique_ptr<TXPEditButton> FButton2;
};

}  // namespace xp

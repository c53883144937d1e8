#pragma once
// The button edit: a themed edit with a button inside its frame (at the right, or the left) that shows a
// glyph and clicks an event or the edit's own action; its glyph bitmaps are kept here too.
#include <memory>

#include "controls/basic/edits/XPEdits.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/controls/TSpeedButton.h"

namespace xp {

class TXPCustomButtonEdit;

// The button inside an edit: the edit paints it.
class TXPEditButton : public vcl::TSpeedButton {
  VCL_CLASS(TXPEditButton, vcl::TSpeedButton)

  TXPEditButton();
  bool Hot() const { return FHot; }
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

class TXPCustomButtonEdit : public TCustomXPEdit {
  VCL_CLASS(TXPCustomButtonEdit, TCustomXPEdit)

  TXPCustomButtonEdit();
  ~TXPCustomButtonEdit() override;

  bool ShowButton() const { return FShowButton; }
  void SetShowButton(bool value);
  vcl::TBitmap& ButtonImage() { return *FButtonImage; }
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
  // Clicks the button when it shows.
  virtual void ClickButton();
  // Paints the button (its own painting comes here).
  virtual void DrawEditButton(TXPEditButton& button);

  vcl::TNotifyEvent OnButtonClick;

 protected:
  // The button's default action, when OnButtonClick is not set; empty here.
  virtual void ButtonClick() {}
  virtual vcl::TBitmap& GetDefaultGlyph() = 0;
  vcl::TBitmap& GetButtonGlyph();
  virtual void DrawButtonGlyph(TXPEditButton& button, const vcl::TRect& rect);
  // The custom look's face of a button from its image.
  void DrawCustomButtonImage(TXPEditButton& button, const vcl::TRect& rect, vcl::TBitmap& image);
  void Paint() override;
  void LookAndFeelChanged() override { UpdateButtonWidths(); }
  void AdjustClientRect(vcl::TRect& rect) const override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void CMWantSpecialKey(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);

 private:
  friend class TXPEditButton;
  void UpdateButtonWidths();

  bool FShowButton = true;
  bool FWantsReturn = false;
  bool FStretchButtonImage = true;
  int FGlyphMargin = 3;
  std::unique_ptr<vcl::TBitmap> FButtonImage;
  std::unique_ptr<TXPEditButton> FButton;
};

}  // namespace xp

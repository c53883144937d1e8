#pragma once
// The group box: a container with a caption in one of five looks: the classic, the own XP and the style
// services' look of the draw mode when native, or a thin flat frame or a filled header strip when custom.
#include <array>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/core/XPTypes.h"

namespace xp {

VCL_ENUM(TXPGroupBoxOption, xgbIgnoreThemeFont, xgbHeaderCaption)
using TXPGroupBoxOptions = vcl::TSet<TXPGroupBoxOption>;

// The caption's x in every look but the header look: 8 at the resource scale.
int GroupCaptionIndent();

class TXPCustomGroupBox : public TXPCustomControl {
  VCL_CLASS(TXPCustomGroupBox, TXPCustomControl)

  TXPCustomGroupBox();

  // 0 frame of the flat look, 1 header fill, 2 header line, 3 header caption.
  vcl::TColor Colors(int index) const { return FColors[index]; }
  void SetColors(int index, vcl::TColor value);
  TXPLookAndFeel LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TXPLookAndFeel value);
  TXPGroupBoxOptions Options() const { return FOptions; }
  void SetOptions(TXPGroupBoxOptions value);
  int HeaderSize() const { return FHeaderSize; }
  void SetHeaderSize(int value);
  int CaptionGap() const { return FCaptionGap; }
  void SetCaptionGap(int value);

  void AdjustClientRect(vcl::TRect& rect) const override;
  void ChangeScale(int m, int d) override;

 protected:
  void Paint() override;
  void CMDialogChar(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message);

 private:
  int ZeroHeight() const;
  vcl::TRect CaptionRect(int gap);
  void PaintClassic();
  void PaintOwnXP();
  void PaintThemed();
  void PaintFlatFrame();
  void PaintHeader();

  TXPGroupBoxOptions FOptions;
  TXPLookAndFeel FLookAndFeel = xlfNative;
  std::array<vcl::TColor, 4> FColors{vcl::clBtnShadow, vcl::TColor(0xF5F2F0), vcl::TColor(0xE7E4E2),
                                     vcl::TColor(0x404040)};
  int FHeaderSize = 22;
  int FCaptionGap = 6;
};

class TXPGroupBox : public TXPCustomGroupBox {
  VCL_CLASS(TXPGroupBox, TXPCustomGroupBox)
};

}  // namespace xp

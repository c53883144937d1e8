#pragma once
// The caption panel: a panel whose caption is a white tab with slanted edges or plain text at one of
// its sides, optionally followed by grip lines, and which answers whether a point lies on the caption.
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/controls/standard/TPanel.h"

namespace xp {

VCL_ENUM(TCaptionPos, cpTop, cpLeft, cpRight, cpBottom)

class TXPPanel : public vcl::TPanel {
  VCL_CLASS(TXPPanel, vcl::TPanel)

  TXPPanel();

  TCaptionPos CaptionPos() const { return FCaptionPos; }
  void SetCaptionPos(TCaptionPos value);
  bool DrawLines() const { return FDrawLines; }
  void SetDrawLines(bool value);
  bool ShowTab() const { return FShowTab; }
  void SetShowTab(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }

  bool IsPointOnCaptionText(int x, int y);

 protected:
  void Paint() override;
  // Draws the caption; answers its extent along its side.
  int PaintCaption();
  void DrawGripLines(int extent);

 private:
  int CaptionWidth();

  TCaptionPos FCaptionPos = cpTop;
  bool FDrawLines = false;
  bool FShowTab = true;
  bool FTransparent = false;
};

}  // namespace xp

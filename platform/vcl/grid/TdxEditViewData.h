#pragma once
// What an in-place editor paints a cell with: the colours, border and flags its container decides, and
// for the cell drawer the text and its placement. Made fresh for each painting.
#include <string>
#include <vector>

#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/grid/dxGridTypes.h"

namespace vcl {

class TdxEditViewData {
 public:
  virtual ~TdxEditViewData() = default;

  bool Enabled = true;
  bool Focused = false;
  TColor BkColor = clWindow;
  TColor BorderColor = clWindowFrame;
  TColor TextColor = clWindowText;
  TColor Brush = clWindow;
  TdxEditBorderStyle BorderStyle = xbsNone;
  TRect ViewBounds{-100000, -100000, 100000, 100000};
  // The container draws with the pack's custom look (its style object draws buttons and highlights).
  bool IsCustomLook = false;
  bool IsEditClass = false;
  bool Transparent = false;
  bool NoTransparentText = false;

  // For the cell drawer.
  std::string Data;
  int DataLength = 0;
  bool FocusRect = false;
  TRect OffsetSize{1, 1, 1, 1};
  TAlignment Alignment = taLeftJustify;
  TTextLayout DrawAlignment = tlCenter;
  const TFont* Font = nullptr;
  bool CalcHeight = false;
  int LineHeight = 0;
  int LineCount = 0;
  int LineTextHeight = 0;
};

class TdxButtonEditViewData : public TdxEditViewData {
 public:
  int ButtonCount = 0;
  std::vector<TdxEditButtonKind> ButtonKinds;
};

class TdxSpinEditViewData : public TdxEditViewData {
 public:
  TdxEditButtonStyle ButtonStyle = btsDefault;
  bool ButtonTransparence = false;
};

}  // namespace vcl

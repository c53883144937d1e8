#pragma once
// The pen a canvas draws lines and outlines with: colour, width, dash style and raster operation; a pen wider
// than one pixel also has its end caps and the joins of its segments.
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TPersistent.h"

namespace vcl {

VCL_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle,
         psAlternate)
// How the pen's colour meets the pixels under it; each names one of the sixteen binary raster operations.
VCL_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
         pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)
// A flat end stops at the line's end point, leaving it out as a thin line does; a square end reaches half the
// width past each end.
VCL_ENUM(TPenEndCap, pecRound, pecSquare, pecFlat)
VCL_ENUM(TPenJoinStyle, pjsRound, pjsBevel, pjsMiter)

class TPen : public TPersistent {
  VCL_CLASS(TPen, TPersistent)

  void Assign(const TPersistent& source) override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);
  TPenEndCap EndCap() const { return endCap_; }
  void SetEndCap(TPenEndCap value);
  TPenJoinStyle JoinStyle() const { return joinStyle_; }
  void SetJoinStyle(TPenJoinStyle value);

  TNotifyEvent OnChange;

 private:
  void Changed();

  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  TPenEndCap endCap_ = pecRound;
  TPenJoinStyle joinStyle_ = pjsRound;
};

}  // namespace vcl

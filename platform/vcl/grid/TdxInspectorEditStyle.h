#pragma once
// The look an inspector's cell editors start from; a theme derives its own.
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/grid/dxGridTypes.h"

namespace vcl {

// Whether an editor's buttons let the cell show through; the editors here draw them solid.
VCL_ENUM(TInplaceButtonTransparence, ebtNone, ebtSeeThrough)
VCL_ENUM(TInplaceEdge, ieLeft, ieTop, ieRight, ieBottom)
using TInplaceEdges = TSet<TInplaceEdge>;

class TdxInspectorEditStyle {
 public:
  virtual ~TdxInspectorEditStyle() = default;

  virtual TColor DefaultBorderColor() { return clWindowFrame; }
  virtual TdxEditBorderStyle DefaultBorderStyle() { return xbs3D; }
  virtual TdxEditButtonStyle DefaultButtonStyle() { return btsDefault; }
  virtual TInplaceButtonTransparence DefaultButtonTransparence() { return ebtNone; }
  virtual TInplaceEdges DefaultEdges() { return {ieLeft, ieTop, ieRight, ieBottom}; }
  virtual bool DefaultHotTrack() { return false; }
  virtual bool DefaultShadow() { return false; }
};

}  // namespace vcl

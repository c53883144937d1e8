#pragma once
// Defaults for the editors an inspector puts over its cells: border colour and style, button style and when
// the buttons hide, which edges are drawn, hot tracking and shadow. A subclass gives other defaults.
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/grid/dxGridTypes.h"

namespace vcl {

VCL_ENUM(TdxEditButtonTransparence, ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected)
VCL_ENUM(TdxEditEdge, edgLeft, edgTop, edgRight, edgBottom)
using TdxEditEdges = TSet<TdxEditEdge>;

class TdxInspectorEditStyle {
 public:
  virtual ~TdxInspectorEditStyle() = default;

  virtual TColor DefaultBorderColor() { return clWindowFrame; }
  virtual TdxEditBorderStyle DefaultBorderStyle() { return xbs3D; }
  virtual TdxEditButtonStyle DefaultButtonStyle() { return btsDefault; }
  virtual TdxEditButtonTransparence DefaultButtonTransparence() { return ebtNone; }
  virtual TdxEditEdges DefaultEdges() { return {edgLeft, edgTop, edgRight, edgBottom}; }
  virtual bool DefaultHotTrack() { return false; }
  virtual bool DefaultShadow() { return false; }
};

}  // namespace vcl

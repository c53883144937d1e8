/*
 * Stores which look a control wants and resolves it to a painter; the setters report only real
 * changes, and Painter() keeps no result, so a later registered skin is found.
 */
#include "platform/vcl/packs/cxLookAndFeels.h"

#include "platform/vcl/packs/cxLookAndFeelPainters.h"

namespace vcl {

void TcxLookAndFeel::SetNativeStyle(bool value) {
  if (FNativeStyle == value) return;
  FNativeStyle = value;
  Changed();
}

void TcxLookAndFeel::SetSkinName(std::string_view value) {
  if (FSkinName == value) return;
  FSkinName = value;
  Changed();
}

TcxUltraFlatLookAndFeelPainter& TcxLookAndFeel::Painter() const {
  // One fallback shared by all instances; being static, it outlives each returned reference.
  static TcxUltraFlatLookAndFeelPainter ultraFlat;
  if (FNativeStyle || FSkinName.empty()) return ultraFlat;
  TcxUltraFlatLookAndFeelPainter* skin = cxLookAndFeelPaintersManager().GetPainter(FSkinName);
  return skin ? *skin : ultraFlat;
}

void TcxLookAndFeel::Changed() {
  if (OnChanged) OnChanged();
}

}  // namespace vcl

#include "platform/vcl/packs/EasyEditor.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TEasyPopup) {}

void TEasyEditorGutter::LoadBookmarkImages(TCustomImageList&) {}

LRESULT TEasyPopup::NCHitTest(TPoint screenPoint) {
  TPoint p = ScreenToClient(screenPoint);
  return p.X >= 0 && p.Y >= 0 && p.X < Width() && p.Y < Height() ? HTCLIENT : HTNOWHERE;
}

}  // namespace vcl

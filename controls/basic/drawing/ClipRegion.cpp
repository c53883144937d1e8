/*
 * Saves a device context's clipping, narrows it, and later puts it back through the same
 * TSavedClip.
 */
#include "controls/basic/drawing/ClipRegion.h"

namespace xp {

void SaveAndClipRect(HDC dc, const vcl::TRect& rect, TSavedClip& saved, bool exclude) {
  saved = dc->GetClipRgn();
  if (exclude)
    dc->ExcludeClipRect(rect);
  else
    dc->IntersectClipRect(rect);
}

void RestoreClipRegion(HDC dc, TSavedClip& saved) {
  dc->SelectClipRgn(saved ? &*saved : nullptr);
  // Leaves saved empty, so a second restore would remove all clipping.
  saved.reset();
}

}  // namespace xp

#pragma once
// Clip changes inside paint routines come in save-and-restore pairs; the restore runs on every way out.
#include <optional>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TRegion.h"

namespace xp {

using vcl::HDC;
// A saved clipping region; none when the device context did not clip.
using TSavedClip = std::optional<vcl::TRegion>;

// Saves the clipping into saved, then excludes or intersects rect.
void SaveAndClipRect(HDC dc, const vcl::TRect& rect, TSavedClip& saved, bool exclude);
// Selects saved back (none removes all clipping).
void RestoreClipRegion(HDC dc, TSavedClip& saved);

// SaveAndClipRect for a scope; a null rectangle clips nothing and restores nothing.
class TClipScope {
 public:
  TClipScope(HDC dc, const vcl::TRect& rect, bool exclude = false) : dc_(dc) { SaveAndClipRect(dc, rect, saved_, exclude); }
  TClipScope(HDC dc, const vcl::TRect* rect) : dc_(rect ? dc : nullptr) {
    if (rect) SaveAndClipRect(dc, *rect, saved_, false);
  }
  ~TClipScope() {
    if (dc_) RestoreClipRegion(dc_, saved_);
  }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  HDC dc_;
  TSavedClip saved_;
};

}  // namespace xp

#pragma once
// Theme values for views outside the theming: the edit boxes' background and the expanded-node glyph.
// Read once from the host's current theme on first use and kept; without a host the defaults stand.
#include "platform/vcl/graphics/Colors.h"

namespace vcl {
class TBitmap;
}

namespace theming {

class TDialogUIElementResources {
 public:
  TDialogUIElementResources() = delete;

  // clWindow without a theme value.
  static vcl::TColor GetEditColor();
  // Owned by the class; null when no theme was loaded.
  static vcl::TBitmap* GetHierarchyGlyphs();

  static void ResetForTesting();

 private:
  static void Initialize();
};

}  // namespace theming

#pragma once
// The look of the Custom Filter dialog's operator combos and value editors in the host's theme: skins
// drawn as a nine-part grid in the editor's state, the drop-down glyph, and the list's item colours.
#include <memory>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/Colors.h"
#include "theming/parts/UIElementParts.h"

namespace vcl {
class TBitmap;
class TCanvas;
class TWinControl;
}  // namespace vcl

namespace dialogs {

// Read once on first use from the host's current theme when its layout generator exists; otherwise the
// defaults stand and no bitmap is loaded.
struct TFilterDialogTheme {
  int EditCorner = 0;
  vcl::TColor EditBody = vcl::clBtnFace;
  vcl::TColor EditBorder = vcl::clWindowFrame;
  vcl::TColor SelectedBack = vcl::clHighlight;
  vcl::TColor SelectedFont = vcl::clHighlightText;
  vcl::TColor DisabledFont = vcl::clGrayText;
  vcl::TColor EditSelectionBack = vcl::clHighlight;
  vcl::TColor EditSelectionFont = vcl::clHighlightText;
  std::unique_ptr<vcl::TBitmap> DropdownSkin, TextBoxSkin;
  std::unique_ptr<theming::TUIElementParts> DropdownGlyphParts, GridCheckParts;

  static const TFilterDialogTheme& Get();
  // Forgets the values read (tests pose other hosts).
  static void ResetForTesting();
};

// Which square frame of a skin strip an editor shows: disabled 2 (with three frames, else 0), focused 3
// (with four, else 1), hot 1, else 0; a frame the strip does not hold gives 0.
int SkinFrameIndex(int frameCount, bool enabled, bool focused, bool hot);
// The parent's background under the editor, then the skin's frame stretched over the rectangle with all
// four margins equal to the corner.
void PaintSkinnedEditor(vcl::TWinControl& editor, vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TBitmap& skin,
                        int corner, int frame);

}  // namespace dialogs

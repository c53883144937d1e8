#pragma once
// The small pictures of the product's light and dark looks on the theme choice page, drawn in code.
namespace vcl {
class TBitmap;
}  // namespace vcl

namespace quenor::wizard {

inline constexpr int kUIThemePreviewWidth = 140;
inline constexpr int kUIThemePreviewHeight = 87;

// A sketch of the product's main window in the light or dark look, kUIThemePreviewWidth x
// kUIThemePreviewHeight pixels.
void DrawUIThemePreview(vcl::TBitmap& Bitmap, bool Dark);

}  // namespace quenor::wizard

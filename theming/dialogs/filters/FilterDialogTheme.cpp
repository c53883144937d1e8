/*
 * Reads colours, the corner size and skin bitmaps from the host's current theme into one shared
 * instance, and paints editors from such skins. The instance is filled on the first request and
 * reused afterwards, so a later theme change does not reach it until a reset. For painting, an
 * editor's state is first turned into a frame number, which then selects a square from the skin.
 */
#include "theming/dialogs/filters/FilterDialogTheme.h"

#include "controls/basic/drawing/Blits.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/files/ResourceScale.h"
#include "runtime/host/HostBinding.h"
#include "theming/generators/LayoutGenerator.h"
#include "theming/parts/ThemeReads.h"

namespace dialogs {

using namespace vcl;

namespace {

std::unique_ptr<TFilterDialogTheme>& Instance() {
  static std::unique_ptr<TFilterDialogTheme> instance;
  return instance;
}

std::unique_ptr<theming::TUIElementParts> Strip(theming::TSkin skin, bool partSizeIsWidth) {
  auto strip = std::make_unique<theming::TUIElementParts>();
  // Measured here because the call below moves the skin away.
  const int size = partSizeIsWidth ? skin->Width() : skin->Height();
  strip->Initialize(std::move(skin), nullptr, size, 0, false);
  return strip;
}

void Load(TFilterDialogTheme& t) {
  auto manager = rt::GetUIThemeManager();
  if (!manager) return;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  if (!theme) return;
  const theming::TThemeReads r(*theme);
  theming::TAbstractUIThemeLayoutGenerator* g = theming::GetLayoutGenerator(r.Name());
  if (!g) return;
  t.DropdownSkin = g->GetSkin_Dropdown(*theme, true);
  t.TextBoxSkin = g->GetSkin_TextBox(*theme, true);
  t.DropdownGlyphParts = Strip(g->GetSkin_DropdownGlyph(*theme, false, -1), true);
  t.GridCheckParts = Strip(g->GetSkin_GridChecks(*theme, false), false);
  t.EditCorner = r.AttributeInt("Edit", "corner", 0) * rt::GetResourceScale();
  auto color = [&](TColor& item, std::optional<std::uint32_t> value) {
    // A colour the theme does not define keeps the struct's default.
    if (value) item = static_cast<TColor>(*value);
  };
  color(t.EditBody, r.Color("Edit.Body", "normal"));
  color(t.EditBorder, r.Color("Edit.Border", "normal"));
  color(t.SelectedBack, r.CommonColor("SelectedBack"));
  color(t.SelectedFont, r.CommonColor("SelectedFont"));
  color(t.DisabledFont, r.CommonColor("DisabledFont"));
  color(t.EditSelectionBack, r.CommonColor("EditSelectionBack"));
  color(t.EditSelectionFont, r.CommonColor("EditSelectionFont"));
}

}  // namespace

const TFilterDialogTheme& TFilterDialogTheme::Get() {
  std::unique_ptr<TFilterDialogTheme>& instance = Instance();
  if (!instance) {
    instance = std::make_unique<TFilterDialogTheme>();
    Load(*instance);
  }
  return *instance;
}

// References returned by Get end with the instance, so none may be kept across a reset.
void TFilterDialogTheme::ResetForTesting() { Instance().reset(); }

// Disabled wins over focused, and focused over hot. A focused editor gets frame 3 of a four-frame
// strip, frame 1 of a two-frame strip and frame 0 of a single frame.
int SkinFrameIndex(int frameCount, bool enabled, bool focused, bool hot) {
  int frame = 0;
  if (!enabled) frame = frameCount >= 3 ? 2 : 0;
  else if (focused) frame = frameCount >= 4 ? 3 : 1;
  else if (hot) frame = 1;
  // A one-frame skin has no hot or focused frame to show.
  return frame < frameCount ? frame : 0;
}

void PaintSkinnedEditor(TWinControl& editor, TCanvas& canvas, const TRect& rect, TBitmap& skin, int corner,
                        int frame) {
  DrawThemeParentBackground(editor, canvas.Handle(), &rect);
  // Frames are squares stacked downwards, as wide as the skin: at width 20, frame 2 starts at y =
  // 40, and a corner of 4 leaves 4 to 16 as the middle part. A skin without width leaves just the
  // parent's background.
  const int size = skin.Width();
  if (size <= 0) return;
  const TRect margins = Rect(corner, corner, size - corner, size - corner);
  xp::DrawBitmapNineGrid(rect, margins, Bounds(0, frame * size, size, size), canvas.Handle(), skin, true, false);
}

}  // namespace dialogs

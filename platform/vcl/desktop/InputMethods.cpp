/*
 * Keeps one input context per control and passes committed text through it. The Imm functions
 * record on the context where and in which font the control wants its composition, and
 * CompositionPlace and CompositionFont read that back. DeliverComposition lends a text to the
 * context while the control handles WM_IME_COMPOSITION, the span in which ImmGetCompositionString
 * has something to return.
 */
#include "platform/vcl/desktop/InputMethods.h"

#include <memory>

#include "platform/vcl/controls/ControlMap.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

struct TInputContext {
  TWinControl* control = nullptr;
  bool placed = false;
  COMPOSITIONFORM form;
  std::unique_ptr<TFont> font;
  // Borrowed from DeliverComposition's stack and null outside a delivery.
  const std::string* delivering = nullptr;
};

namespace {

// The contexts of controls, dropped with their controls.
detail::ControlMap<std::unique_ptr<TInputContext>>& AllContexts() {
  static detail::ControlMap<std::unique_ptr<TInputContext>> contexts;
  return contexts;
}

// Looks up without creating, so a control that never asked for a context gets null.
TInputContext* FindContext(const TWinControl& control) {
  auto* context = AllContexts().Find(control);
  return context ? context->get() : nullptr;
}

}  // namespace

HIMC ImmGetContext(TWinControl& control) {
  if (TInputContext* context = FindContext(control)) return context;
  auto made = std::make_unique<TInputContext>();
  made->control = &control;
  return AllContexts().Put(control, std::move(made)).get();
}

// Frees nothing, since AllContexts owns the context; an HIMC stays usable after its release.
bool ImmReleaseContext(TWinControl&, HIMC context) { return context != nullptr; }

bool ImmSetCompositionWindow(HIMC context, const COMPOSITIONFORM& form) {
  if (!context) return false;
  context->form = form;
  // CFS_DEFAULT withdraws an earlier position, after which CompositionPlace answers false.
  context->placed = form.dwStyle != CFS_DEFAULT;
  return true;
}

bool ImmSetCompositionFont(HIMC context, const TFont& font) {
  if (!context) return false;
  if (!context->font) context->font = std::make_unique<TFont>();
  context->font->Assign(font);
  return true;
}

std::string ImmGetCompositionString(HIMC context, std::uint32_t index) {
  if (!context || index != GCS_RESULTSTR || !context->delivering) return {};
  return *context->delivering;
}

namespace detail {

bool DeliverComposition(TWinControl& control, std::string_view text) {
  if (control.ImeMode() == imDisable) return false;
  HIMC context = ImmGetContext(control);
  std::string result(text);
  // The context points at a local string, so the pointer has to be cleared on the normal and the
  // throwing path alike, or a later read would reach a dead string.
  context->delivering = &result;
  LRESULT claimed = 0;
  try {
    claimed = control.Perform(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  } catch (...) {
    // The control may be gone; its context went with it.
    if (TInputContext* still = FindContext(control)) still->delivering = nullptr;
    throw;
  }
  if (TInputContext* still = FindContext(control)) still->delivering = nullptr;
  return claimed != 0;
}

bool CompositionPlace(TWinControl& control, TRect& clientRect) {
  TInputContext* context = FindContext(control);
  if (!context || !context->placed) return false;
  const TFont& font = context->font ? *context->font : control.Font();
  // Font heights may be negative, so the size is taken without its sign. A height of -13 at (10,
  // 20) gives the rectangle (10, 20, 11, 33); a height of 0 still gives one pixel.
  int height = font.Height() < 0 ? -font.Height() : font.Height();
  TPoint at = context->form.ptCurrentPos;
  clientRect = Rect(at.X, at.Y, at.X + 1, at.Y + std::max(1, height));
  return true;
}

const TFont* CompositionFont(TWinControl& control) {
  TInputContext* context = FindContext(control);
  return context && context->font ? context->font.get() : nullptr;
}

}  // namespace detail

}  // namespace vcl

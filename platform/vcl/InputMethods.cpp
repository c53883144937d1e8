/*
 * Keeps an input-method context for each control that asks for one and delivers composed text to
 * controls as WM_IME_COMPOSITION. ImmGetContext makes the context on first use; the setters store
 * a position and font there, which CompositionPlace and CompositionFont read back.
 * DeliverComposition lends its text to the context while the message is handled, and
 * ImmGetCompositionString returns a copy of it.
 */
#include "platform/vcl/InputMethods.h"

#include <map>
#include <memory>

#include "platform/vcl/TFont.h"
#include "platform/vcl/TWinControl.h"

namespace vcl {

struct TInputContext {
  TWinControl* control = nullptr;
  bool placed = false;
  COMPOSITIONFORM form;
  std::unique_ptr<TFont> font;
  // Borrowed from a local string in DeliverComposition, which sets it back to null before that
  // string goes.
  const std::string* delivering = nullptr;
};

namespace {

// The contexts of controls, dropped with their controls.
class Contexts final : public TComponent {
 public:
  std::map<const TComponent*, std::unique_ptr<TInputContext>> map;

  TInputContext* Find(const TWinControl& control) {
    auto it = map.find(&control);
    return it == map.end() ? nullptr : it->second.get();
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // Erasing a component that has no context does nothing.
    if (operation == opRemove) map.erase(component);
  }
};

Contexts& AllContexts() {
  static Contexts contexts;
  return contexts;
}

}  // namespace

HIMC ImmGetContext(TWinControl& control) {
  Contexts& contexts = AllContexts();
  if (TInputContext* context = contexts.Find(control)) return context;
  auto made = std::make_unique<TInputContext>();
  made->control = &control;
  // Taken before the move; the context itself stays where it is when its owner goes into the map.
  HIMC context = made.get();
  contexts.map[&control] = std::move(made);
  // Asks for the opRemove notification that drops the context.
  control.FreeNotification(contexts);
  return context;
}

// Frees nothing: the context lasts as long as its control.
bool ImmReleaseContext(TWinControl&, HIMC context) { return context != nullptr; }

bool ImmSetCompositionWindow(HIMC context, const COMPOSITIONFORM& form) {
  if (!context) return false;
  context->form = form;
  context->placed = form.dwStyle != CFS_DEFAULT;
  return true;
}

bool ImmSetCompositionFont(HIMC context, const TFont& font) {
  if (!context) return false;
  // Later calls overwrite the same font object, so a pointer from CompositionFont stays good.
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
  HIMC context = ImmGetContext(control);
  std::string result(text);
  context->delivering = &result;
  LRESULT claimed = 0;
  try {
    claimed = control.Perform(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  } catch (...) {
    // The control may be gone; its context went with it.
    if (TInputContext* still = AllContexts().Find(control)) still->delivering = nullptr;
    throw;
  }
  // Looked up afresh, because handling the message may have destroyed the control and the context
  // with it.
  if (TInputContext* still = AllContexts().Find(control)) still->delivering = nullptr;
  return claimed != 0;
}

bool CompositionPlace(TWinControl& control, TRect& clientRect) {
  TInputContext* context = AllContexts().Find(control);
  if (!context || !context->placed) return false;
  const TFont& font = context->font ? *context->font : control.Font();
  int height = font.Height() < 0 ? -font.Height() : font.Height();
  TPoint at = context->form.ptCurrentPos;
  // One unit wide and at least one high, even for a font height of 0. Position (10, 20) with
  // height -13 gives (10, 20, 11, 33).
  clientRect = Rect(at.X, at.Y, at.X + 1, at.Y + std::max(1, height));
  return true;
}

const TFont* CompositionFont(TWinControl& control) {
  TInputContext* context = AllContexts().Find(control);
  return context && context->font ? context->font.get() : nullptr;
}

}  // namespace detail

}  // namespace vcl

/*
 * Gives in-place editors their shared behaviour and keeps two registries: factories by editor kind
 * and set-up handlers by owner. An editor passes the end of an edit to its container: the keys and
 * the loss of focus call the container, which does the actual closing. For painting,
 * CreateViewData collects the editor's current state into a data object, which drawing helpers
 * such as DrawBorder read.
 */
#include "platform/vcl/grid/TdxInplaceEdit.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"

namespace vcl {

VCL_DEFINE_CLASS(TdxInplaceEdit) {
  c.Message(WM_KILLFOCUS, &TdxInplaceEdit::WMKillFocus);
  c.Message(CM_ENTER, &TdxInplaceEdit::CMEnter);
  c.Message(CM_MOUSEENTER, &TdxInplaceEdit::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TdxInplaceEdit::CMMouseLeave);
  c.Message(WM_GETDLGCODE, &TdxInplaceEdit::WMGetDlgCode);
  c.Event("OnChange");
}

namespace {

// Built on first use, so a registration made during another file's static initialisation finds the
// map ready.
std::map<TdxColumnEditorKind, TdxInplaceEditFactory>& Factories() {
  static std::map<TdxColumnEditorKind, TdxInplaceEditFactory> factories;
  return factories;
}

}  // namespace

void RegisterInplaceEditor(TdxColumnEditorKind kind, TdxInplaceEditFactory factory) {
  Factories()[kind] = std::move(factory);
}

std::unique_ptr<TdxInplaceEdit> CreateInplaceEditor(TdxColumnEditorKind kind) {
  auto it = Factories().find(kind);
  // An empty factory counts as none, so the caller gets null in both cases.
  if (it == Factories().end() || !it->second) return nullptr;
  return it->second();
}

namespace {

std::vector<std::pair<const void*, TdxInplaceEditInitHandler>>& InitHandlers() {
  static std::vector<std::pair<const void*, TdxInplaceEditInitHandler>> handlers;
  return handlers;
}

}  // namespace

void AddInplaceEditorInitHandler(const void* owner, TdxInplaceEditInitHandler handler) {
  for (auto& [known, existing] : InitHandlers())
    if (known == owner) {
      // Replaced in place, so the owner keeps its position in the running order.
      existing = std::move(handler);
      return;
    }
  InitHandlers().emplace_back(owner, std::move(handler));
}

void RemoveInplaceEditorInitHandler(const void* owner) {
  std::erase_if(InitHandlers(), [owner](const auto& entry) { return entry.first == owner; });
}

void InitializeInplaceEditor(TdxInplaceEdit& editor) {
  // A copy: a handler may add or remove handlers.
  const auto handlers = InitHandlers();
  // Because the copy is walked, a handler removed during the run is still called and one added
  // waits for the next run.
  for (const auto& [owner, handler] : handlers)
    if (handler) handler(editor);
}

TdxInplaceEdit::TdxInplaceEdit() { SetTabStop(true); }

TdxInplaceEdit::~TdxInplaceEdit() = default;

// The virtual NewViewData chooses the type and the virtual InitViewData fills it, so a descendant
// with extra fields overrides both.
std::unique_ptr<TdxEditViewData> TdxInplaceEdit::CreateViewData(bool paintCopy) {
  auto data = NewViewData();
  InitViewData(*data, paintCopy);
  return data;
}

void TdxInplaceEdit::InitViewData(TdxEditViewData& data, bool) {
  data.Enabled = Enabled();
  data.Focused = Focused();
  data.BkColor = Color();
  data.Brush = Color();
  data.TextColor = Font().Color();
  data.BorderColor = clWindowFrame;
  data.BorderStyle = xbsNone;
  data.ViewBounds = ClientRect();
  data.IsCustomLook = container_ && container_->LookAndFeel() == lfCustom;
  data.IsEditClass = IsEditClass();
  // A pointer to the editor's own font, so the data must not outlive the editor.
  data.Font = &Font();
}

void TdxInplaceEdit::DoChange() {
  if (OnChange) OnChange(this);
}

void TdxInplaceEdit::KeyDown(WORD& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // The inherited handler ran first; a key it set to 0 is already dealt with.
  if (!container_ || key == 0) return;
  TCustomdxTreeListControl* container = container_;
  switch (key) {
    case VK_RETURN:
      // Ctrl+Enter is not taken here and stays with the editor.
      if (shift.Contains(ssCtrl)) break;
      key = 0;
      container->HideEditor(true);
      break;
    case VK_ESCAPE:
      key = 0;
      container->HideEditor(false);
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      // With Alt, or in an editor that steps its value by the wheel, these keys do not leave the
      // cell.
      if (shift.Contains(ssAlt) || WantsMouseWheel()) break;
      // The edit ends first, as for Enter, and only then does the container get the key to act on.
      // The key is cleared last because Perform still needs its value.
      container->HideEditor(true);
      container->Perform(WM_KEYDOWN, key, 0);
      key = 0;
      break;
    default: break;
  }
}

void TdxInplaceEdit::KeyPress(char32_t& key) {
  TWinControl::KeyPress(key);
  // Enter and Escape were handled as keys; their characters would beep in a single-line editor.
  if (key == U'\r' || key == 0x1B) key = 0;
}

void TdxInplaceEdit::DblClick() { TWinControl::DblClick(); }

void TdxInplaceEdit::WMKillFocus(TMessage& message) {
  TWinControl::WMKillFocus(message);
  // An editor that is no longer its container's current one stays quiet, so a late loss of focus
  // cannot end another cell's edit.
  if (container_ && container_->InplaceEditor() == this) container_->EditorLostFocus();
}

void TdxInplaceEdit::CMEnter(TMessage& message) { TWinControl::CMEnter(message); }
void TdxInplaceEdit::CMMouseEnter(TMessage& message) { TControl::CMMouseEnter(message); }
void TdxInplaceEdit::CMMouseLeave(TMessage& message) { TControl::CMMouseLeave(message); }

// Without the arrows flag, dialog-style keyboard navigation could take the arrow keys before
// KeyDown sees them.
void TdxInplaceEdit::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void DrawBorder(TCanvas& canvas, TRect& rect, const TdxEditViewData& data) {
  if (data.BorderStyle == xbsNone) return;
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(data.BorderColor);
  canvas.FrameRect(rect);
  // Steps inside the one-pixel frame: 0, 0, 50, 20 becomes 1, 1, 49, 19. Without a border the
  // rectangle stays as it was.
  rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
}

int DrawCellText(TCanvas& canvas, const TRect& rect, std::string_view text, const TFont* font, TColor background,
                 TColor textColor, unsigned flags, bool transparent, bool focusRect, int* lineTextHeight) {
  if (font) canvas.Font().Assign(*font);
  // Set after the font is assigned, since assigning brings the font's own colour along.
  canvas.Font().SetColor(textColor);
  if (!transparent) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(background);
    canvas.FillRect(rect);
  }
  // DrawText may change its rectangle, for instance with DT_CALCRECT, so it gets a copy and the
  // focus rectangle keeps the cell's bounds.
  TRect r = rect;
  int height = canvas.DrawText(text, r, flags | DT_NOPREFIX);
  // Measured on a fixed sample, so it is one line's height even when the text is empty or wraps.
  if (lineTextHeight) *lineTextHeight = canvas.TextHeight("Wj");
  if (focusRect) canvas.DrawFocusRect(rect);
  return height;
}

}  // namespace vcl

#pragma once
// The base of the grid pack's in-place cell editors: a windowed control placed over a cell by its tree
// list, which takes the text back on Enter or when the focus leaves and drops it on Escape. Descendants
// paint themselves from the view data their container gives them.
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/grid/TdxEditViewData.h"

namespace vcl {

class TCustomdxTreeListControl;
class TdxInplaceEdit;
class TdxTreeListColumn;

class TdxInplaceEdit : public TWinControl {
  VCL_CLASS(TdxInplaceEdit, TWinControl)

  TdxInplaceEdit();
  ~TdxInplaceEdit() override;

  // The tree list whose cell the editor edits; null for a free-standing editor.
  TCustomdxTreeListControl* Container() const { return container_; }
  void SetContainer(TCustomdxTreeListControl* container) { container_ = container; }
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  // Whether the container may leave the cell to this editor's own painting.
  virtual bool IsEditClass() const { return false; }
  // The view data the editor paints with now, filled from its container's look.
  std::unique_ptr<TdxEditViewData> CreateViewData(bool paintCopy);
  // Takes what the column sets for its editors (bounds, items) before the editor shows.
  virtual void InitFromColumn(const TdxTreeListColumn&) {}
  // Whether the mouse wheel steps the editor's value rather than scrolling its container.
  virtual bool WantsMouseWheel() const { return false; }

  TNotifyEvent OnChange;

 protected:
  virtual std::unique_ptr<TdxEditViewData> NewViewData() const { return std::make_unique<TdxEditViewData>(); }
  virtual void InitViewData(TdxEditViewData& data, bool paintCopy);
  // The change notification: fires OnChange.
  virtual void DoChange();
  // Enter and Escape end the edit in the container; Up and Down leave it and move the focus there.
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void DblClick() override;
  // The container takes the text back when the focus goes elsewhere.
  void WMKillFocus(TMessage& message);
  void CMEnter(TMessage& message);
  void CMMouseEnter(TMessage& message);
  void CMMouseLeave(TMessage& message);
  void WMGetDlgCode(TMessage& message);

 private:
  TCustomdxTreeListControl* container_ = nullptr;
  bool modified_ = false;
};

// The in-place editor classes, by editor kind: filled by the controls' start-up; a kind without a
// class gets no editor.
using TdxInplaceEditFactory = std::function<std::unique_ptr<TdxInplaceEdit>()>;
void RegisterInplaceEditor(TdxColumnEditorKind kind, TdxInplaceEditFactory factory);
std::unique_ptr<TdxInplaceEdit> CreateInplaceEditor(TdxColumnEditorKind kind);

// What every tree list does to its in-place editor once it is set up over the cell, before it shows (a
// program themes its editors here). One handler per owner, run in the order added; adding again
// replaces the owner's handler.
using TdxInplaceEditInitHandler = std::function<void(TdxInplaceEdit& editor)>;
void AddInplaceEditorInitHandler(const void* owner, TdxInplaceEditInitHandler handler);
void RemoveInplaceEditorInitHandler(const void* owner);
void InitializeInplaceEditor(TdxInplaceEdit& editor);

// Draws the frame of an editor's view data; rect is left as the area inside it.
void DrawBorder(TCanvas& canvas, TRect& rect, const TdxEditViewData& data);

// The pack's cell text drawer: the text in the rectangle with the font and colours given, on the
// background unless transparent, aligned as the flags (DT_*) say; a focus rectangle around it when asked.
// Returns the height the text takes; lineTextHeight receives the height of one line.
int DrawCellText(TCanvas& canvas, const TRect& rect, std::string_view text, const TFont* font, TColor background,
                 TColor textColor, unsigned flags, bool transparent, bool focusRect, int* lineTextHeight = nullptr);

}  // namespace vcl

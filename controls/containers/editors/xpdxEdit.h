#pragma once
// The grid pack's in-place editors with the themed edit's text engine: the single-line text editor, the
// button editor and the spin editor. They always lay out in the classic manner and take their colours and
// border from the pack's view data; the pack's style object draws their buttons in its custom look.
#include <memory>
#include <string>

#include "controls/basic/edits/EditTypes.h"
#include "controls/basic/edits/XPEditCore.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/controls/standard/TSpeedButton.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/grid/TdxInplaceEdit.h"

namespace xp {

inline constexpr vcl::UINT EM_GETSEL = 0x00B0;
inline constexpr vcl::UINT EM_SETSEL = 0x00B1;
inline constexpr vcl::UINT EM_REPLACESEL = 0x00C2;

class TCustomXPDXEdit : public vcl::TdxInplaceEdit, public TXPEditCore {
  VCL_CLASS(TCustomXPDXEdit, vcl::TdxInplaceEdit)

  TCustomXPDXEdit();
  ~TCustomXPDXEdit() override;

  using TXPEditCore::SetText;
  using TXPEditCore::Text;
  using vcl::TdxInplaceEdit::Modified;
  using vcl::TdxInplaceEdit::OnChange;
  using vcl::TdxInplaceEdit::SetModified;

  vcl::TCanvas& Canvas() { return *FCanvas; }
  // Both switches refuse every change of the text; copying still works.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool DisableEditor() const { return FDisableEditor; }
  void SetDisableEditor(bool value);
  bool CanUndo() const { return TXPEditCore::CanUndo() && !FReadOnly && !FDisableEditor; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  bool UseColor() const { return FUseColor; }
  void SetUseColor(bool value);
  vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);
  void SetAutoSize(bool value) override;
  bool IsEditClass() const override { return true; }

  HRESULT EditControlSelectAll() { return SelectAll() == S_OK ? S_OK : E_FAIL; }
  virtual int GetAutoWidth();
  // The rectangle the text is laid out in.
  virtual vcl::TRect GetTextRect() const;
  // The area the frame painting leaves out; empty here.
  virtual vcl::TRect GetButtonRect() const { return {}; }
  // Draws a cell that is not being edited; false when the cell is left to the editor.
  static bool DrawClientArea(vcl::HDC DC, vcl::TRect& ARect, vcl::TdxEditViewData& AViewData, bool IsControl);

 protected:
  virtual void PaintEdit();
  virtual void DrawEditText(const vcl::TRect& rect, vcl::TColor background, vcl::TColor selectedText,
                            vcl::TColor selection, vcl::TColor text);
  virtual void UpdateHotFont(bool) {}
  // The caret the editor shows while it has the focus.
  virtual void CreateEditCaret();
  virtual void DestroyEditCaret();
  void PaintWindow(vcl::TCanvas& dc) override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void DblClick() override;
  void Loaded() override;
  // Children (buttons) stay inside the frame the editor draws.
  void AdjustClientRect(vcl::TRect& rect) const override;
  // The classic sunken frame of a single border, drawn by the editor itself.
  int FrameEdge() const;

  // The engine's hooks.
  int MeasureText(std::u16string_view run) const override;
  int TextAreaWidth(bool wholeCharacters) const override;
  void Repaint() override { Invalidate(); }
  void UpdateCaret() override;
  void SendTextChanged() override { Perform(vcl::CM_TEXTCHANGED); }
  bool Loading() const override { return ComponentState().Contains(vcl::csLoading); }
  void CaptureMouse(bool capture) override { SetMouseCapture(capture); }
  // The change notification: marks the pack's modified flag and fires OnChange.
  void Change() override;

  void EMGetSel(vcl::TMessage& message);
  void EMSetSel(vcl::TMessage& message);
  void EMReplaceSel(vcl::TMessage& message);
  void WMGetText(vcl::TMessage& message);
  void WMGetTextLength(vcl::TMessage& message);
  void WMSetText(vcl::TMessage& message);
  void WMEraseBkgnd(vcl::TMessage& message) { message.Result = 1; }
  void WMSetFocus(vcl::TMessage& message);
  void WMKillFocus(vcl::TMessage& message);
  void WMCancelMode(vcl::TMessage& message);
  void CMEnter(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

  int FFrameSize = 0;
  int FBorderSize = 1;
  vcl::TPoint lastClickScreen_;
  bool FHot = false;
  bool FExternalTextChanging = false;

 private:
  void SyncReadOnly() { TXPEditCore::SetReadOnly(FReadOnly || FDisableEditor); }
  void AdjustHeight();
  int FontHeight() const;

  std::unique_ptr<vcl::TCanvas> FCanvas;
  bool FReadOnly = false;
  bool FDisableEditor = false;
  bool FHideSelection = true;
  bool FUseColor = false;
  bool FTransparent = false;
  bool FHotTrack = false;
  vcl::TBorderStyle FBorderStyle = vcl::bsNone;
};

class TXPDXEdit : public TCustomXPDXEdit {
  VCL_CLASS(TXPDXEdit, TCustomXPDXEdit)
};

class TXPDXCustomButtonEdit;

// The button inside a button editor; the editor paints it.
class TXPDXEditButton : public vcl::TSpeedButton {
  VCL_CLASS(TXPDXEditButton, vcl::TSpeedButton)

  TXPDXEditButton();
  bool Hot() const { return FHot; }
  bool Pressed() const { return State() == vcl::bsDown; }

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  bool FHot = false;
};

class TXPDXCustomButtonEdit : public TCustomXPDXEdit {
  VCL_CLASS(TXPDXCustomButtonEdit, TCustomXPDXEdit)

  TXPDXCustomButtonEdit();
  ~TXPDXCustomButtonEdit() override;

  bool ShowButton() const { return FShowButton; }
  void SetShowButton(bool value);
  TXPDXEditButton& Button() { return *FButton; }
  vcl::TRect GetTextRect() const override;
  vcl::TRect GetButtonRect() const override;
  int GetAutoWidth() override;
  // A click on the button, whether it shows or not.
  virtual void ClickButton();
  virtual void DrawEditButton(TXPDXEditButton& Button);

  vcl::TNotifyEvent OnButtonClick;

 protected:
  virtual void DrawButtonGlyph(TXPDXEditButton& Button, const vcl::TRect& R);
  virtual bool IsButtonVisible(TXPDXEditButton& Button, bool Show);
  virtual void ButtonClick() {}
  virtual void UpdateButtonsVisibility();
  virtual vcl::TBitmap& GetButtonGlyph(TXPDXEditButton& Button);
  std::unique_ptr<vcl::TdxEditViewData> NewViewData() const override;
  void PaintEdit() override;
  void AdjustClientRect(vcl::TRect& rect) const override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void CMWantSpecialKey(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);

  std::unique_ptr<TXPDXEditButton> FButton;

 private:
  bool FShowButton = true;
};

class TXPDXButtonEdit : public TXPDXCustomButtonEdit {
  VCL_CLASS(TXPDXButtonEdit, TXPDXCustomButtonEdit)
};

class TXPDXUpDown : public TXPUpDown {
  VCL_CLASS(TXPDXUpDown, TXPUpDown)

 protected:
  void DrawButton(const vcl::TRect& rect, bool pressed, bool hot, bool isUp) override;
};

class TBaseXPDXSpinEdit : public TCustomXPDXEdit, public ISpinEditControl {
  VCL_CLASS(TBaseXPDXSpinEdit, TCustomXPDXEdit)

  TBaseXPDXSpinEdit();
  ~TBaseXPDXSpinEdit() override;

  TXPUpDown& Button() { return *FUpDown; }
  vcl::TRect GetTextRect() const override;
  vcl::TRect GetButtonRect() const override;
  int GetAutoWidth() override;
  bool WantsMouseWheel() const override { return true; }

  // ISpinEditControl: a read-only editor refuses; otherwise the editor steps itself.
  bool CanStepUp() override;
  bool CanStepDown() override;
  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }

 protected:
  virtual void CheckValue() {}
  virtual void UpClick() {}
  virtual void DownClick() {}
  virtual bool IsValidChar(char32_t Key);
  virtual void UpdateButtonVisibility();
  std::unique_ptr<vcl::TdxEditViewData> NewViewData() const override;
  void PaintEdit() override;
  void AdjustClientRect(vcl::TRect& rect) const override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, vcl::TPoint mousePos) override;
  void CMExit(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message);

  std::unique_ptr<TXPDXUpDown> FUpDown;
};

class TCustomXPDXSpinEdit : public TBaseXPDXSpinEdit {
  VCL_CLASS(TCustomXPDXSpinEdit, TBaseXPDXSpinEdit)

  int MinValue() const { return FMinValue; }
  void SetMinValue(int value) { FMinValue = value; }
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int value) { FMaxValue = value; }
  int Increment() const { return FIncrement; }
  void SetIncrement(int value) { FIncrement = value; }
  int GetValue() const;
  void SetValue(int V);
  // The value inside the bounds: a maximum of 0 means none, both 0 mean no bound at all.
  int Clamp(int V) const;
  void InitFromColumn(const vcl::TdxTreeListColumn& column) override;

 protected:
  void CheckValue() override { SetValue(Clamp(GetValue())); }
  void UpClick() override { SetValue(GetValue() + FIncrement); }
  void DownClick() override { SetValue(GetValue() - FIncrement); }

 private:
  int FMinValue = 0;
  int FMaxValue = 0;
  int FIncrement = 1;
};

class TXPDXSpinEdit : public TCustomXPDXSpinEdit {
  VCL_CLASS(TXPDXSpinEdit, TCustomXPDXSpinEdit)
};

// The tree list's own editors.
class TdxInplaceTreeListTextEditW : public TXPDXEdit {
  VCL_CLASS(TdxInplaceTreeListTextEditW, TXPDXEdit)
};
class TdxInplaceTreeListButtonEditW : public TXPDXButtonEdit {
  VCL_CLASS(TdxInplaceTreeListButtonEditW, TXPDXButtonEdit)
};
class TdxInplaceTreeListSpinEditW : public TXPDXSpinEdit {
  VCL_CLASS(TdxInplaceTreeListSpinEditW, TXPDXSpinEdit)
};

}  // namespace xp

#pragma once
// The base of the themed spin edits: an edit with an up-down pair inside its frame and a key filter for
// numbers. What a step does to the value and how the text is checked are left to descendants.
#include <memory>

#include "controls/basic/edits/EditTypes.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/simple/XPUpDown.h"

namespace xp {

class TBaseXPSpinEdit : public TCustomXPEdit, public ISpinEditControl {
  VCL_CLASS(TBaseXPSpinEdit, TCustomXPEdit)

  TBaseXPSpinEdit();
  ~TBaseXPSpinEdit() override;

  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool value) { FEditorEnabled = value; }
  TXPUpDown& Button() { return *FUpDown; }

  // Asked by the up-down before it steps: allowed unless read-only, and the step is made.
  bool CanStepUp() override;
  bool CanStepDown() override;
  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }

  vcl::TRect GetTextRect() const override;
  vcl::TRect GetButtonRect() const override;
  int GetAutoWidth();
  virtual bool IsValidChar(char32_t key);

 protected:
  virtual void CheckValue() = 0;
  virtual void UpClick() = 0;
  virtual void DownClick() = 0;
  virtual void UpdateButtonVisibility();

  void Paint() override;
  void AdjustClientRect(vcl::TRect& rect) const override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  // Each notch steps (up for a positive delta) and counts as handled.
  bool DoMouseWheelDown(vcl::TShiftState shift, vcl::TPoint mousePos) override;
  bool DoMouseWheelUp(vcl::TShiftState shift, vcl::TPoint mousePos) override;
  void CMExit(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

  bool FEditorEnabled = true;
  std::unique_ptr<TXPUpDown> FUpDown;

 private:
  bool FConstructed = false;
};

}  // namespace xp

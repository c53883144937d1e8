#pragma once
// What the shared edit menu asks of an editor, and what up-down buttons ask their spin edit.
#include "runtime/host/Interfaces.h"

namespace xp {

class IEditControl : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{51610887-021C-4817-9A48-10CF21259CF3}");
  virtual rt::HRESULT Undo() = 0;
  virtual rt::HRESULT CutToClipboard() = 0;
  virtual rt::HRESULT CopyToClipboard() = 0;
  virtual rt::HRESULT PasteFromClipboard() = 0;
  virtual rt::HRESULT DeleteSelection() = 0;
  virtual rt::HRESULT SelectAll() = 0;
};

class ISpinEditControl : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{DFAD0E0A-5688-4008-A664-C076FC9D4B95}");
  // True when the asking up-down control may step.
  virtual bool CanStepUp() = 0;
  virtual bool CanStepDown() = 0;
};

}  // namespace xp

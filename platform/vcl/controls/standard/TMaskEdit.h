#pragma once
// The masked edit's class, as far as theming goes: a windowed control with a colour, a font, its text and
// an edit mask, drawn as a single-line box. No form of the installer holds one, so it does not edit.
#include <string>
#include <string_view>

#include "platform/vcl/controls/TCustomControl.h"

namespace vcl {

class TMaskEdit : public TCustomControl {
  VCL_CLASS(TMaskEdit, TCustomControl)

  TMaskEdit();

  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(std::string_view mask) { editMask_ = mask; }

 protected:
  void Paint() override;

 private:
  std::string editMask_;
};

}  // namespace vcl

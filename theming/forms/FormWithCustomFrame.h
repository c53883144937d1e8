#pragma once
// The themed dialogs' frame: with the host's theme and "ThemedDialogs" the form draws its own caption
// and edges around a client container; otherwise (and always without a host) it is the class library's
// framed form. GetButtonsPanel names the bottom panel the frame treats specially.
#include "theming/forms/FormWithHelp.h"

namespace theming {

class TFormWithCustomFrame : public TFormWithHelp {
  VCL_CLASS(TFormWithCustomFrame, TFormWithHelp)

  TFormWithCustomFrame();

  // The frame is possible: a bordered form, a host theme and the host option "ThemedDialogs".
  virtual bool CanUseCustomFrame();
  bool WindowCustomFrameCreated() const { return FWindowCustomFrameCreated; }
  virtual vcl::TWinControl* GetButtonsPanel() { return nullptr; }

 protected:
  void Loaded() override;
  virtual void SetupCustomFrame();

 private:
  bool FWindowCustomFrameCreated = false;
};

}  // namespace theming

#pragma once
// The installer's small borderless windows (message box, message window, sign-in and settings dialogs):
// black, white text, sized to their content and, with a theme, rounded at the corners. TPopupFormEx adds a
// caption and a translucent panel below it for the content.
#include <initializer_list>
#include <memory>

#include "platform/vcl/forms/TCustomForm.h"

namespace xp {
class TXPBitBtn;
class TXPEdit;
class TXPExtPanel;
class TXPLabel;
}  // namespace xp

namespace quenor::wizard {

class TPopupForm : public vcl::TForm {
  VCL_CLASS(TPopupForm, vcl::TForm)

  TPopupForm();
  ~TPopupForm() override;

  // Makes the form and then runs its creation handlers, as a form's OnCreate runs once all its
  // components exist.
  template <class T>
  static std::unique_ptr<T> Create() {
    auto form = std::make_unique<T>();
    form->FormCreate();
    return form;
  }

  // Themes the form and its components; each descendant calls its parent's first. Create runs it.
  virtual void FormCreate();

 protected:
  void Resize() override;

 private:
  void UpdateRegion();
  void ReleaseRegion();

  bool FRgn = false;
};

class TPopupFormEx : public TPopupForm {
  VCL_CLASS(TPopupFormEx, TPopupForm)

  TPopupFormEx();

  xp::TXPLabel& Label_Caption;
  xp::TXPExtPanel& Panel_Back;

  void FormCreate() override;
};

// A popup whose content ends in a row of two buttons, OK and Cancel, at its right. It closes through them
// (Escape reaches Cancel, Enter OK), with their modal result; the desktop's close is Cancel.
class TPopupOkCancelForm : public TPopupFormEx {
  VCL_CLASS(TPopupOkCancelForm, TPopupFormEx)

  TPopupOkCancelForm();

  xp::TXPExtPanel& Panel_Buttons;
  xp::TXPBitBtn& Button_OK;
  xp::TXPBitBtn& Button_Cancel;

  void FormCreate() override;
  bool CloseQuery() override;

 protected:
  // Puts the row into Panel_Back below what is there, Width wide as designed; a descendant's constructor
  // calls it once its content is in place.
  void DesignButtonRow(int Width);

 private:
  void Button_OKClick();
  void Button_CancelClick();

  bool FCanClose = false;
};

// The popups' content: a transparent panel in Parent, 16 pixels in from its sides and top, as tall as what
// it holds, and labels and edits stacked in it from the top, each as wide as the panel.
void DesignContentPanel(xp::TXPExtPanel& Panel, vcl::TWinControl& Parent);
void DesignTopLabel(xp::TXPLabel& Label, const char* Name, vcl::TWinControl& Parent, const char* Caption);
void DesignTopEdit(xp::TXPEdit& Edit, const char* Name, vcl::TWinControl& Parent);
// Top-aligned controls of Parent stand in the order given.
void StackFromTop(vcl::TWinControl& Parent, std::initializer_list<vcl::TControl*> Controls);

// A push button of the popups' button rows: office style, 75 x 24, aligned right, 8 pixels apart.
void DesignPopupButton(xp::TXPBitBtn& Button, const char* Name, const char* Caption, int Left);
// The installer's buttons: office style, black with a dark frame.
void SetOfficeButtonLook(xp::TXPBitBtn& Button);

}  // namespace quenor::wizard

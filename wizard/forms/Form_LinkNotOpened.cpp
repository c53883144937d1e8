/*
 * Builds a small modal box around a link's address and hooks it into the controls' callback for
 * links that were not opened. InstallLinkNotOpened points the callback at ShowLinkNotOpened, which
 * creates the form, fills in the address, runs it modally and copies the address on mrOk.
 * RemoveLinkNotOpened clears the callback; each form lives only as long as the call that made it.
 */
#include "wizard/forms/Form_LinkNotOpened.h"

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/forms/TApplication.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TLinkNotOpenedForm) {}

TLinkNotOpenedForm::TLinkNotOpenedForm()
    : Panel_Main(NewComponent<xp::TXPExtPanel>()),
      Label_Message(NewComponent<xp::TXPLabel>()),
      Edit_Address(NewComponent<xp::TXPEdit>()) {
  SetName("LinkNotOpenedForm");
  SetCaption("Link Not Opened");
  SetClientSize(440, 190);
  Label_Caption.SetCaption("Link Not Opened");

  DesignContentPanel(Panel_Main, Panel_Back);
  DesignTopLabel(Label_Message, "Label_Message", Panel_Main,
                 "No web browser could be started to open this address. Copy it into a browser to open it:");
  Label_Message.SetAutoSize(false);
  Label_Message.SetWordWrap(true);
  Label_Message.SetHeight(30);  // two lines
  Label_Message.Margins().SetBounds(0, 0, 0, 8);
  DesignTopEdit(Edit_Address, "Edit_Address", Panel_Main);
  Edit_Address.Margins().SetBounds(0, 0, 0, 0);
  Edit_Address.SetReadOnly(true);
  Edit_Address.SetAutoSelect(true);
  StackFromTop(Panel_Main, {&Label_Message, &Edit_Address});

  DesignButtonRow(376);
  // The inherited OK button serves as Copy, which is why ShowLinkNotOpened takes mrOk as the wish
  // to copy.
  Button_OK.SetCaption("&Copy");
  Button_Cancel.SetCaption("Close");
}

void TLinkNotOpenedForm::FormCreate() {
  TPopupOkCancelForm::FormCreate();
  TControlThemeManager::LoadLayout(*this, "Form_LinkNotOpened");
  // Scaling comes last, so that it works on the sizes the loaded layout has left.
  ScaleToScreenDPI(*this);
}

void TLinkNotOpenedForm::SetAddress(std::string_view Address) {
  Edit_Address.SetText(Address);
  Edit_Address.SetSelStart(0);
  // The length comes from the field's own text, so the selection fits what the field really holds.
  Edit_Address.SetSelLength(static_cast<int>(Edit_Address.Text().size()));
  SetActiveControl(&Edit_Address);
}

void ShowLinkNotOpened(std::string_view Address) {
  if (!vcl::Application().ShowMainForm()) return;
  vcl::TCustomForm* main = vcl::Application().MainForm();
  auto form = TPopupForm::Create<TLinkNotOpenedForm>();
  form->SetAddress(Address);
  // A main form that is missing or hidden is passed as null, so the box is not placed over an
  // invisible window.
  if (TControlThemeManager::ShowModalWithDimOut(*form, main && main->Visible() ? main : nullptr) == vcl::mrOk)
    vcl::Clipboard().SetAsText(Address);
}

void InstallLinkNotOpened() { xp::LinkNotOpenedProc = &ShowLinkNotOpened; }

void RemoveLinkNotOpened() { xp::LinkNotOpenedProc = nullptr; }

}  // namespace quenor::wizard

/*
 * Builds the window's fixed set of controls and leaves raw pointers to them in
 * TInstallerFormControls. A left column of picture, navigator and build number stands beside the
 * frame holder and, below that, the button panel. The small helpers carry the settings that
 * repeat, and the coordinates are those of an 800 by 570 client area. Run, Finish, the status line
 * and the navigator start hidden, and no click handlers are set here.
 */
#include "wizard/mainwindow/InstallerFormControls.h"

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "wizard/forms/Form_Popup.h"
#include "wizard/mainwindow/StatusLineStop.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

namespace {

// Margins count only while AlignWithMargins is on, so both are set together. The four values are
// distances from each side, not a position and size.
void SetMargins(vcl::TControl& Control, int Left, int Top, int Right, int Bottom) {
  Control.SetAlignWithMargins(true);
  Control.Margins().SetBounds(Left, Top, Right, Bottom);
}

xp::TXPBitBtn& Button(vcl::TCustomForm& Form, vcl::TWinControl& Parent, const char* Name, const char* Caption,
                      vcl::TAlign Align, int Width, int Left, int Right) {
  auto& button = Form.NewComponent<xp::TXPBitBtn>();
  button.SetName(Name);
  button.SetParent(&Parent);
  // A right-aligned button starts far out at 10000, so alignment finds it to the right of those
  // already placed and puts it outermost; starting at 0 would reverse the order.
  button.SetBounds(Align == vcl::alLeft ? 0 : 10000, 0, Width, 25);
  button.SetAlign(Align);
  // The height of 25 with 8 above and below gives 41, the height of Panel_Buttons, so these change
  // together.
  SetMargins(button, Left, 8, Right, 8);
  button.SetCaption(Caption);
  SetOfficeButtonLook(button);
  button.Font().SetName("Segoe UI");
  button.Font().SetColor(vcl::clWhite);
  SetDesignFontHeight(button.Font(), -12);
  return button;
}

}  // namespace

void MakeRoundedPanel(xp::TXPExtPanel& Panel, int Alpha, vcl::TColor Border) {
  Panel.SetKind(xp::epkSimple);
  Panel.SetAlphaBlendValue(Alpha);
  Panel.SetBorderColor(Border);
  Panel.SetShowBorder(true);
  Panel.SetRoundCorners(true);
  Panel.SetRadius(3);
  Panel.SetColor(vcl::clGray);
  Panel.SetTransparent(true);
}

void CreateInstallerFormControls(vcl::TCustomForm& Form, TInstallerFormControls& C) {
  Form.SetName("InstallerForm");
  Form.Font().SetName("Segoe UI");
  Form.Font().SetColor(vcl::clWhite);
  SetDesignFontHeight(Form.Font(), -12);

  C.Image_Background = &Form.NewComponent<vcl::TImage>();
  C.Image_Background->SetName("Image_Background");
  C.Image_Background->SetParent(&Form);
  C.Image_Background->SetBounds(16, 56, 209, 197);
  C.Image_Background->SetTransparent(true);

  C.Label_BuildNumber = &Form.NewComponent<xp::TXPLabel>();
  C.Label_BuildNumber->SetName("Label_BuildNumber");
  C.Label_BuildNumber->SetParent(&Form);
  // Under the left column, inside the window's edge like the pictures above it.
  C.Label_BuildNumber->SetBounds(16, 547, 209, 16);
  C.Label_BuildNumber->SetAlignment(vcl::taCenter);
  // With automatic sizing the label would shrink to its text, leaving the centring and the
  // ellipsis nothing to work on.
  C.Label_BuildNumber->SetAutoSize(false);
  C.Label_BuildNumber->SetEllipsisPosition(vcl::epEndEllipsis);
  C.Label_BuildNumber->SetCaption("");

  C.Panel_Buttons = &Form.NewComponent<xp::TXPExtPanel>();
  C.Panel_Buttons->SetName("Panel_Buttons");
  C.Panel_Buttons->SetParent(&Form);
  C.Panel_Buttons->SetBounds(240, 513, 544, 41);
  C.Panel_Buttons->SetAlign(vcl::alBottom);
  // Alignment places the panel from these margins, which therefore repeat the bounds: 240 + 544 +
  // 16 = 800 across and 513 + 41 + 16 = 570 down.
  SetMargins(*C.Panel_Buttons, 240, 0, 16, 16);
  MakeRoundedPanel(*C.Panel_Buttons, 64, 0x909090);
  C.Panel_Buttons->SetCaption("");

  auto& buttons = *C.Panel_Buttons;
  C.Button_Settings = &Button(Form, buttons, "Button_Settings", "&Advanced...", vcl::alLeft, 100, 32, 4);
  // Right-aligned buttons line up in the order they are made, left to right.
  C.Button_Back = &Button(Form, buttons, "Button_Back", "&Back", vcl::alRight, 75, 0, 4);
  C.Button_Next = &Button(Form, buttons, "Button_Next", "&Next", vcl::alRight, 75, 0, 8);
  C.Button_Next->SetDefault(true);
  // Run has Next's width and margins, and Finish has Cancel's. A hidden button takes no room, so
  // swapping one for its twin leaves the others in place.
  C.Button_Run = &Button(Form, buttons, "Button_Run", "&Run", vcl::alRight, 75, 0, 8);
  C.Button_Run->SetVisible(false);
  C.Button_Cancel = &Button(Form, buttons, "Button_Cancel", "&Cancel", vcl::alRight, 75, 0, 32);
  C.Button_Cancel->SetCancel(true);
  C.Button_Finish = &Button(Form, buttons, "Button_Finish", "&Finish", vcl::alRight, 75, 0, 32);
  C.Button_Finish->SetDefault(true);
  C.Button_Finish->SetCancel(true);
  C.Button_Finish->SetVisible(false);

  C.Panel_FrameHolder = &Form.NewComponent<xp::TXPExtPanel>();
  C.Panel_FrameHolder->SetName("Panel_FrameHolder");
  C.Panel_FrameHolder->SetParent(&Form);
  // Client alignment takes what the button panel leaves: 570 - 41 - 16 = 513 high at design size,
  // less 16 above and below, so 481.
  C.Panel_FrameHolder->SetAlign(vcl::alClient);
  SetMargins(*C.Panel_FrameHolder, 240, 16, 16, 16);
  C.Panel_FrameHolder->SetKind(xp::epkSimple);
  C.Panel_FrameHolder->SetTransparent(true);
  C.Panel_FrameHolder->SetCaption("");

  // No parent is given here, so the line shows nowhere until it is put on one.
  C.Label_InstallError = &Form.NewComponent<xp::TXPLabel>();
  C.Label_InstallError->SetName("Label_InstallError");
  C.Label_InstallError->SetAlign(vcl::alBottom);
  SetMargins(*C.Label_InstallError, 32, 8, 32, 8);
  C.Label_InstallError->SetHeight(32);
  C.Label_InstallError->SetWordWrap(true);
  C.Label_InstallError->SetEllipsisPosition(vcl::epEndEllipsis);
  C.Label_InstallError->SetLayout(vcl::tlBottom);
  C.Label_InstallError->SetHint("Show Download Manager window");
  // Cut where the page's room ends, the whole text still shows while the mouse is over it.
  C.Label_InstallError->SetRevealCaptionInHint(true);
  C.Label_InstallError->SetVisible(false);
  // The stop keeps a reference to the label, so the label has to exist first.
  C.StatusLineStop = &Form.NewComponent<TStatusLineStop>(*C.Label_InstallError);

  C.Panel_PageNavigator = &Form.NewComponent<xp::TXPExtPanel>();
  C.Panel_PageNavigator->SetName("Panel_PageNavigator");
  C.Panel_PageNavigator->SetParent(&Form);
  C.Panel_PageNavigator->SetBounds(16, 272, 209, 145);
  C.Panel_PageNavigator->SetDoubleBuffered(true);
  C.Panel_PageNavigator->SetKind(xp::epkSimple);
  C.Panel_PageNavigator->SetTransparent(true);
  C.Panel_PageNavigator->SetCaption("");
  C.Panel_PageNavigator->SetVisible(false);
}

}  // namespace quenor::wizard

/*
 * Builds the installer's borderless windows in layers: a base that clips its own corners, a
 * caption with a translucent panel, and a row of OK and Cancel. Constructors only place
 * components; FormCreate themes them once the whole object exists, each level running its parent's
 * first. A descendant fills Panel_Back and then calls DesignButtonRow, while the free functions at
 * the end give panels, labels, edits and buttons their common look. Top values here are mostly
 * sort keys: alignment reads the order from them and then works out the real positions.
 */
#include "wizard/forms/Form_Popup.h"

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/WindowRegions.h"
#include "platform/vcl/graphics/TRegion.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TPopupForm) {}
VCL_DEFINE_CLASS(TPopupFormEx) {}
VCL_DEFINE_CLASS(TPopupOkCancelForm) {}

TPopupForm::TPopupForm() {
  SetName("PopupForm");
  SetBorderStyle(vcl::bsNone);
  SetColor(vcl::clBlack);
  Font().SetColor(vcl::clWhite);
  Font().SetName("Segoe UI");
  Font().SetSize(8);  // 11 pixels high at 96 pixels per inch, in points so that it follows the screen
  SetPosition(vcl::poOwnerFormCenter);
  // The form does not scale itself; the proxy and settings dialogs call ScaleToScreenDPI at the
  // end of their FormCreate, and scaling in both places would enlarge them twice.
  SetScaled(false);
  SetClientSize(320, 68);
}

// The region has to come off here, while the window still exists: the base class's destructor runs
// after this body.
TPopupForm::~TPopupForm() { ReleaseRegion(); }

void TPopupForm::FormCreate() {
  // Sizing to the content starts once every component is in place, as after loading a design.
  SetAutoSize(true);
  // The window's title is what the desktop's task list and window manager show: the program's, not the
  // form's name, unless the form has a title of its own.
  if (Caption() == Name()) SetCaption(vcl::Application().Title());
  TControlThemeManager::InitializeContainer(*this);
  // UpdateRegion sets the flag again only with a theme loaded, so from here on it tells whether
  // there is a region to release.
  FRgn = false;
  UpdateRegion();
}

// A window region is a fixed shape that does not grow with its window. Without a new one after
// each change of size, automatic sizing included, a larger window would stay cut to its former
// outline.
void TPopupForm::Resize() {
  vcl::TForm::Resize();
  UpdateRegion();
}

void TPopupForm::UpdateRegion() {
  if (!TControlThemeManager::IsThemeLoaded()) return;
  // The right and bottom edges of a region lie outside it, hence the 1 added to both: a window of
  // 320 x 68 passes 321 and 69 and keeps its last column and row.
  vcl::SetWindowRgn(*this, vcl::TRegion::RoundRect(vcl::TRect{0, 0, Width() + 1, Height() + 1}, 2, 2), true);
  FRgn = true;
}

void TPopupForm::ReleaseRegion() {
  if (!TControlThemeManager::IsThemeLoaded() || !FRgn) return;
  vcl::SetWindowRgn(*this, std::nullopt, false);
  FRgn = false;
}

TPopupFormEx::TPopupFormEx()
    : Label_Caption(NewComponent<xp::TXPLabel>()), Panel_Back(NewComponent<xp::TXPExtPanel>()) {
  SetName("PopupFormEx");
  SetClientHeight(118);
  Label_Caption.SetName("Label_Caption");
  Label_Caption.SetParent(this);
  Label_Caption.SetAlign(vcl::alTop);
  Label_Caption.SetAlignWithMargins(true);
  Label_Caption.Margins().SetBounds(16, 16, 16, 16);
  Label_Caption.SetCaption("Caption");
  Label_Caption.Font().SetName("Arial");
  Label_Caption.Font().SetSize(12);  // 16 pixels at 96 pixels per inch
  Label_Caption.Font().SetColor(vcl::clWhite);

  Panel_Back.SetName("Panel_Back");
  Panel_Back.SetParent(this);
  // Ranks the panel after the caption, which stands higher; alignment then moves it directly below
  // the caption, whatever the caption's height.
  Panel_Back.SetTop(100);
  Panel_Back.SetAlign(vcl::alTop);
  Panel_Back.SetAlignWithMargins(true);
  Panel_Back.Margins().SetBounds(16, 0, 16, 16);
  Panel_Back.SetUseDefaultColor(false);
  Panel_Back.SetKind(xp::epkSimple);
  Panel_Back.SetColor(vcl::clGray);
  Panel_Back.SetAlphaBlendValue(64);
  Panel_Back.SetBorderColor(0x909090);
  Panel_Back.SetRadius(3);
  Panel_Back.SetRoundCorners(true);
  Panel_Back.SetShowBorder(true);
  Panel_Back.SetAutoSize(true);
}

void TPopupFormEx::FormCreate() {
  TPopupForm::FormCreate();
  TControlThemeManager::InitTransPanel(Panel_Back, false);
}

TPopupOkCancelForm::TPopupOkCancelForm()
    : Panel_Buttons(NewComponent<xp::TXPExtPanel>()),
      Button_OK(NewComponent<xp::TXPBitBtn>()),
      Button_Cancel(NewComponent<xp::TXPBitBtn>()) {}

// Width must be the inner width of the row, as the buttons' first positions are counted back from
// it. With 336, OK starts at 170 and ends at 245, and Cancel starts 8 further on, at 253. Cancel's
// larger left is what makes it the rightmost of the two right-aligned buttons.
void TPopupOkCancelForm::DesignButtonRow(int Width) {
  Panel_Buttons.SetName("Panel_Buttons");
  Panel_Buttons.SetParent(&Panel_Back);
  // Below the content, which alignment keeps in the order of the tops.
  Panel_Buttons.SetBounds(0, 1000, Width, 20);
  Panel_Buttons.SetAlign(vcl::alTop);
  Panel_Buttons.SetAlignWithMargins(true);
  Panel_Buttons.Margins().SetBounds(16, 16, 16, 16);
  Panel_Buttons.SetKind(xp::epkSimple);
  Panel_Buttons.SetTransparent(true);
  Panel_Buttons.SetCaption("");

  DesignPopupButton(Button_OK, "Button_OK", "&OK", Width - 166);
  DesignPopupButton(Button_Cancel, "Button_Cancel", "Cancel", Width - 83);
  // Alignment waits until both buttons have their parent, height and margins. Otherwise the first
  // would be pushed to the right edge as soon as it got its parent, and its left would no longer
  // tell the order.
  Panel_Buttons.DisableAlign();
  for (xp::TXPBitBtn* button : {&Button_OK, &Button_Cancel}) {
    button->SetParent(&Panel_Buttons);
    button->SetHeight(20);
  }
  // Replaces the left margin of 8 from DesignPopupButton: the gap now belongs to OK's right side,
  // and Cancel ends flush with the panel's edge.
  Button_OK.Margins().SetBounds(0, 0, 8, 0);
  Button_Cancel.Margins().SetBounds(0, 0, 0, 0);
  Panel_Buttons.EnableAlign();
  Button_OK.SetDefault(true);
  Button_Cancel.SetCancel(true);
  Button_OK.OnClick = [this](vcl::TObject*) { Button_OKClick(); };
  Button_Cancel.OnClick = [this](vcl::TObject*) { Button_CancelClick(); };
}

void TPopupOkCancelForm::FormCreate() {
  TPopupFormEx::FormCreate();
  for (xp::TXPBitBtn* button : {&Button_OK, &Button_Cancel}) TControlThemeManager::InitButtonText(*button);
  FCanClose = false;
}

// The modal loop sees the result only after this handler returns and then asks CloseQuery, which
// finds FCanClose set and leaves mrOk as it is.
void TPopupOkCancelForm::Button_OKClick() {
  SetModalResult(vcl::mrOk);
  FCanClose = true;
}

void TPopupOkCancelForm::Button_CancelClick() {
  SetModalResult(vcl::mrCancel);
  FCanClose = true;
}

// Refuses nothing itself. A close that came through neither button first gets mrCancel, so whoever
// waits for the modal result sees no OK; the base class then decides.
bool TPopupOkCancelForm::CloseQuery() {
  // The desktop's close (Alt+F4, the title bar) is the Cancel button's.
  if (!FCanClose) Button_CancelClick();
  return TPopupFormEx::CloseQuery();
}

// The bottom margin is 0 because the button row below brings 16 of its own; margins of neighbours
// add up.
void DesignContentPanel(xp::TXPExtPanel& Panel, vcl::TWinControl& Parent) {
  Panel.SetName("Panel_Main");
  Panel.SetParent(&Parent);
  Panel.SetAlign(vcl::alTop);
  Panel.SetAlignWithMargins(true);
  Panel.Margins().SetBounds(16, 16, 16, 0);
  Panel.SetKind(xp::epkSimple);
  Panel.SetTransparent(true);
  Panel.SetAutoSize(true);
  Panel.SetCaption("");
}

void DesignTopLabel(xp::TXPLabel& Label, const char* Name, vcl::TWinControl& Parent, const char* Caption) {
  Label.SetName(Name);
  Label.SetParent(&Parent);
  Label.SetAlign(vcl::alTop);
  Label.SetAlignWithMargins(true);
  Label.Margins().SetBounds(0, 0, 0, 0);
  Label.SetCaption(Caption);
}

void DesignTopEdit(xp::TXPEdit& Edit, const char* Name, vcl::TWinControl& Parent) {
  Edit.SetName(Name);
  Edit.SetParent(&Parent);
  Edit.SetAlign(vcl::alTop);
  Edit.SetHeight(24);
  Edit.SetAlignWithMargins(true);
  Edit.Margins().SetBounds(0, 4, 0, 8);
}

// Gives out tops of 50, 100, 150 and so on, of which only the order counts: EnableAlign then packs
// the controls by their heights and margins. With alignment on during the loop, each SetTop would
// rearrange the controls and overwrite tops already given.
void StackFromTop(vcl::TWinControl& Parent, std::initializer_list<vcl::TControl*> Controls) {
  Parent.DisableAlign();
  int top = 0;
  for (vcl::TControl* control : Controls) control->SetTop(top += 50);
  Parent.EnableAlign();
}

// Left only ranks the button among its right-aligned neighbours. The parent is left to the caller,
// which can hold back alignment until the whole row is ready.
void DesignPopupButton(xp::TXPBitBtn& Button, const char* Name, const char* Caption, int Left) {
  Button.SetName(Name);
  Button.SetBounds(Left, 0, 75, 24);
  Button.SetAlign(vcl::alRight);
  Button.SetAlignWithMargins(true);
  Button.Margins().SetBounds(8, 0, 0, 0);
  Button.SetDoubleBuffered(true);
  SetOfficeButtonLook(Button);
  Button.SetCaption(Caption);
}

void SetOfficeButtonLook(xp::TXPBitBtn& Button) {
  Button.SetStyle(xp::xpbsOffice);
  Button.SetColor(vcl::clBlack);
  Button.SetFrameColor(0x404040);
  Button.SetHotColor(0x242424);
  Button.SetHotFrameColor(0x404040);
  Button.SetPressedColor(vcl::clBlack);
}

}  // namespace quenor::wizard

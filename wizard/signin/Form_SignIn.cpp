/*
 * Shows the modal sign-in dialog, which asks for a user name and password or hands over to a
 * browser sign-in. Three views share Panel_Back (main, single sign-on, waiting), and the Show
 * methods switch between them by panel visibility, which is also the state the other methods read.
 * Create must run its steps in order: build the controls in design pixels, theme and scale them,
 * load pictures, then drop the network band if it would be empty. Button and picture clicks lead
 * either to another view, to StartBrowserSignIn or to CloseWithResult, which lets the form close.
 * A running FSNLoginTask is stopped and joined before the dialog is cancelled or destroyed.
 */
#include "wizard/signin/Form_SignIn.h"

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "engine/installation/GUIConnector.h"
#include "engine/installation/ProxyLoginCancelled.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/Cursors.h"
#include "platform/vcl/controls/standard/TCustomLabel.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/formats/TGIFImage.h"
#include "platform/vcl/graphics/TPicture.h"
#include "runtime/text/Trim.h"
#include "runtime/text/UrlHelpers.h"
#include "webservices/http/ProxyLogin.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/InstallerUtils.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard {

VCL_DEFINE_CLASS(TSignInForm) {}

namespace {

constexpr const char* PrivacyPolicyAddress = "https://www.quenor.com/legal/privacy-policy";
constexpr const char* TermsOfUseAddress = "https://www.quenor.com/legal/terms-of-use";

// The networks by picture tag.
constexpr const char* NetworkNames[] = {"", "Google", "Facebook", "SSO"};
// Runs parallel to NetworkNames: the same picture tag indexes both, so tag 2 gives "Facebook" and
// "SNLoginFacebook". Slot 0 is a filler, as tags start at 1. LoginSSO uses index 3 directly, so a
// reordering must change both arrays, the tags given in the constructor and that index together.
constexpr const char* NetworkServices[] = {"", "SNLoginGoogle", "SNLoginFacebook", "SNLoginSSO"};

void Design(vcl::TControl& control, const char* name, vcl::TWinControl* parent, vcl::TAlign align) {
  control.SetName(name);
  control.SetParent(parent);
  control.SetAlign(align);
}

// Docks the panel to the top. A caller that wants it to fill its parent sets alClient afterwards,
// and the height given here is then just a starting value.
void DesignPanel(xp::TXPExtPanel& panel, const char* name, vcl::TWinControl* parent, int height) {
  Design(panel, name, parent, vcl::alTop);
  panel.SetKind(xp::epkSimple);
  panel.SetHeight(height);
}

void DesignLabel(xp::TXPLabel& label, const char* name, vcl::TWinControl* parent, vcl::TAlign align,
                 const char* caption) {
  Design(label, name, parent, align);
  label.SetCaption(caption);
}

// With its margins an edit takes 4 + 24 + 8 = 36 design pixels of the column it is stacked in.
void DesignEdit(xp::TXPEdit& edit, const char* name, vcl::TWinControl* parent) {
  Design(edit, name, parent, vcl::alTop);
  edit.SetHeight(24);
  edit.SetAlignWithMargins(true);
  edit.Margins().SetBounds(16, 4, 16, 8);
}

// The tag is what UpdateNetworkImage and ImageSN_Click later use to tell the networks apart; it
// has to be an index of the two arrays above. The place is left to the caller, since the image is
// not aligned.
void DesignNetworkImage(vcl::TImage& image, const char* name, vcl::TWinControl* parent, int tag, const char* hint) {
  Design(image, name, parent, vcl::alNone);
  image.SetTag(tag);
  image.SetHint(hint);
  image.SetShowHint(true);
  image.SetCursor(vcl::crHandPoint);
  image.SetStretch(true);
  image.SetTransparent(true);
}

// The only margin is 8 pixels on the left, so right-aligned buttons get a gap between them and
// none at the panel's edge.
void DesignButton(xp::TXPBitBtn& button, const char* name, vcl::TWinControl* parent, const char* caption) {
  Design(button, name, parent, vcl::alRight);
  button.SetWidth(75);
  button.SetAlignWithMargins(true);
  button.Margins().SetBounds(8, 0, 0, 0);
  button.SetStyle(xp::xpbsOffice);
  button.SetColor(vcl::clBlack);
  button.SetFrameColor(0x404040);
  button.SetHotColor(0x242424);
  button.SetHotFrameColor(0x404040);
  button.SetPressedColor(vcl::clBlack);
  button.SetCaption(caption);
}

// Alignment held back while a view switch moves several panels, and done once at the end.
class TAlignSuspended {
 public:
  // Lives in a block of its own in the view switches: the closing brace lays the panels out, so
  // code after the block can rely on final sizes. Being a destructor's work, the release also
  // happens when something in the block throws, and alignment cannot stay disabled.
  explicit TAlignSuspended(vcl::TWinControl& control) : FControl(control) { FControl.DisableAlign(); }
  ~TAlignSuspended() { FControl.EnableAlign(); }

 private:
  vcl::TWinControl& FControl;
};

// Works on the parent's present client size, so it must run after the parent has been laid out,
// and the control needs a parent. A panel 300 wide in a parent 447 wide lands at (447 - 300) / 2 =
// 73; one larger than its parent gets a negative offset and sticks out equally on both sides.
void CenterInParent(vcl::TControl& control) {
  const vcl::TWinControl* parent = control.Parent();
  control.SetLeft((parent->ClientWidth() - control.Width()) / 2);
  control.SetTop((parent->ClientHeight() - control.Height()) / 2);
}

}  // namespace

std::unique_ptr<TSignInForm> TSignInForm::Create(vcl::TComponent* AOwner, std::string_view APortalServiceURL,
                                                 engine::IGUIConnector* AGUIConnector) {
  // Construction is split: the constructor makes the controls in design pixels, and FormCreate
  // then themes and scales them. LoadPictures comes after that, so the pixel it adds to the
  // waiting picture is not scaled, and HasNetworkPictures can answer only once the pictures are
  // loaded.
  auto form = std::make_unique<TSignInForm>(AOwner, APortalServiceURL, AGUIConnector);
  form->FormCreate();
  if (form->HasPortal()) form->LoadPictures();
  // Without the pictures (no portal, or a look without them) "OR" would stand over an empty band.
  if (!form->HasPortal() || !form->HasNetworkPictures()) form->HideNetworkOptions();
  return form;
}

// Makes the whole control tree and wires the events; the owner argument is not used. Sizes are
// design pixels, which FormCreate brings to the screen's. For top- and left-aligned siblings, the
// Top and Left values set below mostly serve as sort keys that fix the stacking order, and
// alignment replaces them with real positions.
TSignInForm::TSignInForm(vcl::TComponent*, std::string_view APortalServiceURL, engine::IGUIConnector* AGUIConnector)
    : Panel_Main(NewComponent<xp::TXPExtPanel>()),
      Panel_UserInfo(NewComponent<xp::TXPExtPanel>()),
      Label_UserName(NewComponent<xp::TXPLabel>()),
      Edit_UserName(NewComponent<xp::TXPEdit>()),
      Label_Password(NewComponent<xp::TXPLabel>()),
      Edit_Password(NewComponent<xp::TXPEdit>()),
      Panel_SNOptions(NewComponent<xp::TXPExtPanel>()),
      Panel_OR(NewComponent<xp::TXPExtPanel>()),
      Bevel_Left(NewComponent<vcl::TBevel>()),
      Label_OR(NewComponent<xp::TXPLabel>()),
      Bevel_Right(NewComponent<vcl::TBevel>()),
      Panel_SNHolder(NewComponent<xp::TXPExtPanel>()),
      Image_Google(NewComponent<vcl::TImage>()),
      Image_Facebook(NewComponent<vcl::TImage>()),
      Image_SSO(NewComponent<vcl::TImage>()),
      Panel_Disclaimer(NewComponent<xp::TXPExtPanel>()),
      Label_Disclaimer(NewComponent<xp::TXPLabel>()),
      Panel_PrivacyPolicy(NewComponent<xp::TXPExtPanel>()),
      Label_PrivacyPolicyText(NewComponent<xp::TXPLabel>()),
      Label_PrivacyPolicy(NewComponent<xp::TXPLabel>()),
      Label_And(NewComponent<xp::TXPLabel>()),
      Label_TermsOfUse(NewComponent<xp::TXPLabel>()),
      Panel_SSO(NewComponent<xp::TXPExtPanel>()),
      Panel_SSOBack(NewComponent<xp::TXPExtPanel>()),
      Image_SSOBack(NewComponent<vcl::TImage>()),
      Label_SSOBack(NewComponent<xp::TXPLabel>()),
      Panel_SSOFrameHolder(NewComponent<xp::TXPExtPanel>()),
      Panel_SSOFrameEmail(NewComponent<xp::TXPExtPanel>()),
      Label_SSOFrameEmailInfo(NewComponent<xp::TXPLabel>()),
      Label_SSOFrameEmailAddress(NewComponent<xp::TXPLabel>()),
      Edit_SSOFrameEmailAddress(NewComponent<xp::TXPEdit>()),
      Panel_SSOFrameNotSupported(NewComponent<xp::TXPExtPanel>()),
      Panel_SSOFrameNotSupportedHolder(NewComponent<xp::TXPExtPanel>()),
      Image_SSOFrameNotSupported(NewComponent<vcl::TImage>()),
      Label_SSOFrameNotSupported(NewComponent<xp::TXPLabel>()),
      Label_SSOFrameNotSupportedContact(NewComponent<xp::TXPLabel>()),
      Panel_WaitingHolder(NewComponent<xp::TXPExtPanel>()),
      Panel_Waiting(NewComponent<xp::TXPExtPanel>()),
      Image_Waiting(NewComponent<vcl::TImage>()),
      Label_Waiting(NewComponent<xp::TXPLabel>()),
      Panel_Buttons(NewComponent<xp::TXPExtPanel>()),
      Button_Login(NewComponent<xp::TXPBitBtn>()),
      Button_Cancel(NewComponent<xp::TXPBitBtn>()),
      FPortalServiceURL(APortalServiceURL),
      FGUIConnector(AGUIConnector) {
  SetName("SignInForm");
  SetCaption("Account Log In");
  SetClientSize(447, 368);
  Label_Caption.SetCaption("Account Log In");

  // The main view.
  DesignPanel(Panel_Main, "Panel_Main", &Panel_Back, 272);
  // The view follows its content: the design heights 112 + 84 + 76 make the 272, and when
  // HideNetworkOptions hides the middle panel the view shrinks with it.
  Panel_Main.SetAutoSize(true);
  DesignPanel(Panel_UserInfo, "Panel_UserInfo", &Panel_Main, 112);
  Panel_UserInfo.SetAutoSize(true);
  DesignLabel(Label_UserName, "Label_UserName", &Panel_UserInfo, vcl::alTop, "User Name:");
  Label_UserName.SetAlignWithMargins(true);
  Label_UserName.Margins().SetBounds(16, 12, 16, 0);
  DesignEdit(Edit_UserName, "Edit_UserName", &Panel_UserInfo);
  DesignLabel(Label_Password, "Label_Password", &Panel_UserInfo, vcl::alTop, "Password:");
  Label_Password.SetAlignWithMargins(true);
  Label_Password.Margins().SetBounds(16, 0, 16, 0);
  DesignEdit(Edit_Password, "Edit_Password", &Panel_UserInfo);
  Edit_Password.SetPasswordChar(u'\u25CF');
  // Held back until all four controls have their sort keys; otherwise each move would restack the
  // panel and change the positions the next ones are compared with.
  Panel_UserInfo.DisableAlign();
  // The keys become 30, 60, 90 and 120. Their distance does not matter, only that they rise in the
  // order label, edit, label, edit.
  int top = 0;
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{&Label_UserName, &Edit_UserName,
                                                                      &Label_Password, &Edit_Password})
    control->SetTop(top += 30);  // top-aligned in this order
  Panel_UserInfo.EnableAlign();

  DesignPanel(Panel_SNOptions, "Panel_SNOptions", &Panel_Main, 84);
  // A key larger than the user panel's place, so the network band is stacked below it; the
  // disclaimer gets 400 to come after both.
  Panel_SNOptions.SetTop(200);
  DesignPanel(Panel_OR, "Panel_OR", &Panel_SNOptions, 24);
  Design(Bevel_Left, "Bevel_Left", &Panel_OR, vcl::alLeft);
  Bevel_Left.SetWidth(180);
  Bevel_Left.SetShape(vcl::bsBottomLine);
  Bevel_Left.SetAlignWithMargins(true);
  // The bottom margin of 12 in a band 24 high leaves the bevel 12 pixels, so its bottom line runs
  // at mid-height, level with the centred "OR". In a band 447 wide the two bevels and their outer
  // margins leave 447 - 2 * (180 + 16) = 55 pixels for the text.
  Bevel_Left.Margins().SetBounds(16, 0, 0, 12);
  DesignLabel(Label_OR, "Label_OR", &Panel_OR, vcl::alClient, "  OR  ");
  Label_OR.SetAlignment(vcl::taCenter);
  Label_OR.SetLayout(vcl::tlCenter);
  Design(Bevel_Right, "Bevel_Right", &Panel_OR, vcl::alRight);
  Bevel_Right.SetWidth(180);
  Bevel_Right.SetShape(vcl::bsBottomLine);
  Bevel_Right.SetAlignWithMargins(true);
  Bevel_Right.Margins().SetBounds(0, 0, 16, 12);
  DesignPanel(Panel_SNHolder, "Panel_SNHolder", &Panel_SNOptions, 60);
  Panel_SNHolder.SetTop(100);
  DesignNetworkImage(Image_Google, "Image_Google", &Panel_SNHolder, 1, "Sign in with Google");
  DesignNetworkImage(Image_Facebook, "Image_Facebook", &Panel_SNHolder, 2, "Sign in with Facebook");
  DesignNetworkImage(Image_SSO, "Image_SSO", &Panel_SNHolder, 3, "Sign in with SSO");
  // The row is three pictures of 40 with two gaps of 16, 152 in all, centred on 415 / 2 = 207: the
  // start is 207 - 60 - 16 = 131, and the pictures stand at 131, 187 and 243. The step of 56 is
  // one picture plus one gap; another size or number of pictures changes both figures.
  int left = 415 / 2 - 3 * 40 / 2 - 16;
  for (vcl::TImage* image : {&Image_Google, &Image_Facebook, &Image_SSO}) {
    image->SetBounds(left, 12, 40, 40);
    left += 56;
  }

  DesignPanel(Panel_Disclaimer, "Panel_Disclaimer", &Panel_Main, 76);
  Panel_Disclaimer.SetAutoSize(true);
  Panel_Disclaimer.SetTop(400);
  DesignLabel(Label_Disclaimer, "Label_Disclaimer", &Panel_Disclaimer, vcl::alTop,
              "Information about your PC hardware will be gathered as part of this process. This information "
              "will be passed over a secure connection.");
  Label_Disclaimer.SetWordWrap(true);
  // With automatic sizing off the label keeps the height given next, whatever the wrapped text
  // needs; a longer text needs a larger height here.
  Label_Disclaimer.SetAutoSize(false);
  Label_Disclaimer.SetHeight(44);  // three lines
  Label_Disclaimer.SetAlignWithMargins(true);
  Label_Disclaimer.Margins().SetBounds(16, 8, 16, 4);
  DesignPanel(Panel_PrivacyPolicy, "Panel_PrivacyPolicy", &Panel_Disclaimer, 20);
  Panel_PrivacyPolicy.SetTop(100);
  Panel_PrivacyPolicy.SetAlignWithMargins(true);
  Panel_PrivacyPolicy.Margins().SetBounds(16, 0, 16, 12);
  for (auto [label, name, caption] : {std::tuple{&Label_PrivacyPolicyText, "Label_PrivacyPolicyText",
                                                 "By signing in you agree to Quenor's"},
                                      std::tuple{&Label_PrivacyPolicy, "Label_PrivacyPolicy", "Privacy Policy"},
                                      std::tuple{&Label_And, "Label_And", "and"},
                                      std::tuple{&Label_TermsOfUse, "Label_TermsOfUse", "Terms of Use"}}) {
    // Left unaligned because PlacePrivacyLine sets their bounds itself, once the fonts are final.
    // It also turns the automatic sizing off again.
    DesignLabel(*label, name, &Panel_PrivacyPolicy, vcl::alNone, caption);
    label->SetAutoSize(true);
  }
  for (auto [label, address] : {std::pair{&Label_PrivacyPolicy, PrivacyPolicyAddress},
                                std::pair{&Label_TermsOfUse, TermsOfUseAddress}}) {
    label->SetLinkStyle(xp::xlsOpenExternally);
    label->SetLinkAddress(address);
    label->SetCursor(vcl::crHandPoint);
  }

  // The single-sign-on view.
  DesignPanel(Panel_SSO, "Panel_SSO", &Panel_Back, 272);
  // The keys 1000 and 2000 keep the hidden views after the main one. A hidden panel takes no room
  // in the alignment, so whichever view is shown moves to the top of Panel_Back.
  Panel_SSO.SetTop(1000);
  Panel_SSO.SetVisible(false);
  DesignPanel(Panel_SSOBack, "Panel_SSOBack", &Panel_SSO, 36);
  Design(Image_SSOBack, "Image_SSOBack", &Panel_SSOBack, vcl::alLeft);
  Image_SSOBack.SetWidth(20);
  Image_SSOBack.SetStretch(true);
  Image_SSOBack.SetTransparent(true);
  Image_SSOBack.SetCursor(vcl::crHandPoint);
  Image_SSOBack.SetAlignWithMargins(true);
  Image_SSOBack.Margins().SetBounds(12, 8, 4, 8);
  DesignLabel(Label_SSOBack, "Label_SSOBack", &Panel_SSOBack, vcl::alLeft, "Back");
  // A key to the right of the arrow picture, so that left alignment puts the text after it.
  Label_SSOBack.SetLeft(100);
  Label_SSOBack.SetLayout(vcl::tlCenter);
  Label_SSOBack.SetCursor(vcl::crHandPoint);
  DesignPanel(Panel_SSOFrameHolder, "Panel_SSOFrameHolder", &Panel_SSO, 200);
  Panel_SSOFrameHolder.SetAlign(vcl::alClient);
  DesignPanel(Panel_SSOFrameEmail, "Panel_SSOFrameEmail", &Panel_SSOFrameHolder, 200);
  // This panel and Panel_SSOFrameNotSupported both fill the holder, so just one of them may be
  // visible at a time; ShowSSOEmail and ShowSSONotSupported switch the pair.
  Panel_SSOFrameEmail.SetAlign(vcl::alClient);
  DesignLabel(Label_SSOFrameEmailInfo, "Label_SSOFrameEmailInfo", &Panel_SSOFrameEmail, vcl::alTop, "");
  Label_SSOFrameEmailInfo.SetWordWrap(true);
  Label_SSOFrameEmailInfo.SetAlignWithMargins(true);
  Label_SSOFrameEmailInfo.Margins().SetBounds(16, 8, 16, 12);
  DesignLabel(Label_SSOFrameEmailAddress, "Label_SSOFrameEmailAddress", &Panel_SSOFrameEmail, vcl::alTop,
              "Your Business Email");
  Label_SSOFrameEmailAddress.SetTop(100);
  Label_SSOFrameEmailAddress.SetAlignWithMargins(true);
  Label_SSOFrameEmailAddress.Margins().SetBounds(16, 0, 16, 0);
  DesignEdit(Edit_SSOFrameEmailAddress, "Edit_SSOFrameEmailAddress", &Panel_SSOFrameEmail);
  Edit_SSOFrameEmailAddress.SetTop(200);
  DesignPanel(Panel_SSOFrameNotSupported, "Panel_SSOFrameNotSupported", &Panel_SSOFrameHolder, 200);
  Panel_SSOFrameNotSupported.SetAlign(vcl::alClient);
  Panel_SSOFrameNotSupported.SetVisible(false);
  // Set up without DesignPanel, which would dock it to the top: the panel keeps its own size of
  // 380 by 120, and ShowSSONotSupported centres it.
  Panel_SSOFrameNotSupportedHolder.SetName("Panel_SSOFrameNotSupportedHolder");
  Panel_SSOFrameNotSupportedHolder.SetParent(&Panel_SSOFrameNotSupported);
  Panel_SSOFrameNotSupportedHolder.SetKind(xp::epkSimple);
  Panel_SSOFrameNotSupportedHolder.SetBounds(0, 0, 380, 120);
  Design(Image_SSOFrameNotSupported, "Image_SSOFrameNotSupported", &Panel_SSOFrameNotSupportedHolder, vcl::alTop);
  Image_SSOFrameNotSupported.SetHeight(56);
  Image_SSOFrameNotSupported.SetStretch(true);
  Image_SSOFrameNotSupported.SetTransparent(true);
  DesignLabel(Label_SSOFrameNotSupported, "Label_SSOFrameNotSupported", &Panel_SSOFrameNotSupportedHolder,
              vcl::alTop, "Your organization have not configured SSO properly.");
  Label_SSOFrameNotSupported.SetTop(100);
  DesignLabel(Label_SSOFrameNotSupportedContact, "Label_SSOFrameNotSupportedContact",
              &Panel_SSOFrameNotSupportedHolder, vcl::alTop, "Please contact the administrators of your organization.");
  Label_SSOFrameNotSupportedContact.SetTop(200);
  for (xp::TXPLabel* label : {&Label_SSOFrameNotSupported, &Label_SSOFrameNotSupportedContact}) {
    label->SetAlignment(vcl::taCenter);
    label->SetAlignWithMargins(true);
    label->Margins().SetBounds(0, 4, 0, 0);
  }

  // The waiting view.
  DesignPanel(Panel_WaitingHolder, "Panel_WaitingHolder", &Panel_Back, 272);
  Panel_WaitingHolder.SetTop(2000);
  Panel_WaitingHolder.SetVisible(false);
  Panel_Waiting.SetName("Panel_Waiting");
  Panel_Waiting.SetParent(&Panel_WaitingHolder);
  Panel_Waiting.SetKind(xp::epkSimple);
  // Unaligned as well, with a size of its own; ShowWaiting centres it in the holder.
  Panel_Waiting.SetBounds(0, 0, 300, 32);
  Design(Image_Waiting, "Image_Waiting", &Panel_Waiting, vcl::alLeft);
  Image_Waiting.SetWidth(32);
  Image_Waiting.SetCenter(true);
  Image_Waiting.SetTransparent(true);
  DesignLabel(Label_Waiting, "Label_Waiting", &Panel_Waiting, vcl::alClient, "");
  Label_Waiting.SetLayout(vcl::tlCenter);
  Label_Waiting.SetAlignWithMargins(true);
  Label_Waiting.Margins().SetBounds(12, 0, 0, 0);

  // The buttons, below the views.
  Panel_Buttons.SetName("Panel_Buttons");
  // The parent is the form and not Panel_Back, so the buttons stay in place while the views are
  // switched above them.
  Panel_Buttons.SetParent(this);
  Panel_Buttons.SetTop(1000);
  Panel_Buttons.SetHeight(24);
  Panel_Buttons.SetAlign(vcl::alTop);
  Panel_Buttons.SetAlignWithMargins(true);
  Panel_Buttons.Margins().SetBounds(16, 0, 16, 16);
  Panel_Buttons.SetKind(xp::epkSimple);
  DesignButton(Button_Cancel, "Button_Cancel", &Panel_Buttons, "Cancel");
  DesignButton(Button_Login, "Button_Login", &Panel_Buttons, "Login");
  // Enter presses the default button and Esc the cancel button while the focus is in one of the
  // edits.
  Button_Login.SetDefault(true);
  Button_Cancel.SetCancel(true);
  // Aligned right in turn, Cancel stands at the edge; Tab follows them as they stand.
  Button_Login.SetTabOrder(0);

  Button_Login.OnClick = [this](vcl::TObject* Sender) { Button_LoginClick(Sender); };
  Button_Cancel.OnClick = [this](vcl::TObject* Sender) { Button_CancelClick(Sender); };
  Label_SSOBack.OnClick = [this](vcl::TObject* Sender) { Label_SSOBackClick(Sender); };
  Image_SSOBack.OnClick = [this](vcl::TObject* Sender) { Image_SSOBackClick(Sender); };
  Edit_SSOFrameEmailAddress.OnChange = [this](vcl::TObject* Sender) { Edit_SSOFrameEmailAddressChange(Sender); };
  for (vcl::TImage* image : {&Image_Google, &Image_Facebook, &Image_SSO}) {
    image->OnMouseEnter = [this](vcl::TObject* Sender) { ImageSN_MouseEnter(Sender); };
    image->OnMouseLeave = [this](vcl::TObject* Sender) { ImageSN_MouseLeave(Sender); };
    image->OnClick = [this](vcl::TObject* Sender) { ImageSN_Click(Sender); };
  }
}

// The order matters. The stop is requested first, so that the task finds it set when its
// connection goes; the connection is dropped before the join, because a stop request by itself
// does not interrupt a blocking call and the join would wait for it.
TSignInForm::~TSignInForm() {
  if (FSNLoginTask.joinable()) {
    FSNLoginTask.request_stop();
    DisconnectHTTP();
    FSNLoginTask.join();
  }
  // Done after the join, when the task can queue nothing more. A queued call left behind would run
  // on a destroyed form.
  app::EventLoop::RemoveQueuedCalls(this);
}

// The theme and its layout come before the scaling, and the privacy line comes last because it
// measures text in the font and panel width that result from both.
void TSignInForm::FormCreate() {
  TPopupFormEx::FormCreate();
  TControlThemeManager::InitializeContainer(*this);
  TControlThemeManager::LoadLayout(*this, "Form_SignIn");
  TControlThemeManager::InitLinkLabel(Label_PrivacyPolicy);
  TControlThemeManager::InitLinkLabel(Label_TermsOfUse);
  ScaleToScreenDPI(*this);
  PlacePrivacyLine();
  // Until CloseWithResult sets it, a close request counts as Cancel.
  FCanClose = false;
}

void TSignInForm::PlacePrivacyLine() {
  // Text and links in a row, each as wide as its text in the font it ended up with; what would run past
  // the panel's edge starts another line, as the text above it wraps.
  vcl::TCanvas& canvas = vcl::ScreenCanvas();
  // The panel's height is taken as the height of one line, and the end of the method makes the
  // panel as high as all lines. A second call after a wrap would therefore take the grown height
  // for one line.
  const int lineHeight = Panel_PrivacyPolicy.ClientHeight(), width = Panel_PrivacyPolicy.ClientWidth();
  int left = 0, top = 0;
  for (xp::TXPLabel* label : {&Label_PrivacyPolicyText, &Label_PrivacyPolicy, &Label_And, &Label_TermsOfUse}) {
    canvas.Font().Assign(label->Font());
    // Otherwise the label could size itself again and undo the bounds set below.
    label->SetAutoSize(false);
    const int textWidth = canvas.TextWidth(label->Caption()) + 1;
    // With a width of 415, text widths of 200, 80, 25 and 110 and a space of 4, the last label
    // would start at 317 and end at 427, so it goes to the start of the next line. The test for
    // left > 0 keeps a label that is too wide by itself from leaving an empty line above it.
    if (left > 0 && left + textWidth > width) left = 0, top += lineHeight;
    label->SetBounds(left, top, textWidth, lineHeight);
    left += textWidth + canvas.TextWidth(" ");
  }
  // One line gives lineHeight, two give twice that; the self-sizing Panel_Disclaimer and
  // Panel_Main can follow.
  Panel_PrivacyPolicy.SetClientHeight(top + lineHeight);
}

void TSignInForm::DoShow() {
  TPopupFormEx::DoShow();
  FocusFirstEmptyField();
}

void TSignInForm::FocusFirstEmptyField() {
  // Chosen as the form shows, before its controls count as showing: the form gives them the focus.
  if (!Panel_Main.Visible()) return;
  // With a user name already filled in, the focus goes to the password; with both filled in, to
  // the Login button, so that Enter is enough. The raw text is tested, so a name of spaces counts
  // as filled although UserName trims it.
  for (xp::TXPEdit* edit : {&Edit_UserName, &Edit_Password})
    if (edit->Text().empty() && edit->Enabled()) {
      SetActiveControl(edit);
      return;
    }
  if (Button_Login.Visible() && Button_Login.Enabled()) SetActiveControl(&Button_Login);
}

bool TSignInForm::CloseQuery() {
  // The desktop's close (Alt+F4, the title bar) is the Cancel button's.
  if (!FCanClose) Button_CancelClick(nullptr);
  return TPopupFormEx::CloseQuery();
}

// The name loses surrounding blanks, which are easily pasted along with it; the password is
// returned as typed, since blanks can belong to it.
std::string TSignInForm::UserName() const { return std::string(rt::Trim(Edit_UserName.Text())); }
void TSignInForm::SetUserName(std::string_view Value) { Edit_UserName.SetText(Value); }
std::string TSignInForm::Password() const { return Edit_Password.Text(); }
void TSignInForm::SetPassword(std::string_view Value) { Edit_Password.SetText(Value); }

// The panel's visibility is the mode; there is no separate flag to keep in step. The waiting view
// hides Panel_SSO, so the mode is off there even when the sign-in began with SSO.
bool TSignInForm::IsSSOMode() const { return Panel_SSO.Visible(); }

void TSignInForm::LoadPictures() {
  for (vcl::TImage* image : {&Image_Google, &Image_Facebook, &Image_SSO}) UpdateNetworkImage(*image, false);
  TControlThemeManager::LoadPicture(Image_SSOBack.Picture(), "ArrowBack.svg");
  TControlThemeManager::LoadPicture(Image_SSOFrameNotSupported.Picture(), "SSONotSupported.svg");
  TControlThemeManager::LoadPicture(Image_Waiting.Picture(), "Waiting.gif");
  // The cast gives null when there is no picture or it is not a GIF, and the waiting view then
  // simply has no animation. The animation stands still until ShowWaiting starts it.
  if (auto* gif = dynamic_cast<vcl::TGIFImage*>(Image_Waiting.Picture().Graphic())) {
    gif->SetTransparent(true);
    gif->SetAnimate(false);
  }
  Image_Waiting.SetWidth(Image_Waiting.Width() + 1);
  Panel_Waiting.SetHeight(Panel_Waiting.Height() + 1);
}

// One picture is enough to keep the band. The answer is meaningful only after LoadPictures.
bool TSignInForm::HasNetworkPictures() {
  for (vcl::TImage* image : {&Image_Google, &Image_Facebook, &Image_SSO})
    if (const vcl::TGraphic* graphic = image->Picture().Graphic(); graphic && !graphic->Empty()) return true;
  return false;
}

void TSignInForm::HideNetworkOptions() {
  // Measured before hiding, since the disclaimer moves up as soon as the band is gone. The
  // distance from top to top also covers any margins: with tops at 112 and 196 the form loses 84
  // pixels.
  const int distance = Panel_Disclaimer.Top() - Panel_SNOptions.Top();
  Panel_SNOptions.SetVisible(false);
  // A form sized to its content has shrunk with it already.
  if (!AutoSize()) SetHeight(Height() - distance);
}

void TSignInForm::UpdateNetworkImage(vcl::TImage& Image, bool Hover) {
  const auto tag = Image.Tag();
  // Keeps an image with another tag from reading past NetworkNames, and from the empty name in
  // slot 0. Tag 1 with Hover gives "Google-logo-hover.svg", without it "Google-logo.svg".
  if (tag < 1 || tag > 3) return;
  TControlThemeManager::LoadPicture(Image.Picture(), std::string(NetworkNames[tag]) + "-logo" +
                                                         (Hover ? "-hover" : "") + ".svg");
}

void TSignInForm::SetWaitingAnimation(bool Animate) {
  if (auto* gif = dynamic_cast<vcl::TGIFImage*>(Image_Waiting.Picture().Graphic())) gif->SetAnimate(Animate);
}

// Tells the next view how high to be, so it must be asked while the old view is still visible.
// With no view visible it falls back to the main one.
int TSignInForm::ViewHeight() const {
  for (const xp::TXPExtPanel* view : {&Panel_Main, &Panel_SSO, &Panel_WaitingHolder})
    if (view->Visible()) return view->Height();
  return Panel_Main.Height();
}

// The way back from the SSO view. It restores what ShowSSO and ShowWaiting changed: the button's
// visibility and caption, the animation, and the enabled state, which the SSO view ties to the
// address. The theme's button text is set up again after each change of caption.
void TSignInForm::ShowMainPanel() {
  {
    TAlignSuspended suspended(Panel_Back);
    Panel_SSO.SetVisible(false);
    Panel_WaitingHolder.SetVisible(false);
    Panel_Main.SetVisible(true);
    Button_Login.SetVisible(true);
    Button_Login.SetCaption("Login");
    TControlThemeManager::InitButtonText(Button_Login);
  }
  SetWaitingAnimation(false);
  UpdateLoginButton();
}

// Message is the text PortalRequiresSSO gave when a login turned out to need SSO, and empty when
// the user picked the SSO picture. The button is enabled or disabled at the end of ShowSSOEmail.
void TSignInForm::ShowSSO(std::string_view Message) {
  {
    // The dialog keeps its size from view to view.
    Panel_SSO.SetHeight(ViewHeight());
    TAlignSuspended suspended(Panel_Back);
    Panel_Main.SetVisible(false);
    Panel_WaitingHolder.SetVisible(false);
    Panel_SSO.SetVisible(true);
    Button_Login.SetVisible(true);
    Button_Login.SetCaption("OK");
    TControlThemeManager::InitButtonText(Button_Login);
  }
  ShowSSOEmail(true, Message);
  SetWaitingAnimation(false);
}

// TakeUserName is true on the way in from the main view, where the user name may already be the
// address. Coming back from the not-supported page it is false, so that the address typed before
// stays for correction.
void TSignInForm::ShowSSOEmail(bool TakeUserName, std::string_view Message) {
  {
    TAlignSuspended suspended(Panel_SSOFrameHolder);
    Panel_SSOFrameNotSupported.SetVisible(false);
    Panel_SSOFrameEmail.SetVisible(true);
  }
  // A message gets a blank line after it; without one the caption is the hint alone.
  Label_SSOFrameEmailInfo.SetCaption((Message.empty() ? std::string() : std::string(Message) + "\r\n\r\n") +
                                     "After entering the email you will be redirected to your organization site.");
  if (TakeUserName) Edit_SSOFrameEmailAddress.SetText(Edit_UserName.Text());
  // Before the form is shown no control can take the focus, so the step is skipped then.
  if (Visible() && Edit_SSOFrameEmailAddress.CanFocus()) Edit_SSOFrameEmailAddress.SetFocus();
  UpdateLoginButton();
}

void TSignInForm::ShowSSONotSupported() {
  {
    TAlignSuspended suspended(Panel_SSOFrameHolder);
    Panel_SSOFrameEmail.SetVisible(false);
    Panel_SSOFrameNotSupported.SetVisible(true);
  }
  // After the block above, when the panel around it has been shown and has its final size. With
  // the e-mail panel hidden, UpdateLoginButton then disables OK, which leaves Back and Cancel.
  CenterInParent(Panel_SSOFrameNotSupportedHolder);
  UpdateLoginButton();
}

void TSignInForm::ShowWaiting(std::string_view NetworkName) {
  {
    // Must come before the panels are hidden: ViewHeight reads the view that is still showing.
    Panel_WaitingHolder.SetHeight(ViewHeight());
    TAlignSuspended suspended(Panel_Back);
    Panel_Main.SetVisible(false);
    Panel_SSO.SetVisible(false);
    // There is nothing to confirm while the browser sign-in runs; Cancel stays and stops the task.
    Button_Login.SetVisible(false);
    Panel_WaitingHolder.SetVisible(true);
  }
  Label_Waiting.SetCaption("Signing in with " + std::string(NetworkName));
  CenterInParent(Panel_Waiting);
  SetWaitingAnimation(true);
}

// In the SSO view OK needs both the e-mail page and a well-formed address; elsewhere the button is
// enabled. The visibility of Panel_SSOFrameEmail alone would not do, as it keeps its own flag
// while Panel_SSO around it is hidden.
void TSignInForm::UpdateLoginButton() {
  if (IsSSOMode())
    Button_Login.SetEnabled(Panel_SSOFrameEmail.Visible() && rt::IsValidEmail(Edit_SSOFrameEmailAddress.Text()));
  else
    Button_Login.SetEnabled(true);
}

void TSignInForm::Edit_SSOFrameEmailAddressChange(vcl::TObject*) {
  if (Panel_SSOFrameEmail.Visible()) UpdateLoginButton();
}

// Goes back one step at a time: from the not-supported page to the e-mail page, and from there to
// the main view. Outside the SSO view it does nothing.
void TSignInForm::SSOBack() {
  if (!IsSSOMode()) return;
  if (Panel_SSOFrameEmail.Visible())
    ShowMainPanel();
  else if (Panel_SSOFrameNotSupported.Visible())
    ShowSSOEmail(false, "");
}

void TSignInForm::Label_SSOBackClick(vcl::TObject*) { SSOBack(); }
void TSignInForm::Image_SSOBackClick(vcl::TObject*) { SSOBack(); }

void TSignInForm::ImageSN_MouseEnter(vcl::TObject* Sender) {
  if (auto* image = dynamic_cast<vcl::TImage*>(Sender)) UpdateNetworkImage(*image, true);
}

void TSignInForm::ImageSN_MouseLeave(vcl::TObject* Sender) {
  if (auto* image = dynamic_cast<vcl::TImage*>(Sender)) UpdateNetworkImage(*image, false);
}

void TSignInForm::ImageSN_Click(vcl::TObject* Sender) {
  auto* image = dynamic_cast<vcl::TImage*>(Sender);
  if (!image) return;
  // The portal is asked for the sign-in page's address inside the click.
  TBusyCursor busy;
  // SSO first needs a business address to find the organization's settings, so tag 3 only changes
  // the view. Google and Facebook start the browser at once, with an empty last argument where
  // LoginSSO passes the settings' GUID.
  const auto tag = image->Tag();
  if (tag == 3)
    ShowSSO("");
  else if (tag == 1 || tag == 2)
    StartBrowserSignIn(NetworkNames[tag], NetworkServices[tag], "");
}

void TSignInForm::Button_LoginClick(vcl::TObject*) {
  // The portal is asked inside the click: the busy cursor shows that it works.
  TBusyCursor busy;
  // The same button is Login in the main view and OK in the SSO view, so the mode decides what the
  // click means.
  if (IsSSOMode()) {
    LoginSSO();
    return;
  }
  std::string message;
  // Asked before closing, because an account that must use SSO cannot finish here: it moves to the
  // SSO view with the portal's message. Otherwise the dialog ends with mrOk. Only the cancelled
  // proxy question is handled; other exceptions leave the handler.
  try {
    if (PortalRequiresSSO(message))
      ShowSSO(message);
    else
      CloseWithResult(vcl::mrOk);
  } catch (const ws::EProxyLoginCancelled& cancelled) {
    // Cancel at the proxy's question ends the sign-in; the engine would only meet the proxy again.
    ReportError(engine::SignInEndedByProxyCancel(cancelled.what()));
    CloseWithResult(vcl::mrCancel);
  }
}

// CheckSSOSettings has three outcomes. True starts the browser with the GUID it filled in; false
// without failed means the address has no usable SSO setup and shows the not-supported page; false
// with failed leaves the e-mail page as it is, so a failed check is not presented as a missing
// setup.
void TSignInForm::LoginSSO() {
  if (!Panel_SSOFrameEmail.Visible()) return;
  std::string settingsGUID;
  bool failed = false;
  if (CheckSSOSettings(Edit_SSOFrameEmailAddress.Text(), settingsGUID, failed))
    StartBrowserSignIn(NetworkNames[3], NetworkServices[3], settingsGUID);
  else if (!failed)
    ShowSSONotSupported();
}

void TSignInForm::Button_CancelClick(vcl::TObject*) {
  // The same sequence as in the destructor. After the join the task is no longer joinable, so the
  // destructor does not repeat it. The join blocks the window until the task has ended.
  if (FSNLoginTask.joinable()) {
    FSNLoginTask.request_stop();
    DisconnectHTTP();
    FSNLoginTask.join();
  }
  CloseWithResult(vcl::mrCancel);
}

void TSignInForm::CloseWithResult(int ModalResult) {
  // Set together with the result: a close query that found the flag unset would run the Cancel
  // handler and turn an mrOk into mrCancel.
  FCanClose = true;
  SetModalResult(ModalResult);
}

void TSignInForm::ReportError(std::string_view Text) {
  // The dialog can be made without a connector; the text is then dropped.
  if (FGUIConnector) FGUIConnector->ShowError(Text);
}

void TSignInForm::BringApplicationToFront() {
  // A raise and a request to activate; the desktop's window manager decides whether it grants it.
  // The dialog is still modal here: the main window comes up under it, and the dialog asks for the keyboard.
  if (vcl::TCustomForm* main = vcl::Application().MainForm(); main && main->Visible()) main->BringToFront();
  // Comes after the main window, so that the dialog ends up above it.
  BringToFront();
  if (CanFocus()) SetFocus();
}

}  // namespace quenor::wizard

/*
 * Turns a message request into a dialog and shows it. CreateThemedMessageDialog reduces the
 * requested button set to parallel lists of captions and results plus a default and a cancel
 * index; the TMessageForm constructor measures the text, sizes the form and places the buttons
 * from them. When the host has no theme the factory returns null, and ShowThemedMessageDialog
 * falls back on the plain or the headless dialog.
 */
#include "theming/forms/ThemedMessageForm.h"

#include <algorithm>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/desktop/MessageBeep.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TextLayout.h"
#include "runtime/files/Images.h"
#include "runtime/forms/FormPlacement.h"
#include "runtime/host/HostBridges.h"
#include "runtime/host/HostBinding.h"
#include "theming/frames/CaptionControls.h"
#include "theming/frames/ThemeForm.h"
#include "theming/parts/UIElementParts.h"

namespace theming {

// The class library's dialog carries the registered name "TMessageForm"; this one is registered apart.
const vcl::TMetaClass& TMessageForm::StaticClass() {
  static const vcl::TMetaClass& meta =
      vcl::TMetaClass::Define<TMessageForm>("TThemedMessageForm", &inherited::StaticClass(), &TMessageForm::Describe);
  return meta;
}
// Runs StaticClass at program start, so the class is registered before the first box is made.
[[maybe_unused]] static const vcl::TMetaClass& TMessageForm_Registered = TMessageForm::StaticClass();
void TMessageForm::Describe(vcl::TClassBuilder<TMessageForm>&) {}

rt::TMessageDialogProc PlainMessageDialogProc;

namespace {

using rt::TMsgDlgBtn;
using rt::TMsgDlgType;

struct ButtonInfo {
  TMsgDlgBtn button;
  const char* caption;
  vcl::TModalResult result;
};

// The factory walks this table, not the request, so its order is the order of the buttons on the
// form: a request for Cancel and Yes shows Yes first. Help carries mrNone, so pressing it does not
// end the modal loop.
constexpr ButtonInfo kButtons[] = {
    {TMsgDlgBtn::mbYes, "&Yes", win::mrYes},          {TMsgDlgBtn::mbNo, "&No", win::mrNo},
    {TMsgDlgBtn::mbOK, "OK", win::mrOk},              {TMsgDlgBtn::mbCancel, "Cancel", win::mrCancel},
    {TMsgDlgBtn::mbAbort, "&Abort", win::mrAbort},    {TMsgDlgBtn::mbRetry, "&Retry", win::mrRetry},
    {TMsgDlgBtn::mbIgnore, "&Ignore", win::mrIgnore}, {TMsgDlgBtn::mbAll, "&All", win::mrAll},
    {TMsgDlgBtn::mbNoToAll, "N&o to All", win::mrNoToAll}, {TMsgDlgBtn::mbYesToAll, "Yes to &All", win::mrYesToAll},
    {TMsgDlgBtn::mbHelp, "Help", win::mrNone},        {TMsgDlgBtn::mbClose, "&Close", win::mrClose},
};

const char* IconImageName(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return "MessageWarning";
    case TMsgDlgType::mtError: return "MessageError";
    case TMsgDlgType::mtInformation: return "MessageInformation";
    case TMsgDlgType::mtConfirmation: return "MessageConfirmation";
    case TMsgDlgType::mtCustom: break;
  }
  return "MessageCustom";
}

// The empty title of a custom box makes the constructor use the application's title.
std::string TitleOf(TMsgDlgType type) { return type == TMsgDlgType::mtCustom ? std::string() : rt::StandardDialogCaption(type); }

// Null when there is no theme manager or it has no current theme; a failing call raises through
// OleCheck.
rt::ComPtr<rt::IUITheme> CurrentHostTheme() {
  rt::ComPtr<rt::IUIThemeManager> manager = rt::GetUIThemeManager();
  rt::ComPtr<rt::IUITheme> theme;
  if (manager) rt::OleCheck(manager->GetCurrentTheme(theme));
  return theme;
}

// The order of wanted is the order of preference. The fallback is returned without a look at the
// set, so it may name a button the box does not have.
TMsgDlgBtn FirstPresent(const rt::TMsgDlgButtons& buttons, std::initializer_list<TMsgDlgBtn> wanted, TMsgDlgBtn otherwise) {
  for (TMsgDlgBtn button : wanted)
    if (buttons.Contains(button)) return button;
  return otherwise;
}

int IndexOf(const std::vector<vcl::TModalResult>& results, std::initializer_list<vcl::TModalResult> wanted) {
  for (vcl::TModalResult result : wanted) {
    auto it = std::find(results.begin(), results.end(), result);
    if (it != results.end()) return static_cast<int>(it - results.begin());
  }
  return -1;
}

std::string WithoutAmpersands(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

}  // namespace

TMessageForm::TMessageForm(std::string_view title, std::string_view text, std::optional<std::string_view> iconName,
                           TIconType iconType, const std::vector<std::string>& buttons,
                           const std::vector<vcl::TModalResult>& modalResults, int defaultButtonIndex,
                           int cancelButtonIndex)
    : FText(text) {
  InitializeForm();
  SetPixelsPerInch(96);
  SetTextHeight(13);
  // Sizes are written for 96 pixels per inch and converted one by one. g is twice the converted f,
  // not a converted 16, so the two stay in step after rounding.
  auto s = [this](int pixels) { return rt::ScaleToScreenDpi(this, pixels); };
  const int f = s(8), g = 2 * f;

  Font().Assign(vcl::Screen().MessageFont());
  // Lets the form see keys before the focused button does; without it CopyKeyDown would miss
  // Ctrl+C.
  SetKeyPreview(true);
  OnKeyDown = [this](vcl::TObject*, vcl::WORD& key, vcl::TShiftState shift) { CopyKeyDown(key, shift); };
  SetBorderStyle(vcl::bsDialog);
  SetBorderIcons(vcl::TBorderIcons{vcl::biSystemMenu});
  SetPosition(vcl::poScreenCenter);
  SetCaption(title.empty() ? vcl::Application().Title() : std::string(title));

  // Made before the frame is set up and before DoCreate, because GetButtonsPanel hands this panel
  // out and ApplyTheme dereferences it.
  FBottomPanel = &NewComponent<xp::TXPExtPanel>();
  FBottomPanel->SetKind(xp::epkGradient);
  // At 96 pixels per inch a button covers 7 to 32 of the panel, which leaves 1 pixel below it with
  // the drawn frame and 9 without.
  FBottomPanel->SetHeight(s(CanUseCustomFrame() ? 33 : 41));
  FBottomPanel->SetAlign(vcl::alBottom);
  FBottomPanel->SetParent(this);
  InitWindowCustomFrame();

  vcl::TWinControl& client = GetClientContainer();
  int textLeft = g;
  if (iconName) {
    FImage = &NewComponent<vcl::TImage>();
    FImage->SetName("Image");
    FImage->SetBounds(g, g, s(32), s(32));
    FImage->SetParent(&client);
    // Only image files and theme parts exist here; system and module icons leave the picture empty.
    if (iconType == TIconType::itFileName) TUIElementParts::LoadPicture(FImage->Picture(), *iconName);
    // At 96 pixels per inch the text starts at 16 + 32 + 16 = 64 beside an icon, and at 16 without
    // one.
    textLeft += FImage->Width() + g;
  }
  const int textTop = g;

  FLabel = &NewComponent<xp::TXPLabel>();
  FLabel->SetName("Message");
  FLabel->SetParent(&client);
  FLabel->SetAutoSize(false);
  FLabel->SetWordWrap(true);
  FLabel->SetExpandTabs(true);
  // An ampersand in the message is shown as it stands; DT_NOPREFIX in the measurement below has to
  // agree, as word wrap and tabs do, or the label's size would not fit its text.
  FLabel->SetShowAccelChar(false);
  FLabel->SetCaption(FText);
  vcl::TCanvas& canvas = vcl::ScreenCanvas();
  // The form's font stays on the shared screen canvas for the caption widths measured further
  // down.
  canvas.Font().Assign(Font());
  // At 144 pixels per inch the text wraps at 540 * 144 / 96 = 810 pixels.
  const int wrapWidth = vcl::MulDiv(540, vcl::Screen().PixelsPerInch(), 96);
  vcl::TRect textRect{0, 0, wrapWidth, 1};
  canvas.DrawText(FText, textRect, vcl::DT_CALCRECT | vcl::DT_WORDBREAK | vcl::DT_EXPANDTABS | vcl::DT_NOPREFIX);
  // A word longer than the wrap width would carry the label past the form's widest size.
  FLabel->SetBounds(textLeft, textTop, std::min(textRect.Width(), wrapWidth), textRect.Height());

  // All buttons share one width: 75, or the widest caption with f on both sides. A caption 70 wide
  // makes it 70 + 16 = 86 at 96 pixels per inch.
  int buttonWidth = s(75);
  for (const std::string& caption : buttons) buttonWidth = std::max(buttonWidth, canvas.TextWidth(caption) + 2 * f);
  const int buttonHeight = s(25);
  const int n = static_cast<int>(buttons.size());
  const int group = n * buttonWidth + std::max(0, n - 1) * g;

  // The width limits of 650 and 250 count the whole window, so both side frames come off. With a
  // frame of 4, a label 300 wide beside an icon and a group of 257 give max(364, 257) + 32 = 396,
  // between 242 and 642.
  const int frame = 2 * GetThemedSystemMetrics(vcl::SM_CXFRAME);
  const int clientWidth =
      std::max(std::min(std::max(FLabel->Width() + textLeft, group) + 2 * g, s(650) - frame), s(250) - frame);
  SetClientWidth(clientWidth);
  const int extends = TUIThemeResources::GetButtonsPanelExtendsFrame() ? 0 : f;
  // The taller of text and icon decides, so a one-line message still leaves room for the whole
  // icon.
  SetClientHeight(extends + textTop + std::max(FLabel->Height(), FImage ? FImage->Height() : 0) + g +
                  FBottomPanel->Height());

  // When neither result is in the list the index stays -1, and no button matches it.
  if (defaultButtonIndex < 0) defaultButtonIndex = IndexOf(modalResults, {win::mrOk, win::mrYes});
  if (cancelButtonIndex < 0) cancelButtonIndex = IndexOf(modalResults, {win::mrCancel, win::mrNo});

  // The results may be fewer than the captions; a button without one gets mrNone. FButtons grows
  // in the order of the calls, which the two branches below make differently.
  auto makeButton = [&](int index) {
    auto& button = NewComponent<xp::TXPBitBtn>();
    button.SetCaption(buttons[static_cast<std::size_t>(index)]);
    button.SetModalResult(index < static_cast<int>(modalResults.size()) ? modalResults[static_cast<std::size_t>(index)] : win::mrNone);
    button.SetShowAccelChar(false);
    button.SetDefault(index == defaultButtonIndex);
    button.SetCancel(index == cancelButtonIndex);
    button.SetParent(FBottomPanel);
    FButtons.push_back(&button);
    return &button;
  };
  if (WindowCustomFrameCreated()) {
    int right = FBottomPanel->Width();
    // Made from the last to the first, starting at the panel's right edge: with a panel of 400 and
    // buttons of 75, the last stands at 325 and the one before at 242.
    for (int i = n - 1; i >= 0; --i) {
      xp::TXPBitBtn* button = makeButton(i);
      button->SetBounds(right - buttonWidth, f - 1, buttonWidth, buttonHeight);
      button->SetAnchors(vcl::TAnchors{vcl::akTop, vcl::akRight});
      // Each new button goes to the front and pushes the later ones back, so Tab runs from left to
      // right although they are made from right to left.
      button->SetTabOrder(0);
      if (i == defaultButtonIndex) SetActiveControl(button);
      right -= buttonWidth + f;
    }
  } else {
    // Centred as a group standing at the gap they are placed with.
    const int placed = n * buttonWidth + std::max(0, n - 1) * f;
    // Three buttons of 75 with gaps of 8 take 241, so on a client width of 396 the first starts at
    // 77.
    int left = (ClientWidth() - placed) / 2;
    for (int i = 0; i < n; ++i) {
      xp::TXPBitBtn* button = makeButton(i);
      button->SetBounds(left, f - 1, buttonWidth, buttonHeight);
      if (i == defaultButtonIndex) SetActiveControl(button);
      left += buttonWidth + f;
    }
  }
  // The title is centred over the whole caption, not over the part the caption's buttons leave
  // free.
  if (WindowCustomFrameCreated())
    CaptionControl()->OnGetCaptionBounds = [this](vcl::TObject*, vcl::TRect& bounds) {
      bounds = vcl::TRect{0, 0, ClientWidth(), CaptionControl()->Height()};
    };
  // The base dialog attached it already; asking again keeps the one frame.
  classic::AttachFormThemePainter(*this);
  // InitializeForm centred the form before it had its size, so it is centred again now.
  rt::CenterFormOnWorkArea(*this);
  // Called directly and not through FinishCreate, whose scaling would come on top of the sizes
  // already converted here.
  DoCreate();
}

TMessageForm::~TMessageForm() = default;

vcl::TModalResult TMessageForm::ShowModal() {
  if (rt::IsTestMode()) rt::TerminateWithTestLine("Running TMessageForm " + FText);
  return inherited::ShowModal();
}

bool TMessageForm::ApplyThemeOnCreate() { return rt::GetInternalOptionBoolean("ThemedDialogs", false); }

// The inherited part runs first, so the panel's gradient gives way to the plain kind whatever that
// part did.
void TMessageForm::ApplyTheme(rt::IUITheme& theme) {
  inherited::ApplyTheme(theme);
  FBottomPanel->SetKind(xp::epkSimple);
}

vcl::TWinControl* TMessageForm::GetButtonsPanel() { return FBottomPanel; }

// Ampersands leave the button line only; title and message are copied as they are. Captions "&Yes"
// and "&No" give "Yes   No   ", in the order the buttons were made.
std::string TMessageForm::ClipboardText() const {
  const std::string dashes = std::string(27, '-') + "\r\n";
  std::string buttonLine;
  for (const xp::TXPBitBtn* button : FButtons) buttonLine += button->Caption() + "   ";
  return dashes + Caption() + "\r\n" + dashes + FText + "\r\n" + dashes + WithoutAmpersands(buttonLine) + "\r\n" + dashes;
}

void TMessageForm::CopyKeyDown(vcl::WORD& key, vcl::TShiftState shift) {
  // The virtual key code of a letter is its capital, so this holds with Caps Lock on or off.
  if (key == 'C' && shift.Contains(vcl::ssCtrl) && !shift.Contains(vcl::ssShift) && !shift.Contains(vcl::ssAlt)) {
    vcl::MessageBeep(vcl::MB_OK);
    vcl::Clipboard().SetAsText(ClipboardText());
  }
}

std::unique_ptr<TMessageForm> CreateThemedMessageDialog(const rt::TMessageDialogRequest& request) {
  if (!CurrentHostTheme()) return nullptr;
  // The name is passed on whether or not a picture can be loaded from it, so these boxes keep the
  // icon's space.
  const std::string iconFile = rt::FindImageFile(
      IconImageName(request.dlgType),
      rt::TImageLocations{rt::TImageLocation::ilRoot, rt::TImageLocation::ilButtons, rt::TImageLocation::ilDocImages,
                          rt::TImageLocation::ilPlugins});
  const rt::TMsgDlgButtons& buttons = request.buttons;
  // The request's own default counts only where none of the three listed buttons is present.
  const TMsgDlgBtn defaultButton =
      FirstPresent(buttons, {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes, TMsgDlgBtn::mbAbort}, request.defaultButton);
  const TMsgDlgBtn cancelButton =
      FirstPresent(buttons, {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbIgnore}, request.defaultButton);
  std::vector<std::string> captions;
  std::vector<vcl::TModalResult> results;
  int defaultIndex = -1, cancelIndex = -1;
  for (const ButtonInfo& info : kButtons) {
    if (!buttons.Contains(info.button)) continue;
    if (info.button == defaultButton) defaultIndex = static_cast<int>(captions.size());
    if (info.button == cancelButton) cancelIndex = static_cast<int>(captions.size());
    captions.emplace_back(info.caption);
    results.push_back(info.result);
  }
  // Each index stands in for the other when one is missing. With OK alone and a request default
  // that is not in the set, cancel becomes 0 as well, so Esc answers OK.
  if (cancelIndex < 0) cancelIndex = defaultIndex;
  if (defaultIndex < 0) defaultIndex = cancelIndex;
  const std::string title = request.caption.empty() ? TitleOf(request.dlgType) : request.caption;
  return std::make_unique<TMessageForm>(title, request.message, std::string_view(iconFile),
                                        TIconType::itFileName, captions, results, defaultIndex, cancelIndex);
}

vcl::TModalResult ShowThemedMessageDialog(const rt::TMessageDialogRequest& request) {
  if (std::unique_ptr<TMessageForm> form = CreateThemedMessageDialog(request)) return form->ShowModal();
  return PlainMessageDialogProc ? PlainMessageDialogProc(request) : rt::HeadlessMessageDialog(request);
}

}  // namespace theming

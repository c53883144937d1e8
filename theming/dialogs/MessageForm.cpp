/*
 * Builds and runs a modal message box from a request, using the themed form when one can be
 * created and a plain one otherwise. The plain form does its layout in the constructor: it
 * measures the text, picks buttons from a fixed table, sizes the client area and creates the
 * controls. Position() carries the placing state between the functions: poScreenCenter means the
 * box is still to be centred when it shows, poDesigned means its bounds are final. Code that sets
 * bounds has to run before ShowModal and switch to poDesigned, or showing would centre the box
 * again.
 */
#include "theming/dialogs/MessageForm.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/standard/TCustomLabel.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TextLayout.h"
#include "runtime/forms/FormPlacement.h"
#include "runtime/host/HostBridges.h"
#include "theming/forms/ServerDialog.h"
#include "theming/forms/ThemedMessageForm.h"

namespace dialogs {

namespace {

struct ButtonInfo {
  rt::TMsgDlgBtn button;
  const char* caption;
  win::TModalResult result;
};

// The order matters twice: buttons appear from left to right as listed, and the fallback search
// for a default takes the first match in this order. Help carries mrNone, so a click on it does
// not close the box.
constexpr ButtonInfo kButtons[] = {
    {rt::TMsgDlgBtn::mbYes, "&Yes", win::mrYes},       {rt::TMsgDlgBtn::mbNo, "&No", win::mrNo},
    {rt::TMsgDlgBtn::mbOK, "OK", win::mrOk},           {rt::TMsgDlgBtn::mbCancel, "Cancel", win::mrCancel},
    {rt::TMsgDlgBtn::mbAbort, "&Abort", win::mrAbort}, {rt::TMsgDlgBtn::mbRetry, "&Retry", win::mrRetry},
    {rt::TMsgDlgBtn::mbIgnore, "&Ignore", win::mrIgnore}, {rt::TMsgDlgBtn::mbAll, "&All", win::mrAll},
    {rt::TMsgDlgBtn::mbNoToAll, "N&o to All", win::mrNoToAll}, {rt::TMsgDlgBtn::mbYesToAll, "Yes to &All", win::mrYesToAll},
    {rt::TMsgDlgBtn::mbHelp, "&Help", win::mrNone},    {rt::TMsgDlgBtn::mbClose, "&Close", win::mrClose},
};

struct IconLook {
  vcl::TColor color;
  const char* glyph;
};

IconLook LookOf(rt::TMsgDlgType type) {
  switch (type) {
    case rt::TMsgDlgType::mtWarning: return {vcl::RGB(0xE8, 0xA2, 0x02), "!"};
    case rt::TMsgDlgType::mtError: return {vcl::RGB(0xC4, 0x2B, 0x1C), "\xC3\x97"};
    case rt::TMsgDlgType::mtConfirmation: return {vcl::RGB(0x1C, 0x5F, 0xB8), "?"};
    case rt::TMsgDlgType::mtInformation: return {vcl::RGB(0x1C, 0x5F, 0xB8), "i"};
    case rt::TMsgDlgType::mtCustom: break;
  }
  return {vcl::clNone, ""};
}

}  // namespace

VCL_DEFINE_CLASS(TMessageIcon) {}
VCL_DEFINE_CLASS(TMessageForm) { c.Message(vcl::CM_SHOWINGCHANGED, &TMessageForm::CMShowingChanged); }

void TMessageIcon::Paint() {
  const IconLook look = LookOf(FType);
  vcl::TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(look.color);
  canvas.Pen().SetColor(look.color);
  canvas.Ellipse(0, 0, Width(), Height());
  canvas.Brush().SetStyle(vcl::bsClear);
  canvas.Font().SetName("DejaVu Sans");
  canvas.Font().SetColor(vcl::clWhite);
  // A negative height asks for the character height without internal leading. An icon 32 high
  // gives -64 / 3, which truncates to -21.
  canvas.Font().SetHeight(-Height() * 2 / 3);
  canvas.Font().SetStyle({vcl::fsBold});
  vcl::TRect r = ClientRect();
  canvas.DrawText(look.glyph, r, vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_SINGLELINE | vcl::DT_NOPREFIX);
}

TMessageForm::TMessageForm(const rt::TMessageDialogRequest& request) {
  const int ppi = vcl::Screen().PixelsPerInch();
  // Layout sizes are written for 96 dots per inch and scaled here: s(12) is 12 at 96 and 18 at
  // 144.
  auto s = [ppi](int pixels) { return vcl::MulDiv(pixels, ppi, 96); };
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetCaption(request.caption.empty() ? rt::StandardDialogCaption(request.dlgType) : request.caption);
  Font().SetName("Segoe UI");
  Font().SetHeight(-s(12));
  SetPixelsPerInch(ppi);

  const int margin = s(12), gap = s(12), buttonWidth = s(75), buttonHeight = s(25), buttonGap = s(6);
  const bool withIcon = request.dlgType != rt::TMsgDlgType::mtCustom;
  const int iconSize = withIcon ? s(32) : 0;

  // The text wraps at half the screen's width, as the class library's dialog does.
  vcl::TCanvas& measure = vcl::ScreenCanvas();
  // The screen canvas needs the form's font, set above, or the text would be measured with other
  // glyph widths than the label draws.
  measure.Font().Assign(Font());
  vcl::TRect textRect = vcl::Rect(0, 0, std::max(s(200), vcl::Screen().Width() / 2), 0);
  // DT_CALCRECT draws nothing and stores the measured size in textRect. DT_NOPREFIX counts an
  // ampersand as text, matching the label's SetShowAccelChar(false) below.
  measure.DrawText(request.message, textRect, vcl::DT_CALCRECT | vcl::DT_WORDBREAK | vcl::DT_NOPREFIX);

  std::vector<const ButtonInfo*> shown;
  for (const ButtonInfo& info : kButtons)
    if (request.buttons.Contains(info.button)) shown.push_back(&info);
  // Three buttons at 96 dots per inch take 3 * 75 + 2 * 6 = 237. Without buttons the row comes to
  // -6, which the maximum below discards.
  const int rowWidth = static_cast<int>(shown.size()) * buttonWidth + (static_cast<int>(shown.size()) - 1) * buttonGap;
  const int textLeft = margin + (withIcon ? iconSize + gap : 0);
  // textLeft already includes the left margin. With an icon and text 300 wide this gives 56 + 300
  // + 12 = 368.
  const int clientWidth = std::max(textLeft + textRect.Width(), rowWidth) + margin;
  const int top = std::max(textRect.Height(), iconSize);
  const int buttonsTop = margin + top + s(20);
  SetClientWidth(clientWidth);
  SetClientHeight(buttonsTop + buttonHeight + margin);

  if (withIcon) {
    Image = std::make_unique<TMessageIcon>(request.dlgType);
    Image->SetName("Image");
    Image->SetBounds(margin, margin, iconSize, iconSize);
    Image->SetParent(this);
  }
  Message.SetName("Message");
  Message.SetParent(this);
  Message.SetAutoSize(false);
  Message.SetWordWrap(true);
  Message.SetShowAccelChar(false);
  // Text lower than the icon is centred against it: 16 beside 32 moves down by 8. Taller text
  // starts at the margin.
  Message.SetBounds(textLeft, margin + std::max(0, (iconSize - textRect.Height()) / 2), textRect.Width(),
                    textRect.Height());
  Message.SetCaption(request.message);

  // The default is the first of OK, Yes; the cancel the first of Cancel, No, OK.
  const ButtonInfo* defaultButton = nullptr;
  // A requested default counts only if its button is shown. Otherwise the search below runs in
  // table order, so a box with both Yes and OK defaults to Yes.
  for (const ButtonInfo* info : shown)
    if (request.defaultButton == info->button) defaultButton = info;
  if (!defaultButton)
    for (const ButtonInfo* info : shown)
      if (!defaultButton && (info->button == rt::TMsgDlgBtn::mbOK || info->button == rt::TMsgDlgBtn::mbYes)) defaultButton = info;
  const ButtonInfo* cancelButton = nullptr;
  // The wanted kinds form the outer loop, so Cancel beats No wherever they stand in the row. In a
  // box with OK alone, that button is both default and cancel.
  for (rt::TMsgDlgBtn wanted : {rt::TMsgDlgBtn::mbCancel, rt::TMsgDlgBtn::mbNo, rt::TMsgDlgBtn::mbOK})
    for (const ButtonInfo* info : shown)
      if (!cancelButton && info->button == wanted) cancelButton = info;

  int left = (clientWidth - rowWidth) / 2;
  for (const ButtonInfo* info : shown) {
    auto button = std::make_unique<xp::TXPBitBtn>();
    button->SetParent(this);
    button->SetBounds(left, buttonsTop, buttonWidth, buttonHeight);
    button->SetCaption(info->caption);
    button->SetModalResult(info->result);
    button->SetDefault(info == defaultButton);
    button->SetCancel(info == cancelButton);
    // Without a default the first button gets the focus but is not marked as default. front() is
    // valid because this loop runs only when a button is shown.
    if (info == (defaultButton ? defaultButton : shown.front())) SetActiveControl(button.get());
    // The context is read at the click, so one set after construction still counts.
    if (info->button == rt::TMsgDlgBtn::mbHelp) button->OnClick = [this](vcl::TObject*) { vcl::Application().HelpContext(HelpContext()); };
    left += buttonWidth + buttonGap;
    Buttons.push_back(std::move(button));
  }
}

void TMessageForm::CMShowingChanged(vcl::TMessage& message) {
  // The position is tested before CenterDialog, so a box already placed is not moved. Hiding, a
  // placed box and a failed centring go on to the inherited handling.
  if (Showing() && Position() != vcl::poDesigned && theming::CenterDialog(*this)) return theming::ShowFormWindow(*this);
  inherited::CMShowingChanged(message);
}

void PlaceMessageForm(TMessageForm& form) {
  // Placed once here; showing must not move it again.
  if (rt::CenterFormOnWorkArea(form)) form.SetPosition(vcl::poDesigned);
}

namespace {

// Shows the plain box; the preparation runs once it is placed.
win::TModalResult ShowPlainMessageForm(const rt::TMessageDialogRequest& request,
                                       const std::function<void(vcl::TCustomForm&)>& prepare) {
  TMessageForm form(request);
  if (rt::IsTestMode()) rt::TerminateWithTestLine("CMShowingProc - Running modal dialog TMessageForm " + form.Caption());
  // Placed now only where the caller places it; else when it shows.
  if (prepare) {
    // Centring comes first so that prepare can override it with the caller's coordinates.
    PlaceMessageForm(form);
    prepare(form);
  }
  return form.ShowModal();
}

// Zero is a coordinate; a negative value means none. With x = 100 and y = -1, a 300 by 140 box
// still to be centred in a 1920 by 1040 work area at 0, 0 gets left 100 and top (1040 - 140) / 2 =
// 450.
void PlaceAt(vcl::TCustomForm& form, int x, int y) {
  if (x < 0 && y < 0) return;
  // Centred now, as showing would have done, so that the axis without a coordinate stays centred.
  if (form.Position() == vcl::poScreenCenter) {
    const vcl::TRect area = vcl::Screen().MonitorFromRect(form.BoundsRect()).WorkareaRect;
    form.SetBounds(area.Left + (area.Width() - form.Width()) / 2, area.Top + (area.Height() - form.Height()) / 2,
                   form.Width(), form.Height());
  }
  form.SetBounds(x >= 0 ? x : form.Left(), y >= 0 ? y : form.Top(), form.Width(), form.Height());
  form.SetPosition(vcl::poDesigned);
}

}  // namespace

win::TModalResult ShowPlainMessageDialog(const rt::TMessageDialogRequest& request) {
  return ShowPlainMessageForm(request, nullptr);
}

win::TModalResult ShowMessageDlgPosHelp(const vcl::TMessageDlgRequest& request) {
  rt::TMessageDialogRequest box;
  box.message = request.message;
  box.dlgType = request.dlgType;
  box.buttons = rt::TMsgDlgButtons::FromMask(static_cast<std::uint32_t>(request.buttons.Bits()));
  // Holds the request by reference, which is sound because both uses end before this function
  // returns.
  auto prepare = [&request](vcl::TCustomForm& form) {
    form.SetHelpContext(request.helpContext);
    PlaceAt(form, request.x, request.y);
  };
  if (std::unique_ptr<theming::TMessageForm> themed = theming::CreateThemedMessageDialog(box)) {
    prepare(*themed);
    return themed->ShowModal();
  }
  return ShowPlainMessageForm(box, prepare);
}

}  // namespace dialogs

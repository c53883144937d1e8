/*
 * Builds the wizard's panels, labels and buttons in the constructor and keeps them in step with a
 * page control that it refers to but does not own. UpdateProperties is the centre: it derives
 * button states, header texts and picture from the current page, and most setters that affect
 * these end there. ChangePage does the moves asked for by Back and Next and raises the page
 * events. FControlsCreated holds off updates while parts are missing or being torn down, and
 * layout changes are bracketed by DisableAlign and EnableAlign.
 */
#include "controls/containers/panels/XPWizard.h"

#include <algorithm>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/tabs/XPTabs.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/graphics/TPicture.h"
#include "runtime/forms/FormPlacement.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPWizard) {
  c.Message(CM_DIALOGKEY, &TXPWizard::CMDialogKey);
  c.Message(CM_SHOWINGCHANGED, &TXPWizard::CMShowingChanged);
}

namespace {

// The caller owns the panel through the returned pointer; the parent only hosts it.
std::unique_ptr<TXPExtPanel> SimplePanel(TWinControl& parent, TAlign align) {
  auto panel = std::make_unique<TXPExtPanel>();
  panel->SetKind(epkSimple);
  panel->SetTransparent(true);
  panel->SetParent(&parent);
  panel->SetAlign(align);
  return panel;
}

std::unique_ptr<TBevel> GapBevel(TWinControl& parent) {
  auto bevel = std::make_unique<TBevel>();
  bevel->SetShape(bsSpacer);
  bevel->SetHeight(6);
  bevel->SetParent(&parent);
  bevel->SetAlign(alTop);
  return bevel;
}

std::unique_ptr<TXPLabel> HeaderLabel(TWinControl& parent, int pixels, bool bold, bool wrap, TAlign align) {
  auto label = std::make_unique<TXPLabel>();
  label->SetAutoSize(true);
  label->SetTransparent(true);
  label->SetWordWrap(wrap);
  // The label is cut off from the parent's font first, so that the settings below are its own. The
  // negative height asks for a character height in pixels, without the internal leading.
  label->SetParentFont(false);
  label->Font().SetName("Arial");
  label->Font().SetHeight(-pixels);
  if (bold) label->Font().SetStyle(TFontStyles{fsBold});
  label->SetParent(&parent);
  label->SetAlign(align);
  return label;
}

}  // namespace

TXPWizard::TXPWizard() {
  // Without csSetCaption the component's name is not taken over as the caption, and without
  // csAcceptsControls the designer does not drop controls straight into the wizard.
  SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls, csSetCaption});
  SetCaption("");
  SetParentBackground(false);
  SetAlign(alBottom);
  SetHeight(200);

  Panel_Top = std::make_unique<TXPExtPanel>();
  Panel_Top->SetKind(epkBitmap);
  Panel_Top->SetTransparent(true);
  Panel_Top->SetHeight(80);
  Panel_Top->SetColor(clWindow);
  Panel_Top->SetBorderWidth(0);
  Panel_Top->SetParent(this);
  Panel_Top->SetAlign(alTop);

  Panel_Mid = SimplePanel(*this, alClient);
  Panel_Mid->SetColor(clWindow);
  Panel_Mid->SetBorderWidth(0);

  Panel_Bottom = std::make_unique<TXPExtPanel>();
  Panel_Bottom->SetKind(epkGradient);
  Panel_Bottom->SetBeginColor(cl3DDkShadow);
  Panel_Bottom->SetEndColor(clBtnFace);
  Panel_Bottom->SetGradientStyle(gsTopShadow);
  Panel_Bottom->SetHeight(41);
  Panel_Bottom->SetParent(this);
  Panel_Bottom->SetAlign(alBottom);

  CaptionImagePanel = SimplePanel(*Panel_Top, alRight);
  CaptionImagePanel->SetWidth(FCaptionImageWidth);
  CaptionImageHover = std::make_unique<TImage>();
  CaptionImageHover->SetStretch(true);
  CaptionImageHover->Picture().Bitmap().LoadFromResourceName("WIZARD_KEYLINE");
  CaptionImageHover->SetBounds(0, 0, 17, 1);
  CaptionImageHover->SetParent(Panel_Top.get());
  CaptionImageHover->SetAlign(alBottom);
  Panel_CaptionGap = SimplePanel(*Panel_Top, alLeft);
  Panel_CaptionGap->SetParentColor(true);
  Panel_CaptionGap->SetWidth(FCaptionTextOffset);
  Panel_Text = SimplePanel(*Panel_Top, alClient);
  Panel_Text->SetBorderWidth(5);
  Panel_Text->SetColor(Panel_Top->Color());

  CaptionImage = std::make_unique<TImage>();
  CaptionImage->SetStretch(true);
  CaptionImage->SetParent(CaptionImagePanel.get());
  CaptionImage->SetAlign(alClient);

  PageGapControl = GapBevel(*Panel_Text);
  PageCaptionControl = HeaderLabel(*Panel_Text, 13, true, false, alTop);
  PageGapControl2 = GapBevel(*Panel_Text);
  PageInstructionControl = HeaderLabel(*Panel_Text, 11, false, true, alClient);

  // Fills the given member and moves the click action into the button's OnClick. The actions
  // capture this, which is sound because the wizard owns the buttons.
  auto makeButton = [this](std::unique_ptr<TXPBitBtn>& button, const std::string& caption,
                           std::function<void()> click) {
    button = std::make_unique<TXPBitBtn>();
    button->SetCaption(caption);
    button->SetBounds(8, 8, 75, 25);
    button->SetParent(Panel_Bottom.get());
    button->OnClick = [click = std::move(click)](TObject*) { click(); };
  };
  makeButton(Button_Cancel, FCancelCaption, [this] {
    if (OnCancelClick) OnCancelClick(this);
  });
  // The click event comes before the move, and ChangePage reads the page index only then, so a
  // handler that selects another page changes the starting point of the move.
  makeButton(Button_Back, FBackCaption, [this] {
    if (OnBackClick) OnBackClick(this);
    ChangePage(-1);
  });
  makeButton(Button_Next, FNextCaption, [this] {
    if (OnNextClick) OnNextClick(this);
    ChangePage(1);
  });
  makeButton(Button_Finish, FFinishCaption, [this] {
    if (OnFinishClick) OnFinishClick(this);
  });
  Button_Finish->SetDefault(true);
  // Raised only when all parts exist, since the update methods dereference them once this is true.
  FControlsCreated = true;
  UpdateProperties();
}

TXPWizard::~TXPWizard() {
  // Lowered first, so that the two setters below withdraw their free notifications without
  // UpdateProperties touching the parts.
  FControlsCreated = false;
  SetPageControl(nullptr);
  SetCaptionImages(nullptr);
}

TXPBitBtn& TXPWizard::Button(TXPWizardButtonKind kind) const {
  switch (kind) {
    case wbkCancel: return *Button_Cancel;
    case wbkBack: return *Button_Back;
    case wbkNext: return *Button_Next;
    default: return *Button_Finish;
  }
}

int TXPWizard::PageCount() const { return FPageControl ? FPageControl->PageCount() : 0; }

int TXPWizard::CurrentPage() const { return FPageControl ? FPageControl->TabIndex() : -1; }

// Selects the page directly, without OnPageChanging or OnPageChanged; those come from ChangePage.
void TXPWizard::SetCurrentPage(int value) {
  if (FPageControl) FPageControl->SetTabIndex(value);
  UpdateProperties();
}

void TXPWizard::SetButtonEnabled(TXPWizardButtonKind kind, bool enabled) {
  // This is a permission, not the final state: UpdateProperties combines it with the page
  // position, so an allowed Next is still disabled on the last page.
  FButtonsEnabled[static_cast<int>(kind)] = enabled;
  UpdateProperties();
}

void TXPWizard::SetButtonVisible(TXPWizardButtonKind kind, bool visible) { Button(kind).SetVisible(visible); }

void TXPWizard::SetCanSkipToFinish(bool value) {
  FCanSkipToFinish = value;
  UpdateProperties();
}

void TXPWizard::SetHorizontalLineColor(TColor value) {
  FHorizontalLineColor = value;
  Panel_Top->Invalidate();
}

// Reads the button, so the answer is as recent as the last UpdateProperties.
bool TXPWizard::CanFinish() const { return Button_Finish->Enabled(); }

// The free notification moves from the old control to the new one, which lets Notification clear
// the pointer when the control is destroyed. Placing the control inside Panel_Mid happens in
// Loaded, not here.
void TXPWizard::SetPageControl(TXPPageControl* value) {
  if (FPageControl == value) return;
  if (FPageControl) FPageControl->RemoveFreeNotification(*this);
  FPageControl = value;
  if (FPageControl) FPageControl->FreeNotification(*this);
  UpdateProperties();
}

void TXPWizard::SetCaptionImages(TCustomImageList* value) {
  if (FCaptionImages == value) return;
  if (FCaptionImages) FCaptionImages->RemoveFreeNotification(*this);
  FCaptionImages = value;
  if (FCaptionImages) FCaptionImages->FreeNotification(*this);
  UpdateProperties();
}

void TXPWizard::Notification(TComponent* component, TOperation operation) {
  TPanel::Notification(component, operation);
  if (operation != opRemove) return;
  // Both pointers are borrowed; without this they would dangle after their component is freed.
  if (component == FPageControl) FPageControl = nullptr;
  if (component == FCaptionImages) FCaptionImages = nullptr;
}

void TXPWizard::SetCaptionImageAlignment(TAlignment value) {
  if (FCaptionImageAlignment == value) return;
  FCaptionImageAlignment = value;
  CaptionLayoutChanged();
}

void TXPWizard::SetCaptionImageWidth(int value) {
  if (FCaptionImageWidth == value) return;
  FCaptionImageWidth = value;
  CaptionLayoutChanged();
}

void TXPWizard::SetCaptionTextOffset(int value) {
  if (FCaptionTextOffset == value) return;
  FCaptionTextOffset = value;
  CaptionLayoutChanged();
}

void TXPWizard::SetScaleCaptionImage(bool value) {
  if (FScaleCaptionImage == value) return;
  FScaleCaptionImage = value;
  CaptionLayoutChanged();
}

void TXPWizard::SetShowTopPanel(bool value) {
  if (FShowTopPanel == value) return;
  FShowTopPanel = value;
  HeaderVisibilityChanged();
}

void TXPWizard::SetCaptionOnFirstPage(bool value) {
  FCaptionOnFirstPage = value;
  HeaderVisibilityChanged();
}

void TXPWizard::SetCaptionOnLastPage(bool value) {
  FCaptionOnLastPage = value;
  HeaderVisibilityChanged();
}

void TXPWizard::HeaderVisibilityChanged() {
  DisableAlign();
  UpdateTopPanel();
  EnableAlign();
}

// Replaces the list only; the header label takes the new text at the next UpdateProperties.
void TXPWizard::SetPageCaptions(const win::TStrings& value) { FPageCaptions->Assign(value); }

void TXPWizard::SetPageInstructions(const win::TStrings& value) { FPageInstructions->Assign(value); }

void TXPWizard::SetCancelCaption(std::string_view value) {
  // The text is kept in the field as well because UpdateProperties writes it to the button again.
  FCancelCaption = value;
  Button_Cancel->SetCaption(FCancelCaption);
}

void TXPWizard::SetBackCaption(std::string_view value) {
  FBackCaption = value;
  Button_Back->SetCaption(FBackCaption);
}

void TXPWizard::SetNextCaption(std::string_view value) {
  FNextCaption = value;
  Button_Next->SetCaption(FNextCaption);
}

void TXPWizard::SetFinishCaption(std::string_view value) {
  FFinishCaption = value;
  Button_Finish->SetCaption(FFinishCaption);
}

void TXPWizard::SetUIOptions(TXPWizardUIOptions value) {
  FUIOptions = value;
  ArrangeWizardButtons();
}

void TXPWizard::Loaded() {
  TPanel::Loaded();
  // Clears a caption that loading may have brought in.
  SetCaption("");
  if (FPageControl) {
    if (FPageControl->PageCount() > 0) FPageControl->SetActivePageIndex(0);
    // The pages move into the middle panel and fill it. The frame takes the control's own colour
    // and the tabs and border go, so that only the page content shows.
    FPageControl->SetParent(Panel_Mid.get());
    FPageControl->SetAlign(alClient);
    FPageControl->Colors().SetFrameColor(FPageControl->Color());
    FPageControl->SetTabsVisible(false);
    FPageControl->SetBorderStyle(bsNone);
    FPageControl->Realign();
  }
  UpdateProperties();
  ArrangeWizardButtons();
}

// Recomputes everything that depends on the page, the button permissions and the captions. An
// early return after DisableAlign would leave aligning switched off, so the only exit is before
// it.
void TXPWizard::UpdateProperties() {
  if (!FControlsCreated || ComponentState().Contains(csDestroying)) return;
  DisableAlign();
  Button_Cancel->SetEnabled(MaskBit(wbkCancel));
  if (FPageControl) {
    if (FPageControl->TabIndex() < 0 && PageCount() > 0) FPageControl->SetTabIndex(0);
    const int index = CurrentPage();
    // With four pages, index 0 gives Back off and Next on, and index 3 gives Back on and Next off,
    // with Finish on if it is permitted.
    Button_Back->SetEnabled(MaskBit(wbkBack) && index > 0);
    Button_Next->SetEnabled(MaskBit(wbkNext) && index < PageCount() - 1);
    // The handler starts from false and can switch Finish on for any page, even against the
    // permission.
    bool finish = false;
    if (OnFinishedEnabled) OnFinishedEnabled(this, finish);
    Button_Finish->SetEnabled((MaskBit(wbkFinish) && index == PageCount() - 1) || finish);
    // A page without an entry in the list leaves the label as it was.
    if (index >= 0 && index < FPageCaptions->Count()) PageCaptionControl->SetCaption(FPageCaptions->Get(index));
    if (index >= 0 && index < FPageInstructions->Count())
      PageInstructionControl->SetCaption(FPageInstructions->Get(index));
    UpdateCaptionImage(index);
    UpdateTopPanel();
  } else {
    PageCaptionControl->SetCaption("Page Caption");
    PageInstructionControl->SetCaption("Page Instructions");
    Panel_Top->SetVisible(FShowTopPanel);
    Button_Back->SetEnabled(false);
    Button_Next->SetEnabled(false);
    Button_Finish->SetEnabled(false);
    UpdateCaptionImage(0);
  }
  Button_Cancel->SetCaption(FCancelCaption);
  Button_Back->SetCaption(FBackCaption);
  Button_Next->SetCaption(FNextCaption);
  Button_Finish->SetCaption(FFinishCaption);
  // Has to come after both branches, because it overrides the page position, the permission and
  // the case without a page control.
  if (FCanSkipToFinish) Button_Finish->SetEnabled(true);
  EnableAlign();
}

// Does nothing without a page control or when the target falls outside the pages. No selected page
// counts as the first.
void TXPWizard::ChangePage(int delta) {
  if (!FPageControl) return;
  int from = FPageControl->TabIndex();
  if (from < 0 && PageCount() > 0) from = 0;
  int to = from + delta;
  if (to < 0 || to >= PageCount()) return;
  // The handler gets the target by reference. Going forward from 2 the target is 3; setting it to
  // 4 skips a page, and setting it back to 2 stays and suppresses OnPageChanged.
  if (OnPageChanging) OnPageChanging(this, from, to);
  if (to != from) {
    FPageControl->SetTabIndex(to);
    UpdateProperties();
    Realign();
    FPageControl->Realign();
    if (OnPageChanged) OnPageChanged(this, from, to);
  }
  Realign();
  ArrangeWizardButtons();
  // Reaching the last page normally disables Next, so the focus goes on to Finish.
  if (to == PageCount() - 1 && Button_Finish->CanFocus()) Button_Finish->SetFocus();
}

void TXPWizard::UpdateTopPanel() {
  if (!FControlsCreated) return;
  if (!FPageControl) {
    Panel_Top->SetVisible(FShowTopPanel);
    return;
  }
  const int index = CurrentPage(), last = PageCount() - 1;
  // Pages in the middle show the header regardless of the two flags. A single page is both first
  // and last, so either flag is enough.
  const bool shown = (index == 0 && FCaptionOnFirstPage) || (index == last && FCaptionOnLastPage) ||
                     (index > 0 && index < last);
  Panel_Top->SetVisible(FShowTopPanel && shown);
}

void TXPWizard::UpdateCaptionImage(int index) {
  // When the first page has no header, the pictures start with the second page: index 1 takes
  // picture 0. Pages beyond the list repeat the last picture, so with three pictures index 5 ends
  // at 2.
  if (!FCaptionOnFirstPage) --index;
  index = std::max(index, 0);
  if (!FCaptionImages || FCaptionImages->Count() == 0) return;
  index = std::min(index, FCaptionImages->Count() - 1);
  TBitmap image;
  if (!FCaptionImages->GetBitmap(index, image)) return;
  CaptionImage->Picture().Bitmap().Assign(image);
  Panel_Top->Invalidate();
}

void TXPWizard::CaptionLayoutChanged() {
  if (!FControlsCreated) return;
  DisableAlign();
  // The wizard's own lock covers its direct children only; the header's parts are aligned by
  // Panel_Top and need a second one.
  Panel_Top->DisableAlign();
  // The header only grows: from a height of 80, pictures 96 high raise it to 96, while pictures 64
  // high leave it alone.
  if (FCaptionImages && FCaptionImages->Height() > 20 && Panel_Top->Height() < FCaptionImages->Height())
    Panel_Top->SetHeight(FCaptionImages->Height());
  // The fields keep the unscaled values, so repeated calls do not scale twice.
  Panel_CaptionGap->SetWidth(rt::ScaleToScreenDpi(this, FCaptionTextOffset));
  CaptionImagePanel->SetWidth(FScaleCaptionImage ? rt::ScaleToScreenDpi(this, FCaptionImageWidth)
                                                 : FCaptionImageWidth);
  CaptionImageHover->SetAlign(alBottom);
  CaptionImage->SetAlign(alClient);
  // A picture on the right leaves the gap before the text; for the other alignments the picture
  // goes left and the gap is hidden.
  if (FCaptionImageAlignment == taRightJustify) {
    CaptionImagePanel->SetAlign(alRight);
    Panel_CaptionGap->SetAlign(alLeft);
    Panel_CaptionGap->SetVisible(true);
  } else {
    CaptionImagePanel->SetAlign(alLeft);
    Panel_CaptionGap->SetVisible(false);
  }
  Panel_Text->SetAlign(alClient);
  Panel_Top->EnableAlign();
  EnableAlign();
}

// Places the buttons from right to left. With a width of 500, buttons 75 wide, the gap option on
// and no scaling, Finish lands at 417, Next at 334, Back at 257 and Cancel at 174. A hidden button
// keeps its place.
void TXPWizard::ArrangeWizardButtons() {
  if (!FControlsCreated) return;
  const int a = rt::ScaleToScreenDpi(this, 8), b = rt::ScaleToScreenDpi(this, 2);
  int left = Width() - Button_Finish->Width();
  if (FUIOptions.Contains(woButtonGap)) left -= a;
  Button_Finish->SetLeft(left);
  left = left - a - Button_Next->Width();
  Button_Next->SetLeft(left);
  left = left - b - Button_Back->Width();
  Button_Back->SetLeft(left);
  Button_Cancel->SetLeft(left - a - Button_Cancel->Width());
}

void TXPWizard::Resize() {
  TPanel::Resize();
  if (FPageControl && FControlsCreated) ArrangeWizardButtons();
}

void TXPWizard::CMDialogKey(TMessage& message) {
  const TShiftState shift = detail::KeyboardShiftState();
  // Combinations with Shift, Ctrl or Alt are left to the inherited handling.
  if (shift.Contains(ssShift) || shift.Contains(ssCtrl) || shift.Contains(ssAlt)) {
    Inherited(message);
    return;
  }
  if (message.WParam == VK_RETURN) {
    for (TXPBitBtn* button : {Button_Next.get(), Button_Back.get(), Button_Finish.get()}) {
      if (button->Enabled() && button->Focused()) {
        button->Click();
        // The break matters: clicking Next can move the focus to Finish, which comes later in this
        // list and would then be clicked by the same key press.
        break;
      }
    }
    // Enter counts as handled even if none of the three had the focus, so it does not go on to the
    // default button.
    message.Result = 1;
    return;
  }
  if (message.WParam == VK_ESCAPE) {
    // Escape takes the same path as a click on Cancel, and is used up even while that button is
    // disabled.
    if (Button_Cancel->Enabled()) Button_Cancel->Click();
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TXPWizard::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (!Showing()) return;
  Realign();
  if (FPageControl) FPageControl->Realign();
  ArrangeWizardButtons();
  if (ComponentState().Contains(csDesigning)) return;
  // If Next cannot take the focus yet, the request is posted and handled after the current
  // message.
  if (Button_Next->CanFocus())
    Button_Next->SetFocus();
  else
    PostMessage(*Button_Next, XPM_TAKEFOCUS);
}

}  // namespace xp

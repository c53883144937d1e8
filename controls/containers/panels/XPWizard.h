/*
 * Declares a panel that steers a borrowed page control through its own buttons and header. Outside
 * code assigns the page control and image list, sets options and texts, and listens to the events;
 * the setters pass changes on to the parts. The parts are owned here and exist from construction
 * on, while the page control is taken into the frame when loading ends.
 */
#pragma once
// A ready-made wizard frame: a header with the page's caption, instructions and caption image, the pages
// of an outside page control with their tabs hidden, and a bottom bar with Cancel, Back, Next and Finish.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/text/TStringList.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/controls/standard/TPanel.h"

namespace vcl {
class TBevel;
class TCustomImageList;
class TImage;
}  // namespace vcl

namespace xp {

class TXPBitBtn;
class TXPExtPanel;
class TXPLabel;
class TXPPageControl;

// The order matters: the value is the index into FButtonsEnabled, so a new kind needs an entry
// there and a case in Button.
VCL_ENUM(TXPWizardButtonKind, wbkCancel, wbkBack, wbkNext, wbkFinish)
VCL_ENUM(TXPWizardUIOption, woButtonGap)
using TXPWizardUIOptions = vcl::TSet<TXPWizardUIOption>;

using TOnFinishedEnabled = std::function<void(vcl::TObject* sender, bool& finishEnabled)>;
using TPageChangingEvent = std::function<void(vcl::TObject* sender, int oldPage, int& newPage)>;
using TPageChangedEvent = std::function<void(vcl::TObject* sender, int oldPage, int newPage)>;

class TXPWizard : public vcl::TPanel {
  VCL_CLASS(TXPWizard, vcl::TPanel)

  TXPWizard();
  // Defined in the source file, where the part classes are complete; the unique_ptr members could
  // not destroy the merely forward-declared types here.
  ~TXPWizard() override;

  // Takes the same route as the Back button, page events included, but without OnBackClick.
  void GoBack() { ChangePage(-1); }
  void GoForward() { ChangePage(1); }
  // Zero-based; -1 when no page control is assigned.
  int CurrentPage() const;
  void SetCurrentPage(int value);
  // Grants or withdraws permission only; the page position still decides whether the button is
  // enabled.
  void SetButtonEnabled(TXPWizardButtonKind kind, bool enabled);
  void SetButtonVisible(TXPWizardButtonKind kind, bool visible);
  bool CanSkipToFinish() const { return FCanSkipToFinish; }
  void SetCanSkipToFinish(bool value);
  vcl::TColor HorizontalLineColor() const { return FHorizontalLineColor; }
  void SetHorizontalLineColor(vcl::TColor value);
  bool CanFinish() const;
  // Has to be called again when the size of the caption pictures changes, since the header's
  // height is adjusted only there.
  void CaptionLayoutChanged();
  void UpdateProperties();
  void ArrangeWizardButtons();

  TXPPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TXPPageControl* value);
  vcl::TCustomImageList* CaptionImages() const { return FCaptionImages; }
  void SetCaptionImages(vcl::TCustomImageList* value);
  vcl::TAlignment CaptionImageAlignment() const { return FCaptionImageAlignment; }
  void SetCaptionImageAlignment(vcl::TAlignment value);
  int CaptionImageWidth() const { return FCaptionImageWidth; }
  void SetCaptionImageWidth(int value);
  int CaptionTextOffset() const { return FCaptionTextOffset; }
  void SetCaptionTextOffset(int value);
  bool ScaleCaptionImage() const { return FScaleCaptionImage; }
  void SetScaleCaptionImage(bool value);
  bool CaptionOnFirstPage() const { return FCaptionOnFirstPage; }
  void SetCaptionOnFirstPage(bool value);
  bool CaptionOnLastPage() const { return FCaptionOnLastPage; }
  void SetCaptionOnLastPage(bool value);
  bool ShowTopPanel() const { return FShowTopPanel; }
  void SetShowTopPanel(bool value);
  // Entry i belongs to page i. Edits made through this reference reach the header at the next
  // UpdateProperties.
  win::TStrings& PageCaptions() { return *FPageCaptions; }
  void SetPageCaptions(const win::TStrings& value);
  win::TStrings& PageInstructions() { return *FPageInstructions; }
  void SetPageInstructions(const win::TStrings& value);
  const std::string& CancelCaption() const { return FCancelCaption; }
  void SetCancelCaption(std::string_view value);
  const std::string& BackCaption() const { return FBackCaption; }
  void SetBackCaption(std::string_view value);
  const std::string& NextCaption() const { return FNextCaption; }
  void SetNextCaption(std::string_view value);
  const std::string& FinishCaption() const { return FFinishCaption; }
  void SetFinishCaption(std::string_view value);
  TXPWizardUIOptions UIOptions() const { return FUIOptions; }
  void SetUIOptions(TXPWizardUIOptions value);
  TXPExtPanel& ButtonsPanel() const { return *Panel_Bottom; }

  // Raised before the button's own action; for Cancel and Finish the event is the whole action, so
  // closing the form is up to the handler.
  vcl::TNotifyEvent OnCancelClick, OnBackClick, OnNextClick, OnFinishClick;
  TOnFinishedEnabled OnFinishedEnabled;
  // Setting newPage to oldPage keeps the current page.
  TPageChangingEvent OnPageChanging;
  TPageChangedEvent OnPageChanged;

  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

  // The parts, reachable by descendants and by the theming.
  std::unique_ptr<TXPExtPanel> Panel_Bottom, Panel_Mid, Panel_Top, Panel_Text, CaptionImagePanel, Panel_CaptionGap;
  std::unique_ptr<vcl::TBevel> PageGapControl, PageGapControl2;
  std::unique_ptr<TXPLabel> PageCaptionControl, PageInstructionControl;
  std::unique_ptr<vcl::TImage> CaptionImage, CaptionImageHover;
  // Members are destroyed in reverse order, so the buttons, images and labels go before the panels
  // that host them. Keep parents declared ahead of their children.
  std::unique_ptr<TXPBitBtn> Button_Cancel, Button_Back, Button_Next, Button_Finish;

 protected:
  // Moves by delta pages; a target before the first or after the last page is ignored.
  void ChangePage(int delta);
  void UpdateTopPanel();
  void UpdateCaptionImage(int index);
  void Resize() override;
  void CMDialogKey(vcl::TMessage& message);
  void CMShowingChanged(vcl::TMessage& message);

 private:
  TXPBitBtn& Button(TXPWizardButtonKind kind) const;
  void HeaderVisibilityChanged();
  int PageCount() const;
  bool MaskBit(TXPWizardButtonKind kind) const { return FButtonsEnabled[static_cast<int>(kind)]; }

  bool FCaptionOnFirstPage = true, FCaptionOnLastPage = true, FShowTopPanel = true;
  // Borrowed, like the image list below; Notification resets them when their component is freed.
  TXPPageControl* FPageControl = nullptr;
  vcl::TCustomImageList* FCaptionImages = nullptr;
  vcl::TAlignment FCaptionImageAlignment = vcl::taRightJustify;
  // This width and the offset below are unscaled; CaptionLayoutChanged converts them on their way
  // to the panels.
  int FCaptionImageWidth = 214;
  int FCaptionTextOffset = 16;
  bool FScaleCaptionImage = true;
  std::unique_ptr<win::TStringList> FPageCaptions = std::make_unique<win::TStringList>();
  std::unique_ptr<win::TStringList> FPageInstructions = std::make_unique<win::TStringList>();
  std::string FCancelCaption = "&Cancel", FBackCaption = "< &Back", FNextCaption = "&Next >",
              FFinishCaption = "&Finish";
  // Indexed by TXPWizardButtonKind.
  std::array<bool, 4> FButtonsEnabled{true, true, true, true};
  // Keeps Finish enabled on every page, whatever its permission says.
  bool FCanSkipToFinish = false;
  vcl::TColor FHorizontalLineColor = vcl::clBlack;
  TXPWizardUIOptions FUIOptions{woButtonGap};
  // True from the end of the constructor to the start of the destructor; methods that touch the
  // parts during layout test it first.
  bool FControlsCreated = false;
};

}  // namespace xp

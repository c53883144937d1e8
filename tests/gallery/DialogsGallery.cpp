// DialogsGallery <folder>: pictures of the framework's dialogs at 96 and 192 pixels per inch, with
// gallery.txt listing file, class and size. DialogsGallery --modal
// plain-message|themed-message|framed-dialog|input-box|open-file|save-file shows that dialog modally; the
// themed box and the framed dialog under a posed host with "dark.theme" and "ThemedDialogs".
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "platform/core/files/MachineRoot.h"
#include "theming/dialogs/AcrobatReaderWarning.h"
#include "theming/dialogs/InputBoxEx.h"
#include "theming/dialogs/MessageForm.h"
#include "theming/dialogs/filters/CustomAutoFilterDialog.h"
#include "theming/dialogs/filters/ThemedFilterControlDialog.h"
#include "theming/dialogs/filters/ThemedFilterDialog.h"
#include "platform/app/EventLoop.h"
#include "tests/gallery/GalleryPictures.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "runtime/diagnostics/TestMode.h"
#include "runtime/forms/PdfDocuments.h"
#include "runtime/forms/SystemHooks.h"
#include "tests/support/FakeHost.h"
#include "theming/forms/ThemedMessageForm.h"
#include "theming/frames/CaptionControls.h"
#include "theming/frames/ClassicFramePainter.h"
#include "theming/generators/LayoutGenerator.h"
#include "controls/basic/panels/XPPanels.h"
#include <functional>
#include "theming/resources/UIElementResources.h"
#include "theming/startup/ThemingStartup.h"
#include "webservices/transfers/TaskRunnerForm.h"
#include "tools/GalleryArguments.h"

namespace fs = std::filesystem;

namespace {

// The classic-look frame painted around a dialog's client picture, the desktop (white) outside its region.
void SaveClassicFrame(vcl::TCustomForm& form, int ppi, bool active, const fs::path& file, std::ofstream& list) {
  namespace cl = theming::classic;
  // The form is on show only while its client picture is taken. The frame is painted later onto a
  // separate bitmap.
  form.Show();
  auto client = form.GetFormImage();
  form.Hide();
  // The base size of 16 scales with the resolution: 16 * 96 / 96 is 16, and 16 * 192 / 96 is 32.
  // The border and caption sizes below are both taken from these metrics.
  const cl::TClassicFrameMetrics metrics(16 * ppi / 96);
  const int b = metrics.GetMetrics(cl::TFormMetricsIndex::fmiBorderSize);
  const int c = metrics.GetMetrics(cl::TFormMetricsIndex::fmiCaptionHeight);
  // The border b counts on the left, right and bottom, while the caption height c alone makes up
  // the top. The client picture therefore goes at (b, c) below, and changing one of the two lines
  // means changing the other.
  const vcl::TSize size{client->Width() + 2 * b, client->Height() + c + b};
  const cl::TClassicFrameInput input{vcl::Bounds(0, 0, size.cx, size.cy), form.BorderStyle(), form.BorderIcons(), false};
  const auto layout = cl::LayoutClassicFrame(input, metrics);
  vcl::TBitmap picture;
  picture.SetSize(size.cx, size.cy);
  auto& canvas = picture.Canvas();
  canvas.Draw(b, c, *client);
  cl::TClassicFramePaint paint;
  paint.Active = active;
  paint.Caption = form.Caption();
  paint.BorderIcons = form.BorderIcons();
  // The active picture also shows the close button hovered, so one file covers both states. The
  // inactive one has no hovered button.
  paint.Hover = active ? cl::TButtonKind::bkClose : cl::TButtonKind::bkNone;
  cl::PaintClassicFrame(canvas, layout, metrics, size, paint);
  const vcl::TRegion region = cl::ClassicWindowRgn(size.cx, size.cy);
  // Only the top five rows are checked against the region. Pixels that a region left out further
  // down would keep what was painted there.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      if (!region.Contains({x, y})) canvas.SetPixel(x, y, vcl::RGB(255, 255, 255));
    }
  }
  vcl::TPngImage png;
  png.Assign(picture);
  png.SaveToFile(file.string());
  // The class column is a fixed text here, as it is in the gallery::Save calls, so it has to be
  // kept in step by hand.
  list << file.filename().string() << " TThemeForm " << size.cx << "x" << size.cy << "\n";
  std::printf("%s\n", file.string().c_str());
}

// No task runs behind this form. WriteGallery sets its progress and texts by hand, and TaskDone
// has nothing to do.
class TTransferPicture : public ws::TTaskRunnerBaseForm {
 public:
  using TTaskRunnerBaseForm::TTaskRunnerBaseForm;

 protected:
  void TaskDone(ws::TAbstractTaskThread*, bool, const std::string&) override {}
};

// A resizable server dialog with content and a buttons panel, as the framework's dialogs are laid out.
class TBoardOptionsDialog : public theming::TServerDialog {
 public:
  TBoardOptionsDialog() {
    SetBorderStyle(vcl::bsSizeable);
    SetBorderWidth(6);
    SetCaption("Board Options");
    SetClientWidth(360);
    SetClientHeight(160);
    auto& label = NewComponent<xp::TXPLabel>();
    label.SetCaption("Library folder:");
    label.SetBounds(8, 8, 200, 16);
    label.SetParent(this);
    auto& buttons = NewComponent<xp::TXPExtPanel>();
    buttons.SetHeight(41);
    buttons.SetAlign(vcl::alBottom);
    buttons.SetParent(this);
    // GetButtonsPanel returns null until this assignment, so it has to come before FinishCreate.
    panel = &buttons;
    // Both pairs deduce to const char* and int although the captions differ in length, which gives
    // the braced list its single element type. The buttons span 190 to 265 and 272 to 347, a gap
    // of 7. Their top of 8 and height of 25 leave 8 of the panel's 41 below them.
    for (auto [caption, left] : {std::pair{"OK", 190}, std::pair{"Cancel", 272}}) {
      auto& button = NewComponent<xp::TXPBitBtn>();
      button.SetCaption(caption);
      button.SetBounds(left, 8, 75, 25);
      button.SetParent(&buttons);
    }
    // Runs last, when the controls exist. Called from this constructor's body, it can reach this
    // class's overrides through virtual calls, which a base constructor could not.
    FinishCreate();
  }
  bool ApplyThemeOnCreate() override { return true; }
  vcl::TWinControl* GetButtonsPanel() override { return panel; }
  bool RememberPlacement() override { return false; }

 private:
  // Points at the panel made through NewComponent in the constructor. This class never deletes it.
  vcl::TWinControl* panel = nullptr;
};

// Drops the theme values held in static state, so that the next dialog takes them from the host
// then in place. WriteGallery calls it after posing a themed host, and again once that host's
// scope has ended and plain pictures follow. Without the second call, a dark theme could leak into
// the plain pictures.
void ResetThemeValues() {
  dialogs::TFilterDialogTheme::ResetForTesting();
  theming::TUIElementResources::ResetForTesting();
  theming::TFormWithHelp::TUIThemeResources::Reset();
  theming::TFormWithCustomFrame::TUIThemeResources::Reset();
  theming::ResetCurrentLayoutGeneratorForTesting();
}

void WriteGallery(const fs::path& folder) {
  // An existing folder is left as it is. A failure throws, and main turns that into exit code 1.
  fs::create_directories(folder);
  // The folder the person named is the one place off the machine this gallery writes.
  win::MachineRoot::AddChosenWall(folder);
  // Opened once, before the loop, so a single list covers both resolutions. An earlier gallery.txt
  // is overwritten.
  std::ofstream list(folder / "gallery.txt");
  for (int ppi : {96, 192}) {
    // Set before any form of this pass is made. The same resolution goes into the file names, such
    // as message-error-96.png and message-error-192.png.
    gallery::SetScreen(ppi);
    const std::string suffix = "-" + std::to_string(ppi) + ".png";
    for (auto [name, type, buttons, text] :
         {std::tuple{"message-error", rt::TMsgDlgType::mtError, rt::TMsgDlgButtons{rt::TMsgDlgBtn::mbOK},
                     "The package \"Board Libraries\" could not be downloaded: the server did not answer."},
          std::tuple{"message-confirmation", rt::TMsgDlgType::mtConfirmation,
                     rt::TMsgDlgButtons{rt::TMsgDlgBtn::mbYes, rt::TMsgDlgBtn::mbNo, rt::TMsgDlgBtn::mbCancel},
                     "Do you want to stop the installation?"}}) {
      rt::TMessageDialogRequest request;
      request.message = text;
      request.dlgType = type;
      request.buttons = buttons;
      dialogs::TMessageForm form(request);
      gallery::Save(form, folder / (std::string(name) + suffix), list, "TMessageForm");
    }
    {
      // The same box in the host's theme.
      quenor::test::FakeHost host;
      // The theme and the option are set first, then the old values are dropped, and only then is
      // the dialog made.
      host.UseTheme("dark.theme");
      host.BooleanOptions["ThemedDialogs"] = true;
      ResetThemeValues();
      rt::TMessageDialogRequest request;
      request.message = "Do you want to stop the installation? The files copied so far are removed again.";
      request.dlgType = rt::TMsgDlgType::mtConfirmation;
      request.buttons = {rt::TMsgDlgBtn::mbYes, rt::TMsgDlgBtn::mbNo, rt::TMsgDlgBtn::mbCancel};
      // Made through the theming factory rather than as a TMessageForm directly, unlike the plain
      // boxes above. The form is declared after the host, so it is destroyed before it.
      auto form = theming::CreateThemedMessageDialog(request);
      gallery::Save(*form, folder / ("themed-message" + suffix), list, "TMessageForm");
    }
    {
      quenor::test::FakeHost host;
      host.UseTheme("dark.theme");
      host.BooleanOptions["ThemedDialogs"] = true;
      ResetThemeValues();
      // Each pose is handed to gallery::Save as a function instead of being run here on the new
      // dialog. To add a picture, add a name and a pose.
      const std::pair<const char*, std::function<void(TBoardOptionsDialog&)>> poses[] = {
          {"framed-active", [](TBoardOptionsDialog& d) { d.Perform(vcl::WM_ACTIVATE, vcl::WA_ACTIVE); }},
          {"framed-inactive", [](TBoardOptionsDialog& d) { d.Perform(vcl::WM_ACTIVATE, vcl::WA_INACTIVE); }},
          {"framed-hot", [](TBoardOptionsDialog& d) {
             d.Perform(vcl::WM_ACTIVATE, vcl::WA_ACTIVE);
             // The button's bounds are relative to the window, while WM_NCHITTEST takes screen
             // coordinates, so the form's position is added. The extra 2 puts the point just
             // inside the button: with the form at (100, 50) and the button at (330, 4), the point
             // sent is (432, 56).
             const vcl::TRect close = d.CaptionControl()->CloseButtonData().Bounds;
             d.Perform(vcl::WM_NCHITTEST, 0, vcl::MAKELPARAM(d.Left() + close.Left + 2, d.Top() + close.Top + 2));
           }},
          {"framed-maximized", [](TBoardOptionsDialog& d) {
             d.Perform(vcl::WM_ACTIVATE, vcl::WA_ACTIVE);
             d.SetWindowState(vcl::wsMaximized);
           }},
      };
      for (const auto& [name, pose] : poses) {
        // A new dialog for each pose keeps activation, hover or the maximized state from carrying
        // over to the next picture.
        TBoardOptionsDialog dialog;
        // Through a reference: clang 14 lets no lambda capture a structured binding.
        const auto& posing = pose;
        gallery::Save(dialog, folder / (std::string(name) + suffix), list, "TServerDialog", [&] { posing(dialog); });
      }
    }
    // The themed host went out of scope just above, so the classic pictures start without its
    // values.
    ResetThemeValues();
    for (bool active : {true, false}) {
      TBoardOptionsDialog dialog;
      SaveClassicFrame(dialog, ppi, active, folder / ((active ? "classic-active" : "classic-inactive") + suffix), list);
    }
    {
      // The host names its product in the first line.
      quenor::test::FakeHost host;
      dialogs::TAcrobatReaderWarning warning(rt::TAcrobatReaderWarning::WarningText(),
                                             rt::TAcrobatReaderWarning::WebsiteText());
      gallery::Save(warning, folder / ("acrobat-warning" + suffix), list, "TAcrobatReaderWarning");
    }
    {
      dialogs::TfrmInputBoxEx box;
      box.Setup("Rename", "New name of the board file:", "C:\\Data\\Board.txt",
                {dialogs::TInputBoxOption::iboFileName}, {}, nullptr);
      gallery::Save(box, folder / ("input-box" + suffix), list, "TfrmInputBoxEx");
    }
    {
      vcl::TcxFilterCriteria criteria;
      // These variables stand for columns. Only their addresses matter: the criteria items and the
      // dialogs use the same address to mean the same column, and the zeros are not used here.
      int part = 0, value = 0;
      criteria.Root().AddItem(&part, vcl::foLike, false, "R%", "R%");
      // The two conditions on value form a group of their own, joined by OR: 5 meets the second
      // one and 500 the first.
      auto& pair = criteria.Root().AddItemList(vcl::fboOr);
      pair.AddItem(&value, vcl::foGreaterEqual, false, "10", "10");
      pair.AddItem(&value, vcl::foLess, false, "100", "100");
      dialogs::TCustomAutoFilterDialog autoFilter(&value, "Value", {vcl::fvtInteger, 0x1FF});
      autoFilter.LoadFromCriteria(criteria);
      gallery::Save(autoFilter, folder / ("auto-filter" + suffix), list, "TCustomAutoFilterDialog");
      const vcl::TcxTextEditProperties kTextEditor;
      dialogs::TThemedFilterDialog custom(criteria, &part, kTextEditor, "Part number", vcl::fvtString);
      gallery::Save(custom, folder / ("custom-filter" + suffix), list, "TThemedFilterDialog");
      // A date column's rows edit dates.
      int released = 0;
      // Added after the auto-filter and part number pictures are taken. The dialogs built from
      // here on get criteria that hold this item too.
      criteria.Root().AddItem(&released, vcl::foGreaterEqual, false, "2026-12-14", "2026-12-14");
      const vcl::TcxDateEditProperties kDateEditor;
      dialogs::TThemedFilterDialog dates(criteria, &released, kDateEditor, "Released", vcl::fvtDate);
      gallery::Save(dates, folder / ("custom-filter-date" + suffix), list, "TThemedFilterDialog");
      vcl::IFilterControlDialog::Parameters parameters;
      // The parameters hold a pointer to the criteria, which must outlive them. Both filter
      // builders are set up from these same parameters.
      parameters.criteria = &criteria;
      // Links and captions are listed in the same order, &part with "Part number" and &value with
      // "Value". A new column needs an entry in both.
      parameters.links = {&part, &value};
      parameters.captions = {"Part number", "Value"};
      {
        dialogs::TThemedFilterControlDialog builder;
        builder.SetDialogParameters(parameters);
        gallery::Save(builder, folder / ("filter-builder" + suffix), list, "TThemedFilterControlDialog");
      }
      // The same two in the host's theme.
      quenor::test::FakeHost host;
      host.UseTheme("dark.theme");
      host.BooleanOptions["ThemedDialogs"] = true;
      ResetThemeValues();
      // This dialog and the builder after it are declared later than the host, so they are
      // destroyed while it still exists.
      dialogs::TThemedFilterDialog themed(criteria, &part, kTextEditor, "Part number", vcl::fvtString);
      gallery::Save(themed, folder / ("custom-filter-themed" + suffix), list, "TThemedFilterDialog");
      dialogs::TThemedFilterControlDialog builder;
      builder.SetDialogParameters(parameters);
      gallery::Save(builder, folder / ("filter-builder-themed" + suffix), list, "TThemedFilterControlDialog");
    }
    // Clears the dark theme for the transfer picture, and for the plain message boxes that open
    // the next pass.
    ResetThemeValues();
    {
      TTransferPicture transfer("Downloading");
      // The numbers are chosen to agree with the texts: 1 of 3 files overall, and 40 of 100 for
      // 400 KB of 1.00 MB. Each maximum is set before its position.
      transfer.SetOverallMax(3);
      transfer.SetOverallProgress(1, "1 of 3 files complete");
      transfer.SetCurrentTaskText("Downloading Board.zip...");
      transfer.Progress_Task.SetMax(100);
      transfer.Progress_Task.SetPosition(40);
      transfer.SetTaskProgressText("Transferred 400 KB of 1.00 MB");
      // Listed as TAbstractTransferForm, not under the name of the local class that is drawn.
      gallery::Save(transfer, folder / ("transfer" + suffix), list, "TAbstractTransferForm");
    }
  }
}

}  // namespace

// Returns 0 when the gallery is written or a modal dialog has closed, even if it was cancelled, 1
// when a standard exception ends the run, and 2 for arguments it can't use.
int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "Usage: DialogsGallery <folder> | --modal "
      "plain-message|themed-message|framed-dialog|input-box|open-file|save-file [-TestMode]\n";
  if (!gallery::ArgumentsKnown(argc, argv, kUsage, {"--modal", "-TestMode"})) return 2;
  if (argc < 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  try {
    // This startup is shared by the gallery and the modal dialogs, so it comes before the choice
    // between them. It sits inside the try so that a failure here is also printed and returns 1.
    vcl::EnsureGuiApplication();
    app::EventLoop::Create();
    rt::TTestMode::Initialize(std::vector<std::string>(argv, argv + argc));
    rt::InitializeRuntimeForms();
    theming::InitializeTheming();
    dialogs::InitializeDialogs();
    // Position counts: the mode is read from argv[1] and the dialog's name from argv[2]. Any other
    // first argument is taken as the gallery folder.
    if (std::string(argv[1]) == "--modal") {
      // A missing name becomes an empty string, matches none of the dialogs and ends at "unknown
      // dialog" with exit code 2.
      const std::string which = argc > 2 ? argv[2] : "";
      if (which == "plain-message") {
        rt::ShowMessageDialog("The package could not be downloaded.", rt::TMsgDlgType::mtError, {rt::TMsgDlgBtn::mbOK});
        return 0;
      }
      if (which == "themed-message") {
        // The message call is the same as for plain-message. Only the host around it differs, and
        // it has to stay alive until the box closes.
        quenor::test::FakeHost host;
        host.UseTheme("dark.theme");
        host.BooleanOptions["ThemedDialogs"] = true;
        rt::ShowMessageDialog("The package could not be downloaded.", rt::TMsgDlgType::mtError, {rt::TMsgDlgBtn::mbOK});
        return 0;
      }
      if (which == "framed-dialog") {
        quenor::test::FakeHost host;
        host.UseTheme("dark.theme");
        host.BooleanOptions["ThemedDialogs"] = true;
        TBoardOptionsDialog dialog;
        // Prints the modal result as a number, which shows how the dialog was closed. The exit
        // code doesn't depend on it.
        std::printf("%d\n", static_cast<int>(dialog.ShowModal()));
        return 0;
      }
      if (which == "open-file" || which == "save-file") {
        vcl::TOpenDialog open;
        vcl::TSaveDialog save;
        // Both dialogs are created but only one is run. The reference binds to the chosen object
        // without copying it, so the save dialog is still a TSaveDialog when used through its base
        // type.
        vcl::TOpenDialog& dialog = which == "open-file" ? open : save;
        dialog.SetTitle("Board file");
        // FileName is read only after Execute has returned true.
        std::printf("%s\n", dialog.Execute() ? dialog.FileName().c_str() : "(cancelled)");
        return 0;
      }
      // The other names have returned by now, so input-box is the last one accepted. A new dialog
      // needs its branch above this check.
      if (which != "input-box") {
        std::fprintf(stderr, "DialogsGallery: unknown dialog\n");
        return 2;
      }
      std::string value;
      // The value is printed only when the box reports success. An accepted empty text prints an
      // empty line, not "(cancelled)".
      const bool ok = dialogs::ShowInputBoxEx("Rename", "New name:", "Board", {}, value);
      std::printf("%s\n", ok ? value.c_str() : "(cancelled)");
      return 0;
    }
    WriteGallery(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "DialogsGallery: %s\n", error.what());
    return 1;
  }
  return 0;
}

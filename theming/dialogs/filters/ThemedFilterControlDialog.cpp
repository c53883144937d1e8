/*
 * Hosts a filter control in a resizable form, above a panel of buttons that load, save and apply
 * its filter. The constructor builds only the frame; the filter control is made in
 * SetDialogParameters, so the methods that use it check for null first. ApplyTheme may run before
 * or after that point: it sets FThemed, and whichever of the two comes last colours the control
 * through ThemeFilterControl. OK and Apply share one path, which puts the filter control's work
 * between the two callbacks.
 */
#include "theming/dialogs/filters/ThemedFilterControlDialog.h"

#include <tuple>

#include "controls/basic/lists/XPCombo.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/files/FileNames.h"
#include "runtime/host/HostBinding.h"
#include "theming/handlers/MenuWrappers.h"
#include "theming/resources/DialogUIElementResources.h"

namespace dialogs {

using namespace vcl;

VCL_DEFINE_CLASS(TThemedFilterControlDialog) {}

TThemedFilterControlDialog::TThemedFilterControlDialog() {
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  Font().SetName("Segoe UI");
  Font().SetHeight(-11);
  // Lets the form see keys before the focused control does; KeyDown needs this to catch Escape.
  SetKeyPreview(true);
  SetClientWidth(552);
  SetClientHeight(316);
  Constraints().SetMinWidth(560);
  Constraints().SetMinHeight(165);
  pnlBottom.SetParent(this);
  pnlBottom.SetKind(xp::epkGradient);
  pnlBottom.SetHeight(33);
  pnlBottom.SetAlign(alBottom);
  using Button = std::tuple<xp::TXPBitBtn*, int, const char*, const char*, bool>;
  // Bounds fit the 552-pixel client width and are set before the anchors: the last button ends at
  // 470 + 75 = 545, and its gap of 7 to the right edge stays when the form grows.
  for (auto [button, left, text, hint, right] :
       {Button{&btOpen, 8, "&Open...", "Open|Opens an existing filter", false},
        Button{&btSave, 89, "Save &As...", "Save As|Saves the active filter with a new name", false},
        Button{&btOk, 308, "OK", "", true}, Button{&btCancel, 389, "Cancel", "", true},
        Button{&btApply, 470, "&Apply", "", true}}) {
    button->SetParent(&pnlBottom);
    button->SetBounds(left, 4, 75, 25);
    button->SetCaption(text);
    button->SetHint(hint);
    if (right) button->SetAnchors({akTop, akRight});
  }
  btOk.SetDefault(true);
  btCancel.SetCancel(true);
  btCancel.SetModalResult(mrCancel);
  // OK carries no modal result of its own, unlike Cancel: it is set only once Apply has returned,
  // so an exception from applying leaves the dialog open.
  btOk.OnClick = [this](TObject*) {
    Apply();
    SetModalResult(mrOk);
  };
  btApply.OnClick = [this](TObject*) { Apply(); };
  btOpen.OnClick = [this](TObject*) { Open(); };
  btSave.OnClick = [this](TObject*) { SaveAs(); };
  TOpenOptions options = SaveDialog.Options();
  options.Include(ofOverwritePrompt);
  SaveDialog.SetOptions(options);
  FinishCreate();
}

TThemedFilterControlDialog::~TThemedFilterControlDialog() = default;

bool TThemedFilterControlDialog::ApplyThemeOnCreate() { return rt::GetInternalOptionBoolean("ThemedDialogs", false); }

void TThemedFilterControlDialog::ShowFileName(const std::string& fileName) {
  SetCaption("Filter builder - [" + rt::ExtractFileName(fileName) + "]");
}

void TThemedFilterControlDialog::SetDialogParameters(const Parameters& parameters) {
  OnBeforeApply = parameters.onBeforeApply;
  OnAfterApply = parameters.onAfterApply;
  FFilterControl = std::make_unique<TcxFilterControl>();
  FFilterControl->SetCriteriaSource(parameters.criteria, parameters.links, parameters.captions);
  FFilterControl->SortItems = parameters.sortItems;
  FFilterControl->ShowLevelLines = parameters.showLevelLines;
  SaveDialog.SetFileName("untitled.flt");
  ShowFileName(SaveDialog.FileName());
  for (TOpenDialog* dialog : {&OpenDialog, static_cast<TOpenDialog*>(&SaveDialog)}) {
    dialog->SetInitialDir(parameters.initialDir);
    dialog->SetDefaultExt("flt");
    dialog->SetFilter("Filters (*.flt)|*.flt");
  }
  OpenDialog.SetTitle("Open an existing filter");
  SaveDialog.SetTitle("Save the active filter to file");
  // Eight pixels at 96 per inch on every side.
  TWinControl& container = GetClientContainer();
  const int margin = MulDiv(8, PixelsPerInch(), 96);
  FFilterControl->SetParent(&container);
  if (!FThemed) {
    FFilterControl->SetParentColor(false);
    FFilterControl->SetColor(clWindow);
  }
  // Without the frame the buttons panel lies inside the form's client area.
  const int bottom = &container == this ? pnlBottom.Height() : 0;
  // With the form itself as container, 552 by 316 at 96 per inch, the control gets 552 - 16 = 536
  // by 316 - 33 - 16 = 267. The anchors follow, so that resizing keeps these margins.
  FFilterControl->SetBounds(margin, margin, container.ClientWidth() - 2 * margin,
                            container.ClientHeight() - bottom - 2 * margin);
  FFilterControl->SetAnchors({akLeft, akTop, akRight, akBottom});
  FFilterControl->SetTabOrder(0);
  if (FThemed) ThemeFilterControl();
  if (parameters.onShow) OnShow = [show = parameters.onShow](TObject*) { show(); };
}

void TThemedFilterControlDialog::ThemeFilterControl() {
  if (!FFilterControl) return;
  FFilterControl->SetParentColor(false);
  FFilterControl->SetColor(theming::TDialogUIElementResources::GetEditColor());
  FFilterControl->Font().Assign(Font());
  FFilterControl->ActionMenu().OnPopup = theming::ThemedMenuPopup;
}

void TThemedFilterControlDialog::ApplyTheme(rt::IUITheme& theme) {
  inherited::ApplyTheme(theme);
  FThemed = true;
  ThemeFilterControl();
}

void TThemedFilterControlDialog::Apply() {
  if (!FFilterControl) return;
  xp::TXPBitBtn* buttons[] = {&btOpen, &btSave, &btOk, &btCancel, &btApply};
  for (auto* button : buttons) button->SetEnabled(false);
  // Its destructor runs whether ApplyFilter returns or throws, and calls OnAfterApply while the
  // buttons are still disabled.
  struct After {
    TThemedFilterControlDialog& dialog;
    xp::TXPBitBtn* const* buttons;
    ~After() {
      if (dialog.OnAfterApply) dialog.OnAfterApply();
      for (int i = 0; i < 5; ++i) buttons[i]->SetEnabled(true);
    }
  };
  if (OnBeforeApply) OnBeforeApply();
  After after{*this, buttons};
  FFilterControl->ApplyFilter();
}

void TThemedFilterControlDialog::Open() {
  OpenDialog.SetFileName("");
  if (!OpenDialog.Execute() || !FFilterControl) return;
  // The caption changes only after the load, so a load that throws leaves the former name showing.
  FFilterControl->LoadFromFile(OpenDialog.FileName());
  ShowFileName(OpenDialog.FileName());
}

void TThemedFilterControlDialog::SaveAs() {
  if (!SaveDialog.Execute() || !FFilterControl) return;
  FFilterControl->SaveToFile(SaveDialog.FileName());
  ShowFileName(SaveDialog.FileName());
}

void TThemedFilterControlDialog::KeyDown(WORD& key, TShiftState shift) {
  // An open drop-down list has first claim on Escape: the key then goes to the inherited handler
  // and the dialog stays. Otherwise Escape cancels the dialog, and the zeroed key ends its
  // handling.
  auto* combo = dynamic_cast<xp::TXPCustomComboBox*>(ActiveControl());
  FHasOpenedPopupWindow = combo && combo->DroppedDown();
  if (key == VK_ESCAPE && !FHasOpenedPopupWindow) {
    SetModalResult(mrCancel);
    key = 0;
    return;
  }
  inherited::KeyDown(key, shift);
}

}  // namespace dialogs

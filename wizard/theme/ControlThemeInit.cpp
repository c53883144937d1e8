// The control operations of the installer theme and the one table that InitializeContainer follows.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "controls/containers/buttons/VistaControls.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TMetaClass.h"
#include "platform/vcl/controls/standard/TMaskEdit.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPen.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/VeilWindow.h"

namespace quenor::wizard {

namespace {

using Manager = TControlThemeManager;

// FontName, FontSize, FontColor and FontStyle of the section; a missing key keeps the font's value.
void ApplyFont(TTheme& theme, vcl::TFont& font, std::string_view section) {
  // The theme comes in as a reference, so callers test Theme() for null before they get here.
  font.SetName(theme.GetParamStr(section, "FontName", font.Name()));
  font.SetSize(theme.GetParamInt(section, "FontSize", font.Size()));
  font.SetStyle(theme.GetParamFontStyle(section, "FontStyle", font.Style()));
  font.SetColor(theme.GetParamColor(section, "FontColor", font.Color()));
}

// A copy of the picture as a bitmap (alpha kept); null for an empty picture.
std::unique_ptr<vcl::TBitmap> BitmapOf(const vcl::TPicture* picture) {
  // The tests run from the outside in, because each one dereferences what the one before it has
  // proved. Callers choose what null means: the combo and the edits keep the picture they have,
  // the scroll bar and the Vista button take an empty bitmap instead, and the button and the
  // progress bar are handed the null itself.
  if (!picture || !picture->Graphic() || picture->Graphic()->Empty()) return nullptr;
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->Assign(*picture->Graphic());
  return bitmap;
}

// Shared by SetTitleFont and SetSubTitleFont. plainSize and plainStyle count only without a theme,
// where all four font values are fixed here. With a theme, a key missing from the section falls
// back to the label's own font, not to these two.
void InitTitle(xp::TXPLabel& label, std::string_view section, int plainSize, vcl::TFontStyles plainStyle) {
  TTheme* theme = Manager::Theme();
  vcl::TFont& font = label.Font();
  if (!theme) {
    font.SetName("Segoe UI");
    font.SetSize(plainSize);
    font.SetColor(vcl::clWindowText);
    font.SetStyle(plainStyle);
    return;
  }
  ApplyFont(*theme, font, section);
  // This rewrites the caption held at this moment. A caption assigned afterwards keeps its own
  // case until the method runs again.
  if (theme->GetParamBool(section, "UpperCase", false)) label.SetCaption(win::AsciiUpperCase(label.Caption()));
}

// The first entry whose class the component has decides; later classes join with the controls that bring them.
struct TContainerEntry {
  // Init casts without a check, so it may run only on a component for which Matches has just
  // returned true.
  std::function<bool(vcl::TComponent&)> Matches;
  std::function<void(vcl::TComponent&)> Init;
};

// Builds the test and the cast from the same T, so the two cannot disagree. The dynamic_cast also
// accepts descendants of T, which is why the order of the table's rows matters.
template <class T>
TContainerEntry Entry(void (*init)(T&)) {
  return {[](vcl::TComponent& c) { return dynamic_cast<T*>(&c) != nullptr; },
          [init](vcl::TComponent& c) { init(static_cast<T&>(c)); }};
}

// Built on the first call and then shared. A derived class must stand above its base:
// TXPDirectoryEdit comes before TCustomXPEdit, since in the other order a directory edit would
// stop at InitEdit and never get its button picture from InitDirEdit.
const std::vector<TContainerEntry>& ContainerTable() {
  static const std::vector<TContainerEntry> table = {
      Entry<xp::TXPCustomLabel>(&Manager::InitLabel),
      Entry<xp::TXPBitBtn>(&Manager::InitButton),
      Entry<xp::TXPCheckBox>(&Manager::InitCheck),
      Entry<xp::TXPRadioButton>(&Manager::InitRadio),
      Entry<xp::TXPComboBox>(&Manager::InitCombo),
      Entry<xp::TXPDirectoryEdit>(&Manager::InitDirEdit),
      Entry<xp::TCustomXPEdit>(&Manager::InitEdit),
      Entry<xp::TXPProgressBar>(&Manager::InitProgress),
      Entry<xp::TCustomXPScrollBar>(&Manager::InitScrollBar),
      Entry<xp::TVistaSpeedButton>(&Manager::InitVistaButton),
      Entry<vcl::TRichEdit>(&Manager::InitRichEdit),
      Entry<vcl::TMaskEdit>(&Manager::InitMaskEdit),
  };
  return table;
}

// Runs the one matching Init, if there is one, and then turns text smoothing off. A component
// without a row in the table still goes through the second step.
void InitComponent(vcl::TComponent& component) {
  for (const TContainerEntry& entry : ContainerTable())
    if (entry.Matches(component)) {
      entry.Init(component);
      break;
    }
  // Labels are done by now: their row is the first one, and InitLabel has already called
  // SetSmoothDraw(false).
  if (dynamic_cast<xp::TXPCustomLabel*>(&component)) return;
  // The property is looked up by name because the classes that have it need not share a base that
  // declares it. A component without it, or with one that is not Boolean or cannot be written, is
  // passed over.
  if (const vcl::TPropertyInfo* smooth = component.ClassType().FindProperty("SmoothDraw");
      smooth && smooth->Kind == vcl::TPropertyKind::Boolean && smooth->SetValue)
    smooth->SetValue(component, vcl::TValue::Identifier("False"));
}

// A library dialog's controls are members, not components of the form, so they are found through the
// control tree. Those that wrote in the form's former text colour take the new one; a red message line
// keeps its own, made light enough to read on the look's face. Lists look like the edits.
void InitLibraryControls(vcl::TWinControl& parent, vcl::TColor formerText, vcl::TColor text, vcl::TColor face) {
  // Works from the parent down and calls itself for children that are window controls, so nested
  // panels are reached to any depth.
  for (int i = 0; i < parent.ControlCount(); ++i) {
    vcl::TControl& control = *parent.Controls(i);
    // The colour has to be compared before InitComponent runs, because that may give the font a
    // theme colour and formerText would no longer match. It also means that a theme's own colour,
    // such as FontColor of the Edit section, wins over the text colour set here. A control that is
    // neither in the former colour nor a label keeps its colour in this step.
    if (control.Font().Color() == formerText)
      control.Font().SetColor(text);
    else if (dynamic_cast<xp::TXPCustomLabel*>(&control))
      control.Font().SetColor(xp::ReadableTextColor(control.Font().Color(), face, xp::kStrokeContrast));
    InitComponent(control);
    // The table has no row for list boxes, so InitComponent does not give them a look and they are
    // handled by a call of their own.
    if (auto* list = dynamic_cast<xp::TCustomXPListBox*>(&control)) TControlThemeManager::InitListBox(*list);
    if (auto* child = dynamic_cast<vcl::TWinControl*>(&control)) InitLibraryControls(*child, formerText, text, face);
  }
}

// The colour a control's text stands on: the nearest opaque face above it, with the translucent panels
// between laid over it in turn, as they are painted. None while nothing opaque holds it.
std::optional<vcl::TColor> FaceBehind(const vcl::TControl& control) {
  std::vector<const xp::TXPCustomExtPanel*> layers;
  const vcl::TControl* opaque = control.Parent();
  // Stops at the first parent that is not a transparent extended panel. A transparent panel of
  // another kind, or one with an alpha of 0, adds no colour, but the walk goes on through it.
  for (; opaque; opaque = opaque->Parent()) {
    const auto* panel = dynamic_cast<const xp::TXPCustomExtPanel*>(opaque);
    if (!panel || !panel->IsTransparent()) break;
    if (panel->Kind() == xp::epkSimple && panel->AlphaBlendValue() > 0) layers.push_back(panel);
  }
  if (!opaque) return std::nullopt;
  vcl::TColor face = opaque->Color();
  // The layers were collected from the inside out, so they are read backwards: the outermost tints
  // the opaque face first and the innermost comes last. An alpha of 51 gives a weight of 51 / 255
  // = 0.2 for the panel's colour; 300 is clamped to 255 and hides what lies below.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    face = xp::MixColors(face, (*layer)->Color(), std::clamp((*layer)->AlphaBlendValue(), 0, 255) / 255.0);
  return face;
}

// Borderless like the wizard's popups, the dialog shows its title inside, where the message boxes show
// theirs; what it holds moves down to make room. A dialog shown again keeps the title it has.
void AddLibraryDialogTitle(vcl::TCustomForm& dialog, vcl::TColor text) {
  // The name given to the label below is what this test finds. Without the test, a second showing
  // would add another title, push the controls down again and make the dialog taller again.
  if (dialog.FindComponent(kLibraryDialogTitle)) return;
  // The margin follows the screen's resolution: 16 pixels at 96 per inch, 24 at 144.
  const int margin = vcl::MulDiv(16, dialog.PixelsPerInch(), 96);
  int left = margin;
  // The title lines up with the leftmost control but never starts further right than the margin.
  // With a margin of 16, a control at 8 moves the title to 8, while controls that start at 40
  // leave it at 16.
  for (int i = 0; i < dialog.ControlCount(); ++i) left = std::min(left, dialog.Controls(i)->Left());
  auto& title = dialog.NewComponent<xp::TXPLabel>();
  title.SetName(std::string(kLibraryDialogTitle));
  title.SetSmoothDraw(false);
  // Turned off before the label gets its parent, so that joining the dialog does not replace the
  // title's font with the dialog's.
  title.SetParentFont(false);
  title.Font().SetName("Arial");
  title.Font().SetSize(12);
  title.Font().SetColor(text);
  title.SetAutoSize(true);
  title.SetCaption(dialog.Caption());
  title.SetLeft(left);
  title.SetTop(margin);
  // Read only now, because the height of an auto-sized label follows from its font and caption.
  // With a margin of 16 and a title 20 high the shift is 36: a control at 10 moves to 46, and the
  // client area grows by the same 36, so the space below the controls stays as it was.
  const int shift = margin + title.Height();
  for (int i = 0; i < dialog.ControlCount(); ++i) {
    vcl::TControl& control = *dialog.Controls(i);
    // Aligned controls are left out, since their place comes from their alignment and not from
    // Top.
    if (&control != &title && control.Align() == vcl::alNone) control.SetTop(control.Top() + shift);
  }
  dialog.SetClientHeight(dialog.ClientHeight() + shift);
  title.SetParent(&dialog);
}

}  // namespace

// The container itself is treated if it is a form, then the components it owns, one level deep.
// What a nested component owns needs a call with that component as the container.
void TControlThemeManager::InitializeContainer(vcl::TComponent& AContainer) {
  if (auto* form = dynamic_cast<vcl::TCustomForm*>(&AContainer)) InitForm(*form);
  for (int i = 0; i < AContainer.ComponentCount(); ++i) InitComponent(*AContainer.Components(i));
}

// The order matters. The former text colour is read before InitForm can replace it, the given
// colour then overrides the FontColor of the Form section, and the face passed on is the one
// InitForm has just set. The title comes last, so that the look of the controls is settled before
// their positions change. Without a theme the dialog stays as it is.
void TControlThemeManager::InitLibraryDialog(vcl::TCustomForm& ADialog, vcl::TColor ATextColor) {
  if (!Theme()) return;
  const vcl::TColor formerText = ADialog.Font().Color();
  InitForm(ADialog);
  ADialog.Font().SetColor(ATextColor);
  InitLibraryControls(ADialog, formerText, ATextColor, ADialog.Color());
  AddLibraryDialogTitle(ADialog, ATextColor);
}

// Reads the Edit section, so a list needs no keys of its own. Without a theme it is left untouched
// instead of being set to the native look.
void TControlThemeManager::InitListBox(xp::TCustomXPListBox& AList) {
  TTheme* theme = Theme();
  if (!theme) return;
  AList.SetLookAndFeel(xp::xlfCustom);
  AList.SetColor(theme->GetParamColor("Edit", "Color", AList.Color()));
  ApplyFont(*theme, AList.Font(), "Edit");
}

// With a theme the window loses its border and with it the caption bar, which is why a library
// dialog needs the title that AddLibraryDialogTitle puts inside. The plain look sets colours only
// and leaves the font's name, size and style alone.
void TControlThemeManager::InitForm(vcl::TCustomForm& AForm) {
  TTheme* theme = Theme();
  if (!theme) {
    AForm.SetBorderStyle(vcl::bsSingle);
    AForm.SetColor(vcl::clWindow);
    AForm.Font().SetColor(vcl::clWindowText);
    return;
  }
  AForm.SetBorderStyle(vcl::bsNone);
  AForm.SetColor(theme->GetParamColor("Form", "Color", AForm.Color()));
  ApplyFont(*theme, AForm.Font(), "Form");
}

// SelAttributes formats the selected text, so everything is selected first; without that the text
// already loaded would keep its old format. Setting the selection start to 0 at the end drops the
// selection and puts the caret at the top.
void TControlThemeManager::InitRichEdit(vcl::TRichEdit& AEdit) {
  TTheme* theme = Theme();
  AEdit.SelectAll();
  if (!theme) {
    AEdit.SetColor(vcl::clWindow);
    AEdit.SelAttributes().SetColor(vcl::clWindowText);
  } else {
    AEdit.SetColor(theme->GetParamColor("RichEdit", "Color", AEdit.Color()));
    vcl::TTextAttributes& text = AEdit.SelAttributes();
    // The three values are read before the first is written, so the fallbacks describe the text as
    // it was before this method touched it. The section's FontStyle is not used here.
    std::string name = theme->GetParamStr("RichEdit", "FontName", text.Name());
    int size = theme->GetParamInt("RichEdit", "FontSize", text.Size());
    vcl::TColor color = theme->GetParamColor("RichEdit", "FontColor", text.Color());
    text.SetName(name);
    text.SetSize(size);
    text.SetColor(color);
  }
  AEdit.SetSelStart(0);
}

// Takes its values from the Edit section but leaves out FontName, so ApplyFont does not fit here.
// The control keeps its own typeface in both looks.
void TControlThemeManager::InitMaskEdit(vcl::TMaskEdit& AEdit) {
  TTheme* theme = Theme();
  if (!theme) {
    AEdit.Font().SetColor(vcl::clBtnText);
    return;
  }
  AEdit.SetColor(theme->GetParamColor("Edit", "Color", AEdit.Color()));
  AEdit.Font().SetSize(theme->GetParamInt("Edit", "FontSize", AEdit.Font().Size()));
  AEdit.Font().SetStyle(theme->GetParamFontStyle("Edit", "FontStyle", AEdit.Font().Style()));
  AEdit.Font().SetColor(theme->GetParamColor("Edit", "FontColor", AEdit.Font().Color()));
}

void TControlThemeManager::InitVeilWindow(TVeilWindow& AVeil) {
  TTheme* theme = Theme();
  if (!theme) {
    // The plain look's window is light: what waits fades towards its face instead of turning into a black
    // block, and its dark text keeps 3:1 there.
    AVeil.SetColor(vcl::clWindow);
    AVeil.SetAlphaBlendValue(kPlainVeilAlpha);
    return;
  }
  AVeil.SetColor(theme->GetParamColor("VeilWindow", "Color", AVeil.Color()));
  // The mask keeps the low eight bits and so wraps instead of clamping: 255 stays 255, but 256
  // becomes 0 and 300 becomes 44. A theme's value belongs between 0 and 255.
  AVeil.SetAlphaBlendValue(
      static_cast<std::uint8_t>(theme->GetParamInt("VeilWindow", "AlphaBlendValue", AVeil.AlphaBlendValue()) & 0xFF));
}

// With a theme the label's font stays as it is; titles, links and group captions get theirs from
// methods of their own.
void TControlThemeManager::InitLabel(xp::TXPCustomLabel& ALabel) {
  ALabel.SetSmoothDraw(false);
  if (!Theme()) ALabel.Font().SetColor(vcl::clWindowText);
}

// Call this after InitializeContainer, which treats a link as an ordinary label and in the plain
// look paints it in the window's text colour. The label also needs its parent, and the panels
// around it their final colours and alpha, because FaceBehind reads them once, here; a later
// change of face does not adjust the link again.
void TControlThemeManager::InitLinkLabel(xp::TXPCustomLabel& ALabel) {
  ALabel.SetSmoothDraw(false);
  // A working copy: the changes below reach the label only through SetHotTrack at the end.
  xp::TXPHotTrack hotTrack = ALabel.HotTrack();
  ALabel.Font().SetColor(vcl::clHotLight);
  hotTrack.HotFontColor = vcl::clHotLight;
  // The desktop's link colour set above serves as the fallback, so a theme without FontColor or
  // HotFontColor still shows a recognisable link.
  if (TTheme* theme = Theme()) {
    std::string section = GetControlSection(ALabel, "LinkLabel");
    ALabel.Font().SetColor(theme->GetParamColor(section, "FontColor", ALabel.Font().Color()));
    hotTrack.HotFontColor = theme->GetParamColor(section, "HotFontColor", hotTrack.HotFontColor);
  }
  // A link reads like the text around it: the desktop's or a theme's blue is lightened on a dark face and
  // darkened on a light one.
  if (const std::optional<vcl::TColor> face = FaceBehind(ALabel)) {
    ALabel.Font().SetColor(xp::ReadableTextColor(ALabel.Font().Color(), *face, xp::kStrokeContrast));
    hotTrack.HotFontColor = xp::ReadableTextColor(hotTrack.HotFontColor, *face, xp::kStrokeContrast);
  }
  hotTrack.TrackFontColor = true;
  hotTrack.TrackFontStyle = false;
  hotTrack.TrackCursor = true;
  hotTrack.HotCursor = vcl::crHandPoint;
  ALabel.SetHotTrack(hotTrack);
  ALabel.SetSunkenDisabled(false);
}

// The plain branch undoes the look, the style and the colours, so a button can go back to the
// native look. With a theme the values come from the section found for this button, except for the
// caption rules, which InitButtonText reads from the general Button section.
void TControlThemeManager::InitButton(xp::TXPBitBtn& AButton) {
  TTheme* theme = Theme();
  if (!theme) {
    AButton.SetLookAndFeel(xp::xlfNative);
    AButton.SetStyle(xp::xpbsWindows);
    AButton.SetColor(vcl::clBtnFace);
    AButton.Font().SetColor(vcl::clBtnText);
    return;
  }
  std::string section = GetControlSection(AButton, "Button");
  AButton.SetLookAndFeel(xp::xlfCustom);
  AButton.SetColor(theme->GetParamColor(section, "Color", AButton.Color()));
  ApplyFont(*theme, AButton.Font(), section);
  AButton.SetCustomImage(BitmapOf(theme->GetParamImage(section, "Image")));
  // The look's disabled text, which stays readable on its faces, not the desktop's grey.
  AButton.SetDisabledTextColor(theme->GetParamColor(section, "DisabledTextColor", DefaultColors().DisabledTextColor));
  // Its faces show which button Enter presses, but only a focus mark shows which one Space presses.
  AButton.SetDrawFocusRect(true);
  InitButtonText(AButton);
}

// Kept apart from InitButton so that it can run again after a new caption is set. Ampersands go
// first, then the case changes: "&Next" becomes "Next" and then "NEXT". A doubled "&&" disappears
// as well, since std::erase removes all of them. A second run changes nothing more.
void TControlThemeManager::InitButtonText(xp::TXPBitBtn& AButton) {
  TTheme* theme = Theme();
  if (!theme) return;
  std::string caption = AButton.Caption();
  if (theme->GetParamBool("Button", "RemoveAccelerators", false)) std::erase(caption, '&');
  if (theme->GetParamBool("Button", "UpperCase", false)) caption = win::AsciiUpperCase(caption);
  AButton.SetCaption(caption);
}

// Reads no font from the theme, so the text keeps the font it has. The caption is extended in
// place, so this should run once for a caption: a second run would put four spaces in front
// instead of two.
void TControlThemeManager::InitCheck(xp::TXPCheckBox& ACheck) {
  if (!Theme()) {
    ACheck.SetLookAndFeel(xp::xlfNative);
    ACheck.Font().SetColor(vcl::clWindowText);
    return;
  }
  ACheck.SetLookAndFeel(xp::xlfCustom);
  ACheck.SetCheckImage(Theme()->Check().Image());
  ACheck.SetCaption(CheckCaption(ACheck.Caption()));
}

std::string TControlThemeManager::CheckCaption(std::string_view ACaption) {
  return Theme() ? "  " + std::string(ACaption) : std::string(ACaption);
}

// Follows the same rules as InitCheck, including the caption that is extended in place; only the
// picture comes from another section.
void TControlThemeManager::InitRadio(xp::TXPRadioButton& ARadio) {
  if (!Theme()) {
    ARadio.SetLookAndFeel(xp::xlfNative);
    ARadio.Font().SetColor(vcl::clWindowText);
    return;
  }
  ARadio.SetLookAndFeel(xp::xlfCustom);
  ARadio.SetCheckImage(Theme()->Radio().Image());
  ARadio.SetCaption(CheckCaption(ARadio.Caption()));
}

void TControlThemeManager::InitCombo(xp::TXPComboBox& ACombo) {
  TTheme* theme = Theme();
  if (!theme) {
    ACombo.SetLookAndFeel(xp::xlfNative);
    ACombo.Font().SetColor(vcl::clBtnText);
    return;
  }
  ACombo.SetLookAndFeel(xp::xlfCustom);
  // Owner drawing makes the list ask OnDrawItem for its rows, and so the theme's row colours and
  // separators can appear.
  ACombo.SetStyle(xp::csOwnerDrawFixed);
  xp::TXPPopupListBox& list = ACombo.PopupListBox();
  // The combo is captured by reference and its colours are worked out anew for each row drawn, so
  // a later change of its font or colours shows at the next drawing. The handler must not be used
  // after the combo is gone.
  list.OnDrawItem = [&ACombo](vcl::TWinControl* control, int index, const vcl::TRect& rect, xp::TOwnerDrawState state) {
    auto& listBox = static_cast<xp::TCustomXPListBox&>(*control);
    DrawComboItem(listBox.Canvas(), listBox.Items()[index], ACombo.Font(), index, rect,
                  state.Contains(xp::odSelected), ComboItemColors(ACombo));
  };
  ACombo.SetColor(theme->GetParamColor("Combo", "Color", ACombo.Color()));
  // Disabled, it keeps the look's face instead of the desktop's light one; its text dims on it.
  ACombo.SetDisabledColor(theme->GetParamColor("Combo", "DisabledColor", ACombo.Color()));
  ApplyFont(*theme, ACombo.Font(), "Combo");
  ACombo.SetFrameColor(theme->GetParamColor("Combo", "FrameColor", ACombo.FrameColor()));
  ACombo.SetSelectedColor(theme->GetParamColor("Combo", "SelectedColor", ACombo.SelectedColor()));
  ACombo.SetSelectedTextColor(theme->GetParamColor("Combo", "SelectedTextColor", ACombo.SelectedTextColor()));
  // Without a picture in the theme the combo keeps the one it has.
  if (auto bitmap = BitmapOf(&theme->Combo().BackImage())) ACombo.SetBackImage(*bitmap);
  if (auto bitmap = BitmapOf(&theme->Combo().ButtonImage())) ACombo.ButtonImage().Assign(*bitmap);
  // The scroll bar belongs to the popup list and is themed together with the combo.
  InitScrollBar(list.VertScrollBar());
}

// Rewrites the items in place, so call it after the list is filled; items added later keep their
// case.
void TControlThemeManager::InitComboItems(xp::TXPComboBox& ACombo) {
  TTheme* theme = Theme();
  if (!theme || !theme->GetParamBool("Combo", "UpperCase", false)) return;
  xp::TXPListBoxStrings& items = ACombo.Items();
  for (int i = 0; i < items.Count(); ++i) items.Put(i, win::AsciiUpperCase(items[i]));
}

// Starts from the combo's own colours, so the result is usable without a theme. InitCombo has
// already stored the two selected colours in the combo, which is why only the other three are
// looked up here. The separator starts in the combo's face colour and stands out only where
// SeparatorColor differs from it.
TComboItemColors TControlThemeManager::ComboItemColors(xp::TXPComboBox& ACombo) {
  TComboItemColors colors{ACombo.Color(), ACombo.Font().Color(), ACombo.Color(), ACombo.SelectedColor(),
                          ACombo.SelectedTextColor()};
  if (TTheme* theme = Theme()) {
    colors.Unselected = theme->GetParamColor("Combo", "UnselectedColor", colors.Unselected);
    colors.UnselectedText = theme->GetParamColor("Combo", "UnselectedTextColor", colors.UnselectedText);
    colors.Separator = theme->GetParamColor("Combo", "SeparatorColor", colors.Separator);
  }
  return colors;
}

void TControlThemeManager::InitEdit(xp::TCustomXPEdit& AEdit) {
  TTheme* theme = Theme();
  if (!theme) {
    AEdit.SetLookAndFeel(xp::xlfNative);
    AEdit.Font().SetColor(vcl::clBtnText);
    return;
  }
  AEdit.SetLookAndFeel(xp::xlfCustom);
  AEdit.SetColor(theme->GetParamColor("Edit", "Color", AEdit.Color()));
  // Falls back to the face set just above, so a disabled edit keeps the theme's colour when the
  // section has no DisabledColor.
  AEdit.SetDisabledColor(theme->GetParamColor("Edit", "DisabledColor", AEdit.Color()));
  ApplyFont(*theme, AEdit.Font(), "Edit");
  if (auto bitmap = BitmapOf(&theme->Edit().BackImage())) AEdit.SetBackImage(*bitmap);
}

// InitEdit deals with both looks, including the native one; only the button picture is added here,
// and only with a theme.
void TControlThemeManager::InitDirEdit(xp::TXPDirectoryEdit& AEdit) {
  InitEdit(AEdit);
  TTheme* theme = Theme();
  if (!theme) return;
  if (auto bitmap = BitmapOf(&theme->DirEdit().ButtonImage())) AEdit.ButtonImage().Assign(*bitmap);
}

void TControlThemeManager::InitVistaButton(xp::TVistaSpeedButton& AButton) {
  TTheme* theme = Theme();
  if (!theme) {
    AButton.SetLookAndFeel(xp::xlfNative);
    return;
  }
  AButton.SetLookAndFeel(xp::xlfCustom);
  AButton.SetOptions(AButton.Options().Include(xp::vsbDrawHintCaption));
  AButton.SetHintCaptionRows(2);
  ApplyFont(*theme, AButton.Font(), "Button");
  // Always the plain button section: these buttons have no sections of their own.
  auto image = BitmapOf(theme->GetParamImage("Button", "Image"));
  // This button's setter is given a bitmap and not a pointer, so null must not be dereferenced. An
  // empty bitmap stands in when the theme has no picture.
  if (!image) image = std::make_unique<vcl::TBitmap>();
  AButton.SetCustomImage(*image);
}

void TControlThemeManager::InitProgress(xp::TXPProgressBar& AProgress) {
  TTheme* theme = Theme();
  if (!theme) {
    AProgress.SetLookAndFeel(xp::xlfNative);
    return;
  }
  AProgress.SetLookAndFeel(xp::xlfCustom);
  AProgress.SetSmooth(true);
  AProgress.SetBackImage(BitmapOf(&theme->Progress().BackImage()));
  AProgress.SetBarImage(BitmapOf(&theme->Progress().BarImage()));
  // Without pictures the bar is drawn in colours: its empty part is the look's own well, the colour of
  // its fields, not the desktop's button face.
  const vcl::TColor well = theme->GetParamColor("Edit", "Color", AProgress.BackgroundColor());
  // The choice falls through three steps: BackgroundColor of the Progress section, then Color of
  // the Edit section, then the colour the bar already has.
  AProgress.SetBackgroundColor(theme->GetParamColor("Progress", "BackgroundColor", well));
}

// Inner and outer panels differ only in alpha and border colour; the other keys are shared. An
// inner panel without InnerAlphaBlendValue keeps its own alpha and does not take the outer one.
// The simple kind and the transparency set here are what FaceBehind looks for, so panels should be
// set up before the link labels on them.
void TControlThemeManager::InitTransPanel(xp::TXPExtPanel& AControl, bool AInner) {
  TTheme* theme = Theme();
  if (!theme) return;
  AControl.SetKind(xp::epkSimple);
  AControl.SetAlphaBlendValue(
      theme->GetParamInt("Panel", AInner ? "InnerAlphaBlendValue" : "AlphaBlendValue", AControl.AlphaBlendValue()));
  AControl.SetBorderColor(
      theme->GetParamColor("Panel", AInner ? "InnerBorderColor" : "BorderColor", AControl.BorderColor()));
  AControl.SetColor(theme->GetParamColor("Panel", "Color", AControl.Color()));
  AControl.SetRadius(theme->GetParamInt("Panel", "Radius", AControl.Radius()));
  AControl.SetRoundCorners(theme->GetParamBool("Panel", "RoundCorners", AControl.RoundCorners()));
  AControl.SetShowBorder(theme->GetParamBool("Panel", "ShowBorder", AControl.ShowBorder()));
  AControl.SetTransparent(true);
}

// Sets no alpha, so an alpha above 0 that the panel already has still counts as a layer in
// FaceBehind.
void TControlThemeManager::InitPageNavigator(xp::TXPExtPanel& AControl) {
  TTheme* theme = Theme();
  if (!theme) return;
  AControl.SetKind(xp::epkSimple);
  AControl.SetTransparent(true);
  ApplyFont(*theme, AControl.Font(), "PageNavigator");
}

void TControlThemeManager::InitScrollBar(xp::TCustomXPScrollBar& AScrollBar) {
  TTheme* theme = Theme();
  if (!theme) {
    AScrollBar.SetLookAndFeel(xp::xlfNative);
    return;
  }
  AScrollBar.SetLookAndFeel(xp::xlfCustom);
  TScrollBarTheme& pictures = theme->ScrollBar();
  // Pairs each picture of the bar with its source in the theme, so that the four go through the
  // same steps.
  const std::pair<vcl::TBitmap*, vcl::TPicture*> images[] = {
      {&AScrollBar.ArrowImage(), &pictures.ArrowImage()},
      {&AScrollBar.ButtonImage(), &pictures.ButtonImage()},
      {&AScrollBar.ShaftImage(), &pictures.ShaftImage()},
      {&AScrollBar.ThumbImage(), &pictures.ThumbImage()}};
  bool anyPicture = false;
  for (auto [target, picture] : images) {
    auto bitmap = BitmapOf(picture);
    if (!bitmap) bitmap = std::make_unique<vcl::TBitmap>();  // a missing file leaves an empty picture
    // Assigned even when empty, so that no picture from an earlier look stays behind.
    target->Assign(*bitmap);
    anyPicture = anyPicture || !target->Empty();
  }
  // Without pictures the look draws plain faces, in the desktop's light colours unless told otherwise:
  // light bars in a dark window. They take the section's colours, by default shades of the edits' face
  // and text, which the bar scrolls.
  const vcl::TColor face = theme->GetParamColor("Edit", "Color", vcl::clNone);
  // One picture out of four is enough to keep the bar's colours as they are. clNone as the
  // fallback marks an Edit section without Color: there is then no face to derive shades from.
  if (anyPicture || face == vcl::clNone) return;
  const vcl::TColor ink = theme->GetParamColor("Edit", "FontColor", vcl::clWindowText);
  // A key in the ScrollBar section wins; otherwise the shade lies between face and ink. With a
  // black face and white ink, 0.25 gives a grey of about 64 and 0.4 one of 102, so a button
  // brightens under the mouse, while 0 is the face itself.
  auto shade = [&](const char* key, double towardsInk) {
    return theme->GetParamColor("ScrollBar", key, xp::MixColors(face, ink, towardsInk));
  };
  AScrollBar.SetShaftColor(shade("ShaftColor", 0));
  AScrollBar.SetButtonColor(shade("ButtonColor", 0.25));
  AScrollBar.SetHotButtonColor(shade("HotButtonColor", 0.4));
  AScrollBar.SetFrameColor(shade("FrameColor", 0.3));
  AScrollBar.SetDisabledLightColor(shade("DisabledColor", 0));
  AScrollBar.SetDisabledDarkColor(shade("DisabledFrameColor", 0.15));
}

// Without a theme the control keeps its font.
void TControlThemeManager::SetGroupFont(vcl::TControl& AControl) {
  if (TTheme* theme = Theme()) ApplyFont(*theme, AControl.Font(), "GroupLabel");
}

void TControlThemeManager::SetTitleFont(xp::TXPLabel& ALabel) { InitTitle(ALabel, "Title", 16, {vcl::fsBold}); }

void TControlThemeManager::SetSubTitleFont(xp::TXPLabel& ALabel) { InitTitle(ALabel, "SubTitle", 11, {}); }

// Draws one row from back to front: face, separator, text. The background must be filled first, as
// it covers the whole rectangle.
void TControlThemeManager::DrawComboItem(vcl::TCanvas& ACanvas, std::string_view AText, vcl::TFont& AFont, int Index,
                                         const vcl::TRect& Rect, bool Selected, const TComboItemColors& Colors) {
  vcl::TColor back = Selected ? Colors.Selected : Colors.Unselected;
  vcl::TColor text = Selected ? Colors.SelectedText : Colors.UnselectedText;
  ACanvas.Brush().SetColor(back);
  ACanvas.FillRect(Rect);
  // The first row has nothing above it to be separated from. For the others the top line is first
  // drawn across the full width in the unselected colour, even in a selected row, and then the
  // separator goes over it, 10 pixels in from each side: in a row from 0 to 200 it runs from 10 to
  // 190.
  if (Index > 0) {
    ACanvas.Pen().SetColor(Colors.Unselected);
    ACanvas.MoveTo(Rect.Left, Rect.Top);
    ACanvas.LineTo(Rect.Right, Rect.Top);
    ACanvas.Pen().SetColor(Colors.Separator);
    ACanvas.MoveTo(Rect.Left + 10, Rect.Top);
    ACanvas.LineTo(Rect.Right - 10, Rect.Top);
  }
  vcl::TRect textRect{Rect.Left + 2, Rect.Top, Rect.Right - 2, Rect.Bottom};
  xp::DrawControlText(ACanvas, textRect, AText, AFont, text, vcl::taLeftJustify, vcl::tlCenter, {}, vcl::epNone);
}

}  // namespace quenor::wizard

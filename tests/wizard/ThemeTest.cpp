// The installer theme: "Theme.ini" values of every kind, pictures with their screen-density variants,
// control sections, the control operations with and without a theme, and combo items.
#include <functional>
#include <memory>

#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "controls/containers/buttons/VistaControls.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/VeilWindow.h"
#include "platform/vcl/controls/standard/TMaskEdit.h"
#include "platform/vcl/richedit/TRichEdit.h"

namespace quenor::wizard::test {
namespace {

using Manager = TControlThemeManager;

// Each test here writes a theme folder, hands it to the manager and then reads the result through
// the theme, through the `Init...` calls, or from pixels drawn on a bitmap. The manager is static
// and shared, so a test that goes through several themes calls `Finalize` between them. Pictures
// are mostly written after `Load`, which works because the theme opens a picture when it is asked
// for, not when the ini is read.
class ThemeTest : public WizardTest {
 protected:
  // Uses `EXPECT_NE` because an `ASSERT_` macro returns without a value and does not compile in a
  // function that returns a reference. A null theme is therefore reported first and then
  // dereferenced. The reference is to the manager's current theme, so take it again after another
  // `Load` or `Finalize`.
  TTheme& Load(const std::string& ini) {
    Manager::Initialize(MakeTheme({{"Theme.ini", ini}}));
    TTheme* theme = Manager::Theme();
    EXPECT_NE(theme, nullptr);
    return *theme;
  }
  // The message of what `call` raises; empty when it raises nothing.
  static std::string Raised(const std::function<void()>& call) {
    // Only exceptions derived from `std::exception` are turned into text; others pass through and
    // fail the test by themselves. Callers compare the whole message, so the wording, including
    // the file, section and key at its end, is part of what is tested.
    try {
      call();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(ThemeTest, ValuesOfEveryKindWithTheirDefaultsAndErrors) {
  // The last line opens a second section that differs from `[Form]` only in case and has no keys.
  // The lookups below still find the values of the first, so an empty repeat must not hide them.
  TTheme& theme = Load(
      "; comment\n"
      "[Form]\n"
      "  FontName = 'Segoe UI'  \n"
      "PlainName=Segoe UI\n"
      "FontSize='9'\n"
      "Size2=$10\n"
      "Size3=0x10\n"
      "Empty=\n"
      "Color=$00336699\n"
      "Named=clWhite\n"
      "System=clBtnFace\n"
      "Bad=Purple\n"
      "NoStyle=[]\n"
      "Bold=[fsBold, fsItalic]\n"
      "Blanks=[ fsUnderline fsStrikeOut ]\n"
      "Unbracketed=fsBold\n"
      "Wavy=[fsBold, fsWavy]\n"
      "Yes=TRUE\n"
      "No=false\n"
      "Number=2\n"
      "Zero=0\n"
      "Maybe=perhaps\n"
      "[form]\n");
  // Blanks around the key and the value go first, then the quotes: `  FontName = 'Segoe UI'  `
  // reads as Segoe UI. Section and key are matched without regard to case.
  EXPECT_EQ(theme.GetParamStr("Form", "FontName", "x"), "Segoe UI");
  EXPECT_EQ(theme.GetParamStr("FORM", "fontname", "x"), "Segoe UI");
  EXPECT_EQ(theme.GetParamStr("Form", "PlainName", "x"), "Segoe UI");
  EXPECT_EQ(theme.GetParamStr("Form", "Missing", "x"), "x");

  // The fallback is 7, a number that no key holds, so a 7 means the value was not used. `'9'`
  // keeps its quotes when read as a number and so falls back, while `$10` and `0x10` are both
  // hexadecimal 16. Plain text falls back too, without raising.
  struct IntCase {
    const char* key;
    int expected;
  } ints[] = {{"FontSize", 7}, {"Size2", 16}, {"Size3", 16}, {"Empty", 7}, {"Missing", 7}, {"PlainName", 7}};
  for (const auto& c : ints) EXPECT_EQ(theme.GetParamInt("Form", c.key, 7), c.expected) << c.key;

  // For readable values the fallback is the opposite of the expected answer, so a reader that
  // ignored the file would fail. `2` counts as true because it is not zero. `perhaps` is tried
  // with both fallbacks, to show that unreadable text gives the fallback and not a fixed answer.
  struct BoolCase {
    const char* key;
    bool fallback, expected;
  } bools[] = {{"Yes", false, true}, {"No", true, false}, {"Number", false, true}, {"Zero", true, false},
               {"Maybe", true, true}, {"Maybe", false, false}, {"Empty", true, true}, {"Missing", false, false}};
  for (const auto& c : bools) EXPECT_EQ(theme.GetParamBool("Form", c.key, c.fallback), c.expected) << c.key;

  // Colour values hold blue, green and red from the high byte to the low one. In `$00336699` the
  // low byte 0x99 is red, 0x66 is green and 0x33 is blue, hence the reversed look of the `RGB`
  // arguments.
  EXPECT_EQ(theme.GetParamColor("Form", "Color", 0), vcl::RGB(0x99, 0x66, 0x33));
  EXPECT_EQ(theme.GetParamColor("Form", "Named", 0), vcl::clWhite);
  // A system colour comes back as its symbolic value, not as the colour the desktop currently
  // gives it.
  EXPECT_EQ(theme.GetParamColor("Form", "System", 0), vcl::clBtnFace);
  EXPECT_EQ(theme.GetParamColor("Form", "Empty", vcl::clRed), vcl::clRed);
  // An empty colour gives the default, but one that cannot be read raises, unlike the numbers and
  // booleans above. The message names file, section and key so that the author of a theme can find
  // the line.
  EXPECT_EQ(Raised([&] { theme.GetParamColor("Form", "Bad", 0); }),
            "'Purple' is not a valid integer value (Theme.ini [Form] Bad)");

  const vcl::TFontStyles bold{vcl::fsBold};
  // `[]` is a value of its own, the empty set, and replaces the bold default. Only a missing key
  // leaves the default in place, as the `Missing` case shows. Names inside the brackets may be
  // parted by commas or by blanks alone.
  EXPECT_EQ(theme.GetParamFontStyle("Form", "NoStyle", bold), vcl::TFontStyles{});
  EXPECT_EQ(theme.GetParamFontStyle("Form", "Bold", {}), (vcl::TFontStyles{vcl::fsBold, vcl::fsItalic}));
  EXPECT_EQ(theme.GetParamFontStyle("Form", "Blanks", {}), (vcl::TFontStyles{vcl::fsUnderline, vcl::fsStrikeOut}));
  EXPECT_EQ(theme.GetParamFontStyle("Form", "Missing", bold), bold);
  EXPECT_EQ(Raised([&] { theme.GetParamFontStyle("Form", "Unbracketed", {}); }),
            "Invalid font style format: fsBold (Theme.ini [Form] Unbracketed)");
  EXPECT_EQ(Raised([&] { theme.GetParamFontStyle("Form", "Wavy", {}); }),
            "Invalid font style: fsWavy (Theme.ini [Form] Wavy)");
}

// An existing folder is enough to make a theme; the ini is optional. Each getter then answers its
// default, and the control sections still exist as objects: `Background()` returns a picture that
// merely has no graphic, while `GetParamImage` answers null.
TEST_F(ThemeTest, AThemeFolderWithoutIniAnswersDefaults) {
  Manager::Initialize(MakeTheme({}));
  TTheme* theme = Manager::Theme();
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->GetParamStr("Form", "FontName", "'x'"), "'x'");  // the default is not unquoted
  EXPECT_EQ(theme->GetParamColor("Form", "Color", vcl::clRed), vcl::clRed);
  EXPECT_FALSE(theme->SectionExists("Form"));
  EXPECT_EQ(theme->Form().Background().Graphic(), nullptr);
  EXPECT_EQ(theme->GetParamImage("Form", "Image"), nullptr);
  EXPECT_EQ(theme->PageNavigator().ItemHeight(), 20);
  EXPECT_EQ(theme->PageNavigator().InactiveFontColor(), vcl::clGrayText);
}

TEST_F(ThemeTest, OptionsWithoutAThemeAndFromTheFile) {
  Manager::Initialize("C:\\Payload\\NoTheme");
  EXPECT_EQ(Manager::Theme(), nullptr);
  EXPECT_FALSE(Manager::IsThemeLoaded());
  TThemeOptions options = Manager::Options();
  EXPECT_TRUE(options.ShowSettings);
  EXPECT_TRUE(options.ShowLicenseAgreeButtons);
  // The three options that start switched off are joined with `||`, so any one of them being true
  // fails the check.
  EXPECT_FALSE(options.ShowPageNavigator || options.CenterFinishButton || options.ShowRunButton);

  // A folder that appears later is still found.
  MakeTheme({{"Theme.ini", "[Options]\nShowSettings=False\nShowRunButton=1\n"}});
  // A second `Initialize` points the manager at another folder and replaces the earlier answer of
  // no theme. The file then sets two options, and `ShowLicenseAgreeButtons`, which it leaves out,
  // keeps its default of true.
  Manager::Initialize("C:\\Payload\\Theme");
  options = Manager::Options();
  EXPECT_TRUE(Manager::IsThemeLoaded());
  EXPECT_FALSE(options.ShowSettings);
  EXPECT_TRUE(options.ShowRunButton);
  EXPECT_TRUE(options.ShowLicenseAgreeButtons);
}

// There is one `Initialize` and no second one after the folder is made. `Theme()` must therefore
// look again after a null answer instead of remembering it.
TEST_F(ThemeTest, AFolderMadeAfterTheFirstLookIsFoundLater) {
  Manager::Initialize("C:\\Payload\\Theme");
  EXPECT_EQ(Manager::Theme(), nullptr);
  MakeTheme({});
  EXPECT_NE(Manager::Theme(), nullptr);
}

// Three sections cover the three situations: `[Form]` has a plain picture and an `_x2` one,
// `[Button]` only a plain one, and `[Edit]` names a file that is not there yet. The pictures
// differ in size, so a width tells which file was decoded.
TEST_F(ThemeTest, PicturesTakeTheDoubleSizeVariantAbove143PixelsPerInch) {
  TTheme& theme = Load("[Form]\nImage=BACKGROUND.png\n[Button]\nImage=button.png\n[Edit]\nImage=missing.png\n");
  WritePng(Host("C:\\Payload\\Theme\\BACKGROUND.png"), 4, 3, 0x102030, true);
  WritePng(Host("C:\\Payload\\Theme\\BACKGROUND_x2.png"), 8, 6, 0x102030, true);
  WritePng(Host("C:\\Payload\\Theme\\button.png"), 5, 5, 0x405060, true);
  const std::string folder = "C:\\Payload\\Theme\\";

  // At 144 the `_x2` file is taken if it exists, otherwise the plain one, and with neither the
  // name is empty. `GetParamFileName` does not look at the density and still gives the plain name.
  vcl::Screen().SetPixelsPerInch(144);
  EXPECT_EQ(theme.GetParamImageFileName("Form", "Image"), folder + "BACKGROUND_x2.png");
  EXPECT_EQ(theme.GetParamImageFileName("Button", "Image"), folder + "button.png");
  EXPECT_EQ(theme.GetParamImageFileName("Edit", "Image"), "");
  EXPECT_EQ(theme.GetParamFileName("Form", "Image"), folder + "BACKGROUND.png");
  vcl::Screen().SetPixelsPerInch(120);
  EXPECT_EQ(theme.GetParamImageFileName("Form", "Image"), folder + "BACKGROUND.png");
  // The background is asked for after the density went back to 120, so its width is 4, from the
  // plain 4 by 3 file. The double-size file would give 8.
  EXPECT_EQ(theme.Form().Background().Width(), 4);
  EXPECT_EQ(theme.Edit().BackImage().Graphic(), nullptr);

  vcl::TPicture* first = theme.GetParamImage("Button", "Image");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(theme.GetParamImage("Button", "Image"), first);  // decoded once, shared
  EXPECT_EQ(theme.GetParamImage("Edit", "Image"), nullptr);
  // A picture that appears later is loaded then: failures are not cached.
  WritePng(Host("C:\\Payload\\Theme\\missing.png"), 2, 2, 0, false);
  EXPECT_NE(theme.GetParamImage("Edit", "Image"), nullptr);
}

// One file has no alpha channel and the other has one, and both must end up with one. The centre
// pixel of each 3 by 3 picture must be 255, fully opaque, so the added channel must not make the
// picture vanish when it is blended.
TEST_F(ThemeTest, APngWithoutAlphaIsGivenOne) {
  TTheme& theme = Load("[Check]\nImage=opaque.png\n[Radio]\nImage=alpha.png\n");
  WritePng(Host("C:\\Payload\\Theme\\opaque.png"), 3, 3, 0xFF0000, false);
  WritePng(Host("C:\\Payload\\Theme\\alpha.png"), 3, 3, 0x00FF00, true);
  for (vcl::TPicture* picture : {&theme.Check().Image(), &theme.Radio().Image()}) {
    auto* png = dynamic_cast<vcl::TPngImage*>(picture->Graphic());
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(png->HasAlpha());
    EXPECT_EQ(png->AlphaScanline(1)[1], 255);
  }
}

// `|` cannot be part of a Windows path. Such a name raises, whereas a well-formed name of a file
// that does not exist quietly gives an empty string.
TEST_F(ThemeTest, InvalidPathCharactersInAPictureNameRaise) {
  TTheme& theme = Load("[Form]\nImage=a|b.png\n");
  EXPECT_EQ(Raised([&] { theme.GetParamImageFileName("Form", "Image"); }), "Invalid characters in path");
}

// The lookup tries `Button.<owner>.<name>`, then `Button.<name>`, then `Button`, and takes the
// first section that exists. `Button_Back` has no section under its form, so the second form
// answers; `Button_Cancel` has neither.
TEST_F(ThemeTest, ControlSectionsGoFromOwnerAndNameToTheBase) {
  Load("[Button.InstallerForm.Button_Next]\nColor=1\n[Button.Button_Back]\nColor=2\n[Button]\nColor=3\n");
  vcl::TForm form;
  form.SetName("InstallerForm");
  auto& next = form.NewComponent<xp::TXPBitBtn>();
  next.SetName("Button_Next");
  auto& back = form.NewComponent<xp::TXPBitBtn>();
  back.SetName("Button_Back");
  auto& cancel = form.NewComponent<xp::TXPBitBtn>();
  cancel.SetName("Button_Cancel");
  // This button bears the name of a themed one but has no owner, so the section with the form's
  // name does not apply. As there is no `[Button.Button_Next]` either, the base section is left.
  xp::TXPBitBtn unowned;
  unowned.SetName("Button_Next");
  EXPECT_EQ(Manager::GetControlSection(next, "Button"), "Button.InstallerForm.Button_Next");
  EXPECT_EQ(Manager::GetControlSection(back, "Button"), "Button.Button_Back");
  EXPECT_EQ(Manager::GetControlSection(cancel, "Button"), "Button");
  EXPECT_EQ(Manager::GetControlSection(unowned, "Button"), "Button");

  // Every section has a different colour, so the colours show that `InitButton` reads the same
  // section that `GetControlSection` names.
  Manager::InitButton(next);
  Manager::InitButton(back);
  Manager::InitButton(cancel);
  EXPECT_EQ(next.Color(), 1);
  EXPECT_EQ(back.Color(), 2);
  EXPECT_EQ(cancel.Color(), 3);
}

TEST_F(ThemeTest, ButtonsFontsAndCaptionsFromTheTheme) {
  // The button's own section gives its look; its caption follows section "Button" only.
  Load("[Button]\nRemoveAccelerators=True\nUpperCase=True\nFontName=Other\n"
       "[Button.Box.Button_One]\nFontName='DejaVu Sans'\nFontSize='9'\nFontStyle=[]\nFontColor=$FFFFFF\n"
       "Image=button.png\nRemoveAccelerators=False\n");
  // The button below is `Button_One` on form `Box`, so `[Button.Box.Button_One]` is its section,
  // and its font name wins over `Other` from `[Button]`. The caption goes the other way: the
  // section's own `RemoveAccelerators=False` has no effect, and `&Yes` loses its ampersand and
  // then becomes YES.
  WritePng(Host("C:\\Payload\\Theme\\button.png"), 6, 4, 0x808080, false);
  vcl::TForm form;
  form.SetName("Box");
  auto& button = form.NewComponent<xp::TXPBitBtn>();
  button.SetName("Button_One");
  button.SetCaption("&Yes");
  // Size and style are set beforehand so that both outcomes can be seen. `'9'` in quotes is no
  // number and leaves the 12, while `FontStyle=[]` is a real value and clears the bold.
  button.Font().SetSize(12);
  button.Font().SetStyle({vcl::fsBold});
  Manager::InitButton(button);
  EXPECT_EQ(button.LookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(button.Font().Name(), "DejaVu Sans");
  EXPECT_EQ(button.Font().Size(), 12);  // a quoted size is no number
  EXPECT_EQ(button.Font().Style(), vcl::TFontStyles{});
  EXPECT_EQ(button.Font().Color(), 0xFFFFFF);
  ASSERT_NE(button.CustomImage(), nullptr);
  EXPECT_EQ(button.CustomImage()->Width(), 6);
  EXPECT_EQ(button.Caption(), "YES");
}

TEST_F(ThemeTest, ChecksGetTwoBlanksEachTimeAndTheirThemesImage) {
  Load("[Check]\nImage=check.png\n[Radio]\nImage=radio.png\n");
  WritePng(Host("C:\\Payload\\Theme\\check.png"), 13, 156, 0x123456, true);
  WritePng(Host("C:\\Payload\\Theme\\radio.png"), 13, 104, 0x123456, true);
  vcl::TForm form;
  auto& check = form.NewComponent<xp::TXPCheckBox>();
  check.SetCaption("Agree");
  // Called twice on purpose. With a custom look each call puts two more blanks before the caption,
  // so the result has four. Code that initialises a check again without setting its caption anew
  // moves the text further right.
  Manager::InitCheck(check);
  Manager::InitCheck(check);
  EXPECT_EQ(check.Caption(), "    Agree");
  EXPECT_EQ(check.LookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(check.CheckImage().Height(), 156);
  auto& radio = form.NewComponent<xp::TXPRadioButton>();
  Manager::InitRadio(radio);
  EXPECT_EQ(radio.CheckImage().Height(), 104);
}

// Values that the calls must change are set to the opposite first, such as the border style and
// `SmoothDraw`. What must stay as it is, such as the accelerator in `&Next` and the unpadded
// `Agree`, shows that captions are left alone without a theme.
TEST_F(ThemeTest, EveryOperationWithoutATheme) {
  Manager::Initialize("C:\\Payload\\NoTheme");
  vcl::TForm form;
  form.SetBorderStyle(vcl::bsNone);
  auto& label = form.NewComponent<xp::TXPLabel>();
  label.SetSmoothDraw(true);
  auto& link = form.NewComponent<xp::TXPLabel>();
  auto& button = form.NewComponent<xp::TXPBitBtn>();
  button.SetCaption("&Next");
  auto& check = form.NewComponent<xp::TXPCheckBox>();
  check.SetCaption("Agree");
  auto& radio = form.NewComponent<xp::TXPRadioButton>();
  auto& dirEdit = form.NewComponent<xp::TXPDirectoryEdit>();
  auto& progress = form.NewComponent<xp::TXPProgressBar>();
  auto& scrollBar = form.NewComponent<xp::TXPScrollBar>();
  auto& title = form.NewComponent<xp::TXPLabel>();
  auto& subTitle = form.NewComponent<xp::TXPLabel>();

  // The container call goes over the form and its components, which include the link and title
  // labels. The calls for single controls come after it, so their fonts and colours are the ones
  // that remain.
  Manager::InitializeContainer(form);
  Manager::InitLinkLabel(link);
  Manager::InitButtonText(button);
  Manager::SetGroupFont(label);
  Manager::SetTitleFont(title);
  Manager::SetSubTitleFont(subTitle);

  EXPECT_EQ(form.BorderStyle(), vcl::bsSingle);
  EXPECT_EQ(form.Color(), vcl::clWindow);
  EXPECT_FALSE(label.SmoothDraw());
  EXPECT_EQ(label.Font().Color(), vcl::clWindowText);
  EXPECT_EQ(link.Font().Color(), vcl::clHotLight);
  EXPECT_TRUE(link.HotTrack().TrackFontColor);
  EXPECT_FALSE(link.HotTrack().TrackFontStyle);
  EXPECT_TRUE(link.HotTrack().TrackCursor);
  EXPECT_EQ(link.HotTrack().HotCursor, vcl::crHandPoint);
  EXPECT_FALSE(link.SunkenDisabled());
  EXPECT_EQ(button.LookAndFeel(), xp::xlfNative);
  EXPECT_EQ(button.Style(), xp::xpbsWindows);
  EXPECT_EQ(button.Color(), vcl::clBtnFace);
  EXPECT_EQ(button.Caption(), "&Next");
  EXPECT_EQ(check.Caption(), "Agree");
  EXPECT_EQ(check.LookAndFeel(), xp::xlfNative);
  EXPECT_EQ(radio.Font().Color(), vcl::clWindowText);
  EXPECT_EQ(dirEdit.LookAndFeel(), xp::xlfNative);
  EXPECT_EQ(dirEdit.Font().Color(), vcl::clBtnText);
  EXPECT_EQ(progress.LookAndFeel(), xp::xlfNative);
  EXPECT_EQ(scrollBar.LookAndFeel(), xp::xlfNative);
  EXPECT_EQ(title.Font().Name(), "Segoe UI");
  EXPECT_EQ(title.Font().Size(), 16);
  EXPECT_EQ(title.Font().Style(), vcl::TFontStyles{vcl::fsBold});
  EXPECT_EQ(subTitle.Font().Size(), 11);
  EXPECT_EQ(subTitle.Font().Style(), vcl::TFontStyles{});
  // Without a theme, loading a layout or a picture answers false and does not raise, so a caller
  // can go on with its built-in look.
  EXPECT_FALSE(Manager::LoadLayout(form, "Form_InstallManager"));
  vcl::TPicture picture;
  EXPECT_FALSE(Manager::LoadPicture(picture, "x.png"));
}

TEST_F(ThemeTest, AContainerThemesItsFormAndComponentsWithTheTheme) {
  Load("[Form]\nColor=clBlack\nFontColor=clWhite\n[Edit]\nColor=$202020\nImage=edit.png\n[Title]\nFontSize=20\n"
       "UpperCase=True\n[LinkLabel]\nFontColor=$00FF00\nHotFontColor=$0000FF\n[DirEdit]\nButtonImage=dir.png\n"
       "[ScrollBar]\nThumbImage=dir.png\nArrowImage=missing.png\n[Combo]\nBackImage=dir.png\nButtonImage=edit.png\n");
  // The two pictures have different sizes, 7 by 7 and 12 by 24, so the checks below can tell from
  // one dimension which key supplied an image. `missing.png` is never written: the scroll bar's
  // arrow image must come out empty without an error.
  WritePng(Host("C:\\Payload\\Theme\\dir.png"), 7, 7, 0x123456, false);
  WritePng(Host("C:\\Payload\\Theme\\edit.png"), 12, 24, 0x654321, false);
  vcl::TForm form;
  auto& dirEdit = form.NewComponent<xp::TXPDirectoryEdit>();
  auto& combo = form.NewComponent<xp::TXPComboBox>();
  auto& progress = form.NewComponent<xp::TXPProgressBar>();
  auto& scrollBar = form.NewComponent<xp::TXPScrollBar>();
  auto& title = form.NewComponent<xp::TXPLabel>();
  title.SetCaption("Welcome");
  auto& link = form.NewComponent<xp::TXPLabel>();
  Manager::InitializeContainer(form);
  Manager::SetTitleFont(title);
  Manager::InitLinkLabel(link);
  // With a theme the form loses its border, the reverse of the plain case, where a form without
  // one is given `bsSingle`.
  EXPECT_EQ(form.BorderStyle(), vcl::bsNone);
  EXPECT_EQ(form.Color(), vcl::clBlack);
  EXPECT_EQ(form.Font().Color(), vcl::clWhite);
  EXPECT_EQ(dirEdit.LookAndFeel(), xp::xlfCustom);
  // A directory edit draws on two sections: its colour and background come from `[Edit]`, its
  // button image from `[DirEdit]`.
  EXPECT_EQ(dirEdit.Color(), 0x202020);
  EXPECT_EQ(dirEdit.ButtonImage().Width(), 7);
  EXPECT_EQ(dirEdit.BackImage().Height(), 24);  // the edit section's Image
  EXPECT_EQ(combo.BackImage().Height(), 7);
  EXPECT_EQ(combo.ButtonImage().Height(), 24);
  EXPECT_EQ(progress.LookAndFeel(), xp::xlfCustom);
  EXPECT_TRUE(progress.Smooth());
  EXPECT_EQ(scrollBar.LookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(scrollBar.ThumbImage().Width(), 7);
  EXPECT_TRUE(scrollBar.ArrowImage().Empty());
  EXPECT_EQ(title.Font().Size(), 20);
  EXPECT_EQ(title.Caption(), "WELCOME");
  EXPECT_EQ(link.Font().Color(), 0x00FF00);
  EXPECT_EQ(link.HotTrack().HotFontColor, 0x0000FF);
}

TEST_F(ThemeTest, CombosDrawTheirOwnItemsInTheThemesColours) {
  Load("[Combo]\nColor=$101010\nFontColor=$E0E0E0\nSelectedColor=$800000\nSelectedTextColor=clWhite\n"
       "UnselectedColor=\nUnselectedTextColor=\nSeparatorColor=$303030\nUpperCase=True\n");
  vcl::TForm form;
  auto& combo = form.NewComponent<xp::TXPComboBox>();
  combo.Items().Add("Full");
  combo.Items().Add("Typical");
  TControlThemeManager::InitializeContainer(form);  // as a combo, not as an edit
  // The items are added before this call because it rewrites the captions that are in the list,
  // here to upper case.
  Manager::InitComboItems(combo);
  EXPECT_EQ(combo.LookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(combo.Style(), xp::csOwnerDrawFixed);
  EXPECT_TRUE(static_cast<bool>(combo.PopupListBox().OnDrawItem));
  EXPECT_EQ(combo.PopupListBox().VertScrollBar().LookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(combo.Items()[1], "TYPICAL");
  TComboItemColors colors = Manager::ComboItemColors(combo);
  EXPECT_EQ(colors.Unselected, 0x101010);  // empty values: the combo's own colours
  EXPECT_EQ(colors.UnselectedText, 0xE0E0E0);
  EXPECT_EQ(colors.Separator, 0x303030);
  EXPECT_EQ(colors.Selected, 0x800000);
  EXPECT_EQ(colors.SelectedText, vcl::clWhite);
  // Disabled (the update page's choice of build), its face turned the desktop's white under grey text.
  form.SetBounds(0, 0, 200, 60);
  combo.SetParent(&form);
  combo.SetBounds(10, 10, 150, 23);
  combo.SetItemIndex(1);
  combo.SetEnabled(false);
  form.Show();
  auto image = form.GetFormImage();
  // Counts the white pixels in the combo's face. The columns run from 10 up to 137, which is left
  // plus width minus height (10 + 150 - 23), leaving out a square at the right end for the button.
  int white = 0;
  for (int y = combo.Top(); y < combo.Top() + combo.Height(); ++y)
    for (int x = combo.Left(); x < combo.Left() + combo.Width() - combo.Height(); ++x)  // the face, not the button
      white += vcl::ColorToRGB(image->Canvas().Pixel(x, y)) == vcl::clWhite;
  EXPECT_EQ(white, 0);
  EXPECT_EQ(combo.DisabledColor(), 0x101010);
  form.Hide();

  // Drops the theme in the middle of the test, so that a new combo takes the native look and its
  // item keeps its case.
  TControlThemeManager::Finalize();
  xp::TXPComboBox plain;
  plain.Items().Add("Full");
  Manager::InitCombo(plain);
  Manager::InitComboItems(plain);
  EXPECT_EQ(plain.LookAndFeel(), xp::xlfNative);
  EXPECT_EQ(plain.Font().Color(), vcl::clBtnText);
  EXPECT_EQ(plain.Items()[0], "Full");
}

TEST_F(ThemeTest, ComboItemsFillSeparateAndWriteInTheirColours) {
  vcl::TBitmap bitmap(100, 40);
  vcl::TFont font;
  const TComboItemColors colors{.Unselected = vcl::RGB(10, 10, 10), .UnselectedText = vcl::clWhite,
                                .Separator = vcl::RGB(200, 0, 0), .Selected = vcl::RGB(0, 0, 150),
                                .SelectedText = vcl::clYellow};
  vcl::TCanvas& canvas = bitmap.Canvas();
  // Two rows of 20 pixels, drawn with empty text so that only fills and the separator show. Item 1
  // has its separator on its top line, y = 20, from x = 10 to 89. Beside the line the unselected
  // colour shows even though the item is selected; the selection's colour is checked further down,
  // at y = 30.
  Manager::DrawComboItem(canvas, "", font, 0, vcl::TRect{0, 0, 100, 20}, false, colors);
  Manager::DrawComboItem(canvas, "", font, 1, vcl::TRect{0, 20, 100, 40}, true, colors);
  EXPECT_EQ(canvas.Pixel(50, 0), vcl::RGB(10, 10, 10));  // the first item has no separator
  EXPECT_EQ(canvas.Pixel(50, 10), vcl::RGB(10, 10, 10));
  EXPECT_EQ(canvas.Pixel(5, 20), vcl::RGB(10, 10, 10));  // inset 10 pixels each side
  EXPECT_EQ(canvas.Pixel(9, 20), vcl::RGB(10, 10, 10));
  EXPECT_EQ(canvas.Pixel(10, 20), vcl::RGB(200, 0, 0));
  EXPECT_EQ(canvas.Pixel(89, 20), vcl::RGB(200, 0, 0));
  EXPECT_EQ(canvas.Pixel(90, 20), vcl::RGB(10, 10, 10));
  EXPECT_EQ(canvas.Pixel(50, 30), vcl::RGB(0, 0, 150));

  // The text: left in its colour, two pixels in.
  font.SetSize(12);
  Manager::DrawComboItem(canvas, "IIII", font, 0, vcl::TRect{0, 0, 100, 20}, true, colors);
  int yellow = 0, leftmost = 100;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) {
      vcl::TColor pixel = canvas.Pixel(x, y);
      // Red is the low byte, green the next and blue the third. Yellow text has high red and green
      // and little blue, and the limits leave room for smoothed edges. The selected background has
      // no red at all, so it is never counted.
      bool yellowish = (pixel & 0xFF) > 160 && ((pixel >> 8) & 0xFF) > 160 && ((pixel >> 16) & 0xFF) < 120;
      if (yellowish) ++yellow, leftmost = std::min(leftmost, x);
    }
  // `leftmost` starts at 100, so a text that was not drawn fails here and at the upper limit below
  // as well. That limit is loose because a letter's own left margin adds to the two pixels.
  EXPECT_GT(yellow, 10);
  EXPECT_GE(leftmost, 2);
  EXPECT_LT(leftmost, 8);
}

}  // namespace
}  // namespace quenor::wizard::test

namespace quenor::wizard::test {
namespace {

TEST_F(ThemeTest, VistaButtonsTakeThePlainButtonSectionsLook) {
  struct Case {
    const char* ini;  // null: no theme
    xp::TXPLookAndFeel look;
    bool hintCaption;
    int rows, imageWidth;
    vcl::TColor fontColor;
  };
  const Case cases[] = {
      {nullptr, xp::xlfNative, false, 1, 0, vcl::clWindowText},
      // The button's own section is never read.
      {"[Button]\nFontColor=$00FF00\nImage=strip.png\n[Button.Form.Vista]\nFontColor=$0000FF\n", xp::xlfCustom, true,
       2, 60, 0x00FF00},
      {"[Form]\n", xp::xlfCustom, true, 2, 0, vcl::clWindowText},
  };
  for (const Case& c : cases) {
    const char* which = c.ini ? c.ini : "no theme";
    // Each case starts without the theme of the one before, so the null case cannot pass or fail
    // on leftovers.
    Manager::Finalize();
    if (c.ini) Load(c.ini);
    else Manager::Initialize("C:\\Payload\\NoTheme");
    WritePng(Host("C:\\Payload\\Theme\\strip.png"), 60, 20, 0x123456, true);
    vcl::TForm form;
    // Form and button names together match `[Button.Form.Vista]`, the section an ordinary button
    // would take first. The expected 0x00FF00 comes from `[Button]`; 0x0000FF would mean that the
    // button's own section had been read.
    form.SetName("Form");
    auto& button = form.NewComponent<xp::TVistaSpeedButton>();
    button.SetName("Vista");
    button.Font().SetColor(vcl::clWindowText);
    Manager::InitializeContainer(form);
    EXPECT_EQ(button.LookAndFeel(), c.look) << which;
    EXPECT_EQ(button.Options().Contains(xp::vsbDrawHintCaption), c.hintCaption) << which;
    EXPECT_TRUE(button.Options().Contains(xp::vsbDrawFocusRect)) << which;
    EXPECT_EQ(button.HintCaptionRows(), c.rows) << which;
    EXPECT_EQ(button.CustomImage().Width(), c.imageWidth) << which;
    EXPECT_EQ(button.Font().Color(), c.fontColor) << which;
  }
}

TEST_F(ThemeTest, RichTextMaskedEditsAndVeilsTakeTheirLooks) {
  struct Case {
    const char* ini;  // null: no theme
    vcl::TColor editColor, textColor, maskColor, maskFontColor, veilColor;
    const char* fontName;
    int fontSize, veilAlpha;
  };
  // `AlphaBlendValue=424` does not fit into a byte and only its low eight bits count: 424 - 256 =
  // 168. In the last case the theme has none of the sections concerned, so the expected values are
  // the ones given to the controls below.
  const Case cases[] = {
      // Without a theme the veil fades towards the plain window's face.
      {nullptr, vcl::clWindow, vcl::clWindowText, 0x111111, vcl::clBtnText, vcl::clWindow, "Arial", 10,
       Manager::kPlainVeilAlpha},
      {"[RichEdit]\nColor=$242424\nFontName=Segoe UI\nFontSize=9\nFontColor=clWhite\n[Edit]\nColor=$303030\n"
       "FontColor=$00FFFF\n[VeilWindow]\nColor=$101010\nAlphaBlendValue=424\n",
       0x242424, vcl::clWhite, 0x303030, 0x00FFFF, 0x101010, "Segoe UI", 9, 168},
      // Keys left out keep what the text and the controls have.
      {"[Form]\n", 0x111111, 0x0000FF, 0x111111, 0x0000FF, 0x242424, "Arial", 10, 192},
  };
  for (const Case& c : cases) {
    Manager::Finalize();
    if (c.ini) Load(c.ini);
    else Manager::Initialize("C:\\Payload\\NoTheme");
    vcl::TForm form;
    auto& edit = form.NewComponent<vcl::TRichEdit>();
    edit.SetColor(0x111111);
    // The text mixes plain and bold runs in two paragraphs, so a look applied to only part of it
    // would show. `\fs20` is in half points and means size 10, which is why the check further down
    // doubles the size.
    edit.SetDocument(vcl::ReadRichText(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 One {\b two}\par three})"));
    edit.SetSelStart(0);
    edit.SelectAll();
    edit.SelAttributes().SetColor(0x0000FF);
    // The caret is put at 5 so that finding it at 0 with nothing selected proves that the
    // restyling moved it back.
    edit.SetSelStart(5);
    auto& mask = form.NewComponent<vcl::TMaskEdit>();
    mask.SetColor(0x111111);
    mask.Font().SetColor(0x0000FF);
    TVeilWindow veil(nullptr, 0x242424, 192, false);
    Manager::InitializeContainer(form);
    // The veil is not one of the form's components, so the container call does not reach it and it
    // needs a call of its own.
    Manager::InitVeilWindow(veil);
    const char* which = c.ini ? c.ini : "no theme";
    EXPECT_EQ(edit.Color(), c.editColor) << which;
    // Every character in the one look, the caret at the start.
    for (const vcl::TRichTextParagraph& paragraph : edit.Document())
      for (const vcl::TRichTextRun& run : paragraph.Runs) {
        EXPECT_EQ(run.Color, c.textColor) << which << " " << run.Text;
        EXPECT_EQ(run.FontName, c.fontName) << which << " " << run.Text;
        EXPECT_EQ(run.HalfPoints, 2 * c.fontSize) << which << " " << run.Text;
      }
    EXPECT_EQ(edit.SelStart(), 0) << which;
    EXPECT_EQ(edit.SelLength(), 0) << which;
    EXPECT_EQ(mask.Color(), c.ini ? c.maskColor : 0x111111) << which;
    EXPECT_EQ(mask.Font().Color(), c.maskFontColor) << which;
    EXPECT_EQ(veil.Color(), c.veilColor) << which;
    EXPECT_EQ(veil.AlphaBlendValue(), c.veilAlpha) << which;
  }
}

}  // namespace
}  // namespace quenor::wizard::test

// The installer's helper routines: time texts, path normalising, protected values, the machine
// environment, the busy cursor, the reboot request and scaling to the screen.
#include <fstream>
#include <memory>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/richedit/RichText.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/utils/InstallerUtils.h"
#include "wizard/utils/ScaleToScreen.h"

namespace quenor::wizard::test {
namespace {

using vcl::TForm;

// For the tests that need the machine's files and registry, the screen or controls. The functions
// that only compute from their arguments are tested with plain TEST and need no set-up.
class InstallerUtilsTest : public WizardTest {};

TEST(InstallerUtilsTimeText, CountsUnitsAndRoundsHalvesToEven) {
  struct Case {
    // The amount left and the amount done per second. Their quotient is rounded to whole seconds
    // before it is put into words: 3600000 / 1000 = 3600 seconds, which is "1 hour 0 minutes". A
    // speed of 0 is answered with "unknown" instead of a division.
    std::int64_t remaining, speed;
    const char* text;
  } cases[] = {
      {90, 60, "2 seconds"},          // 1.5 rounds up to even
      {150, 60, "2 seconds"},         // 2.5 rounds down to even
      {3'600'000, 1000, "1 hour 0 minutes"},
      {60, 60, "1 second"},
      {0, 60, "0 seconds"},
      {65, 1, "1 minute 5 seconds"},
      {7260, 1, "2 hours 1 minute"},
      {100, 0, "unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(EstimatedTimeText(c.remaining, c.speed), c.text) << c.remaining;
  // At most two units are given, the larger one first. The smaller one stays even when it is 0,
  // and from an hour on the seconds are dropped: 7260 seconds are "2 hours 1 minute".
  EXPECT_EQ(SecondsToText(59), "59 seconds");
  EXPECT_EQ(SecondsToText(60), "1 minute 0 seconds");
  // The last value before hours take over.
  EXPECT_EQ(SecondsToText(3599), "59 minutes 59 seconds");
  // The second argument selects the unit, here 1 for minutes.
  EXPECT_EQ(TimeUnitText(5, 1), "5 minutes");
}

TEST(InstallerUtilsNormalizePath, TurnsSlashesAndDoubledBackslashes) {
  // Slashes turn into backslashes, doubled backslashes become one except in the leading pair of a
  // share, and a trailing backslash goes. "C:/Program Files//Quenor/" thus loses its doubled
  // separator and its last one. The trailing backslash goes only from texts longer than three
  // characters, which is what keeps "C:\" a root. A ".." with nothing before it to take away stays
  // in a relative path, and dots inside a name, as in "a..", are left alone.
  struct Case {
    const char* path;
    const char* normal;
  } cases[] = {
      {"C:/Program Files//Quenor/", "C:\\Program Files\\Quenor"},
      {"C:\\", "C:\\"},
      {"C:/", "C:\\"},
      {"\\\\server\\share\\x\\", "\\\\server\\share\\x"},
      {"//server/share", "\\\\server\\share"},
      {"\\\\?\\C:\\Long\\\\Path", "\\\\?\\C:\\Long\\Path"},
      {"C:\\a\\\\\\b", "C:\\a\\\\b"},  // one pass: three become two
      {"abc\\", "abc"},
      {"ab\\", "ab\\"},  // three characters keep their backslash
      {"", ""},
      // "." and ".." are taken as Windows takes them, never above the drive or the share.
      {"C:\\Test\\..\\..\\Escape", "C:\\Escape"},
      {"C:/Test/./Quenor/", "C:\\Test\\Quenor"},
      {"C:\\Test\\..", "C:\\"},
      {"\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},
      {"\\\\?\\C:\\a\\..\\b", "\\\\?\\C:\\b"},
      {"..\\a\\..\\b", "..\\b"},
      {"C:\\a..\\.b", "C:\\a..\\.b"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizePath(c.path), c.normal) << c.path;
}

// Folders nothing can be installed into are named with the reason; usable ones pass.
TEST_F(InstallerUtilsTest, UnusableFoldersAreNamedWithTheirReason) {
  // One file serves two cases below: the destination that is itself a file, and the one that would
  // lie beneath it.
  WriteFile("C:\\Taken", "a file");
  // A share the machine reaches.
  WriteFile("\\\\office\\public\\readme.txt", "x");
  // A reserved device name is refused in any folder of the path, in any letter case, and also with
  // an extension or with a blank before the dot, as in "Lpt9 .log". The whole name must match:
  // COM10, Console, LPT0 and Auxiliary pass. An empty folder gives no message either.
  struct Case {
    const char* folder;
    const char* reason;  // empty: usable
  } cases[] = {
      {"C:\\Program Files\\Quenor", ""},
      {"C:\\", "a drive root cannot be the destination"},
      {"C:", "a drive root cannot be the destination"},  // the engine keeps "C:\\" so
      {"\\\\?\\C:\\", "a drive root cannot be the destination"},
      {"\\\\office\\public\\Quenor", ""},
      // The install used to fail at "Cannot create directory \\?" instead.
      {"\\\\server\\share\\Quenor Studio", "the network share \\\\server\\share cannot be reached"},
      {"", ""},
      {"Relative\\P", "it is not a full path with a drive or a network share"},
      {"C:Quenor", "it is not a full path with a drive or a network share"},
      {"\\Quenor", "it is not a full path with a drive or a network share"},
      {"\\\\server", "it is not a full path with a drive or a network share"},
      {"C:\\Quenor|Studio", "it holds characters that no file name may hold"},
      {"C:\\Quenor:Studio", "it holds characters that no file name may hold"},
      {"Q:\\Quenor", "the drive Q: does not exist"},
      {"C:\\Taken", "a file of that name exists"},
      {"C:\\Taken\\Quenor\\Studio", "it lies below the file \"C:\\Taken\""},
      {"C:\\New\\Quenor", ""},
      {"C:\\con\\Quenor", "the name \"con\" is reserved for a device"},
      {"C:\\Quenor\\NUL.txt", "the name \"NUL.txt\" is reserved for a device"},
      {"C:\\Quenor\\Lpt9 .log", "the name \"Lpt9 .log\" is reserved for a device"},
      {"C:\\Com1", "the name \"Com1\" is reserved for a device"},
      {"C:\\COM10\\Console\\LPT0\\Auxiliary", ""},
  };
  for (const auto& c : cases) {
    const std::string message = UnusableFolderMessage(c.folder);
    // The message repeats the folder as it was given, except for a bare "C:", which it shows as
    // "C:\".
    const std::string named = std::string(c.folder) == "C:" ? "C:\\" : c.folder;
    // Tests the first character: an empty reason means that no message at all is expected.
    if (!*c.reason)
      EXPECT_EQ(message, "") << c.folder;
    else
      EXPECT_EQ(message, "Cannot install into \"" + named + "\": " + c.reason + ".");
  }
}

TEST_F(InstallerUtilsTest, ProtectedValuesRoundTripAndEmptyDeletes) {
  SaveProtectedValue("jane.doe@example.com", "UserName");
  SaveProtectedValue("pä$$wörd", "Password");
  EXPECT_EQ(LoadProtectedValue("UserName"), "jane.doe@example.com");
  EXPECT_EQ(LoadProtectedValue("Password"), "pä$$wörd");

  // The blob is the protected UTF-16 text, not the text itself.
  win::TRegistry registry;
  // False means that a missing key is not created, so opening succeeds only if saving has made it.
  ASSERT_TRUE(registry.OpenKey(std::string(kInstallerKey), false));
  EXPECT_EQ(registry.GetDataType("Password"), win::TRegDataType::rdBinary);

  // Saving an empty text removes the value instead of storing an empty blob, and reading the
  // missing value gives empty text again.
  SaveProtectedValue("", "Password");
  EXPECT_FALSE(registry.ValueExists("Password"));
  EXPECT_EQ(LoadProtectedValue("Password"), "");

  DeleteProtectedValues();
  // The leading backslash makes the path start at the root key. Without it the name would be
  // looked up below the key this object still has open.
  EXPECT_FALSE(registry.KeyExists("\\" + std::string(kInstallerKey)));
  EXPECT_EQ(LoadProtectedValue("UserName"), "");
  DeleteProtectedValues();  // a missing key is no error
}

TEST_F(InstallerUtilsTest, StringAndDamagedValuesReadEmpty) {
  win::TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(std::string(kInstallerKey), true));
  // The right name with the wrong type: a plain string must not be handed back as if it had been
  // protected.
  registry.WriteString("UserName", "plain");
  // Bytes of the right type that no protection produced, so unprotecting them fails. The reader
  // must answer with empty text and not with an exception, just as for the blob of no bytes and
  // the missing value below.
  const win::BYTE damaged[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                               25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  registry.WriteBinaryData("Password", damaged);
  registry.WriteBinaryData("Empty", std::span<const win::BYTE>{});
  EXPECT_EQ(LoadProtectedValue("UserName"), "");
  EXPECT_EQ(LoadProtectedValue("Password"), "");
  EXPECT_EQ(LoadProtectedValue("Empty"), "");
  EXPECT_EQ(LoadProtectedValue("Missing"), "");
}

TEST_F(InstallerUtilsTest, MachineEnvironmentVariableIsAStringUnderTheMachine) {
  SetMachineEnvironmentVariable("QUENOR_HOME", "C:\\Program Files\\Quenor\\Studio 1");
  win::TRegistry registry;
  // A new registry object starts at the current user's root, so the machine's root has to be set
  // before the key is opened.
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKeyReadOnly(std::string(kMachineEnvironmentKey)));
  // A plain string and not an expandable one, so a "%" in the path would not be expanded by those
  // who read it.
  EXPECT_EQ(registry.GetDataType("QUENOR_HOME"), win::TRegDataType::rdString);
  EXPECT_EQ(registry.ReadString("QUENOR_HOME"), "C:\\Program Files\\Quenor\\Studio 1");
}

TEST_F(InstallerUtilsTest, BusyCursorNestsAndExtraEndsDoNothing) {
  BeginBusyCursor();
  BeginBusyCursor();
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crHourGlass);
  // The first end only closes the inner pair. The hourglass stays until each begin has had its
  // end.
  EndBusyCursor();
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crHourGlass);
  EndBusyCursor();
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
  vcl::Screen().SetCursor(vcl::crHandPoint);
  EndBusyCursor();  // unbalanced: the cursor is no longer ours to change
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crHandPoint);
  // The extra end above must not have pushed the count below zero: if it had, this begin would
  // only bring it back to zero and the hourglass would not appear.
  BeginBusyCursor();
  EXPECT_EQ(vcl::Screen().Cursor(), vcl::crHourGlass);
  EndBusyCursor();
}

TEST_F(InstallerUtilsTest, TextExtentsFollowTheTextAndTheFont) {
  vcl::TFont font;
  font.SetName("DejaVu Sans");
  font.SetSize(10);
  vcl::TSize one = GetTextExtent("W", font), two = GetTextExtent("WW", font);
  EXPECT_GT(one.cx, 0);
  EXPECT_GT(one.cy, 0);
  // The width grows with the text, exactly twofold for the doubled letter, while the height
  // depends on the font alone.
  EXPECT_EQ(two.cx, 2 * one.cx);
  EXPECT_EQ(two.cy, one.cy);
  font.SetSize(20);
  EXPECT_GT(GetTextExtent("W", font).cy, one.cy);
  EXPECT_EQ(GetTextExtent("", font).cx, 0);
}

TEST_F(InstallerUtilsTest, RebootIsRecordedInTheMachineState) {
  // Nothing restarts here: the request lands as a line in a file of the machine's state folder,
  // where the test reads it back.
  RebootComputer();
  std::ifstream file(win::MachineRoot::StateFolder() / "shutdown-requests");
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  // The first number is the flags and the second the reason: 262146 is 0x40000 for an application
  // plus 2 for an installation.
  EXPECT_EQ(line, "2 262146");  // EWX_REBOOT; application, installation
}

TEST_F(InstallerUtilsTest, ScalingAt144ScalesBoundsMarginsConstraintsAndPadding) {
  TForm form;
  form.SetBorderStyle(vcl::bsNone);
  form.SetBounds(10, 20, 320, 68);
  form.Padding().SetBounds(2, 4, 6, 8);
  vcl::TImage child;
  child.SetParent(&form);
  child.SetBounds(16, 16, 101, 21);
  child.Margins().SetBounds(16, 16, 16, 0);
  child.Constraints().SetMinWidth(50);
  child.Constraints().SetMaxWidth(200);

  // At 96 the factor is 1 and nothing may move. The form therefore still has its design sizes when
  // it is scaled again at 144.
  vcl::Screen().SetPixelsPerInch(96);
  ScaleToScreenDPI(form);
  EXPECT_EQ(form.Width(), 320);
  EXPECT_EQ(child.Width(), 101);

  vcl::Screen().SetPixelsPerInch(144);
  ScaleToScreenDPI(form);
  // The factor is 144 / 96 = 1.5, so 320 becomes 480, 68 becomes 102, the left edge goes from 10
  // to 15 and the bottom padding from 8 to 12.
  EXPECT_EQ(form.Width(), 480);
  EXPECT_EQ(form.Height(), 102);
  EXPECT_EQ(form.Left(), 15);
  EXPECT_EQ(form.Padding().Bottom(), 12);
  EXPECT_EQ(child.Left(), 24);
  EXPECT_EQ(child.Width(), 152);  // 151.5 rounds up
  EXPECT_EQ(child.Height(), 32);  // 31.5 rounds up
  EXPECT_EQ(child.Margins().Left(), 24);
  EXPECT_EQ(child.Constraints().MinWidth(), 75);
  // The limits grow with the control, 50 to 75 and 200 to 300. Left at their design values they
  // would hold a scaled control to unscaled bounds.
  EXPECT_EQ(child.Constraints().MaxWidth(), 300);
}

// A frame placed in a window of the screen's size already has the screen's width before it scales.
// The 800 x 570 window doubled was 1140 high on a 1080-high screen: it takes the highest density at which
// it fits.
TEST(InstallerUtilsFitting, TheWindowTakesTheHighestDensityAtWhichItFits) {
  // The screen's own density is tried first, then lower multiples of 24 down to 96. On 1920 x 1080
  // at 192 the window would be 1600 x 1140 and too high; at 168 it is 1400 x 998 and fits. With
  // 990 rows even that is too much, which leaves 144. An exact fit counts: 570 rows at 192 make
  // 1140, which a work area 1140 high takes.
  struct Case {
    int ppi;
    vcl::TRect workArea;
    int expected;
  } cases[] = {
      {96, vcl::Bounds(0, 0, 1920, 1080), 96},
      {192, vcl::Bounds(0, 0, 3840, 2160), 192},
      {192, vcl::Bounds(0, 0, 1920, 1080), 168},   // 1400 x 998
      {192, vcl::Bounds(0, 40, 1920, 1000), 168},  // 998 of 1000 rows
      {192, vcl::Bounds(0, 0, 1920, 990), 144},
      {200, vcl::Bounds(0, 0, 1920, 1140), 192},   // the screen's own odd density first, then whole steps
      {144, vcl::Bounds(0, 0, 1024, 768), 120},
      {192, vcl::Bounds(0, 0, 800, 600), 96},      // nothing fits: the design size itself
      {120, vcl::Bounds(0, 0, 640, 480), 96},
  };
  // The result never goes below 96, even where the design size itself is too large, as for 800 x
  // 570 on 640 x 480. Only the size of the work area counts, not where it starts.
  for (const Case& c : cases)
    EXPECT_EQ(FittingPixelsPerInch(800, 570, c.workArea, c.ppi), c.expected)
        << c.ppi << " ppi on " << c.workArea.Width() << " x " << c.workArea.Height();
}

TEST_F(InstallerUtilsTest, AWrappedLabelKeepsItsLinesWhenItsPanelIsAlreadyWide) {
  const std::string text = "Unauthorized reproduction or distribution of this program, or any portion of it, may result "
                           "in severe civil and criminal penalties.";
  int heights[2] = {};
  for (int ppi : {96, 192}) {
    vcl::Screen().SetPixelsPerInch(ppi);
    TForm form;
    SetDesignFontHeight(form.Font(), -12);
    // The form is scaled while still empty and then given its final size, 600 x 400 at 192. The
    // panel that fills it is thus at the screen's width before its own scaling begins.
    ScaleToScreenDPI(form);
    form.SetBounds(0, 0, 300 * ppi / 96, 200 * ppi / 96);
    vcl::TPanel panel;
    panel.SetParent(&form);
    panel.SetAlign(vcl::alClient);
    xp::TXPLabel label;
    label.SetParent(&panel);
    label.SetAlign(vcl::alTop);
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    label.SetCaption(text);
    // Scales the panel and the label on it, not the form. Were the already doubled width doubled
    // again for the wrapping, the text would break into fewer lines and the label would come out
    // too low.
    ScaleToScreenDPI(panel);
    // The index is 96 / 192 = 0 in the first pass and 192 / 192 = 1 in the second.
    heights[ppi / 192] = label.Height();
  }
  EXPECT_GT(heights[0], 20);  // wrapped
  // With the same line breaks the label is twice as high. The 2 pixels allow for rounded font
  // metrics.
  EXPECT_NEAR(heights[1], 2 * heights[0], 2);
}

TEST_F(InstallerUtilsTest, DesignFontHeightsScaleOnceAndPointSizesStay) {
  vcl::Screen().SetPixelsPerInch(192);
  TForm form;
  // A negative height is the height of the characters in pixels. Set this way it counts as a
  // design value for 96, which scaling turns into -24 at 192.
  SetDesignFontHeight(form.Font(), -12);
  vcl::TImage inherits, designed, inPoints;
  for (vcl::TImage* child : {&inherits, &designed, &inPoints}) child->SetParent(&form);
  SetDesignFontHeight(designed.Font(), -13);
  // A size in points is turned into pixels at the screen's density at once: 12 x 192 / 72 = 32.
  // Scaling must leave it alone, or it would end at -64.
  inPoints.Font().SetSize(12);

  ScaleToScreenDPI(form);
  // A second doubling would give -48 for the form and -52 for the design font.
  ScaleToScreenDPI(form);  // a page entered again scales its frame again
  struct Case {
    const char* name;
    vcl::TControl& control;
    int height;
  } cases[] = {{"form", form, -24}, {"parent font", inherits, -24}, {"design", designed, -26}, {"points", inPoints, -32}};
  for (const Case& c : cases) EXPECT_EQ(c.control.Font().Height(), c.height) << c.name;
}

// Edits and check controls grow to their font's text whenever the font changes: a font set in points already
// has the screen's resolution before the frame scales, a design or parent font gets it while scaling. An
// edit's button is sized by the edit at the screen's resolution.
TEST_F(InstallerUtilsTest, GrowingControlsTakeTwiceTheirHeightAtTwiceTheResolution) {
  enum class Kind { Edit, Combo, Radio };
  enum class FontBy { Points, Design, Parent };
  // The height is the one given to the control in design pixels. The tall edit is far higher than
  // its text needs, so there the plain scaling of the height is tested without any growing.
  struct Case {
    const char* name;
    Kind kind;
    FontBy font;
    int height;
  } cases[] = {{"edit, points", Kind::Edit, FontBy::Points, 23},       {"combo, points", Kind::Combo, FontBy::Points, 21},
               {"edit, design", Kind::Edit, FontBy::Design, 23},       {"combo, parent", Kind::Combo, FontBy::Parent, 21},
               {"tall edit, points", Kind::Edit, FontBy::Points, 60},  {"radio, points", Kind::Radio, FontBy::Points, 20},
               {"radio, design", Kind::Radio, FontBy::Design, 20}};
  for (const Case& c : cases) {
    int heights[2] = {};
    for (int ppi : {96, 192}) {
      vcl::Screen().SetPixelsPerInch(ppi);
      TForm form;
      SetDesignFontHeight(form.Font(), -12);
      std::unique_ptr<xp::TXPCustomControl> control;
      if (c.kind == Kind::Combo) control = std::make_unique<xp::TXPComboBox>();
      else if (c.kind == Kind::Edit) control = std::make_unique<xp::TXPDirectoryEdit>();
      else control = std::make_unique<xp::TXPRadioButton>();
      // Null for a control without such a button, and the checks of the button are then skipped.
      auto* edit = dynamic_cast<xp::TXPCustomButtonEdit*>(control.get());
      control->SetParent(&form);
      // The bounds come before the font, so a control may grow at the font change below. At 192 a
      // font of 9 points is already 24 pixels high then, and a height grown for it must not simply
      // be doubled once more by the scaling.
      control->SetBounds(12, 28, 365, c.height);
      if (edit) edit->SetLookAndFeel(xp::xlfCustom);
      if (c.font == FontBy::Points) control->Font().SetSize(9);
      if (c.font == FontBy::Design) SetDesignFontHeight(control->Font(), -13);
      if (c.font == FontBy::Parent) control->SetParentFont(true);
      // Taken before scaling and compared after it: the button already has its width for the
      // screen's density and must keep it.
      const int button = edit ? edit->Button().Width() : 0;
      ScaleToScreenDPI(form);
      heights[ppi / 192] = control->Height();
      if (edit) {
        EXPECT_EQ(edit->Button().Width(), button) << c.name << " at " << ppi;
      }
    }
    // The two results are compared with each other and not with the table, since a control may be
    // higher than the height it was given even at 96.
    EXPECT_NEAR(heights[1], 2 * heights[0], 2) << c.name;
  }
}

// The agreement's sizes are in points and twips: at twice the resolution the text wraps as it did.
TEST_F(InstallerUtilsTest, ARichEditsDocumentScalesWithItsControl) {
  // The size of 18 half-points is 9 points, and the indent of 360 twips is a quarter of an inch:
  // 24 pixels at 96 and 48 at 192.
  const std::string text = "{\\rtf1{\\fonttbl{\\f0 Segoe UI;}}\\f0\\fs18\\li360 Unauthorized reproduction or "
                           "distribution of this program, or any portion of it, may result in severe civil and criminal "
                           "penalties.\\par}";
  int lines[2] = {};
  for (int ppi : {96, 192}) {
    vcl::Screen().SetPixelsPerInch(ppi);
    TForm form;
    SetDesignFontHeight(form.Font(), -12);
    vcl::TRichEdit edit;
    edit.SetParent(&form);
    edit.SetBounds(0, 0, 200, 100);
    edit.SetDocument(vcl::ReadRichText(text));
    ScaleToScreenDPI(form);
    lines[ppi / 192] = edit.LineCount();
  }
  // Makes sure that the text wraps at all, as equal counts of one line would prove nothing.
  EXPECT_GT(lines[0], 2);
  // Width, font and indent must all double for the breaks to stay. If one of them were left behind
  // or scaled twice, the count would be likely to change.
  EXPECT_EQ(lines[1], lines[0]);
}

TEST_F(InstallerUtilsTest, ResampledPictureTakesTheScaledSizeAndFlatAreasStayFlat) {
  TForm form;
  vcl::TImage image;
  image.SetParent(&form);
  image.SetBounds(0, 0, 40, 20);
  // The picture has the control's size, with one colour in columns 0 to 19 and another from 20 on,
  // so after doubling the edge lies at column 40.
  auto bitmap = std::make_unique<vcl::TBitmap>(40, 20);
  bitmap->Canvas().Brush().SetColor(vcl::RGB(200, 40, 10));
  bitmap->Canvas().FillRect(vcl::TRect{0, 0, 20, 20});
  bitmap->Canvas().Brush().SetColor(vcl::RGB(10, 90, 220));
  bitmap->Canvas().FillRect(vcl::TRect{20, 0, 40, 20});
  image.Picture().SetGraphic(std::move(bitmap));

  ScaleWinControl(form, 2, 1);
  ASSERT_EQ(image.Width(), 80);
  // Fetched only after scaling, because the bitmap may have been replaced by then and the earlier
  // one be gone.
  auto* scaled = dynamic_cast<vcl::TBitmap*>(image.Picture().Graphic());
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->Width(), 80);
  EXPECT_EQ(scaled->Height(), 40);
  vcl::TCanvas& canvas = scaled->Canvas();
  // Away from the edge between them the two areas keep their exact colours, the corners included.
  for (auto [x, y] : {std::pair{0, 0}, {10, 20}, {30, 39}})
    EXPECT_EQ(canvas.Pixel(x, y), vcl::RGB(200, 40, 10)) << x << "," << y;
  for (auto [x, y] : {std::pair{79, 39}, {60, 10}, {50, 0}})
    EXPECT_EQ(canvas.Pixel(x, y), vcl::RGB(10, 90, 220)) << x << "," << y;
  // Just right of the edge the first colour may be blended in but must no longer stand alone.
  EXPECT_NE(canvas.Pixel(40, 20), vcl::RGB(200, 40, 10));
}

TEST_F(InstallerUtilsTest, ACentredPictureIsResampledToItsOwnScaledSizeAndStaysCentred) {
  TForm form;
  vcl::TImage image;
  image.SetParent(&form);
  image.SetBounds(0, 0, 100, 60);
  // A centred picture keeps its own size inside the control. It must therefore grow from 20 x 10
  // to 40 x 20 and not be stretched to the control's 200 x 120.
  image.SetCenter(true);
  auto bitmap = std::make_unique<vcl::TBitmap>(20, 10);
  bitmap->Canvas().Brush().SetColor(vcl::RGB(10, 90, 220));
  bitmap->Canvas().FillRect(vcl::TRect{0, 0, 20, 10});
  image.Picture().SetGraphic(std::move(bitmap));

  ScaleWinControl(form, 2, 1);
  ASSERT_EQ(image.Width(), 200);
  EXPECT_EQ(image.Picture().Width(), 40);
  EXPECT_EQ(image.Picture().Height(), 20);
}

}  // namespace
}  // namespace quenor::wizard::test

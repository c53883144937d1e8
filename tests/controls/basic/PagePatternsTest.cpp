// Controls as the installer's pages combine them, assembled on a form and driven by the mouse: a text to
// read with a custom-look scroll bar beside it and the two answers below; two custom-look folder edits
// picking their folders through a stand-in dialog.
#include <string>

#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "platform/app/ManualClock.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/richedit/RichText.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "runtime/files/FolderDialog.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// A small licence page: the answers take the bottom 30 pixels, the bar the right 17, and the text
// fills what is left. The controls are members of the fixture, and the tests reach them through
// clicks in the form window's coordinates.
class LicencePatternTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 300);
    answers.SetParent(&form);
    answers.SetAlign(alBottom);
    answers.SetHeight(30);
    for (TXPRadioButton* radio : {&notAgree, &agree}) {
      radio->SetParent(&answers);
      radio->SetAlign(alLeft);
      radio->SetWidth(150);
      // The lambda copies the pointer, so each handler still knows its own radio after the loop
      // has ended. The shared list records the order of the answers.
      radio->OnClick = [this, radio](TObject*) { clicks.push_back(radio == &agree ? "agree" : "not agree"); };
    }
    notAgree.SetCaption("I do not accept");
    agree.SetLeft(200);
    agree.SetCaption("I accept");

    bar.SetParent(&form);
    bar.SetKind(sbVertical);
    bar.SetWidth(17);
    bar.SetAlign(alRight);
    bar.SetLookAndFeel(xlfCustom);
    bar.SetShaftColor(RGB(10, 20, 30));
    bar.SetLargeChange(10);
    // The page's wiring: the bar moves the text by lines and follows it.
    bar.OnScroll = [this](TObject*, TScrollCode code, int& position) {
      int delta = code == scLineUp     ? -bar.SmallChange()
                  : code == scLineDown ? bar.SmallChange()
                  : code == scPageUp   ? -bar.LargeChange()
                  : code == scPageDown ? bar.LargeChange()
                  : code == scTrack || code == scTop || code == scBottom ? position - text.FirstVisibleLine()
                                                                          : 0;
      text.ScrollLines(delta);
    };

    text.SetParent(&form);
    text.SetAlign(alClient);
    text.SetReadOnly(true);
    std::string lines;
    for (int i = 1; i <= 100; ++i) lines += "Line " + std::to_string(i) + "\n";
    text.SetDocument(ReadRichText(lines));
    form.Show();
    // The range comes from the line count, so the document must be set first. Positions are line
    // numbers from zero, hence the minus one: 100 lines would give 0 to 99 and a page size of 25.
    bar.SetParams(0, 0, text.LineCount() - 1);
    bar.SetPageSize(text.LineCount() / 4);
  }
  // A point of the bar in the form's window.
  TPoint InBar(int x, int y) const { return {bar.Left() + x, bar.Top() + y}; }

  // Time moves only when a test advances it, so a held button repeats without real waiting.
  app::ManualClock clock;
  TPanel answers;
  TXPRadioButton notAgree, agree;
  TXPScrollBar bar;
  TRichEdit text;
  std::vector<std::string> clicks;
};

TEST_F(LicencePatternTest, TheBarStandsBesideTheTextAboveTheAnswers) {
  EXPECT_EQ(bar.BoundsRect(), Rect(400 - 17, 0, 400, 300 - 30));
  EXPECT_EQ(text.BoundsRect(), Rect(0, 0, 400 - 17, 300 - 30));
  EXPECT_EQ(answers.Top(), 300 - 30);
  auto image = form.GetFormImage();
  TRect after = bar.Layout().AfterThumb;
  // Halfway between the thumb and the end of the shaft, and about the middle of the 17-pixel
  // width, clear of the thumb and the arrows.
  TPoint shaft = InBar(8, (after.Top + after.Bottom) / 2);
  EXPECT_EQ(image->Canvas().Pixel(shaft.X, shaft.Y), RGB(10, 20, 30));  // the custom look's shaft
}

TEST_F(LicencePatternTest, TheBarScrollsTheTextByLinesAndPages) {
  // Five pixels above the bar's lower end lies the down arrow, so this click moves one line.
  TPoint end = InBar(8, bar.Height() - 5);
  Click(form, end.X, end.Y);
  EXPECT_EQ(text.FirstVisibleLine(), 1);
  EXPECT_EQ(bar.Position(), 1);
  // The layout is read again because the thumb may have moved with the first click. A click in the
  // shaft below it adds LargeChange, 1 + 10 = 11.
  TRect after = bar.Layout().AfterThumb;
  TPoint page = InBar(8, after.Bottom - 2);
  Click(form, page.X, page.Y);
  EXPECT_EQ(text.FirstVisibleLine(), 11);
  EXPECT_EQ(bar.Position(), 11);
  TPoint start = InBar(8, 5);
  Mouse(form, QEvent::MouseButtonPress, start.X, start.Y, Qt::LeftButton);  // held: repeats back to the top
  clock.Advance(2000);
  Mouse(form, QEvent::MouseButtonRelease, start.X, start.Y, Qt::NoButton);
  EXPECT_EQ(text.FirstVisibleLine(), 0);
  EXPECT_EQ(bar.Position(), 0);
}

TEST_F(LicencePatternTest, AnsweringChecksOneRadioAndClearsTheOther) {
  // The answers panel spans 270 to 300, so 285 is its middle. The panel starts at the form's left
  // edge, so the radio's Left serves as a window coordinate.
  Click(form, agree.Left() + 8, 300 - 15);
  EXPECT_TRUE(agree.Checked());
  EXPECT_FALSE(notAgree.Checked());
  Click(form, notAgree.Left() + 8, 300 - 15);
  EXPECT_FALSE(agree.Checked());
  EXPECT_TRUE(notAgree.Checked());
  Click(form, notAgree.Left() + 8, 300 - 15);  // already chosen: no new answer
  EXPECT_EQ(clicks, (std::vector<std::string>{"agree", "not agree"}));
}

class DestinationPatternTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 120);
    form.SetColor(RGB(72, 72, 72));
    int top = 10;
    for (TXPDirectoryEdit* edit : {&programs, &documents}) {
      edit->SetParent(&form);
      edit->SetBounds(12, top, 365, 23);
      edit->SetLookAndFeel(xlfCustom);
      edit->SetColor(RGB(36, 36, 36));
      edit->SetFrameColor(RGB(200, 100, 0));
      edit->Font().SetColor(clWhite);
      top += 50;
    }
    programs.SetText("C:\\Programs");
    documents.SetText("C:\\Documents");
    // The folder parameter works both ways: it arrives with the edit's current folder, which is
    // recorded, and is overwritten only when the dialog is accepted.
    rt::SelectFolderDialogProc = [this](std::string_view, std::string& folder, void*) {
      asked.push_back(folder);
      if (answer.empty()) return false;
      folder = answer;
      return true;
    };
    form.Show();
  }
  void TearDown() override {
    // The hook is global and its lambda holds this fixture's pointer, so it must be gone before
    // the fixture is.
    rt::SelectFolderDialogProc = nullptr;
    OffscreenFormTest::TearDown();
  }
  void ClickButton(TXPDirectoryEdit& edit) {
    // The button's bounds are relative to the edit, so the edit's own position is added to get a
    // point in the form.
    TRect button = edit.Button().BoundsRect();
    Click(form, edit.Left() + button.Left + button.Width() / 2, edit.Top() + button.Top + button.Height() / 2);
  }

  TXPDirectoryEdit programs, documents;
  std::vector<std::string> asked;
  std::string answer;
};

TEST_F(DestinationPatternTest, EachEditDrawsItsOwnColoursAndPicksItsOwnFolder) {
  auto image = form.GetFormImage();
  for (TXPDirectoryEdit* edit : {&programs, &documents}) {
    EXPECT_EQ(image->Canvas().Pixel(edit->Left(), edit->Top() + 11), RGB(200, 100, 0));  // the frame
    EXPECT_EQ(image->Canvas().Pixel(edit->Left() + 3, edit->Top() + 11), RGB(36, 36, 36));
  }
  answer = "D:\\Shared";
  ClickButton(documents);
  answer.clear();  // cancelled
  ClickButton(programs);
  // The order matches the clicks, documents first, and shows that each edit offered its own
  // folder.
  EXPECT_EQ(asked, (std::vector<std::string>{"C:\\Documents", "C:\\Programs"}));
  EXPECT_EQ(documents.Text(), "D:\\Shared");
  EXPECT_EQ(programs.Text(), "C:\\Programs");
  EXPECT_TRUE(programs.Focused());
}

}  // namespace
}  // namespace xp

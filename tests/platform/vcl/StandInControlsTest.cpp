// The class library's splitter, speed button and file dialogs, driven as users drive them.
#include <string>
#include <vector>

#include "platform/vcl/forms/TOpenDialog.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/controls/standard/TSpeedButton.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/controls/standard/TSplitter.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

class StandInControls : public FormTest {
 protected:
  // The mouse capture and the dialog routine are global and would carry over into the next test.
  // The routine set in the dialog test also refers to local variables of that test, which are gone
  // by now.
  ~StandInControls() override {
    detail::SetCaptureControl(nullptr);
    FileDialogRoutine = nullptr;
  }

  TForm form;
};

TEST_F(StandInControls, DraggingASplitterResizesItsNeighbourWithinLimits) {
  form.SetBounds(0, 0, 400, 200);
  TTestMark left(clRed), rest(clBlue);
  left.SetAlign(alLeft);
  left.SetWidth(100);
  left.SetParent(&form);
  TSplitter splitter;
  splitter.SetResizeStyle(rsUpdate);
  // Placed to the right of the neighbour, whose width is 100, so that left alignment puts the
  // splitter after it; the alignment then pulls it from 150 back to 100.
  splitter.SetLeft(150);
  splitter.SetParent(&form);
  rest.SetAlign(alClient);
  rest.SetParent(&form);
  form.Show();
  ASSERT_EQ(splitter.Left(), 100);
  ASSERT_EQ(splitter.Width(), 3);

  std::vector<int> asked;
  int moved = 0;
  // Records the size offered on each move. Changing accept to false leaves the neighbour as it is
  // but does not end the drag.
  splitter.OnCanResize = [&](TObject*, int& size, bool& accept) {
    asked.push_back(size);
    accept = size != 222;  // refused: the neighbour keeps its width
  };
  splitter.OnMoved = [&](TObject*) { ++moved; };
  // Pressed one pixel inside the splitter. Sizes follow from the distance to this point, not from
  // the previous move: at 141 the distance is 40, which gives 100 + 40 = 140.
  Press(form, 101, 50);
  Move(form, 141, 50, Qt::LeftButton);
  EXPECT_EQ(left.Width(), 140);
  EXPECT_EQ(splitter.Left(), 140);
  EXPECT_TRUE(splitter.Cursor() == crHSplit);
  Move(form, 223, 50, Qt::LeftButton);
  EXPECT_EQ(left.Width(), 140);
  Move(form, 900, 50, Qt::LeftButton);  // beyond what the client leaves: 400 - 30 - 3
  EXPECT_EQ(left.Width(), 367);
  Move(form, 20, 50, Qt::LeftButton);  // at MinSize or below snaps shut
  EXPECT_EQ(left.Width(), 0);
  Release(form, 20, 50);
  EXPECT_EQ(moved, 1);
  // The handler sees the size after it is held within the limits but before it snaps shut. The
  // last move asks for 100 - 81 = 19, is raised to the minimum of 30 and offered as such, and then
  // becomes 0.
  EXPECT_EQ(asked, (std::vector<int>{140, 222, 367, 30}));

  // The default style resizes once, on release.
  splitter.SetResizeStyle(rsPattern);
  // The neighbour is shut now and the splitter stands at 0, so a press at 1 and a release at 60
  // give a width of 59. The move in between must leave the width at 0.
  splitter.SetAutoSnap(false);
  Press(form, 1, 50);
  Move(form, 60, 50, Qt::LeftButton);
  EXPECT_EQ(left.Width(), 0);
  Release(form, 60, 50);
  EXPECT_EQ(left.Width(), 59);
}

TEST_F(StandInControls, ABottomSplitterResizesTheControlBelow) {
  form.SetBounds(0, 0, 300, 300);
  TTestMark bottom(clRed);
  bottom.SetAlign(alBottom);
  bottom.SetHeight(80);
  bottom.SetParent(&form);
  TSplitter splitter;
  splitter.SetAlign(alBottom);
  splitter.SetBounds(0, 0, 10, 3);
  splitter.SetParent(&form);
  splitter.SetResizeStyle(rsUpdate);
  form.Show();
  ASSERT_EQ(splitter.Top(), 300 - 80 - 3);
  // One pixel inside the splitter, whose top is at 217. The resized control lies below, so
  // dragging up by 50 makes it higher: 80 + 50 = 130, with its top at 300 - 130 = 170.
  int y = splitter.Top() + 1;
  // A move without a button held is enough to show the resize cursor.
  Move(form, 10, y);
  EXPECT_TRUE(splitter.Cursor() == crVSplit);
  Press(form, 10, y);
  Move(form, 10, y - 50, Qt::LeftButton);
  Release(form, 10, y - 50);
  EXPECT_EQ(bottom.Height(), 130);
  EXPECT_EQ(bottom.Top(), 170);
}

TEST_F(StandInControls, SpeedButtonsOfAGroupAreExclusive) {
  form.SetBounds(0, 0, 200, 100);
  TSpeedButton first, second, plain;
  // Buttons with the same group index under one parent release each other. The third keeps the
  // default index and acts as an ordinary push button.
  first.SetGroupIndex(1);
  second.SetGroupIndex(1);
  first.SetBounds(0, 0, 20, 20);
  second.SetBounds(30, 0, 20, 20);
  plain.SetBounds(60, 0, 20, 20);
  for (TSpeedButton* button : {&first, &second, &plain}) button->SetParent(&form);
  int clicks = 0;
  plain.OnClick = [&](TObject*) { ++clicks; };
  form.Show();

  Click(form, 5, 5);
  EXPECT_TRUE(first.Down());
  Click(form, 35, 5);
  EXPECT_TRUE(second.Down());
  EXPECT_FALSE(first.Down());
  Click(form, 35, 5);  // the last one down stays down
  EXPECT_TRUE(second.Down());
  // Lets the group have no button down, so the same click that had no effect above now releases
  // the second button.
  second.SetAllowAllUp(true);
  Click(form, 35, 5);
  EXPECT_FALSE(second.Down());

  Press(form, 65, 5);
  Release(form, 150, 80);  // released outside: no click
  EXPECT_EQ(clicks, 0);
  Click(form, 65, 5);
  EXPECT_EQ(clicks, 1);
  plain.SetDown(true);  // without a group a button never stays down
  EXPECT_FALSE(plain.Down());
}

TEST_F(StandInControls, AnImageShowsItsPictureAtTheCornerCentredOrStretched) {
  form.SetBounds(0, 0, 100, 80);
  form.SetColor(clWhite);
  TImage image;
  image.SetParent(&form);
  image.SetBounds(10, 10, 40, 30);
  image.Picture().SetGraphic(quenor::test::SolidBitmap(4, 2, clRed));
  // Each call draws the form into a new image, so a changed property shows in the next reading
  // without the form being shown.
  auto pixel = [&](int x, int y) { return form.GetFormImage()->Canvas().Pixel(x, y); };
  // The 4 x 2 picture covers columns 10 to 13 and rows 10 and 11 of the form, so column 14 already
  // shows the form's white.
  EXPECT_EQ(pixel(10, 10), clRed);
  EXPECT_EQ(pixel(13, 11), clRed);
  EXPECT_EQ(pixel(14, 11), clWhite);
  image.SetCenter(true);
  EXPECT_EQ(pixel(10, 10), clWhite);
  // Centred, the picture starts (40 - 4) / 2 = 18 columns and (30 - 2) / 2 = 14 rows inside the
  // image.
  EXPECT_EQ(pixel(10 + 18, 10 + 14), clRed);
  // Centring is still on, and stretching takes precedence: the picture fills the control from (10,
  // 10) to (49, 39).
  image.SetStretch(true);
  EXPECT_EQ(pixel(10, 10), clRed);
  EXPECT_EQ(pixel(49, 39), clRed);
  EXPECT_EQ(pixel(50, 40), clWhite);
}

TEST_F(StandInControls, FileDialogsGoThroughTheReplaceableRoutine) {
  TOpenDialog open;
  open.SetFileName("C:\\old.txt");
  EXPECT_FALSE(open.Execute());  // no user interface: cancelled
  EXPECT_EQ(open.FileName(), "C:\\old.txt");

  TSaveDialog save;
  bool sawSave = false;
  // Takes the place of the user: it fills in the dialog and returns whether the choice was
  // confirmed. The title tells it which of the two to play.
  FileDialogRoutine = [&](TOpenDialog& dialog) {
    sawSave = dialog.IsSaveDialog();
    if (dialog.Title() == "cancel") {
      // The name is changed before the refusal on purpose, so that Execute has something to undo.
      dialog.SetFileName("C:\\changed.txt");
      return false;
    }
    dialog.SetFileName(dialog.InitialDir() + "\\" + "new." + dialog.DefaultExt());
    return true;
  };
  save.SetInitialDir("C:\\Docs");
  save.SetDefaultExt("qpj");
  ASSERT_TRUE(save.Execute());
  EXPECT_TRUE(sawSave);
  EXPECT_EQ(save.FileName(), "C:\\Docs\\new.qpj");
  EXPECT_EQ(save.Files(), std::vector<std::string>{"C:\\Docs\\new.qpj"});
  save.SetTitle("cancel");
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName(), "C:\\Docs\\new.qpj");  // a cancel changes nothing

  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // The filter alternates labels and patterns, separated by "|". A label without a pattern gets
  // "*.*", and an empty filter yields no pairs.
  EXPECT_EQ(ParseDialogFilter("Projects (*.qpj)|*.qpj|All files|*.*"),
            (Pairs{{"Projects (*.qpj)", "*.qpj"}, {"All files", "*.*"}}));
  EXPECT_EQ(ParseDialogFilter("Text"), (Pairs{{"Text", "*.*"}}));
  EXPECT_TRUE(ParseDialogFilter("").empty());
}

}  // namespace
}  // namespace vcl::test

// The destination page's directory edits and the file-name edit, driven through their buttons with
// stand-in dialogs.
#include <QCoreApplication>
#include <QMouseEvent>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "platform/vcl/controls/input/DropFiles.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "runtime/files/FolderDialog.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

class XPExtEditsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 120);
    program.SetBounds(10, 10, 300, 24);
    program.SetParent(&form);
    documents.SetBounds(10, 50, 300, 24);
    documents.SetParent(&form);
    // An empty answer returns false and leaves folder untouched, which stands for a cancelled
    // dialog.
    rt::SelectFolderDialogProc = [this](std::string_view title, std::string& folder, void*) {
      asked.push_back(std::string(title) + "|" + folder);
      if (answer.empty()) return false;
      folder = answer;
      return true;
    };
  }
  void TearDown() override {
    // These hooks outlive the test, while their lambdas refer to the fixture or to a test's
    // locals. Left set, a later dialog would call into destroyed objects.
    rt::SelectFolderDialogProc = nullptr;
    FileDialogRoutine = nullptr;
    OffscreenFormTest::TearDown();
  }
  // A click on the middle of the edit's button, through the form's window.
  void ClickButton(TXPCustomButtonEdit& edit) {
    // The button's rectangle is relative to the edit and the edit's Left and Top to the form, so
    // their sum gives the form coordinates Click takes.
    TRect button = edit.Button().BoundsRect();
    Click(form, edit.Left() + button.Left + button.Width() / 2, edit.Top() + button.Top + button.Height() / 2);
  }

  std::vector<std::string> asked;
  std::string answer;
  TXPDirectoryEdit program;
  TXPDirectoryEdit documents;
};

TEST_F(XPExtEditsTest, TheFolderDialogStartsAfterTheLastSemicolon) {
  program.SetText("C:\\One;D:\\Two");
  documents.SetInitialDir("C:\\Users\\Public\\Documents");
  documents.SetDialogText("Shared documents");
  form.Show();

  answer = "E:\\Three";
  ClickButton(program);
  EXPECT_EQ(asked.back(), "Select Directory|D:\\Two");
  EXPECT_EQ(program.Text(), "E:\\Three");  // replaced without MultipleDirs
  EXPECT_TRUE(program.Focused());          // the button's press focuses the edit

  // With MultipleDirs on, the answer is appended behind a semicolon instead of replacing the text.
  program.SetMultipleDirs(true);
  answer = "F:\\Four";
  ClickButton(program);
  EXPECT_EQ(program.Text(), "E:\\Three;F:\\Four");
  EXPECT_FALSE(program.CanUndo());  // set as a whole

  answer.clear();  // cancelled
  // This edit has no text, so the dialog starts in InitialDir, and DialogText replaces the default
  // title.
  ClickButton(documents);
  EXPECT_EQ(asked.back(), "Shared documents|C:\\Users\\Public\\Documents");
  EXPECT_EQ(documents.Text(), "");

  // Ctrl+Enter clicks the button too; an OnButtonClick takes the dialog's place.
  int clicks = 0;
  documents.OnButtonClick = [&](TObject*) { ++clicks; };
  // The key message carries no modifiers, so Ctrl has to come from the simulated keyboard state.
  // It is reset before the mouse click that follows.
  detail::SetKeyboardShiftState(TShiftState{ssCtrl});
  documents.Perform(WM_KEYDOWN, VK_RETURN);
  detail::SetKeyboardShiftState({});
  EXPECT_EQ(clicks, 1);
  ClickButton(documents);
  EXPECT_EQ(clicks, 2);
  // Two requests came from program and one from documents; the two handled clicks added none.
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(XPExtEditsTest, TheFileDialogGetsTheFolderAndNameOfTheText) {
  TXPFileNameEdit file;
  file.SetBounds(10, 90, 300, 24);
  file.SetParent(&form);
  file.SetInitialDir("C:\\Projects");
  file.SetFilter("Projects|*.qpj");
  file.SetText("design.qpj");
  form.Show();

  std::vector<std::string> seen;
  bool confirm = true;
  FileDialogRoutine = [&](TOpenDialog& dialog) {
    seen.push_back(std::string(dialog.IsSaveDialog() ? "save " : "open ") + dialog.InitialDir() + "|" + dialog.FileName() +
                   "|" + dialog.Filter());
    if (confirm) dialog.SetFileName("C:\\Projects\\other.qpj");
    return confirm;
  };
  std::vector<bool> after;
  // The recorded filter is still the edit's own, so the edit fills in the dialog after this event
  // and a filter set here is lost.
  file.OnBeforeDialog = [&](TObject*, TOpenDialog& dialog) { dialog.SetFilter("overwritten"); };
  file.OnAfterDialog = [&](TObject*, TOpenDialog&, bool success) { after.push_back(success); };
  ClickButton(file);
  EXPECT_EQ(seen.back(), "open C:\\Projects|design.qpj|Projects|*.qpj");
  EXPECT_EQ(file.Text(), "C:\\Projects\\other.qpj");

  file.SetUseSaveDialog(true);  // the dialog made first stays
  confirm = false;
  ClickButton(file);
  // The text now has a folder, which takes precedence over InitialDir and keeps its trailing
  // backslash: "C:\Projects\" and "other.qpj".
  EXPECT_EQ(seen.back(), "open C:\\Projects\\|other.qpj|Projects|*.qpj");
  EXPECT_EQ(file.Text(), "C:\\Projects\\other.qpj");
  // OnAfterDialog also runs after a cancelled dialog, with success false.
  EXPECT_EQ(after, (std::vector<bool>{true, false}));
}

TEST_F(XPExtEditsTest, DroppedFilesAreOnlyAnnounced) {
  program.SetAcceptFiles(true);
  EXPECT_TRUE(AcceptsDroppedFiles(program));
  int drops = 0;
  program.OnDropFiles = [&](TObject*) { ++drops; };
  // The message passes this object's address in WPARAM, so it must live until Perform returns.
  TDropFiles drop{{"C:\\dropped"}, {5, 5}};
  program.Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(program.Text(), "");
  program.SetAcceptFiles(false);
  EXPECT_FALSE(AcceptsDroppedFiles(program));
}

}  // namespace
}  // namespace xp

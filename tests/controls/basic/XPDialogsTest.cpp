// The folder and file dialogs made of the themed controls, driven by scripted input while they run modally,
// and the routines the controls' start-up installs.
#include <filesystem>
#include <functional>

#include "controls/basic/dialogs/BasicControlsStartup.h"
#include "controls/basic/dialogs/DialogPaths.h"
#include "controls/basic/dialogs/FileDialog.h"
#include "controls/basic/dialogs/FolderDialog.h"
#include "controls/basic/dialogs/NewFolderDialog.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/files/FolderDialog.h"
#include "runtime/host/KeyboardState.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

// Drives the modal folder and file dialogs with scripted clicks and keys, over a small tree of
// drives kept in folders on the host's disk. A test first queues an act with WhenShown and then
// makes the call that opens the dialog; the act runs inside that call, which returns once the act
// has closed the dialog. A prompt opened from a dialog is handled the same way, with a second act
// queued from within the first. Paths in dialogs are written the Windows way, and Host gives the
// place on disk that the file calls need.
class XPDialogsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    InitializeBasicControls();
    // The row lists expected in the tests follow from these three folders, such as "..", "Other",
    // "Quenor" for C:\Program Files. Adding a folder here changes those expectations.
    for (const char* folder : {"C:\\Program Files\\Quenor", "C:\\Program Files\\Other", "C:\\Users\\Public"})
      fs::create_directories(Host(folder));
  }
  // Undoes the set-up in reverse order. The main-form flag is put back here rather than in the
  // test that clears it, so that it returns even when an assertion ends that test early.
  void TearDown() override {
    FinalizeBasicControls();
    Application().SetShowMainForm(true);
    OffscreenFormTest::TearDown();
  }

  // Acts on the dialog of class T once it runs modally; records a failure when none shows, or when the
  // act leaves it open (which it then cancels, so that a failing test ends).
  template <typename T>
  static void WhenShown(std::function<void(T&)> act) {
    // Queued rather than run at once, because the dialog does not exist yet: the caller opens it
    // next and its modal loop makes this call. The act is moved into the closure since the
    // parameter is gone by then.
    app::EventLoop::Queue([act = std::move(act)] {
      for (int i = 0; i < Screen().FormCount(); ++i)
        if (auto* dialog = dynamic_cast<T*>(Screen().Forms(i)); dialog && dialog->Visible()) {
          act(*dialog);
          // An ASSERT that fails inside the act returns from the act alone, so the dialog can
          // still be open here. The cancel below then lets the modal call return.
          if (dialog->ModalResult() != mrNone) return;
          ADD_FAILURE() << "the dialog stays open";
          return dialog->SetModalResult(mrCancel);
        }
      ADD_FAILURE() << "no dialog shows";
    });
  }
  // The texts of the list's rows.
  static std::vector<std::string> Rows(TPickerDialog& dialog) {
    std::vector<std::string> rows;
    for (int i = 0; i < dialog.List_Items.Count(); ++i) rows.push_back(dialog.List_Items.Items()[i]);
    return rows;
  }
  static TPoint RowCentre(TPickerDialog& dialog, std::string_view text) {
    const int index = dialog.List_Items.Items().IndexOf(text);
    // An EXPECT, since the ASSERT macros need a function that returns void. The streamed text
    // names the row that was not found.
    EXPECT_GE(index, 0) << text;
    TRect row = dialog.List_Items.ItemRect(index);
    // ItemRect answers in the list's own coordinates, while the input routines take a point of the
    // form's window, hence the conversion. The point lies 20 pixels in from the row's left edge,
    // at half its height.
    return input::WindowPoint(dialog.List_Items, Point(row.Left + 20, (row.Top + row.Bottom) / 2));
  }
  static void ClickRow(TPickerDialog& dialog, std::string_view text) { input::Click(dialog, RowCentre(dialog, text)); }
  // The row is looked up by its text on every call, so a test can open one row after another
  // although each opening refills the list.
  static void OpenRow(TPickerDialog& dialog, std::string_view text) {
    input::DoubleClick(dialog, RowCentre(dialog, text));
  }
  // Replaces an edit's text by typing.
  static void TypeInto(TCustomForm& dialog, TXPEdit& edit, std::string_view text) {
    // The keys are sent to the dialog and reach whichever control has the focus, so the click on
    // the edit has to come before the typing.
    input::Click(edit);
    edit.SetText("");
    input::Type(dialog, text);
  }
};

TEST_F(XPDialogsTest, TypedPathsStayOnTheMachinesDrives) {
  fs::create_directories(Root() / "outside");
  fs::create_directory_symlink(Root() / "outside", Host("C:\\Users\\Away"));
  // This link stays on drive C: and must resolve, while the one above leaves the drive and must be
  // refused. Together they show that the target decides, not the fact of being a link.
  fs::create_directory_symlink(Host("C:\\Program Files"), Host("C:\\Users\\Programs"));
  struct Case {
    const char* typed;
    // The folder a relative path starts from. "..\Other" from C:\Program Files\Quenor gives
    // C:\Program Files\Other; four ".." from C:\Program Files stop at the root, so "Users" after
    // them gives C:\Users.
    const char* base;
    const char* path;  // empty: refused
    // False for a refused path, and also for one that resolves but names nothing yet, such as
    // C:\Users\New.
    bool isFolder;
  } cases[] = {
      {"c:\\program files\\quenor", "", "C:\\Program Files\\Quenor", true},
      {"..\\Other", "C:\\Program Files\\Quenor", "C:\\Program Files\\Other", true},
      {"..\\..\\..\\..\\Users", "C:\\Program Files", "C:\\Users", true},
      {"/Users/Public", "C:\\Program Files", "C:\\Users\\Public", true},
      {"C:", "", "C:\\", true},
      {"New", "C:\\Users", "C:\\Users\\New", false},
      {"C:\\Users\\Programs\\Quenor", "", "C:\\Users\\Programs\\Quenor", true},  // a link within the drive
      {"C:\\Users\\Away", "", "", false},                                         // a link out of it
      {"C:\\Users\\Away\\..\\Away\\x", "", "", false},
      {"\\\\server\\share", "C:\\", "", false},
      {"Quenor", "", "", false},  // relative to the list of drives
      {"Q:\\", "", "", false},    // no such drive
      {"C:\\a|b", "", "", false},
      {"", "C:\\", "", false},
  };
  for (const auto& c : cases) {
    const TResolvedPath resolved = ResolveDialogPath(c.typed, c.base);
    EXPECT_EQ(resolved.Path, c.path) << c.typed;
    // The first character of the expected path tells the two outcomes apart: "C:\" starts with a
    // letter, so no error may be set, while an empty string starts with its terminator, so there
    // must be one.
    EXPECT_EQ(resolved.Error.empty(), *c.path != 0) << c.typed << ": " << resolved.Error;
    EXPECT_EQ(resolved.IsFolder, c.isFolder) << c.typed;
  }
  // A link out of the drive is not listed either.
  EXPECT_EQ(ListFolders("C:\\Users"), (std::vector<std::string>{"Programs", "Public"}));
  // No other drive folder has been made in this test, so C: stands alone.
  EXPECT_EQ(ListDrives(), std::vector<std::string>{"C:\\"});
}

// A drive root has no ".." (it led to a list of drives, and chosen it emptied the Folder box): the machine's
// other drives stand in its place.
TEST_F(XPDialogsTest, PickingAFolderByOpeningAndClickingRows) {
  fs::create_directories(Root() / "drive_d" / "Designs");
  WhenShown<TFolderDialog>([](TFolderDialog& dialog) {
    EXPECT_EQ(dialog.Caption(), "Program files");
    EXPECT_EQ(dialog.Edit_Path.Text(), "C:\\Users\\Public");  // the nearest folder that exists
    OpenRow(dialog, "..");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"..", "Public"}));
    OpenRow(dialog, "..");
    EXPECT_EQ(dialog.Edit_Path.Text(), "C:\\");
    std::vector<std::string> rows = Rows(dialog);
    // The iterator begin() + 2 and the call to back() below need that many rows, so a shorter list
    // has to end the act here.
    ASSERT_GE(rows.size(), 3u);
    // Drives come before folders. Comparing just the first two rows and the last leaves room for
    // other folders on C: that sort between "Program Files" and "Users".
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 2), (std::vector<std::string>{"D:\\", "Program Files"}));
    EXPECT_EQ(rows.back(), "Users");
    // A single click writes the path into the edit but leaves the list as it is, so the "D:\" row
    // is still there for the double click that follows.
    ClickRow(dialog, "D:\\");
    EXPECT_EQ(dialog.Edit_Path.Text(), "D:\\");
    OpenRow(dialog, "D:\\");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"C:\\", "Designs"}));
    EXPECT_TRUE(dialog.Button_NewFolder.Enabled());
    OpenRow(dialog, "C:\\");
    // The double click's second press and release leave the new list alone.
    EXPECT_EQ(dialog.Edit_Path.Text(), "C:\\");
    EXPECT_EQ(dialog.List_Items.ItemIndex(), -1);
    OpenRow(dialog, "Program Files");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"..", "Other", "Quenor"}));
    // Choosing the row is enough: OK takes the path in the edit, and the folder need not be opened
    // first.
    ClickRow(dialog, "Quenor");
    EXPECT_EQ(dialog.Edit_Path.Text(), "C:\\Program Files\\Quenor");
    input::Click(dialog.Button_OK);
  });
  // Neither "Missing" nor the trailing backslash survives: the dialog starts in the parent,
  // C:\Users\Public, as the act checks first.
  std::string folder = "C:\\Users\\Public\\Missing\\";
  ASSERT_TRUE(rt::SelectFolderDialog("Program files", folder));
  EXPECT_EQ(folder, "C:\\Program Files\\Quenor");
}

TEST_F(XPDialogsTest, ATypedFolderIsTakenAndAnOutsideOneRefused) {
  fs::create_directories(Root() / "outside");
  fs::create_directory_symlink(Root() / "outside", Host("C:\\Users\\Away"));
  WhenShown<TFolderDialog>([](TFolderDialog& dialog) {
    TypeInto(dialog, dialog.Edit_Path, "C:\\Users\\Away");
    // Enter on a refused path must leave the dialog open with the reason shown, so the same dialog
    // can take the next attempt.
    input::Key(dialog, VK_RETURN);
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.Message(), "\"C:\\Users\\Away\" leads outside this computer's drives.");
    TypeInto(dialog, dialog.Edit_Path, "C:\\Users\\Nobody");
    input::Key(dialog, VK_RETURN);
    EXPECT_EQ(dialog.Message(), "The folder \"C:\\Users\\Nobody\" does not exist.");
    // Relative to the dialog's folder, C:\Program Files: ".." leads to C:\, then "Users\public" is
    // matched without regard to case and comes back in the disk's spelling, "Public".
    TypeInto(dialog, dialog.Edit_Path, "..\\Users\\public");
    input::Key(dialog, VK_RETURN);
  });
  std::string folder = "C:\\Program Files";
  ASSERT_TRUE(rt::SelectFolderDialog("Pick", folder));
  EXPECT_EQ(folder, "C:\\Users\\Public");
}

TEST_F(XPDialogsTest, ANewFolderIsMadeUnderABadNameRefused) {
  WhenShown<TFolderDialog>([this](TFolderDialog& dialog) {
    // Has to be queued before the click on New Folder below, because that click opens the prompt
    // modally and the prompt's loop is what runs this act.
    WhenShown<TNewFolderDialog>([this](TNewFolderDialog& prompt) {
      EXPECT_EQ(prompt.Edit_Name.Text(), "New Folder");
      const struct {
        const char* name;
        const char* message;
      } refused[] = {
          {"a/b", "A folder name cannot contain any of these characters: \\ / : * ? \" < > |"},
          {"..\\x", "A folder name cannot contain any of these characters: \\ / : * ? \" < > |"},
          {"..", "\"..\" cannot be a folder name: it ends with a dot."},
          {"  ", "Type a name for the new folder."},
          {"Quenor", "\"C:\\Program Files\\Quenor\" already exists."},
      };
      // A refusal keeps the prompt open, so one prompt goes through all five names, and TypeInto
      // clears the former name each time.
      for (const auto& r : refused) {
        TypeInto(prompt, prompt.Edit_Name, r.name);
        input::Key(prompt, VK_RETURN);
        EXPECT_TRUE(prompt.Visible()) << r.name;
        EXPECT_EQ(prompt.Label_Message.Caption(), r.message) << r.name;
      }
      EXPECT_FALSE(fs::exists(Root() / "drive_c" / "a"));
      TypeInto(prompt, prompt.Edit_Name, "Studio 2");
      input::Click(prompt.Button_OK);
    });
    // Returns when the prompt has closed, so the checks after it see the list with the new folder
    // in it.
    input::Click(dialog.Button_NewFolder);
    // The new folder is listed and chosen.
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"..", "Other", "Quenor", "Studio 2"}));
    // Counting from zero with ".." as row 0, "Studio 2" is row 3.
    EXPECT_EQ(dialog.List_Items.ItemIndex(), 3);
    EXPECT_EQ(dialog.Edit_Path.Text(), "C:\\Program Files\\Studio 2");
    // The focus left New Folder, where Enter opened another prompt: Enter takes the new folder.
    EXPECT_EQ(dialog.ActiveControl(), &dialog.List_Items);
    input::Key(dialog, VK_RETURN);
  });
  std::string folder = "C:\\Program Files";
  ASSERT_TRUE(rt::SelectFolderDialog("Pick", folder));
  EXPECT_EQ(folder, "C:\\Program Files\\Studio 2");
  EXPECT_TRUE(fs::is_directory(Host("C:\\Program Files\\Studio 2")));
}

// Another program swaps the parent for a link out of the machine between the prompt's check and the making:
// nothing is made outside, and the prompt says why.
TEST_F(XPDialogsTest, ANewFolderIsNeverMadeThroughAFolderSwappedAfterItsCheck) {
  fs::create_directories(Outside() / "host");
  // Runs inside MakeFolder, right before the folder is created. The real parent is renamed rather
  // than deleted, which frees its name for the link.
  win::SetBeforeCreateDirectoryHook([this](std::string_view) {
    fs::rename(Host("C:\\Program Files"), Host("C:\\Program Files.real"));
    fs::create_directory_symlink(Outside() / "host", Host("C:\\Program Files"));
  });
  const std::string error = MakeFolder("C:\\Program Files", "Made");
  // The hook is set for the whole process, not for this fixture, so it is cleared before anything
  // else creates a folder.
  win::SetBeforeCreateDirectoryHook({});
  EXPECT_EQ(error, "The folder \"C:\\Program Files\\Made\" could not be made: it leads out of the machine.");
  // The error text alone would not prove that nothing was made, so the link's target is looked at
  // as well.
  EXPECT_TRUE(fs::is_empty(Outside() / "host"));
}

TEST_F(XPDialogsTest, CancellingLeavesTheFolderAndMakesNothing) {
  WhenShown<TFolderDialog>([](TFolderDialog& dialog) {
    // Escape closes the prompt alone; the folder dialog behind it stays open for the steps that
    // follow.
    WhenShown<TNewFolderDialog>([](TNewFolderDialog& prompt) { input::Key(prompt, VK_ESCAPE); });
    input::Click(dialog.Button_NewFolder);
    // A different row is chosen before cancelling, so the unchanged string below shows that the
    // choice was dropped.
    ClickRow(dialog, "Other");
    input::Click(dialog.Button_Cancel);
  });
  std::string folder = "C:\\Program Files\\";
  EXPECT_FALSE(rt::SelectFolderDialog("Pick", folder));
  // Even the trailing backslash is kept: a cancelled call does not tidy the caller's string.
  EXPECT_EQ(folder, "C:\\Program Files\\");
  EXPECT_FALSE(fs::exists(Host("C:\\Program Files\\New Folder")));

  WhenShown<TFolderDialog>([](TFolderDialog& dialog) { input::Key(dialog, VK_ESCAPE); });
  EXPECT_FALSE(rt::SelectFolderDialog("Pick", folder));
}

TEST_F(XPDialogsTest, TheFileDialogListsWhatTheChosenFilterMatches) {
  WriteFile("C:\\Data\\notes.txt", "n");
  WriteFile("C:\\Data\\board.pcb", "b");
  WriteFile("C:\\Data\\Sub\\deep.txt", "d");
  TOpenDialog open;
  // Names and masks alternate between bars, and semicolons separate the masks of one filter. The
  // index counts these pairs from 1, so 1 is the text files and 2 the boards.
  open.SetFilter("Text files (*.txt)|*.txt|Boards|*.pcb;*.sch|All files|*.*");
  open.SetFilterIndex(1);
  open.SetInitialDir("C:\\Data");
  open.SetOptions({ofFileMustExist});
  WhenShown<TFileDialog>([](TFileDialog& dialog) {
    EXPECT_EQ(dialog.Caption(), "Open");
    // Folders end in a backslash and stand before the files, and the filter does not apply to
    // them: board.pcb is left out while "Sub\" stays.
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"..", "Sub\\", "notes.txt"}));
    // The Down key goes to the focused control, so the filter box needs the focus before the key
    // can move it from the first filter to the second.
    dialog.Combo_Filter.SetFocus();
    input::Key(dialog, VK_DOWN);
    EXPECT_EQ(dialog.Masks(), "*.pcb;*.sch");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"..", "Sub\\", "board.pcb"}));
    // A missing file is refused; a typed mask filters; a typed folder opens.
    TypeInto(dialog, dialog.Edit_FileName, "missing.pcb");
    input::Click(dialog.Button_OK);
    EXPECT_EQ(dialog.Message(), "The file \"C:\\Data\\missing.pcb\" does not exist.");
    TypeInto(dialog, dialog.Edit_FileName, "*.t?t");
    input::Click(dialog.Button_OK);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"..", "Sub\\", "notes.txt"}));
    TypeInto(dialog, dialog.Edit_FileName, "sub");
    input::Click(dialog.Button_OK);
    EXPECT_EQ(dialog.CurrentFolder(), "C:\\Data\\Sub");
    OpenRow(dialog, "..");  // the typed mask stays until another filter is chosen
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"..", "Sub\\", "notes.txt"}));
    ClickRow(dialog, "notes.txt");
    EXPECT_EQ(dialog.Edit_FileName.Text(), "notes.txt");
    // The mask "*.t?t" still filters the list and does not match this name, yet the name is
    // accepted: masks limit what is listed, not what may be typed. The result has the disk's
    // spelling, board.pcb.
    TypeInto(dialog, dialog.Edit_FileName, "BOARD.pcb");
    input::Key(dialog, VK_RETURN);
  });
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), "C:\\Data\\board.pcb");
  EXPECT_EQ(open.Files(), std::vector<std::string>{"C:\\Data\\board.pcb"});
  // The filter chosen with the Down key is written back to the component. The mask typed
  // afterwards did not change it.
  EXPECT_EQ(open.FilterIndex(), 2);
}

TEST_F(XPDialogsTest, TheSaveDialogAddsTheExtensionAndAsksBeforeReplacing) {
  WriteFile("C:\\Data\\board.pcb", "b");
  TSaveDialog save;
  // The name is split on opening: the dialog starts in C:\Data and the edit shows just "board".
  save.SetFileName("C:\\Data\\board");
  save.SetDefaultExt("pcb");
  save.SetOptions({ofOverwritePrompt});
  WhenShown<TFileDialog>([](TFileDialog& dialog) {
    EXPECT_EQ(dialog.Caption(), "Save As");
    EXPECT_EQ(dialog.Edit_FileName.Text(), "board");
    // The default extension is added before the check for an existing file, so "board" meets
    // board.pcb. The first OK therefore only warns, and the second confirms.
    input::Click(dialog.Button_OK);
    EXPECT_EQ(dialog.Message(), "\"C:\\Data\\board.pcb\" already exists. Choose OK again to replace it.");
    input::Click(dialog.Button_OK);
  });
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), "C:\\Data\\board.pcb");

  WhenShown<TFileDialog>([](TFileDialog& dialog) { input::Click(dialog.Button_Cancel); });
  save.SetFileName("C:\\Data\\other");
  EXPECT_FALSE(save.Execute());
  // Cancelling leaves the name as it was set, without the default extension.
  EXPECT_EQ(save.FileName(), "C:\\Data\\other");
}

TEST_F(XPDialogsTest, WithoutAUserInterfaceTheDialogsCancelAndTheKeysAreAsked) {
  Application().SetShowMainForm(false);
  // A dialog that showed all the same is closed, so the test fails rather than waits.
  app::EventLoop::Queue(
      [] {
        // Looks for the shared base TPickerDialog, so that it catches a folder dialog and a file
        // dialog alike.
        for (int i = 0; i < Screen().FormCount(); ++i)
          if (auto* dialog = dynamic_cast<TPickerDialog*>(Screen().Forms(i)); dialog && dialog->Visible()) {
            ADD_FAILURE() << "a dialog shows";
            dialog->SetModalResult(mrCancel);
          }
      },
      this);
  std::string folder = "C:\\Program Files";
  EXPECT_FALSE(rt::SelectFolderDialog("Pick", folder));
  TOpenDialog open;
  EXPECT_FALSE(open.Execute());
  // When no dialog ran its loop the call above is still waiting. It is taken back by its owner, so
  // that it does not run during a later test.
  app::EventLoop::RemoveQueuedCalls(this);

  detail::SetKeyboardShiftState(TShiftState{ssCtrl, ssAlt});
  EXPECT_TRUE(rt::IsCtrlDown());
  EXPECT_FALSE(rt::IsShiftDown());
  EXPECT_TRUE(rt::IsAltDown());
  // The shift state outlives this test, so it is cleared again, and the last check confirms that
  // the release is seen.
  detail::SetKeyboardShiftState({});
  EXPECT_FALSE(rt::IsCtrlDown());
}

}  // namespace
}  // namespace xp

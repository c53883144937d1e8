/*
 * Tests how a PDF is opened at a page: the registry names the viewer, the kind of viewer decides
 * how the page is passed, and without one the desktop opener is tried. The tests pose registry
 * entries and fake programs, open the document and compare the arguments that the programs
 * recorded. Message boxes are collected in boxes instead of being shown.
 */
#include "runtime/forms/PdfDocuments.h"

#include <gtest/gtest.h>

#include "platform/core/process/Process.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/runtime/forms/FormsRuntimeTestSupport.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/PosedHostPrograms.h"

namespace rt {
namespace {

using quenor::test::FakeProgram;
using Calls = std::vector<std::vector<std::string>>;

class PdfDocumentsTest : public test::FormsRuntimeTest {
 protected:
  void SetUp() override {
    FormsRuntimeTest::SetUp();
    CreateMessageDialogProc = [this](const TMessageDialogRequest& request) {
      boxes.push_back(request.message);
      return win::mrOk;
    };
    WriteFile(document, "%PDF-1.4");
  }
  void TearDown() override {
    CreateMessageDialogProc = nullptr;
    FormsRuntimeTest::TearDown();
  }

  // Creates the key if needed. An empty name writes the key's default value, which is where
  // Windows keeps file associations.
  static void Pose(win::HKEY root, std::string_view key, std::string_view name, std::string_view value) {
    win::TRegistry reg;
    reg.SetRootKey(root);
    ASSERT_TRUE(reg.OpenKey(key, true)) << key;
    reg.WriteString(name, value);
  }
  // Builds the chain the lookup follows: .PDF names the progId, whose Shell\Open\Command holds the
  // command line. The program is quoted because its folder contains a blank.
  void RegisterViewer(std::string_view progId, const FakeProgram& program) {
    Pose(win::HKEY_CLASSES_ROOT, ".PDF", "", progId);
    Pose(win::HKEY_CLASSES_ROOT, std::string(progId) + "\\Shell\\Open\\Command", "",
         "\"" + viewerPath + "\\" + program.HostPath().filename().string() + "\" \"%1\"");
  }
  // Waits for the viewer, so its recorded call is there.
  void Open(int page, bool expected = true) {
    std::unique_ptr<win::Process> viewer;
    EXPECT_EQ(OpenPDFAtPage(document, page, viewer), expected);
    // The pointer stays null when no viewer process was handed back, as when opening fails.
    if (viewer) viewer->Wait();
  }

  // The host's desktop opener, if it has one, is never found: only a test's own stands in for it.
  quenor::test::PosedHostPrograms noHostPrograms;
  const std::string viewerPath = "C:\\Program Files\\Viewer";
  // The blank and the quotes in the name check that the path still arrives as one argument.
  const std::string document = "C:\\Docs\\Board \"Guide\".pdf";
  std::vector<std::string> boxes;
};

TEST_F(PdfDocumentsTest, AcrobatSixOrLaterGetsThePage) {
  FakeProgram reader("AcroRd32.exe", 0, {}, viewerPath);
  RegisterViewer("AcroExch.Document", reader);
  // The version is taken from the key's name, 11.0; its default value is empty.
  Pose(win::HKEY_LOCAL_MACHINE, "Software\\Adobe\\Acrobat Reader\\11.0", "", "");
  Open(12);
  EXPECT_EQ(reader.Calls(), (Calls{{"/a", "pagemode=bookmarks&page=12", document}}));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PdfDocumentsTest, FoxitGetsThePageAfterTheFile) {
  FakeProgram reader("Foxit.exe", 0, {}, viewerPath);
  RegisterViewer("FoxitReader.Document", reader);
  Open(3);
  // Foxit takes the file first and the options as separate arguments, whereas Acrobat gets them
  // before the file, joined by an ampersand.
  EXPECT_EQ(reader.Calls(), (Calls{{document, "/A", "pagemode=bookmarks", "page=3"}}));
}

TEST_F(PdfDocumentsTest, AnotherViewerWarnsUntilTheUserDeclinesFurtherWarnings) {
  FakeProgram reader("viewer.exe", 0, {}, viewerPath);
  RegisterViewer("Other.Document", reader);
  Open(1);
  EXPECT_TRUE(boxes.empty()) << "page 1 needs no page argument";
  Open(12);
  ASSERT_EQ(boxes.size(), 1u);
  // No host, no product name: the sentence reads on without a gap.
  EXPECT_NE(boxes[0].find("Some features of the documentation system use"), std::string::npos) << boxes[0];

  int shown = 0;
  // Returning true means that the user wants no more warnings. That happens on the second call, so
  // the third Open does not ask.
  AcrobatWarningRoutine = [&](std::string_view, std::string_view) { return ++shown == 2; };
  Open(12);
  Open(12);
  Open(12);
  AcrobatWarningRoutine = nullptr;
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(IsAcrobatWarningEnabled());
  // All five openings, one for page 1 and four for page 12, passed the document alone: the warning
  // does not stop the viewer, but the page is dropped.
  EXPECT_EQ(reader.Calls(), (Calls(5, {document})));
}

TEST_F(PdfDocumentsTest, WithoutAViewerTheDesktopOpensItAfterTheWarning) {
  FakeProgram opener("xdg-open");
  // The one box is the warning that page 12 cannot be passed on; the opener still gets its call.
  Open(12);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(opener.Calls().size(), 1u);
}

TEST_F(PdfDocumentsTest, WithoutAViewerOrOpenerTheErrorIsShown) {
  Open(1, false);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "Acrobat Reader is not detected in the system.\r\nCannot open Board \"Guide\".pdf file."}));
}

TEST_F(PdfDocumentsTest, AMissingDocumentOpensNothing) {
  FakeProgram reader("viewer.exe", 0, {}, viewerPath);
  RegisterViewer("Other.Document", reader);
  std::unique_ptr<win::Process> viewer;
  // Page 2 in this viewer would normally bring up the warning. With no document there, neither a
  // box nor a viewer may appear.
  EXPECT_FALSE(OpenPDFAtPage("C:\\Docs\\Missing.pdf", 2, viewer));
  EXPECT_TRUE(reader.Calls().empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PdfDocumentsTest, ViewerCommandLosesItsPlaceholders) {
  Pose(win::HKEY_CLASSES_ROOT, ".PDF", "", "Viewer.Doc");
  Pose(win::HKEY_CLASSES_ROOT, "Viewer.Doc\\Shell\\Open\\Command", "", "viewer --single-argument %1 /u");
  // The switch, the %1 and the /u all go, and two of the blanks between them stay behind.
  EXPECT_EQ(FindPdfViewer().command, "viewer  ");
  // The user's own choice takes precedence over the machine-wide .PDF entry, which still names
  // Viewer.Doc.
  Pose(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.PDF\\UserChoice",
       "Progid", "acrobat");
  Pose(win::HKEY_CLASSES_ROOT, "acrobat\\Shell\\Open\\Command", "", "\"C:\\A\\AcroRd32.exe\" \"%1\"");
  EXPECT_EQ(FindPdfViewer().progId, "acrobat");
  EXPECT_EQ(FindPdfViewer().command, "\"C:\\A\\AcroRd32.exe\" ");
}

}  // namespace
}  // namespace rt

/*
 * Drives the link, modifier-key and folder-picker functions through the routines a user interface
 * installs for them. The tests fill those routines with lambdas that record their input, then
 * check both the record and the value handed back. With no routine installed the functions answer
 * false, and the folder picker also logs a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/files/FolderDialog.h"
#include "runtime/host/KeyboardState.h"
#include "runtime/host/LinkClicks.h"
#include "runtime/diagnostics/Logger.h"

namespace rt {
namespace {

// The routines the user interface installs are process-wide: each test puts back what it found.
class UserInterfaceRoutinesTest : public ::testing::Test {
 protected:
  // Several of the lambdas capture a test's locals by reference, so none may stay installed for
  // the next test.
  void TearDown() override {
    KeyHeldProc = nullptr;
    SelectFolderDialogProc = nullptr;
    OpenHyperlinkRoutine = nullptr;
    ProcessHyperlinkRoutine = nullptr;
    SetLogCallback(nullptr);
  }
};

TEST_F(UserInterfaceRoutinesTest, AClickedLinkIsOpenedOrWithCtrlProcessed) {
  EXPECT_FALSE(HyperlinkClicked("https://example.com"));  // nothing filled: nothing opens
  std::vector<std::string> routes;
  // The comma operator records the route before giving the result. This routine returns true and
  // the next one false, so the answer also shows which of them ran.
  OpenHyperlinkRoutine = [&](std::string_view link) { return routes.push_back("open " + std::string(link)), true; };
  ProcessHyperlinkRoutine = [&](std::string_view link) {
    return routes.push_back("process " + std::string(link)), false;
  };
  bool ctrl = false;
  KeyHeldProc = [&](TModifierKey key) { return key == TModifierKey::mkCtrl && ctrl; };
  // Ctrl sends an ordinary link to the process routine, but a qzvprocess link is opened even with
  // Ctrl held. The taken column is the chosen routine's own result, passed through.
  struct Case {
    bool ctrl;
    const char* link;
    bool taken;
    const char* route;
  } cases[] = {{false, "https://example.com", true, "open https://example.com"},
               {true, "https://example.com", false, "process https://example.com"},
               {true, "qzvprocess://Open/Board", true, "open qzvprocess://Open/Board"},
               {false, "QZVProcess://Open/Board", true, "open QZVProcess://Open/Board"}};
  for (const auto& c : cases) {
    routes.clear();
    ctrl = c.ctrl;
    EXPECT_EQ(HyperlinkClicked(c.link), c.taken) << c.link;
    EXPECT_EQ(routes, std::vector<std::string>{c.route}) << c.link;
  }
}

TEST_F(UserInterfaceRoutinesTest, ModifierKeysComeFromTheInstalledRoutine) {
  EXPECT_FALSE(IsCtrlDown());
  EXPECT_FALSE(IsShiftDown());
  EXPECT_FALSE(IsAltDown());
  KeyHeldProc = [](TModifierKey key) { return key == TModifierKey::mkShift || key == TModifierKey::mkAlt; };
  EXPECT_FALSE(IsCtrlDown());
  EXPECT_TRUE(IsShiftDown());
  EXPECT_TRUE(IsAltDown());
}

TEST_F(UserInterfaceRoutinesTest, FolderPickerStartsWithoutTheTrailingBackslash) {
  std::string seenTitle, seenStart;
  // The folder argument works both ways: it brings the starting folder in and carries the choice
  // out.
  SelectFolderDialogProc = [&](std::string_view title, std::string& folder, void*) {
    seenTitle = title;
    seenStart = folder;
    folder = "D:\\Chosen";
    return true;
  };
  std::string folder = "C:\\Program Files\\";
  EXPECT_TRUE(SelectFolderDialog("Pick", folder));
  EXPECT_EQ(seenTitle, "Pick");
  EXPECT_EQ(seenStart, "C:\\Program Files");
  EXPECT_EQ(folder, "D:\\Chosen");

  // This routine writes to its folder argument and then reports a cancel. Neither that text nor
  // the start folder stripped of its backslash may reach the caller's string.
  SelectFolderDialogProc = [](std::string_view, std::string& folder, void*) {
    folder = "ignored";
    return false;
  };
  folder = "C:\\Keep\\";
  EXPECT_FALSE(SelectFolderDialog("Pick", folder));
  EXPECT_EQ(folder, "C:\\Keep\\");  // cancelling leaves the folder as it was
}

TEST_F(UserInterfaceRoutinesTest, FolderPickerWithoutUserInterfaceCancelsAndLogs) {
  std::vector<std::string> lines;
  SetLogCallback([&](std::string_view line) { lines.emplace_back(line); });
  std::string folder = "C:\\Start";
  EXPECT_FALSE(SelectFolderDialog("Destination", folder));
  EXPECT_EQ(folder, "C:\\Start");
  // The assertion stops the test here if nothing was logged, since lines[0] would then not exist.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Destination"), std::string::npos);
}

}  // namespace
}  // namespace rt

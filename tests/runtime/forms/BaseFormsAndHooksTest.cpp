/*
 * Tests what the forms start-up and the base form add to plain VCL forms: theme calls for inserted
 * children, remembered dialog folders, a font-adjusting pass and the treatment of exceptions that
 * reach the event loop. The fixture runs the start-up before each test and undoes it afterwards;
 * two tests undo it early to see the hooks go. Behaviour is watched through replaceable routines
 * such as FileDialogRoutine and CreateMessageDialogProc. They are process-wide, so a test that
 * fills one puts it back before it ends.
 */
#include "runtime/forms/BaseForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system/DynamicLibrary.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/ExceptionReporting.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/forms/SystemHooks.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/runtime/forms/FormsRuntimeTestSupport.h"

namespace rt {
namespace {

// Records the components handed to UpdateTheme, so a test can check the number of calls as well as
// their order.
class TThemeCountingForm : public TBaseFormWithHelp {
  VCL_CLASS(TThemeCountingForm, TBaseFormWithHelp)
  std::vector<const vcl::TComponent*> updated;
  void UpdateTheme(vcl::TComponent& component) override { updated.push_back(&component); }
};

VCL_DEFINE_CLASS(TThemeCountingForm) {}

using BaseFormsTest = test::FormsRuntimeTest;

TEST_F(BaseFormsTest, EveryRunTimeChildGetsOneUpdateThemeAfterItsInsertion) {
  TThemeCountingForm form;
  vcl::TWinControl panel, button;
  panel.SetParent(&form);
  button.SetParent(&panel);  // the nearest framework form is found through the parents
  EXPECT_EQ(form.updated, (std::vector<const vcl::TComponent*>{&panel, &button}));

  // With the start-up undone, an insertion no longer reaches UpdateTheme and the count stays at 2.
  // TearDown calls FinalizeRuntimeForms once more, so a second call must be harmless.
  FinalizeRuntimeForms();
  vcl::TWinControl later;
  later.SetParent(&form);
  EXPECT_EQ(form.updated.size(), 2u);
}

TEST_F(BaseFormsTest, IgnoresTheSystemsResolutionChange) {
  TThemeCountingForm form;
  form.SetBounds(10, 10, 400, 300);
  // Each word of 0x00900090 is 0x90 = 144, the new horizontal and vertical resolution. Following
  // it from 96 would have made the form 600 x 450.
  EXPECT_EQ(form.Perform(vcl::WM_DPICHANGED, 0x00900090, 0), 0);
  EXPECT_EQ(form.BoundsRect(), vcl::Bounds(10, 10, 400, 300));
  // Accessibility clients send WM_GETOBJECT to ask a window for its object; the answer 0 offers
  // none.
  EXPECT_EQ(form.Perform(vcl::WM_GETOBJECT, 0, 0), 0);
}

TEST_F(BaseFormsTest, TheStartUpPutsTheFloatingPointGuardOnLibraryLoads) {
  EXPECT_TRUE(BaseFormHooksInstalled());
  FinalizeRuntimeForms();
  EXPECT_FALSE(BaseFormHooksInstalled());
}

// The caller passes the same folder every time; the dialog starts where the user chose last.
TEST_F(BaseFormsTest, FileDialogsRememberTheFolderChosenLast) {
  std::vector<std::string> startedIn;
  // An empty choice stands for a cancelled dialog. The first two uses choose Boards and then
  // Libraries, the third cancels, and so the fourth still starts in Libraries.
  std::vector<std::string> choices = {"C:\\Boards\\a.pcb", "C:\\Libraries\\b.pcb", "", "C:\\Other\\c.pcb", ""};
  std::size_t next = 0;
  vcl::FileDialogRoutine = [&](vcl::TOpenDialog& dialog) {
    startedIn.push_back(dialog.InitialDir());
    EXPECT_TRUE(dialog.Options().Contains(vcl::ofDontAddToRecent));
    const std::string choice = choices[next++];
    if (choice.empty()) return false;
    dialog.SetFileName(choice);
    return true;
  };
  for (int use = 0; use < 4; ++use) {
    // A new dialog for each use shows that the remembered folder does not live in the dialog
    // object.
    vcl::TOpenDialog dialog;
    dialog.SetInitialDir("C:\\Projects\\");
    dialog.Execute();
    // The remembered folder and the extra option apply only while the dialog runs; afterwards the
    // caller finds its own settings again.
    EXPECT_EQ(dialog.InitialDir(), "C:\\Projects\\");
    EXPECT_FALSE(dialog.Options().Contains(vcl::ofDontAddToRecent));
  }
  vcl::TSaveDialog other;
  // This other starting folder has no earlier choice behind it, so it is used just as given.
  other.SetInitialDir("C:\\Elsewhere");
  other.Execute();
  vcl::FileDialogRoutine = nullptr;
  EXPECT_EQ(startedIn, (std::vector<std::string>{"C:\\Projects\\", "C:\\Boards\\", "C:\\Libraries\\",
                                                 "C:\\Libraries\\", "C:\\Elsewhere"}));
}

TEST_F(BaseFormsTest, TheFontAdjustRoutineMayChangeEveryOwnedFontDepthFirstButNotItsColour) {
  vcl::TForm form;
  // The form owns panel and last, and panel owns inner. Depth first therefore asks for Verdana
  // before Georgia; breadth first would swap them.
  auto& panel = form.NewComponent<vcl::TWinControl>();
  auto& inner = panel.NewComponent<vcl::TWinControl>();
  auto& last = form.NewComponent<vcl::TWinControl>();
  vcl::TControl* controls[] = {&form, &panel, &inner, &last};
  const char* names[] = {"Arial", "Tahoma", "Verdana", "Georgia"};
  for (int i = 0; i < 4; ++i) {
    controls[i]->Font().SetName(names[i]);
    controls[i]->Font().SetColor(vcl::clNavy);
  }
  // Nothing may change here: the names asked for further down are still the original ones.
  AdjustComponentFonts(form);  // no routine: nothing to ask

  std::vector<std::string> asked;
  // The routine works on a description, not on the control's font. The new name is taken over only
  // when it returns true, and the red colour not even then, so all four controls stay navy.
  FontAdjustRoutine = [&](vcl::TFont& description) {
    asked.push_back(description.Name());
    description.SetName(description.Name() + " Narrow");
    description.SetColor(vcl::clRed);
    return description.Name() != "Verdana Narrow";  // changed, but says it did not
  };
  AdjustComponentFonts(form);
  FontAdjustRoutine = nullptr;
  EXPECT_EQ(asked, (std::vector<std::string>{"Arial", "Tahoma", "Verdana", "Georgia"}));
  const char* expected[] = {"Arial Narrow", "Tahoma Narrow", "Verdana", "Georgia Narrow"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(controls[i]->Font().Name(), expected[i]);
    EXPECT_EQ(controls[i]->Font().Color(), vcl::clNavy);
  }
}

TEST_F(BaseFormsTest, AnExceptionReachingTheLoopIsShownOrReportedWithTheCallStack) {
  std::vector<std::string> logged, shown;
  SetLogCallback([&](std::string_view line) { logged.emplace_back(line); });
  CreateMessageDialogProc = [&](const TMessageDialogRequest& request) {
    shown.push_back(request.caption + "|" + request.message);
    return mrOk;
  };
  // Queue only stores the action. It throws inside ProcessMessages, where the loop catches the
  // exception and passes it on for showing or reporting.
  app::EventLoop::Queue([] { throw Exception("Disk full"); });
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(shown, std::vector<std::string>{"Error|Disk full"});
  auto loggedStartingWith = [&](std::string_view start) {
    return std::any_of(logged.begin(), logged.end(), [&](const std::string& line) { return line.starts_with(start); });
  };
  EXPECT_FALSE(loggedStartingWith("Call stack:"));

  // An internal fault is not shown: the log gets the call stack and the report.
  app::EventLoop::Queue([] { throw EListError("List index out of bounds (5)"); });
  app::EventLoop::ProcessMessages();
  // Both routines capture locals of this test, so they are taken out before the test can end.
  SetLogCallback(nullptr);
  CreateMessageDialogProc = HeadlessMessageDialog;
  // The count is still the one box from "Disk full", so the internal fault opened none.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(loggedStartingWith("Call stack:"));
  EXPECT_TRUE(loggedStartingWith("Internal fault|List index out of bounds (5)"));
}

TEST_F(BaseFormsTest, TheFirstChanceCaptureRunsBeforeTheLoopHandlesTheException) {
  std::vector<std::string> events;
  CreateMessageDialogProc = [&](const TMessageDialogRequest& request) {
    events.push_back("shown " + request.message);
    return mrOk;
  };
  auto saved = FirstChanceExceptionRoutine;
  // The routine receives an exception_ptr and must rethrow it to read the message. That second
  // throw is caught right here and does not disturb the loop's own handling.
  FirstChanceExceptionRoutine = [&events](const std::exception_ptr& error, const void*) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      events.push_back(std::string("captured ") + e.what());
    }
  };
  app::EventLoop::Queue([] { throw Exception("Disk full"); });
  app::EventLoop::ProcessMessages();
  FirstChanceExceptionRoutine = saved;
  CreateMessageDialogProc = HeadlessMessageDialog;
  EXPECT_EQ(events, (std::vector<std::string>{"captured Disk full", "shown Disk full"}));
}

}  // namespace
}  // namespace rt

#include "runtime/forms/BaseForms.h"

#include <gtest/gtest.h>

#include "platform/core/system/DynamicLibrary.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "runtime/forms/SystemHooks.h"
#include "tests/runtime/forms/FormsRuntimeTestSupport.h"

namespace rt {
namespace {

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

  FinalizeRuntimeForms();
  vcl::TWinControl later;
  later.SetParent(&form);
  EXPECT_EQ(form.updated.size(), 2u);
}

TEST_F(BaseFormsTest, IgnoresTheSystemsResolutionChange) {
  TThemeCountingForm form;
  form.SetBounds(10, 10, 400, 300);
  EXPECT_EQ(form.Perform(vcl::WM_DPICHANGED, 0x00900090, 0), 0);
  EXPECT_EQ(form.BoundsRect(), vcl::Bounds(10, 10, 400, 300));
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
    vcl::TOpenDialog dialog;
    dialog.SetInitialDir("C:\\Projects\\");
    dialog.Execute();
    EXPECT_EQ(dialog.InitialDir(), "C:\\Projects\\");
    EXPECT_FALSE(dialog.Options().Contains(vcl::ofDontAddToRecent));
  }
  vcl::TSaveDialog other;
  other.SetInitialDir("C:\\Elsewhere");
  other.Execute();
  vcl::FileDialogRoutine = nullptr;
  EXPECT_EQ(startedIn, (std::vector<std::string>{"C:\\Projects\\", "C:\\Boards\\", "C:\\Libraries\\",
                                                 "C:\\Libraries\\", "C:\\Elsewhere"}));
}

}  // namespace
}  // namespace rt

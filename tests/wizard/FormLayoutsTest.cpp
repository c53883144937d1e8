// Form layouts: the plain file, then the one of the installation mode; rules of application and errors
// that name their file and line.
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {
namespace {

using Manager = TControlThemeManager;

// Each test starts from a borderless 640 x 480 form with one label on it. No layout below holds
// these sizes, so a later 800, 700 or 570 can only have come from a file.
class FormLayoutsTest : public WizardTest {
 protected:
  FormLayoutsTest() {
    form.SetName("InstallerForm");
    form.SetBorderStyle(vcl::bsNone);
    form.SetBounds(0, 0, 640, 480);
    // The name ties the label to "object Label_Title" in the layouts. Under another name, loading
    // them would end in the missing-ancestor error that Unknown.layout provokes with
    // Label_Missing.
    label.SetName("Label_Title");
    label.SetParent(&form);
  }
  void Theme(const std::vector<std::pair<std::string, std::string>>& files) {
    Manager::Initialize(MakeTheme(files));
  }
  // Gives the message of the exception that loading throws. Empty text means only that nothing was
  // thrown: it is also the result when LoadLayout returns false because it has no file of that
  // name.
  std::string Error(std::string_view layoutName) {
    try {
      Manager::LoadLayout(form, layoutName);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  vcl::TForm form;
  // Must stay below the form: members are initialised in the order of their declaration, and this
  // one calls the form.
  xp::TXPLabel& label = form.NewComponent<xp::TXPLabel>();
};

const char* kPlain =
    "object InstallerForm: TInstallerForm\n"
    "  ClientHeight = 570\n"
    "  ClientWidth = 800\n"
    "  object Label_Title: TXPLabel\n"
    "    Left = 10\n"
    "    Top = 12\n"
    "  end\n"
    "end\n";
// Leaves out ClientHeight and Top, so these two must survive from the plain file, and gives its
// root another name and class than the plain file does.
const char* kUninstall =
    "object Form1: TForm\n"
    "  ClientWidth = 700\n"
    "  object Label_Title: TXPLabel\n"
    "    Left = 30\n"
    "  end\n"
    "end\n";

TEST_F(FormLayoutsTest, ThePlainFileThenTheModeFileWhoseValuesWin) {
  Theme({{"Form_InstallManager.layout", kPlain}, {"Form_InstallManager.Uninstall.layout", kUninstall}});
  Manager::SetLayoutSuffix(".Uninstall");
  EXPECT_TRUE(Manager::LoadLayout(form, "Form_InstallManager"));
  EXPECT_EQ(form.ClientHeight(), 570);
  EXPECT_EQ(form.ClientWidth(), 700);
  EXPECT_EQ(label.Left(), 30);
  EXPECT_EQ(label.Top(), 12);
  EXPECT_EQ(form.Name(), "InstallerForm");  // the root keeps its name whatever the file calls it
  // Both files describe the label, and both times the existing one is changed instead of a second
  // one being added.
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST_F(FormLayoutsTest, OnlyTheModeFileIsEnough) {
  Theme({{"Form_InstallManager.Uninstall.layout", kUninstall}});
  EXPECT_FALSE(Manager::LoadLayout(form, "Form_InstallManager"));  // no suffix yet
  Manager::SetLayoutSuffix(".Uninstall");
  EXPECT_TRUE(Manager::LoadLayout(form, "Form_InstallManager"));
  EXPECT_EQ(form.ClientWidth(), 700);
  EXPECT_EQ(form.Name(), "InstallerForm");
}

TEST_F(FormLayoutsTest, AnEmptySuffixTurnsTheModeFileOff) {
  Theme({{"Form_InstallManager.layout", kPlain}, {"Form_InstallManager.Uninstall.layout", kUninstall}});
  Manager::SetLayoutSuffix(".Uninstall");
  Manager::SetLayoutSuffix("");
  EXPECT_TRUE(Manager::LoadLayout(form, "Form_InstallManager"));
  EXPECT_EQ(form.ClientWidth(), 800);
  EXPECT_EQ(label.Left(), 10);
  // A name without any file gives a plain false, not an exception.
  EXPECT_FALSE(Manager::LoadLayout(form, "Form_Message"));
}

TEST_F(FormLayoutsTest, ErrorsNameTheirLineAndFile) {
  const std::string folder = "C:\\Payload\\Theme\\";
  Theme({{"Unknown.layout", "object F: TForm\n  object Label_Missing: TXPLabel\n    Left = 1\n  end\nend\n"},
         {"WrongValue.layout", "object F: TForm\n  object Label_Title: TXPLabel\n    Left = 'ten'\n  end\nend\n"},
         {"Broken.layout", "object F: TForm\n  Left = \nend\n"}});
  EXPECT_EQ(Error("Unknown"), "Ancestor for 'Label_Missing' not found on line 2 in " + folder + "Unknown.layout");
  std::string wrong = Error("WrongValue");
  EXPECT_TRUE(wrong.ends_with(" on line 3 in " + folder + "WrongValue.layout")) << wrong;
  std::string broken = Error("Broken");
  EXPECT_TRUE(broken.ends_with(" in " + folder + "Broken.layout")) << broken;
  EXPECT_NE(broken.find(" on line "), std::string::npos) << broken;
  EXPECT_EQ(form.ComponentCount(), 1);  // nothing was created
}

}  // namespace
}  // namespace quenor::wizard::test

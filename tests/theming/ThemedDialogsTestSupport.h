#pragma once
// Themed dialogs under the fake host: the forms runtime's machine root, loop and screen, an offscreen
// application, the host's "dark.theme" and the option "ThemedDialogs", with every theme value read afresh.
#include <cstdlib>
#include <memory>

#include "platform/vcl/forms/GuiApplication.h"
#include "runtime/files/ProductLayout.h"
#include "tests/support/FakeHost.h"
#include "tests/theming/ThemedFormsTestSupport.h"
#include "theming/forms/FormWithCustomFrame.h"
#include "theming/forms/FormWithHelp.h"
#include "theming/generators/LayoutGenerator.h"
#include "theming/handlers/ControlHandlers.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {

class ThemedDialogsTest : public ThemedFormsTest {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::EnsureGuiApplication();
  }
  void SetUp() override {
    ThemedFormsTest::SetUp();
    rt::SetModulePathForTesting("C:\\Quenor\\Bin\\Quenor.exe");
    RegisterControlHandlers();
    ResetThemeValues();
  }
  void TearDown() override {
    host_.reset();
    ResetThemeValues();
    ThemedFormsTest::TearDown();
  }
  // Binds the host with its theme; `themedDialogs` is the host's option "ThemedDialogs".
  quenor::test::FakeHost& BindHost(bool themedDialogs = true) {
    host_ = std::make_unique<quenor::test::FakeHost>();
    host_->UseTheme("dark.theme");
    host_->BooleanOptions["ThemedDialogs"] = themedDialogs;
    ResetThemeValues();
    return *host_;
  }
  static void ResetThemeValues() {
    TUIElementResources::ResetForTesting();
    TFormWithHelp::TUIThemeResources::Reset();
    TFormWithCustomFrame::TUIThemeResources::Reset();
    ResetCurrentLayoutGeneratorForTesting();
  }

 private:
  std::unique_ptr<quenor::test::FakeHost> host_;
};

}  // namespace theming::test

#pragma once
// The forms runtime's machine root, loop and screen, with the themed forms' start-up.
#include "tests/runtime/forms/FormsRuntimeTestSupport.h"
#include "runtime/forms/FormPlacement.h"
#include "theming/forms/ServerDialog.h"

namespace theming::test {

class ThemedFormsTest : public rt::test::FormsRuntimeTest {
 protected:
  void SetUp() override {
    FormsRuntimeTest::SetUp();
    InitializeThemedForms();
  }
  void TearDown() override {
    rt::ActiveWindowRoutine = nullptr;
    FormsRuntimeTest::TearDown();
  }
};

}  // namespace theming::test

#pragma once
// A machine root, the event loop, one 1920 x 1080 monitor at 96 pixels per inch and the forms start-up.
#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/forms/SystemHooks.h"
#include "tests/support/MachineRootTest.h"

namespace rt::test {

class FormsRuntimeTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    app::EventLoop::Create();
    SetScreen(96);
    InitializeRuntimeForms();
  }
  void TearDown() override {
    FinalizeRuntimeForms();
    SetScreen(96);
    MachineRootTest::TearDown();
  }
  static void SetScreen(int ppi) {
    vcl::Screen().SetMonitors({vcl::TMonitor{0, true, vcl::Bounds(0, 0, 1920, 1080), vcl::Bounds(0, 0, 1920, 1040), ppi}});
    vcl::Screen().SetPixelsPerInch(ppi);
  }
};

}  // namespace rt::test

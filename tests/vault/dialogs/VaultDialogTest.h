#pragma once
// The vault dialogs' fixture: themed forms offscreen and every message box recorded, not shown.
#include <string>
#include <vector>

#include "platform/app/EventLoop.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/theming/ThemedFormsTestSupport.h"

namespace quenor::vault::test {

class VaultDialogTest : public theming::test::ThemedFormsTest {
 protected:
  void SetUp() override {
    ThemedFormsTest::SetUp();
    saved = rt::CreateMessageDialogProc;
    rt::CreateMessageDialogProc = [this](const rt::TMessageDialogRequest& request) {
      shown.push_back(request.message);
      return rt::mrOk;
    };
  }
  void TearDown() override {
    // A hidden processing window goes by a posted close.
    app::EventLoop::ProcessMessages();
    rt::CreateMessageDialogProc = saved;
    ThemedFormsTest::TearDown();
  }

  std::vector<std::string> shown;

 private:
  rt::TMessageDialogProc saved;
};

}  // namespace quenor::vault::test

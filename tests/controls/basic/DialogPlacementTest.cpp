// Where the controls' dialogs open: on the whole monitor of the window that opened them.
#include "controls/basic/dialogs/DialogLayout.h"
#include "controls/basic/dialogs/NewFolderDialog.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/controls/basic/ControlsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

class DialogPlacementTest : public test::ControlsFormTest {
 protected:
  void SetUp() override {
    ControlsFormTest::SetUp();
    for (int i = 0; i < Screen().MonitorCount(); ++i) monitors_.push_back(Screen().Monitors(i));
    Screen().SetMonitors({TMonitor{0, true, Bounds(0, 0, 1920, 1080), Bounds(0, 0, 1920, 1040), 96},
                          TMonitor{1, false, Bounds(1920, 0, 1280, 1024), Bounds(1920, 0, 1280, 984), 96}});
  }
  void TearDown() override {
    DialogShowModalRoutine = nullptr;
    detail::SetActiveForm(nullptr);
    Screen().SetMonitors(monitors_);
    ControlsFormTest::TearDown();
  }
  // Where the dialog stands when it would show.
  TRect ShownBounds(TCustomForm& dialog) {
    TRect shown;
    DialogShowModalRoutine = [&shown](TCustomForm& d) {
      shown = d.BoundsRect();
      return mrCancel;
    };
    ShowDialogModal(dialog);
    return shown;
  }

  std::vector<TMonitor> monitors_;
};

TEST_F(DialogPlacementTest, ADialogOpensOnTheWholeMonitorOfTheActiveWindow) {
  form.SetBounds(2000, 100, 400, 300);
  detail::SetActiveForm(&form);
  TNewFolderDialog dialog("C:\\");
  const TRect shown = ShownBounds(dialog);
  EXPECT_EQ(shown.Left, 1920 + (1280 - dialog.Width()) / 2);
  EXPECT_EQ(shown.Top, (1024 - dialog.Height()) / 2);  // the full rectangle, not the work area
  EXPECT_EQ(shown.Width(), dialog.Width());
}

}  // namespace
}  // namespace xp

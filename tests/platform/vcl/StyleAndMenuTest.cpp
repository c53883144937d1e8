/*
 * Tests the library's imitation of desktop services: visual themes, system metrics and colours,
 * popup menus, and the messages that announce changes to controls. Much of what they touch is
 * global, such as the theme switch, the screen's resolution, the menu presenter and the colour
 * table, so each test or its fixture puts the old value back. The message tests share one pattern:
 * small control classes override WndProc to write what they receive into a log, and the log is
 * then compared as a whole, which checks both the receivers and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/controls/menus/Menus.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/standard/TCustomLabel.h"
#include "platform/vcl/controls/TCustomWndProcObject.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "tests/platform/vcl/FormTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace vcl {
namespace {

class StyleServicesTest : public quenor::test::MachineRootTest {
 protected:
  // The theme switch and the resolution are global and are restored before the base class ends its
  // own part.
  void TearDown() override {
    SetThemeActive(true);
    Screen().SetPixelsPerInch(96);
    MachineRootTest::TearDown();
  }
};

TEST_F(StyleServicesTest, ActiveFromWindowsXPUnlessTurnedOff) {
  EXPECT_TRUE(IsThemeActive());
  win::HKEY key = nullptr;
  // Without the key the rest would prove nothing, so a failure stops the test here.
  ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, win::kWindowsCurrentVersionKey, 0,
                                win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY, &key),
            win::ERROR_SUCCESS);
  // Themes need Windows version 5.1 or later. The version is looked up again on each question, so
  // changing the registry value takes effect at once, without a restart or a message.
  win::RegSetStringValue(key, "CurrentVersion", "5.0");
  EXPECT_FALSE(IsThemeActive());
  EXPECT_EQ(OpenThemeData(nullptr, "BUTTON"), nullptr);
  win::RegSetStringValue(key, "CurrentVersion", "5.1");
  win::RegCloseKey(key);
  EXPECT_TRUE(IsThemeActive());
  // The version allows themes again at this point, so the answer below depends on the switch
  // alone.
  SetThemeActive(false);
  EXPECT_FALSE(IsAppThemed());
}

TEST_F(StyleServicesTest, ClassesWeDrawAndTheirMetrics) {
  HTHEME unknown = OpenThemeData(nullptr, "TREEVIEW");
  EXPECT_EQ(unknown, nullptr);
  // The list of classes is separated by semicolons and the first one known is taken. Spaces around
  // a name and its case do not matter, so "button" is found as BUTTON after the unknown entry.
  TThemeScope button(nullptr, "Explorer::Unknown; button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button.get()->ClassList, "BUTTON");
  TSize size;
  EXPECT_EQ(GetThemePartSize(button.get(), nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, size), S_OK);
  EXPECT_EQ(size, (TSize{13, 13}));
  // The theme opened at 96 stays in use. Its sizes are worked out on each call from the current
  // resolution: 13 x 192 / 96 = 26.
  Screen().SetPixelsPerInch(192);
  GetThemePartSize(button.get(), nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, size);
  EXPECT_EQ(size, (TSize{26, 26}));
  TThemeScope progress(nullptr, "PROGRESS");
  // The starting value -1 shows that the calls really write: a space of 0 could otherwise be
  // mistaken for a variable left untouched.
  int chunk = -1, space = -1;
  GetThemeMetric(progress.get(), nullptr, PP_CHUNK, 1, TMT_PROGRESSCHUNKSIZE, chunk);
  GetThemeMetric(progress.get(), nullptr, PP_CHUNK, 1, TMT_PROGRESSSPACESIZE, space);
  EXPECT_EQ(space, 0);  // our progress look fills smoothly
  EXPECT_GT(chunk, 0);
}

TEST(SystemMetricsTest, WindowsTenValuesScaled) {
  // This test has no fixture to restore the resolution, so it sets 96 at its start and again at
  // its end.
  Screen().SetPixelsPerInch(96);
  EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
  // An unknown index gives 0 rather than an error.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
  // Metrics grow with the resolution, here by 144 / 96 = 1.5, so 16 becomes 24 and 2 becomes 3.
  Screen().SetPixelsPerInch(144);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 24);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 3);
  Screen().SetPixelsPerInch(96);
}

TEST(MenusTest, PopupRunsOnPopupAndClicksTheChosenEnabledItem) {
  TPopupMenu menu;
  std::vector<std::string> log;
  TMenuItem& open = menu.Items().Add("&Open");
  TMenuItem& line = menu.Items().Add("-");
  TMenuItem& off = menu.Items().Add("Off");
  off.SetEnabled(false);
  open.OnClick = [&](TObject*) { log.push_back("open"); };
  off.OnClick = [&](TObject*) { log.push_back("off"); };
  menu.OnPopup = [&](TObject*) { log.push_back("popup"); };
  EXPECT_TRUE(line.IsLine());
  // The presenter is global, so it is kept and put back once the menu has been shown.
  auto saved = MenuPresenter;
  TMenuItem* choice = &open;
  TPoint at;
  // Stands in for the user: it returns the item that choice points to at that moment, or null for
  // a menu that was dismissed. Both variables are captured by reference, so the test changes the
  // answer between calls.
  MenuPresenter = [&](TPopupMenu&, TPoint point) {
    at = point;
    return choice;
  };
  menu.Popup(30, 40);
  choice = &off;
  menu.Popup(1, 2);
  choice = nullptr;  // dismissed
  menu.Popup(1, 2);
  MenuPresenter = saved;
  EXPECT_EQ(at, (TPoint{1, 2}));
  // OnPopup runs each time, before the choice. Only the first popup adds a click; the second chose
  // a disabled item and the third nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "open", "popup", "popup"}));
}

class FocusChangeTest : public test::FormTest {};

// Records the focused control each CM_FOCUSCHANGED names.
class TFocusWatcher : public test::TTestButton {
 public:
  explicit TFocusWatcher(std::vector<std::string>& log) : TTestButton(log), log_(log) {}
  void WndProc(TMessage& message) override {
    // The message carries the newly focused control as a pointer in LParam, so the entry names
    // both the receiver and the control with the focus.
    if (message.Msg == CM_FOCUSCHANGED)
      log_.push_back(Name() + " sees " + reinterpret_cast<TControl*>(message.LParam)->Name());
    TTestButton::WndProc(message);
  }

 private:
  std::vector<std::string>& log_;
};

TEST_F(FocusChangeTest, EveryControlOfTheFormHearsTheNewActiveControl) {
  std::vector<std::string> log;
  TForm form;
  auto& a = form.NewComponent<TFocusWatcher>(log);
  a.SetName("a");
  a.SetParent(&form);
  auto& b = form.NewComponent<TFocusWatcher>(log);
  b.SetName("b");
  b.SetParent(&form);
  b.SetLeft(70);
  form.SetActiveControl(&b);
  // The base class writes to the same log. Only the lines added by the watcher are kept, so that
  // other events do not disturb the comparison.
  std::erase_if(log, [](const std::string& line) { return line.find(" sees ") == std::string::npos; });
  EXPECT_EQ(log, (std::vector<std::string>{"a sees b", "b sees b"}));
}

TEST_F(FocusChangeTest, LabelsSizeToTheirCaptionAndFocusTheirControl) {
  std::vector<std::string> log;
  TForm form;
  form.SetBounds(0, 0, 300, 100);
  auto& label = form.NewComponent<TCustomLabel>();
  label.SetParent(&form);
  // A fixed font makes the widths depend on the caption alone.
  label.Font().SetName("DejaVu Sans");
  label.SetCaption("&Name:");
  int width = label.Width();
  EXPECT_GT(width, 10);
  label.SetCaption("&Name of the product:");
  EXPECT_GT(label.Width(), width);
  auto& edit = form.NewComponent<test::TTestButton>(log);
  edit.SetParent(&form);
  edit.SetLeft(150);
  label.SetFocusControl(&edit);
  form.Show();
  // The result 1 means that the label took the key: "n" matches the N after the ampersand
  // regardless of case, and the focus moves to the linked control. A key that does not match
  // returns 0 and can be offered to others.
  EXPECT_EQ(label.Perform(CM_DIALOGCHAR, 'n'), 1);
  EXPECT_EQ(form.ActiveControl(), &edit);
  EXPECT_EQ(label.Perform(CM_DIALOGCHAR, 'x'), 0);
}

}  // namespace
}  // namespace vcl

namespace vcl {
namespace {

TEST(SysColorChangeTest, ReachesHiddenWindowsAndTheControlsOfForms) {
  std::vector<std::string> log;
  TCustomWndProcObject hidden;
  // Sets a result and marks every message as handled, so Perform returns 7 even for one that means
  // nothing.
  hidden.OnMessage = [&](TMessage& message, bool& handled) {
    if (message.Msg == WM_SYSCOLORCHANGE) log.push_back("hidden");
    message.Result = 7;
    handled = true;
  };
  EXPECT_EQ(hidden.Perform(WM_NULL), 7);
  TForm form;
  class TWatcher : public TGraphicControl {
   public:
    explicit TWatcher(std::vector<std::string>& log) : log_(log) {}
    void WndProc(TMessage& message) override {
      // A window without a form gets WM_SYSCOLORCHANGE, while a control on a form hears the same
      // change as CM_SYSCOLORCHANGE.
      if (message.Msg == CM_SYSCOLORCHANGE) log_.push_back("control");
      TGraphicControl::WndProc(message);
    }

   private:
    std::vector<std::string>& log_;
  };
  TWatcher watcher(log);
  watcher.SetParent(&form);
  // The colour table is global, so the old value is kept to be put back. Restoring it sends the
  // messages again, which is why the log is compared first.
  TColor old = GetSysColor(COLOR_BTNFACE);
  const int index = COLOR_BTNFACE;
  const TColor color = 0x123456;
  SetSysColors(1, &index, &color);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x123456);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden", "control"}));
  SetSysColors(1, &index, &old);
  watcher.SetParent(nullptr);
}

TEST_F(StyleServicesTest, AChangeOfTheDesktopsLookReachesHiddenWindowsAndEveryWindowParentsFirst) {
  std::vector<std::string> log;
  TCustomWndProcObject hidden;
  // This handler leaves handled alone, so the message still gets its usual treatment after being
  // logged.
  hidden.OnMessage = [&](TMessage& message, bool&) {
    if (message.Msg == WM_THEMECHANGED) log.push_back("hidden");
  };
  class TWatcher : public TWinControl {
   public:
    TWatcher(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void WndProc(TMessage& message) override {
      // Logged before the base class acts, so a window comes ahead of anything its base handler
      // might pass on to children.
      if (message.Msg == WM_THEMECHANGED) log_.push_back(name_);
      TWinControl::WndProc(message);
    }

   private:
    std::vector<std::string>& log_;
    std::string name_;
  };
  TForm form;
  TWatcher outer(log, "outer"), inner(log, "inner"), unshown(log, "without a window");
  outer.SetParent(&form);
  inner.SetParent(&outer);
  unshown.SetParent(&form);
  // An invisible control is still told, so that it has the right look when it is shown later.
  unshown.SetVisible(false);
  TGraphicControl plain;  // no window: not told
  plain.SetParent(&outer);

  SetThemeActive(false);
  EXPECT_FALSE(IsThemeActive());
  // The order goes down each branch before the next begins: outer, then its child inner, then
  // outer's sibling.
  EXPECT_EQ(log, (std::vector<std::string>{"hidden", "outer", "inner", "without a window"}));
  log.clear();
  SetThemeActive(false);  // no change, no message
  EXPECT_TRUE(log.empty());
  SetThemeActive(true);
  // Switching back is a change again and reaches the same four receivers.
  EXPECT_EQ(log.size(), 4u);
  plain.SetParent(nullptr);
}

}  // namespace
}  // namespace vcl

// A link clicked where no browser can be started: the box that shows the address to copy, answered by
// keys (Enter copies it, Escape leaves), nothing shown in a run whose window stays hidden, and the box's
// pictures at 96 and 192 pixels per inch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/controls/input/TClipboard.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/forms/Form_LinkNotOpened.h"
#include "wizard/theme/TControlThemeManager.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;

// Sends a link's click to an opener that does not exist and watches the box that comes up in the
// browser's place. The fixture changes state shared by the whole process and puts it back after
// each test. A click stays inside the box's modal loop, so whatever looks at the box or presses
// its keys is queued on the event loop before the click. The pictures need no click: they make the
// form directly.
constexpr const char* kLinkAddress = "https://www.example.com/legal/privacy?lang=en";

class LinkNotOpenedTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    InstallLinkNotOpened();
    xp::ExternalLinkOpener = "no-such-opener";
    link.SetLinkStyle(xp::xlsOpenExternally);
    link.SetLinkAddress(kLinkAddress);
  }
  void TearDown() override {
    xp::ExternalLinkOpener = "xdg-open";
    RemoveLinkNotOpened();
    // Undoes the hidden run of ARunWithoutAWindowShowsNothing here, so that it is undone even when
    // an expectation there fails.
    vcl::Application().SetShowMainForm(true);
    WizardTest::TearDown();
  }
  // Only a visible form counts, so a box that is closed but still in the screen's list gives null.
  static TLinkNotOpenedForm* ShownBox() {
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
      if (auto* box = dynamic_cast<TLinkNotOpenedForm*>(vcl::Screen().Forms(i)); box && box->Visible()) return box;
    return nullptr;
  }
  // Clicks the link; once the box is up, `answer` runs on it inside its modal loop.
  void ClickWithBox(std::function<void(TLinkNotOpenedForm&)> answer) {
    // Queued first, because Click returns only once the box has closed. When no box is found, the
    // assertion leaves just this lambda and `answer` does not run.
    app::EventLoop::Queue([answer] {
      TLinkNotOpenedForm* box = ShownBox();
      ASSERT_NE(box, nullptr);
      answer(*box);
    });
    link.Click();
  }

  xp::TXPLabel link;
};

TEST_F(LinkNotOpenedTest, TheBoxShowsTheAddressSelectedAndEnterCopiesIt) {
  struct Case {
    const char* name;
    vcl::WORD key;
    std::string clipboard;
  } cases[] = {{"Enter copies", vcl::VK_RETURN, kLinkAddress}, {"Escape leaves", vcl::VK_ESCAPE, "before"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each key: without it, Escape's case would find the address that Enter's case
    // had copied.
    vcl::Clipboard().SetAsText("before");
    std::string shown;
    bool selected = false;
    bool focused = false;
    ClickWithBox([&](TLinkNotOpenedForm& box) {
      // The box is read before the key is sent, since the key closes it; the locals are filled by
      // the time ClickWithBox returns.
      shown = box.Edit_Address.Text();
      selected = box.Edit_Address.SelStart() == 0 && box.Edit_Address.SelLength() == static_cast<int>(shown.size());
      focused = box.ActiveControl() == &box.Edit_Address;
      vcl::input::Key(box, c.key);
    });
    EXPECT_EQ(shown, kLinkAddress);
    EXPECT_TRUE(selected);
    EXPECT_TRUE(focused);
    EXPECT_EQ(ShownBox(), nullptr);
    EXPECT_EQ(vcl::Clipboard().AsText(), c.clipboard);
  }
  const auto logged = Logged();
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Link not opened: no no-such-opener found"), logged.end());
}

TEST_F(LinkNotOpenedTest, ARunWithoutAWindowShowsNothing) {
  vcl::Application().SetShowMainForm(false);  // as -UI:None does
  bool shown = false;
  // If a box did open, its modal loop would run this and see it; with none, ProcessMessages runs
  // it after the click.
  app::EventLoop::Queue([&shown] { shown = ShownBox() != nullptr; });
  link.Click();
  app::EventLoop::ProcessMessages();
  EXPECT_FALSE(shown);
}

TEST_F(LinkNotOpenedTest, Pictures) {
  const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "wizard" / "screenshots";
  fs::create_directories(folder);
  // The plain look comes first because the theme, once initialized, stays in force for the later
  // rounds.
  for (const bool themed : {false, true}) {
    if (themed) {
      MakeTheme({{"Theme.ini", "[Form]\nColor=clBlack\nFontColor=clWhite\n[Edit]\nColor=$383838\nFontColor=clWhite\n"}});
      TControlThemeManager::Initialize("C:\\Payload\\Theme");
    }
    for (int ppi : {96, 192}) {
      // The density is set before the form is made, and each round makes a new form.
      vcl::Screen().SetPixelsPerInch(ppi);
      auto form = TPopupForm::Create<TLinkNotOpenedForm>();
      form->SetAddress(kLinkAddress);
      form->Show();
      SCOPED_TRACE(ppi);
      ExpectInsideForm(*form, {&form->Edit_Address, &form->Button_Cancel});
      ExpectWholeText(form->Label_Message);
      vcl::TPngImage png;
      png.Assign(*form->GetFormImage());
      png.SaveToFile(
          (folder / ("link-not-opened-" + std::string(themed ? "dark-" : "plain-") + std::to_string(ppi) + ".png"))
              .string());
      form->Hide();
    }
  }
  // The screen's density outlasts the test, so the last round's 192 must not stay behind.
  vcl::Screen().SetPixelsPerInch(96);
}

}  // namespace
}  // namespace quenor::wizard::test

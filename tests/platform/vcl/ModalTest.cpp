#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/TTimer.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {
namespace {

class ModalTest : public VclTest {
 protected:
  void TearDown() override {
    // A termination asked for by a test must not end the next test's loops.
    if (app::EventLoop::Terminated()) app::EventLoop::Run();
    Application().OnException = nullptr;
  }

  // A timer of the form that runs `tick` every millisecond.
  static TTimer& Ticker(TCustomForm& form, std::function<void()> tick) {
    auto& timer = form.NewComponent<TTimer>();
    timer.SetInterval(1);
    timer.SetOnTimer([tick = std::move(tick)](TObject*) { tick(); });
    return timer;
  }
};

TEST_F(ModalTest, AModalLoopEndsWhenATimerSetsTheResult) {
  TForm form;
  std::vector<std::string> events;
  form.OnShow = [&](TObject*) { events.push_back("show"); };
  form.OnHide = [&](TObject*) { events.push_back("hide"); };
  int ticks = 0;
  Ticker(form, [&] {
    EXPECT_TRUE(form.FormState().Contains(fsModal));
    if (++ticks == 3) form.SetModalResult(mrOk);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.FormState().Contains(fsModal));
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(ModalTest, CloseQueryAndOnCloseMayKeepAModalFormOpen) {
  TForm form;
  int asked = 0, closing = 0;
  form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  form.OnClose = [&](TObject*, TCloseAction& action) {
    if (++closing == 1) action = caNone;
  };
  Ticker(form, [&] { form.SetModalResult(mrYes); });
  EXPECT_EQ(form.ShowModal(), mrYes);
  EXPECT_EQ(asked, 3);    // refused, then accepted twice
  EXPECT_EQ(closing, 2);  // kept open once by OnClose
}

TEST_F(ModalTest, CloseCancelsAModalFormAndTerminationEndsIt) {
  TForm form;
  auto& timer = Ticker(form, [&] { form.Close(); });
  EXPECT_EQ(form.ShowModal(), mrCancel);

  timer.SetOnTimer([](TObject*) { Application().Terminate(); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ModalTest, OnlyAHiddenEnabledFormGoesModal) {
  TForm form;
  form.Show();
  try {
    form.ShowModal();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Cannot make a visible window modal");
  }
  form.Hide();
  form.SetEnabled(false);
  EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST_F(ModalTest, AFormThatFreesItselfOnCloseGoesOnceTheLoopIsBackInControl) {
  TComponent owner;
  auto& form = owner.NewComponent<TForm>();
  form.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  Ticker(form, [&] { form.SetModalResult(mrOk); });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(owner.ComponentCount(), 1);
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(ModalTest, TheApplicationRunsUntilItsMainFormCloses) {
  TApplication& application = Application();
  application.SetTitle("Quenor Studio Installer");
  auto& main = application.CreateForm<TForm>();
  auto& second = application.CreateForm<TForm>();
  EXPECT_EQ(application.MainForm(), &main);
  Ticker(main, [&] { main.Close(); });
  application.Run();
  EXPECT_TRUE(main.Visible());  // closing the main form ends the application, it does not hide it
  EXPECT_FALSE(second.Visible());

  main.Free();
  EXPECT_EQ(application.MainForm(), nullptr);
  second.Free();
  application.Run();  // without a main form Run returns at once
}

TEST_F(ModalTest, ExceptionsOfEventsGoToTheApplicationsHandler) {
  std::vector<std::string> caught;
  Application().OnException = [&](TObject* sender, const std::exception& e) {
    EXPECT_EQ(sender, &Application());
    caught.push_back(e.what());
  };
  TForm form;
  int ticks = 0;
  Ticker(form, [&] {
    if (++ticks == 1) throw std::runtime_error("Disk full");
    form.SetModalResult(mrOk);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(caught, (std::vector<std::string>{"Disk full"}));
}

TEST_F(ModalTest, AnExceptionFromShowingOrHidingAModalFormLeavesShowModal) {
  TForm form;
  Ticker(form, [&] { form.SetModalResult(mrOk); });
  form.OnHide = [](TObject*) { throw std::runtime_error("Settings not saved"); };
  EXPECT_THROW(form.ShowModal(), std::runtime_error);
  EXPECT_FALSE(form.FormState().Contains(fsModal));

  // Hiding after a failed show fails too; the first failure is the one that leaves.
  form.OnShow = [](TObject*) { throw std::invalid_argument("No page"); };
  EXPECT_THROW(form.ShowModal(), std::invalid_argument);
  EXPECT_FALSE(form.FormState().Contains(fsModal));
  form.OnHide = nullptr;
}

TEST_F(ModalTest, FormsArePlacedWhenFirstShown) {
  struct Case {
    TPosition position;
    TRect expected;
  } cases[] = {
      {poDesigned, Bounds(10, 20, 800, 570)},
      {poDefaultPosOnly, Bounds(10, 20, 800, 570)},
      {poScreenCenter, Bounds(560, 255, 800, 570)},
      {poDesktopCenter, Bounds(560, 255, 800, 570)},
      {poMainFormCenter, Bounds(560, 255, 800, 570)},  // without a main form: the screen
  };
  for (const auto& test : cases) {
    TForm form;
    form.SetBounds(10, 20, 800, 570);
    form.SetPosition(test.position);
    form.Show();
    EXPECT_EQ(form.BoundsRect(), test.expected) << EnumToIdent(test.position);
    form.Hide();
    form.SetLeft(0);
    form.Show();  // only the first time
    EXPECT_EQ(form.Left(), 0);
  }
  TForm owner;
  owner.SetBounds(100, 100, 400, 300);
  owner.Show();
  auto& dialog = owner.NewComponent<TForm>();
  dialog.SetBounds(0, 0, 200, 100);
  dialog.SetPosition(poOwnerFormCenter);
  dialog.Show();
  EXPECT_EQ(dialog.BoundsRect(), Bounds(200, 200, 200, 100));
}

// A window too tall for the screen at its density hung over the top and bottom edges, its caption out of
// reach; centred ones stay inside the work area, with the top-left corner first.
TEST_F(ModalTest, CentredFormsStayInsideTheWorkArea) {
  const std::vector<TMonitor> before{Screen().PrimaryMonitor()};
  TMonitor monitor;
  monitor.Primary = true;
  monitor.BoundsRect = Bounds(0, 0, 1920, 1080);
  monitor.WorkareaRect = Bounds(0, 40, 1920, 1040);  // a panel along the top
  Screen().SetMonitors({monitor});
  struct Case {
    const char* name;
    TPosition position;
    TRect designed;
    TRect expected;
  } cases[] = {
      {"fits", poScreenCenter, Bounds(0, 0, 800, 570), Bounds(560, 275, 800, 570)},
      {"too tall", poScreenCenter, Bounds(0, 0, 1600, 1140), Bounds(160, 40, 1600, 1140)},
      {"too wide and tall", poDesktopCenter, Bounds(0, 0, 2000, 1200), Bounds(0, 40, 2000, 1200)},
  };
  for (const auto& test : cases) {
    TForm form;
    form.SetBoundsRect(test.designed);
    form.SetPosition(test.position);
    form.Show();
    EXPECT_EQ(form.BoundsRect(), test.expected) << test.name;
  }
  // Centred over an owner at the screen's corner, a dialog still shows whole.
  TForm owner;
  owner.SetBounds(1700, 950, 400, 300);
  owner.Show();
  auto& dialog = owner.NewComponent<TForm>();
  dialog.SetBounds(0, 0, 200, 100);
  dialog.SetPosition(poOwnerFormCenter);
  dialog.Show();
  EXPECT_EQ(dialog.BoundsRect(), Bounds(1720, 980, 200, 100));
  Screen().SetMonitors(before);
}

}  // namespace
}  // namespace vcl::test

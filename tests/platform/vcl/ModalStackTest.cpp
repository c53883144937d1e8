// Dialogs over dialogs: the innermost modal form takes the keys and the ones beneath take none until it
// closes; a window shown while a modal form shows is owned by it and centred on it; dialogs are typed as
// dialogs for the desktop, without minimise and maximise, and a dialog minimised alone takes its owners
// with it. Keys go by the desktop's input route. The suite runs offscreen and again as real windows on a
// virtual X display, where the window properties the desktop reads are checked too.
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/MessageBox.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/XAtoms.h"
#include "tests/platform/vcl/FormTestSupport.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/XProperties.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

// A dialog whose one button has the focus: Space clicks it, and the click closes the dialog.
struct TDialog {
  TDialog(Log& log, const char* name, int width) : button(log) {
    form.SetName(name);
    form.SetCaption(name);
    form.SetBounds(0, 0, width, 120);
    form.SetPosition(poOwnerFormCenter);
    button.SetName(name);
    button.SetParent(&form);
    form.SetActiveControl(&button);
    button.OnClick = [this](TObject*) {
      if (form.FormState().Contains(fsModal)) form.SetModalResult(mrOk);
      else if (hides) form.Hide();
    };
  }
  TForm form;
  TTestButton button;
  bool hides = true;
};

bool OnXcb() { return QGuiApplication::platformName() == "xcb"; }

class ModalStack : public FormTest {
 protected:
  ModalStack() : main(log, "Main", 600) {
    main.form.SetPosition(poDesigned);
    main.form.SetBorderIcons({biSystemMenu, biMinimize});
    main.form.SetBounds(100, 100, 600, 400);
    main.hides = false;
    main.form.Show();
  }

  // Runs the step inside the modal loop that is innermost when it runs.
  static void Inside(std::function<void()> step) { app::EventLoop::Queue(std::move(step)); }
  // Space to each of the forms, in order: the log says which of them took it.
  Log Spaces(const std::vector<TCustomForm*>& forms) {
    log.clear();
    for (TCustomForm* form : forms) input::Key(*form, VK_SPACE);
    Log clicks;
    for (const std::string& line : log)
      if (line.ends_with(" click")) clicks.push_back(line.substr(0, line.size() - 6));
    return clicks;
  }

  Log log;
  TDialog main;
};

TEST_F(ModalStack, TheInnermostDialogTakesTheKeysAndTheOneBelowTakesThemAgainOnceItCloses) {
  struct Case {
    const char* name;
    bool modal;
    bool madeInside;
    // The windows sent Space while the inner one shows, and those that take it (the inner one closes).
    std::vector<const char*> sentTo;
    Log taken;
  } cases[] = {
      {"a modal dialog made before the outer one showed", true, false, {"Main", "Outer", "Inner"}, {"Inner"}},
      {"a modal dialog made inside", true, true, {"Main", "Outer", "Inner"}, {"Inner"}},
      // Without a loop of its own it stands on the dialog, which keeps taking keys too.
      {"a window shown inside", false, true, {"Main", "Inner"}, {"Inner"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDialog outer(log, "Outer", 400);
    std::unique_ptr<TDialog> before = c.madeInside ? nullptr : std::make_unique<TDialog>(log, "Inner", 200);
    bool ran = false;
    Inside([&] {
      EXPECT_EQ(Spaces({&main.form}), Log{});
      std::unique_ptr<TDialog> inner = before ? std::move(before) : std::make_unique<TDialog>(log, "Inner", 200);
      auto answer = [&] {
        std::vector<TCustomForm*> forms;
        for (const char* name : c.sentTo)
          forms.push_back(std::string(name) == "Main" ? &main.form : std::string(name) == "Outer" ? &outer.form : &inner->form);
        EXPECT_EQ(Spaces(forms), c.taken);
      };
      if (c.modal) {
        Inside(answer);
        EXPECT_EQ(inner->form.ShowModal(), mrOk);
      } else {
        inner->form.Show();
        EXPECT_TRUE(inner->form.Active());
        answer();
        EXPECT_FALSE(inner->form.Visible());
      }
      EXPECT_TRUE(outer.form.Active());
      EXPECT_EQ(Spaces({&main.form, &outer.form}), Log{"Outer"});
      ran = true;
    });
    EXPECT_EQ(outer.form.ShowModal(), mrOk);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(main.form.Active());
    EXPECT_EQ(Spaces({&main.form}), Log{"Main"});
  }
}

TEST_F(ModalStack, AMessageBoxOverADialogIsAnsweredByEnterAndTheDialogGoesOn) {
  TDialog outer(log, "Outer", 400);
  bool answered = false;
  Inside([&] {
    Inside([&] {
      TCustomForm* box = input::FormWithKeyboard();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->Caption(), "Warning");
      EXPECT_EQ(Spaces({&main.form, &outer.form}), Log{});
      input::Key(*box, VK_RETURN);
    });
    MessageBox("The folder is not empty.", "Warning", MB_ICONWARNING);
    answered = true;
    EXPECT_EQ(Spaces({&outer.form}), Log{"Outer"});
  });
  EXPECT_EQ(outer.form.ShowModal(), mrOk);
  EXPECT_TRUE(answered);
}

TEST_F(ModalStack, DialogsAreOwnedByTheWindowTheyAreOpenedFromAndCentredOnIt) {
  TDialog outer(log, "Outer", 400), inner(log, "Inner", 200);
  Inside([&] {
    Inside([&] {
      detail::FormWindow& window = Window(inner.form);
      EXPECT_EQ(window.transientParent(), &Window(outer.form));
      EXPECT_EQ(TopModalForm(), &inner.form);
      EXPECT_EQ(TopModalForm(&inner.form), &outer.form);
      // Centred on the dialog it stands on, not on the main window.
      EXPECT_EQ(inner.form.Left() + inner.form.Width() / 2, outer.form.Left() + outer.form.Width() / 2);
      EXPECT_EQ(inner.form.Top() + inner.form.Height() / 2, outer.form.Top() + outer.form.Height() / 2);
      for (TCustomForm* form : {&outer.form, &inner.form}) {
        const Qt::WindowFlags flags = Window(*form).flags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << form->Name();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << form->Name();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << form->Name();
      }
      EXPECT_EQ(Window(main.form).flags() & Qt::WindowType_Mask, Qt::Window);
      EXPECT_EQ(Window(main.form).transientParent(), nullptr);
      input::Key(inner.form, VK_SPACE);
    });
    EXPECT_EQ(inner.form.ShowModal(), mrOk);
    EXPECT_EQ(Window(outer.form).transientParent(), &Window(main.form));
    input::Key(outer.form, VK_SPACE);
  });
  EXPECT_EQ(outer.form.ShowModal(), mrOk);
}

// A dialog minimised (alone, by a window list, or with its owner, as a window manager does) leaves a window
// that takes no input: a click on it, or restoring it, brings the dialog back with the keys.
TEST_F(ModalStack, AMinimisedDialogComesBackWhenThePersonTurnsToTheWindowBeneath) {
  if (OnXcb()) GTEST_SKIP() << "minimising needs a window manager";
  struct Case {
    const char* name;
    bool ownerMinimised;
    std::function<void()> turnBack;
  } cases[] = {
      {"a click on the window beneath", false, [this] { input::Click(main.form, {20, 20}); }},
      {"the window beneath restored", true, [this] { Window(main.form).setWindowState(Qt::WindowNoState); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDialog outer(log, "Outer", 400);
    Inside([&] {
      if (c.ownerMinimised) Window(main.form).setWindowState(Qt::WindowMinimized);
      Window(outer.form).setWindowState(Qt::WindowMinimized);
      Inside([&] {
        c.turnBack();
        EXPECT_EQ(outer.form.WindowState(), wsNormal);
        EXPECT_EQ(main.form.WindowState(), wsNormal);
        EXPECT_TRUE(outer.form.Active());
        EXPECT_EQ(Spaces({&main.form, &outer.form}), Log{"Outer"});
      });
    });
    EXPECT_EQ(outer.form.ShowModal(), mrOk);
  }
}

// ---- the same as real windows on a virtual X display ---------------------------------------------

constexpr const char* kXvfbChild = "QUENOR_MODAL_STACK_XVFB_CHILD";

using quenor::test::InternAtom;
using quenor::test::WindowProperty32;

TEST_F(ModalStack, OnTheDesktopADialogIsTypedAsOneAndTransientForItsOwner) {
  if (!OnXcb()) GTEST_SKIP() << "the desktop's window properties need a real display";
  TDialog outer(log, "Outer", 400);
  Inside([&] {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection));
    const uint32_t dialog = static_cast<uint32_t>(Window(outer.form).winId());
    EXPECT_EQ(WindowProperty32(connection, dialog, InternAtom(connection, "_NET_WM_WINDOW_TYPE")).at(0),
              InternAtom(connection, "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_EQ(WindowProperty32(connection, dialog, XCB_ATOM_WM_TRANSIENT_FOR),
              std::vector<uint32_t>{static_cast<uint32_t>(Window(main.form).winId())});
    // The window manager's hints: flags, functions, decorations; neither minimise (8) nor maximise (16).
    const std::vector<uint32_t> hints = WindowProperty32(connection, dialog, InternAtom(connection, "_MOTIF_WM_HINTS"));
    ASSERT_GE(hints.size(), 3u);
    EXPECT_TRUE(hints[0] & 1) << "functions are given";
    EXPECT_FALSE(hints[1] & (8 | 16));
    EXPECT_FALSE(hints[2] & (32 | 64)) << "no minimise or maximise button";
    // A main window's frame offers the buttons its border icons name: minimise here, not maximise.
    const std::vector<uint32_t> mainHints =
        WindowProperty32(connection, static_cast<uint32_t>(Window(main.form).winId()),
                         InternAtom(connection, "_MOTIF_WM_HINTS"));
    ASSERT_GE(mainHints.size(), 3u);
    EXPECT_EQ(mainHints[1] & (8 | 16), 8u);
    EXPECT_EQ(mainHints[2] & (32 | 64), 32u);
    xcb_disconnect(connection);
    input::Key(outer.form, VK_SPACE);
  });
  EXPECT_EQ(outer.form.ShowModal(), mrOk);
}

// A frameless window that never takes the keys, as a veil over a window is.
class TKeylessForm : public TForm {
 public:
  TKeylessForm() { SetBorderStyle(bsNone); }
  void CreateParams(TCreateParams& params) override {
    TForm::CreateParams(params);
    params.Style &= ~WS_POPUP;
    params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  }
};

// A window that never takes the keys is part of the window it lies on: the task bar and the pager leave it out
// (the veils over the main window stood there, one more entry of the main window's name for each), each time it
// shows. A window that takes the keys is listed.
TEST_F(ModalStack, OnTheDesktopAWindowThatTakesNoKeysStaysOutOfTheTaskBarAndPager) {
  if (!OnXcb()) GTEST_SKIP() << "the desktop's window properties need a real display";
  TKeylessForm veil;
  veil.SetBounds(120, 120, 200, 100);
  // The program's own connection: read there, the states follow everything the program has asked for.
  xcb_connection_t* connection = detail::XConnection();
  ASSERT_NE(connection, nullptr);
  const xcb_atom_t states = InternAtom(connection, "_NET_WM_STATE");
  const std::vector<uint32_t> skips{InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                    InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  auto skipped = [&](TCustomForm& form) {
    const std::vector<uint32_t> held =
        WindowProperty32(connection, static_cast<uint32_t>(Window(form).winId()), states);
    return std::vector<bool>{std::find(held.begin(), held.end(), skips[0]) != held.end(),
                             std::find(held.begin(), held.end(), skips[1]) != held.end()};
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("shown " + std::to_string(round) + " times");
    veil.Show();
    EXPECT_EQ(skipped(veil), (std::vector<bool>{true, true}));
    EXPECT_EQ(skipped(main.form), (std::vector<bool>{false, false}));
    veil.Hide();
  }
}

TEST(ModalStackXvfb, TheSuiteRunsAsRealWindows) {
  if (std::getenv(kXvfbChild)) GTEST_SKIP() << "the child's own run";
  const std::string xvfb = quenor::test::FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  quenor::test::VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  EXPECT_EQ(quenor::test::RunTestsOnDisplay(display.Name(), "ModalStack.*", kXvfbChild), 0)
      << "the suite failed on the virtual display";
}

}  // namespace
}  // namespace vcl::test

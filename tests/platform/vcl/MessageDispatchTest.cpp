/*
 * Checks how a message finds its handler: by number, from the control's own class up through its
 * ancestors, and at last in DefaultHandler. Two test classes, one derived from the other, note in
 * Heard which handler ran, so the tests can compare sequences of calls as well as results. Later
 * tests look at what the library itself sends this way, such as text changes and child insertions,
 * then at what children take from their parents, when a control counts as showing, and how posted
 * messages wait in the queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "tests/platform/vcl/TestControls.h"

namespace vcl::test {

using Log = std::vector<std::string>;

inline constexpr UINT WM_TEST_BOTH = WM_USER + 1;   // handled by both classes
inline constexpr UINT WM_TEST_BASE = WM_USER + 2;   // handled by the base only
inline constexpr UINT WM_TEST_NONE = WM_USER + 3;   // handled by neither
inline constexpr UINT WM_TEST_ALONE = WM_USER + 4;  // handled by the derived class only

class TMessageBase : public TCustomControl {
  VCL_CLASS(TMessageBase, TCustomControl)

  Log Heard;
  // Messages below WM_USER go unrecorded, which keeps system traffic out of the logs. The rest are
  // noted by their offset: WM_TEST_ALONE is WM_USER + 4 and gives "default 4".
  void DefaultHandler(TMessage& message) override {
    if (message.Msg >= WM_USER) Heard.push_back("default " + std::to_string(message.Msg - WM_USER));
    TCustomControl::DefaultHandler(message);
  }

 protected:
  void WMTestBoth(TMessage& message) {
    Heard.push_back("base");
    message.Result = 10;
  }
  void WMTestBase(TMessage&) { Heard.push_back("base only"); }
  // This message comes before an insertion and after a removal, CM_CONTROLCHANGE the other way
  // round, hence the different wording of the four notes. WParam carries the control, and a
  // non-zero LParam means insertion.
  void CMControlListChange(TMessage& message) {
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    Heard.push_back(std::string(message.LParam ? "inserting " : "removed ") + control->Name());
  }
  void CMControlChange(TMessage& message) {
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    Heard.push_back(std::string(message.LParam ? "inserted " : "removing ") + control->Name());
  }
};

class TMessageDerived : public TMessageBase {
  VCL_CLASS(TMessageDerived, TMessageBase)

 protected:
  void WMTestBoth(TMessage& message) {
    Heard.push_back("derived");
    // Hands the same message to the base handler, which sets Result to 10; adding 1 afterwards
    // gives 11, so the result shows the order too.
    Inherited(message);
    message.Result += 1;
  }
  void WMTestAlone(TMessage& message) {
    Heard.push_back("derived alone");
    // No ancestor handles this number, so Inherited ends in DefaultHandler.
    Inherited(message);
  }
  // Does not call Inherited, since DefaultHandler could then add a note of its own.
  void CMTextChanged(TMessage&) { Heard.push_back("text " + Text()); }
};

VCL_DEFINE_CLASS(TMessageBase) {
  c.Message(WM_TEST_BOTH, &TMessageBase::WMTestBoth);
  c.Message(WM_TEST_BASE, &TMessageBase::WMTestBase);
  c.Message(CM_CONTROLLISTCHANGE, &TMessageBase::CMControlListChange);
  c.Message(CM_CONTROLCHANGE, &TMessageBase::CMControlChange);
}

VCL_DEFINE_CLASS(TMessageDerived) {
  c.Message(WM_TEST_BOTH, &TMessageDerived::WMTestBoth);
  c.Message(WM_TEST_ALONE, &TMessageDerived::WMTestAlone);
  c.Message(CM_TEXTCHANGED, &TMessageDerived::CMTextChanged);
}

namespace {

class MessageDispatchTest : public VclTest {};

TEST_F(MessageDispatchTest, MessagesKeepTheNumbersProgramsUse) {
  EXPECT_EQ(WM_USER + 1, 1025u);
  EXPECT_EQ(WM_SYSCOLORCHANGE, 21u);
  EXPECT_EQ(WM_SETTEXT, 0x000Cu);
  EXPECT_EQ(WM_ERASEBKGND, 0x0014u);
  EXPECT_EQ(WM_GETOBJECT, 0x003Du);
  EXPECT_EQ(WM_PRINT, 0x0317u);
  EXPECT_EQ(CN_COMMAND, CN_BASE + WM_COMMAND);
  EXPECT_GT(CM_BASE, WM_USER);
}

TEST_F(MessageDispatchTest, HandlersAreFoundByNumberUpTheClassChain) {
  struct Case {
    UINT msg;
    Log heard;
    LRESULT result;
  } cases[] = {
      {WM_TEST_BOTH, {"derived", "base"}, 11},
      {WM_TEST_BASE, {"base only"}, 0},
      {WM_TEST_NONE, {"default 3"}, 0},
      {WM_TEST_ALONE, {"derived alone", "default 4"}, 0},
  };
  for (const auto& test : cases) {
    TMessageDerived control;
    EXPECT_EQ(control.Perform(test.msg), test.result) << test.msg;
    EXPECT_EQ(control.Heard, test.heard) << test.msg;
  }
  TMessageBase base;
  base.Perform(WM_TEST_ALONE);
  EXPECT_EQ(base.Heard, (Log{"default 4"}));
}

TEST_F(MessageDispatchTest, AReplacedWindowProcSeesMessagesFirst) {
  TMessageDerived control;
  Log watched;
  // Kept so that the replacement can pass on what it does not swallow; WM_TEST_BOTH still reaches
  // both classes through it.
  auto previous = control.WindowProc;
  control.WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_TEST_BASE) {
      watched.push_back("swallowed");
      return;
    }
    previous(message);
  };
  control.Perform(WM_TEST_BASE);
  control.Perform(WM_TEST_BOTH);
  EXPECT_EQ(watched, (Log{"swallowed"}));
  EXPECT_EQ(control.Heard, (Log{"derived", "base"}));
}

TEST_F(MessageDispatchTest, TextTravelsThroughTextMessages) {
  TMessageDerived control;
  control.SetCaption("Install");
  control.SetCaption("Install");  // unchanged: no notification
  control.SetText("Ünïcode");
  EXPECT_EQ(control.Heard, (Log{"text Install", "text Ünïcode"}));
  // Lengths count UTF-8 bytes: the seven letters take nine, as Ü and ï need two each.
  EXPECT_EQ(control.Perform(WM_GETTEXTLENGTH), static_cast<LRESULT>(std::string("Ünïcode").size()));
  char small[4];
  // Four bytes leave room for three of text and the terminator: the two of Ü, then n.
  EXPECT_EQ(control.Perform(WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 3);
  EXPECT_STREQ(small, "\xC3\x9C" "n");
  control.Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Raw"));
  EXPECT_EQ(control.Caption(), "Raw");
}

TEST_F(MessageDispatchTest, NamingAControlWhoseTextIsItsNameChangesTheText) {
  TTestPanel panel;
  panel.SetName("Panel1");
  EXPECT_EQ(panel.Caption(), "Panel1");
  // Once the caption differs from the name, renaming leaves it alone.
  panel.SetCaption("Own text");
  panel.SetName("Panel2");
  EXPECT_EQ(panel.Caption(), "Own text");
}

TEST_F(MessageDispatchTest, ParentsAnnounceInsertedAndRemovedControls) {
  TMessageBase parent;
  auto child = std::make_unique<TTestLabel>();
  child->SetName("Child");
  child->SetParent(&parent);
  child->SetParent(nullptr);
  EXPECT_EQ(parent.Heard, (Log{"inserting Child", "inserted Child", "removing Child", "removed Child"}));
  EXPECT_THROW(parent.SetParent(&parent), EInvalidOperation);
  TTestPanel inner;
  inner.SetParent(&parent);
  EXPECT_THROW(parent.SetParent(&inner), EInvalidOperation);
}

TEST_F(MessageDispatchTest, ChildrenFollowTheirParentsFontColourAndHints) {
  TTestPanel parent;
  TTestPanel child;
  TTestLabel label;
  child.SetParent(&parent);
  label.SetParent(&child);
  parent.Font().SetColor(clRed);
  parent.Font().SetHeight(-20);
  EXPECT_EQ(label.Font().Color(), clRed);
  EXPECT_EQ(label.Font().Height(), -20);
  EXPECT_TRUE(label.ParentFont());

  // Changing one attribute gives the label a whole font of its own: it keeps the red it had and no
  // longer follows the parent.
  label.Font().SetStyle({fsBold});  // its own font now
  EXPECT_FALSE(label.ParentFont());
  parent.Font().SetColor(clBlue);
  EXPECT_EQ(child.Font().Color(), clBlue);
  EXPECT_EQ(label.Font().Color(), clRed);
  // Following again takes over the parent's font whole, so the bold style goes along with the red.
  label.SetParentFont(true);
  EXPECT_EQ(label.Font().Color(), clBlue);
  EXPECT_TRUE(label.Font().Style().Empty());

  parent.SetColor(clWhite);
  EXPECT_EQ(label.Color(), clWhite);
  // The child's own colour cuts the chain in the middle: the label takes black from it, and the
  // later grey stops there.
  child.SetColor(clBlack);
  EXPECT_FALSE(child.ParentColor());
  EXPECT_EQ(label.Color(), clBlack);
  parent.SetColor(clGray);
  EXPECT_EQ(label.Color(), clBlack);

  parent.SetShowHint(true);
  EXPECT_TRUE(label.ShowHint());
  EXPECT_TRUE(label.ParentShowHint());
}

TEST_F(MessageDispatchTest, ShowingFollowsVisibilityUpToTheForm) {
  TForm form;
  TTestPanel panel;
  panel.SetParent(&form);
  EXPECT_FALSE(panel.Showing());
  form.Show();
  EXPECT_TRUE(form.Showing());
  EXPECT_TRUE(panel.Showing());
  panel.Hide();
  EXPECT_FALSE(panel.Showing());
  panel.Show();
  // The panel is still visible in itself; Showing turns false because the form above it is hidden.
  form.Hide();
  EXPECT_FALSE(panel.Showing());
}

TEST_F(MessageDispatchTest, PostedMessagesArriveLaterAndNotAfterTheControlIsGone) {
  TComponent owner;
  auto& kept = owner.NewComponent<TMessageDerived>();
  auto& doomed = owner.NewComponent<TMessageDerived>();
  PostMessage(kept, WM_TEST_BASE);
  PostMessage(doomed, WM_TEST_BASE);
  EXPECT_TRUE(kept.Heard.empty());
  // Freed with its message still queued; the pump below must drop that one and still deliver the
  // other.
  doomed.Free();
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(kept.Heard, (Log{"base only"}));
  EXPECT_EQ(SendMessage(kept, WM_TEST_BOTH), 11);
}

}  // namespace
}  // namespace vcl::test

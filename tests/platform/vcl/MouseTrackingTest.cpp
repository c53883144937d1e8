// Leave notices a window asks for: posted once when the mouse leaves the frame or the client area it
// was in, at once when it was not there, never after a cancel or for a window that is gone.
#include "platform/vcl/forms/MouseTracking.h"

#include <memory>

#include "platform/app/EventLoop.h"
#include "platform/vcl/SimulatedInput.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

// A window whose top 20 pixels are its caption; it asks to hear the mouse leave the frame whenever
// the mouse moves over it, as framed windows that light their caption buttons do.
class TCaptionBandForm : public TForm {
 public:
  explicit TCaptionBandForm(Log& log) : log_(log) {}

 protected:
  void WndProc(TMessage& message) override {
    switch (message.Msg) {
      case WM_NCHITTEST:
        message.Result = static_cast<std::int16_t>(HIWORD(message.LParam)) - Top() < 20 ? HTCAPTION : HTCLIENT;
        return;
      case WM_NCMOUSEMOVE: {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_NONCLIENT | TME_LEAVE;
        track.hwndTrack = this;
        EXPECT_TRUE(TrackMouseEvent(track));
        return;
      }
      case WM_NCMOUSELEAVE: log_.push_back("form ncleave"); return;
      case WM_MOUSELEAVE: log_.push_back("form leave"); return;
      default: TForm::WndProc(message);
    }
  }

 private:
  Log& log_;
};

bool Track(TWinControl& window, std::uint32_t flags) {
  TRACKMOUSEEVENT track;
  track.dwFlags = flags;
  track.hwndTrack = &window;
  return TrackMouseEvent(track);
}

class MouseTracking : public FormTest {
 protected:
  MouseTracking() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(100, 100, 300, 200);
    ok.SetName("Ok");
    ok.SetBounds(10, 40, 60, 24);
    ok.SetParent(&form);
    const auto okProc = ok.WindowProc;
    ok.WindowProc = [this, okProc](TMessage& message) {
      if (message.Msg == WM_MOUSELEAVE) log.push_back("Ok leave");
      okProc(message);
    };
    form.Show();
  }
  // The notices are posted: they arrive with the queue. The buttons' own enter and leave lines are not
  // what this is about.
  Log Heard() {
    app::EventLoop::ProcessMessages();
    std::erase_if(log, [](const std::string& line) { return line.find("mouse") != std::string::npos; });
    return std::exchange(log, {});
  }

  Log log;
  TCaptionBandForm form{log};
  TTestButton ok{log};
};

TEST_F(MouseTracking, TheFrameHearsOnceWhenTheMouseLeavesIt) {
  struct Step {
    const char* what;
    std::function<void(TCaptionBandForm&)> act;
    Log heard;
  };
  const Step steps[] = {
      {"over the caption", [](TCaptionBandForm& form) { input::MoveTo(form, {150, 10}); }, {}},
      {"along the caption", [](TCaptionBandForm& form) { input::MoveTo(form, {200, 12}); }, {}},
      {"into the client area", [](TCaptionBandForm& form) { input::MoveTo(form, {200, 150}); }, {"form ncleave"}},
      {"on in the client area", [](TCaptionBandForm& form) { input::MoveTo(form, {210, 160}); }, {}},
      {"back to the caption", [](TCaptionBandForm& form) { input::MoveTo(form, {150, 10}); }, {}},
      {"out of the window", [](TCaptionBandForm& form) { input::Leave(form); }, {"form ncleave"}},
      {"asked while away", [](TCaptionBandForm& form) { Track(form, TME_NONCLIENT | TME_LEAVE); }, {"form ncleave"}},
      {"asked and cancelled",
       [](TCaptionBandForm& form) {
         input::MoveTo(form, {150, 10});
         Track(form, TME_NONCLIENT | TME_LEAVE | TME_CANCEL);
         input::Leave(form);
       },
       {}},
  };
  Heard();
  for (const Step& step : steps) {
    step.act(form);
    EXPECT_EQ(Heard(), step.heard) << step.what;
  }
}

TEST_F(MouseTracking, TheClientAreaIsLeftForAChildWindowAndAFrameAlike) {
  input::MoveTo(form, {20, 50});
  Heard();
  ASSERT_TRUE(Track(ok, TME_LEAVE));
  input::MoveTo(form, {30, 55});
  EXPECT_EQ(Heard(), Log{});
  input::MoveTo(form, {150, 150});
  EXPECT_EQ(Heard(), Log{"Ok leave"});

  // The form's client area is left for its child.
  ASSERT_TRUE(Track(form, TME_LEAVE));
  input::MoveTo(form, {20, 50});
  EXPECT_EQ(Heard(), Log{"form leave"});
  // The client area is left for the frame.
  ASSERT_TRUE(Track(ok, TME_LEAVE));
  input::MoveTo(form, {20, 5});
  EXPECT_EQ(Heard(), (Log{"Ok leave"}));
}

TEST_F(MouseTracking, RequestsOfAWindowThatIsGoneAndMalformedOnesComeToNothing) {
  auto child = std::make_unique<TTestButton>(log);
  child->SetBounds(100, 40, 60, 24);
  child->SetParent(&form);
  input::MoveTo(form, {120, 50});
  ASSERT_TRUE(Track(*child, TME_LEAVE));
  child.reset();
  input::MoveTo(form, {250, 150});
  EXPECT_EQ(Heard(), Log{});

  TRACKMOUSEEVENT wrongSize;
  wrongSize.cbSize = 4;
  wrongSize.dwFlags = TME_LEAVE;
  wrongSize.hwndTrack = &ok;
  EXPECT_FALSE(TrackMouseEvent(wrongSize));
  EXPECT_FALSE(Track(ok, TME_NONCLIENT));
  TRACKMOUSEEVENT noWindow;
  noWindow.dwFlags = TME_LEAVE;
  EXPECT_FALSE(TrackMouseEvent(noWindow));
  EXPECT_EQ(Heard(), Log{});
}

}  // namespace
}  // namespace vcl::test

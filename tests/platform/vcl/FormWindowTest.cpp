// Forms in their windows: rendering through WM_ERASEBKGND and WM_PAINT into the back buffer and into
// bitmaps and PNG files, invalidation, the frame as messages, window kinds, modality and popups.
#include <QGuiApplication>

#include <algorithm>
#include <filesystem>

#include "platform/app/EventLoop.h"

#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/FlashWindow.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;
using quenor::test::InkCount;

// The window's back buffer as a bitmap.
std::unique_ptr<TBitmap> BackBuffer(TCustomForm& form) {
  detail::UpdateWindow(form);
  const QImage& image = detail::WindowOf(form)->BackBuffer();
  auto bitmap = quenor::test::SolidBitmap(image.width(), image.height(), clBlack);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QRgb rgb = image.pixel(x, y);
      bitmap->Canvas().SetPixel(x, y, RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)));
    }
  return bitmap;
}

class FormWindow : public FormTest {
 protected:
  FormWindow() {
    form.SetBounds(50, 40, 200, 120);
    form.SetColor(clWhite);
    mark.SetBounds(20, 20, 20, 10);
    mark.SetParent(&form);
    button.SetName("Button");
    button.SetBounds(100, 50, 60, 24);
    button.SetParent(&form);
  }

  Log log;
  TForm form;
  TTestMark mark{clRed};
  TTestButton button{log};
};

TEST_F(FormWindow, AFormRendersToAPngFileWithItsControls) {
  std::unique_ptr<TBitmap> image = form.GetFormImage();  // no window needed
  ASSERT_EQ(image->Width(), 200);
  ASSERT_EQ(image->Height(), 120);
  // Beside the test program: the host's other folders are read-only to it.
  std::string file = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "form.png").string();
  TPngImage png;
  png.Assign(*image);
  png.SaveToFile(file);

  TPngImage loaded;
  loaded.LoadFromFile(file);
  TBitmap pixels;
  pixels.Assign(loaded);
  TCanvas& canvas = pixels.Canvas();
  EXPECT_EQ(canvas.Pixel(5, 5), clWhite);
  EXPECT_EQ(canvas.Pixel(20, 20), clRed);
  EXPECT_EQ(canvas.Pixel(39, 29), clRed);
  EXPECT_EQ(canvas.Pixel(40, 29), clWhite);
  EXPECT_EQ(canvas.Pixel(100, 50), clBlack);  // the button's frame
  EXPECT_EQ(canvas.Pixel(110, 60), ColorToRGB(clBtnFace));
  EXPECT_EQ(canvas.Pixel(160, 50), clWhite);

  // The shown window's back buffer holds the same picture.
  form.Show();
  std::unique_ptr<TBitmap> buffer = BackBuffer(form);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(buffer->Canvas().Pixel(x, y), canvas.Pixel(x, y)) << x << "," << y;
}

// The finish page's request for attention: only for a shown form that is not the active one.
TEST_F(FormWindow, AttentionIsAskedOnlyForAShownFormBehindAnother) {
  std::vector<TCustomForm*> asked;
  const TFlashWindowRoutine saved = FlashWindowRoutine;
  FlashWindowRoutine = [&](TCustomForm& form) { asked.push_back(&form); };
  TForm hidden;
  EXPECT_FALSE(FlashUntilForeground(hidden));
  TForm back, front;
  back.Show();
  front.Show();
  app::EventLoop::ProcessMessages();
  for (TForm* form : {&back, &front}) EXPECT_EQ(FlashUntilForeground(*form), !form->Active());
  ASSERT_FALSE(asked.empty());
  for (TCustomForm* form : asked) EXPECT_FALSE(form->Active());
  FlashWindowRoutine = saved;
}

TEST_F(FormWindow, AFormInsideAnotherIsPaintedAsItsChild) {
  TForm inner;
  inner.SetBorderStyle(bsNone);
  inner.SetColor(clYellow);
  inner.SetBounds(150, 5, 40, 30);
  inner.SetParent(&form);
  inner.Show();
  form.Show();
  EXPECT_TRUE(inner.Showing());
  EXPECT_FALSE(detail::WindowOf(inner));
  EXPECT_EQ(BackBuffer(form)->Canvas().Pixel(160, 10), clYellow);
}

TEST_F(FormWindow, ControlsArePaintedAgainOnlyWhenInvalidAndUpdated) {
  form.Show();
  form.Update();
  int paints = button.Paints();
  EXPECT_GE(paints, 1);
  button.Invalidate();
  button.Invalidate();
  EXPECT_EQ(button.Paints(), paints);
  button.Update();
  EXPECT_EQ(button.Paints(), paints + 1);
  button.Update();
  EXPECT_EQ(button.Paints(), paints + 1);
  button.Repaint();
  EXPECT_EQ(button.Paints(), paints + 2);

  // A mark invalidated elsewhere does not repaint the button.
  mark.Repaint();
  EXPECT_EQ(button.Paints(), paints + 2);

  // The focus changes the button's face; hiding the mark shows the form behind it.
  button.SetFocus();
  mark.Hide();
  std::unique_ptr<TBitmap> buffer = BackBuffer(form);
  EXPECT_EQ(buffer->Canvas().Pixel(110, 60), ColorToRGB(clHighlight));
  EXPECT_EQ(buffer->Canvas().Pixel(25, 25), clWhite);
}

// Only the place a control takes is painted anew unless the one it leaves is too: a stale copy stays.
TEST_F(FormWindow, AControlThatMovesOrLeavesShowsTheFormWhereItStood) {
  form.Show();
  form.Update();
  EXPECT_EQ(BackBuffer(form)->Canvas().Pixel(25, 25), clRed);
  mark.SetTop(60);
  std::unique_ptr<TBitmap> buffer = BackBuffer(form);
  EXPECT_EQ(buffer->Canvas().Pixel(25, 25), clWhite);
  EXPECT_EQ(buffer->Canvas().Pixel(25, 65), clRed);
  mark.SetParent(nullptr);
  EXPECT_EQ(BackBuffer(form)->Canvas().Pixel(25, 65), clWhite);
}

// A form without the desktop's frame that draws its own: a 4-pixel blue frame, a caption strip at the
// top and a sizing corner at the bottom right.
class TFramedForm : public TForm {
 public:
  explicit TFramedForm(Log& log) : log_(log) { SetBorderStyle(bsNone); }

  void WndProc(TMessage& message) override {
    switch (message.Msg) {
      case WM_NCCALCSIZE: {
        auto* rect = reinterpret_cast<TRect*>(message.LParam);
        *rect = Rect(rect->Left + 4, rect->Top + 4, rect->Right - 4, rect->Bottom - 4);
        return;
      }
      case WM_NCPAINT: {
        auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
        dc->Brush().SetColor(clBlue);
        dc->FillRect(Rect(0, 0, Width(), Height()));
        return;
      }
      case WM_NCHITTEST: {
        TPoint point = ScreenToClient({LOWORD(message.LParam), HIWORD(message.LParam)});
        if (point.Y < 4) {
          message.Result = HTCAPTION;
          return;
        }
        break;
      }
      case WM_NCLBUTTONDOWN: log_.push_back("nc down " + std::to_string(message.WParam)); return;
      default: break;
    }
    TForm::WndProc(message);
  }

 private:
  Log& log_;
};

TEST_F(FormWindow, TheFrameIsPaintedAndHitTestedThroughMessages) {
  TFramedForm framed(log);
  framed.SetBounds(0, 0, 100, 60);
  framed.SetColor(clWhite);
  TTestMark corner(clRed);
  corner.SetBounds(0, 0, 10, 10);
  corner.SetParent(&framed);
  EXPECT_EQ(framed.ClientRect(), Rect(0, 0, 92, 52));
  framed.Show();

  std::unique_ptr<TBitmap> buffer = BackBuffer(framed);
  EXPECT_EQ(buffer->Canvas().Pixel(1, 1), clBlue);
  EXPECT_EQ(buffer->Canvas().Pixel(99, 59), clBlue);
  EXPECT_EQ(buffer->Canvas().Pixel(4, 4), clRed);  // the client area starts inside the frame
  EXPECT_EQ(buffer->Canvas().Pixel(14, 14), clWhite);

  std::unique_ptr<TBitmap> client = framed.GetFormImage();
  EXPECT_EQ(client->Width(), 92);
  EXPECT_EQ(client->Canvas().Pixel(0, 0), clRed);

  std::vector<TPoint> downs;
  corner.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { downs.push_back({x, y}); };
  Click(framed, 6, 7);
  EXPECT_EQ(downs, (std::vector<TPoint>{{2, 3}}));
  // Screen points of a control agree with where it is painted and where the mouse finds it.
  framed.SetBounds(300, 200, 100, 60);
  EXPECT_EQ(corner.ClientToScreen({2, 3}), (TPoint{306, 207}));
  EXPECT_EQ(corner.ScreenToClient({306, 207}), (TPoint{2, 3}));
  framed.SetBounds(0, 0, 100, 60);
  Click(framed, 50, 1);
  EXPECT_EQ(log, Log{"nc down " + std::to_string(HTCAPTION)});
}

// Draws its own caption: the whole window is its client area, and the top band holds three buttons.
class TCaptionButtonsForm : public TForm {
 public:
  explicit TCaptionButtonsForm(Log& log) : log_(log) { SetBorderStyle(bsDialog); }

  void WndProc(TMessage& message) override {
    switch (message.Msg) {
      case WM_NCCALCSIZE:
        message.Result = 0;
        return;
      case WM_NCHITTEST: {
        TPoint point = ScreenToClient({LOWORD(message.LParam), HIWORD(message.LParam)});
        if (point.Y < 20) {
          message.Result = point.X < 20 ? HTMINBUTTON : point.X < 40 ? HTMAXBUTTON : point.X < 60 ? HTCLOSE : HTCAPTION;
          return;
        }
        break;
      }
      case WM_ACTIVATE: log_.push_back(message.WParam == WA_INACTIVE ? "inactive" : "active"); break;
      case WM_SYSCOMMAND: log_.push_back("command " + std::to_string(message.WParam)); break;
      case WM_WINDOWPOSCHANGED: log_.push_back("state " + std::to_string(static_cast<int>(WindowState()))); break;
      default: break;
    }
    TForm::WndProc(message);
  }

 private:
  Log& log_;
};

TEST_F(FormWindow, CaptionButtonsPostSystemCommandsWhenReleasedWhereTheyWerePressed) {
  TCaptionButtonsForm framed(log);
  framed.SetBounds(0, 0, 200, 100);
  log.clear();
  framed.Show();
  EXPECT_TRUE(Window(framed).flags() & Qt::FramelessWindowHint);
  EXPECT_EQ(framed.ClientRect(), Rect(0, 0, 200, 100));
  EXPECT_EQ(log, Log{"active"});

  struct Case {
    int pressX, releaseX;
    Log heard;
    TWindowState state;
  } cases[] = {
      {30, 30, {"command " + std::to_string(SC_MAXIMIZE), "state 2"}, wsMaximized},
      {30, 10, {}, wsMaximized},  // released on another button
      {30, 30, {"command " + std::to_string(SC_RESTORE), "state 0"}, wsNormal},
      {10, 10, {"command " + std::to_string(SC_MINIMIZE), "state 1"}, wsMinimized},
  };
  for (const auto& c : cases) {
    log.clear();
    Press(framed, c.pressX, 5);
    Release(framed, c.releaseX, 5);
    EXPECT_TRUE(log.empty()) << "the command is posted";
    app::EventLoop::ProcessMessages();
    // The desktop may confirm the new bounds once more; the form hears its state, not how often.
    log.erase(std::unique(log.begin(), log.end()), log.end());
    EXPECT_EQ(log, c.heard) << c.pressX << " " << c.releaseX;
    EXPECT_EQ(framed.WindowState(), c.state);
  }
  framed.SetWindowState(wsNormal);
  log.clear();
  Click(framed, 50, 5);
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(log, (Log{"command " + std::to_string(SC_CLOSE), "inactive"}));
  EXPECT_FALSE(framed.Visible());
}

TEST_F(FormWindow, TheWindowFollowsTheForm) {
  form.SetCaption("Quenor");
  form.Show();
  QWindow& window = Window(form);
  EXPECT_EQ(window.geometry(), QRect(50, 40, 200, 120));
  EXPECT_EQ(window.title(), "Quenor");
  EXPECT_TRUE(window.isVisible());
  form.SetBounds(60, 70, 210, 130);
  form.SetCaption("Installer");
  EXPECT_EQ(window.geometry(), QRect(60, 70, 210, 130));
  EXPECT_EQ(window.title(), "Installer");
  window.resize(250, 150);  // as the desktop resizes it
  QCoreApplication::processEvents();
  EXPECT_EQ(form.Width(), 250);
  EXPECT_EQ(form.Height(), 150);
  form.Hide();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(FormWindow, AWindowHearsItsSizeLimitsAndThePlaceItIsAboutToTakeBeforeTakingIt) {
  auto formProc = form.WindowProc;
  std::vector<unsigned> flags;
  form.WindowProc = [&](TMessage& message) {
    formProc(message);
    if (message.Msg == WM_GETMINMAXINFO) {
      auto& limits = *reinterpret_cast<MINMAXINFO*>(message.LParam);
      limits.ptMinTrackSize = {150, 100};
      limits.ptMaxTrackSize.X = 300;
    }
    if (message.Msg == WM_WINDOWPOSCHANGING) {
      auto& pos = *reinterpret_cast<WINDOWPOS*>(message.LParam);
      flags.push_back(pos.flags & (SWP_NOMOVE | SWP_NOSIZE));
      pos.x -= pos.x % 10;  // snaps to a grid; a place it does not move to stays as it is
    }
  };
  form.Show();
  struct Case {
    TRect asked, taken;
    unsigned flags;
  };
  const Case cases[] = {
      {{57, 40, 57 + 200, 40 + 120}, {50, 40, 250, 160}, SWP_NOSIZE},  // snapped back: nothing changes
      {{63, 40, 63 + 100, 40 + 50}, {60, 40, 210, 140}, 0},           // below the least size
      {{60, 40, 60 + 900, 40 + 500}, {60, 40, 360, 540}, SWP_NOMOVE},  // beyond the widest
  };
  for (const Case& c : cases) {
    flags.clear();
    form.SetBounds(c.asked.Left, c.asked.Top, c.asked.Width(), c.asked.Height());
    EXPECT_EQ(form.BoundsRect(), c.taken);
    EXPECT_EQ(flags, std::vector<unsigned>{c.flags});
  }
  EXPECT_EQ(Window(form).geometry(), QRect(60, 40, 300, 500));
  form.WindowProc = formProc;
}

// A window manager shrank the installer's fixed window and cut off its controls: the desktop hears the
// sizes the form allows, a fixed form's own size as it changes.
TEST_F(FormWindow, TheDesktopSizesAWindowOnlyAsItsFormAllows) {
  form.Constraints().SetMinWidth(150);
  form.Constraints().SetMinHeight(100);
  form.Show();
  EXPECT_EQ(Window(form).minimumSize(), QSize(150, 100));
  EXPECT_GT(Window(form).maximumSize().width(), 10000);
  form.Hide();
  form.SetBorderStyle(bsSingle);
  form.Show();
  EXPECT_EQ(Window(form).minimumSize(), QSize(200, 120));
  EXPECT_EQ(Window(form).maximumSize(), QSize(200, 120));
  form.SetBounds(50, 40, 180, 110);  // the program's own change
  EXPECT_EQ(Window(form).geometry(), QRect(50, 40, 180, 110));
  EXPECT_EQ(Window(form).minimumSize(), QSize(180, 110));
  form.Hide();
}

TEST_F(FormWindow, WindowKindsComeFromTheFormsSettings) {
  TForm tool;
  tool.SetBorderStyle(bsToolWindow);
  tool.SetPopupParent(&form);
  TForm bare;
  bare.SetBorderStyle(bsNone);
  bare.SetFormStyle(fsStayOnTop);
  bare.SetAlphaBlend(true);
  bare.SetAlphaBlendValue(128);
  form.Show();
  tool.Show();
  bare.Show();
  EXPECT_EQ(Window(tool).flags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(Window(tool).transientParent(), &Window(form));
  EXPECT_TRUE(Window(bare).flags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Window(bare).flags() & Qt::WindowStaysOnTopHint);
  EXPECT_NEAR(Window(bare).opacity(), 0.5, 0.01);
  EXPECT_FALSE(Window(form).flags() & Qt::FramelessWindowHint);
  EXPECT_NEAR(Window(form).opacity(), 1.0, 0.01);
}

TEST_F(FormWindow, AModalFormTakesTheInputFromTheOthers) {
  form.Show();
  TForm dialog;
  dialog.SetBounds(0, 0, 100, 80);
  auto& timer = dialog.NewComponent<TTimer>();
  timer.SetInterval(1);
  int ticks = 0;
  timer.SetOnTimer([&](TObject*) {
    if (++ticks > 1) return;
    EXPECT_EQ(Window(dialog).modality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog.Active());
    Click(form, 110, 60);  // on the other form's button
    dialog.SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Window(dialog).isVisible());
  EXPECT_TRUE(form.Active());  // back to the form that was active before
}

// A drop-down: a frameless popup that takes no focus.
class TDropDown : public TForm {
 public:
  TDropDown() { SetBorderStyle(bsNone); }
  void CreateParams(TCreateParams& params) override {
    TForm::CreateParams(params);
    params.Style |= WS_POPUP;
    params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  }
};

TEST_F(FormWindow, APopupClosesWhenTheMousePressesOutsideIt) {
  form.Show();
  button.SetFocus();
  TDropDown popup;
  popup.SetBounds(100, 100, 80, 60);
  Log closes;
  popup.OnClose = [&](TObject*, TCloseAction&) { closes.push_back("close"); };
  popup.Show();
  ASSERT_TRUE(Window(popup).IsPopup());
  EXPECT_TRUE(form.Active());  // the popup takes no focus
  EXPECT_TRUE(button.Focused());

  Click(popup, 10, 10);
  EXPECT_TRUE(popup.Visible());
  log.clear();
  Click(form, 110, 60);  // outside the popup, on the form's button
  EXPECT_FALSE(popup.Visible());
  EXPECT_EQ(closes, Log{"close"});
  EXPECT_EQ(log, Log{});  // the press that closed the popup goes no further
  Click(form, 110, 60);
  EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace vcl::test

namespace vcl::test {
namespace {

// The caption's activation reaches each form as WM_NCACTIVATE, the old form's first.
TEST_F(FormWindow, ActivationChangesReachTheCaptionsOfBothForms) {
  Log activations;
  auto record = [&](TForm& which, const char* name) {
    auto own = which.WindowProc;
    which.WindowProc = [&activations, own, name](TMessage& message) {
      if (message.Msg == WM_NCACTIVATE) activations.push_back(name + std::to_string(message.WParam));
      own(message);
    };
  };
  TForm other;
  other.SetBounds(300, 40, 100, 80);
  record(form, "form");
  record(other, "other");
  form.Show();
  EXPECT_EQ(activations, Log{"form1"});
  other.Show();
  Click(form, 10, 10);
  EXPECT_EQ(activations, (Log{"form1", "form0", "other1", "other0", "form1"}));
}

}  // namespace
}  // namespace vcl::test

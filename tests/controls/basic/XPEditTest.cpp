// The themed edit on an offscreen form: clicks, keys, input-method commits, the caret, and its colours.
#include <functional>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/core/XPLook.h"
#include "controls/basic/core/UIAutomation.h"
#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/FormReader.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/controls/basic/OffscreenFormTest.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

class XPEditInput : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(50, 50, 300, 120);
    first.SetBounds(10, 10, 200, 24);
    first.SetParent(&form);
    second.SetBounds(10, 50, 200, 24);
    second.SetParent(&form);
    first.OnChange = [this](TObject*) { ++changes; };
  }
  void TearDown() override {
    SetThemeActive(true);
    UseXPLook = true;
    InitXPMetrics();
    OffscreenFormTest::TearDown();
  }

  QWindow& Window() { return *detail::WindowOf(form); }
  void Key(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&Window(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&Window(), &release);
  }
  void Type(const QString& text) {
    for (QChar c : text) Key(Qt::Key_unknown, QString(c));
  }
  TColor PixelOf(TXPEdit& edit, int x, int y) {
    TBitmap bitmap;
    PaintControlToBitmap(edit, bitmap);
    return bitmap.Canvas().Pixel(x, y);
  }

  int changes = 0;
  TXPEdit first;
  TXPEdit second;
};

TEST_F(XPEditInput, AFocusingClickSelectsAllAndTypingReplacesIt) {
  first.SetText("old text");
  form.Show();
  second.SetFocus();
  changes = 0;
  Click(form, 40, 20);
  ASSERT_TRUE(first.Focused());
  EXPECT_EQ(first.SelLength(), 8);
  Type("new");
  EXPECT_EQ(first.Text(), "new");
  EXPECT_EQ(changes, 3);

  // The caret stands after the text, in the form's window.
  TRect caret;
  ASSERT_TRUE(detail::CaretOnScreen(form, caret));
  TRect text = first.GetTextRect();
  EXPECT_EQ(caret.Left, 10 + text.Left + first.Canvas().TextWidth("new"));
  EXPECT_EQ(caret.Top, 10 + text.Top);

  // Shift+Home selects back to the start; typing over it, then an input-method commit.
  Key(Qt::Key_Home, {}, Qt::ShiftModifier);
  EXPECT_EQ(first.SelText(), "new");
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("\u00e9t\u00e9"));  // a font of the test machine has these
  QCoreApplication::sendEvent(&Window(), &commit);
  EXPECT_EQ(first.Text(), "\u00e9t\u00e9");

  // Tab goes on to the next edit, which takes the caret.
  Key(Qt::Key_Tab);
  EXPECT_TRUE(second.Focused());
  EXPECT_EQ(detail::CaretOwner(), &second);
}

TEST_F(XPEditInput, ADragSelectsWhatItCrosses) {
  first.SetText("hello world");
  form.Show();
  second.SetFocus();
  TRect text = first.GetTextRect();
  int x0 = 10 + text.Left + 1, x1 = 10 + text.Left + first.Canvas().TextWidth("hel") + 1;
  Mouse(form, QEvent::MouseButtonPress, x0, 20, Qt::LeftButton);
  Mouse(form, QEvent::MouseMove, x1, 20, Qt::LeftButton);
  Mouse(form, QEvent::MouseButtonRelease, x1, 20, Qt::NoButton);
  EXPECT_EQ(first.SelText(), "hel");
}

TEST_F(XPEditInput, ColoursPerStateAndTheCueText) {
  // The own XP look: the colours of the control manager.
  test::PoseAsWindows("5.0");
  UseXPLook = true;
  InitXPMetrics();
  form.Show();
  int x = 150, y = 12;
  EXPECT_EQ(PixelOf(first, x, y), ColorToRGB(XPWindowColor));
  first.SetReadOnly(true);
  EXPECT_EQ(PixelOf(first, x, y), ColorToRGB(XPLightColor));
  first.SetReadOnly(false);
  first.SetEnabled(false);
  EXPECT_EQ(PixelOf(first, x, y), ColorToRGB(XPLightColor));
  first.SetDisabledColor(clYellow);
  EXPECT_EQ(PixelOf(first, x, y), clYellow);
  first.SetEnabled(true);
  EXPECT_EQ(PixelOf(first, 0, 0), static_cast<TColor>(0xB99D7F));  // the frame

  // Classic: the window colour inside a sunken edge, the window's own frame (made again, as on a change
  // of the desktop's look).
  SetThemeActive(false);
  UseXPLook = false;
  InitXPMetrics();
  first.RecreateWnd();
  EXPECT_EQ(PixelOf(first, x, y), ColorToRGB(XPWindowColor));
  EXPECT_EQ(form.GetFormImage()->Canvas().Pixel(10, 10), ColorToRGB(clBtnShadow));

  // The cue text shows while the edit is empty and not focused.
  test::PoseAsWindows("10.0");
  SetThemeActive(true);
  InitXPMetrics();
  first.SetEmptyCaption("Your name");
  TColor background = PixelOf(first, x, y);
  TBitmap cue;
  PaintControlToBitmap(first, cue);
  TRect text = first.GetTextRect();
  EXPECT_GT(quenor::test::InkCount(cue.Canvas(), text, background), 0);
  first.SetFocus();
  TBitmap focused;
  PaintControlToBitmap(first, focused);
  EXPECT_EQ(quenor::test::InkCount(focused.Canvas(), text, background), 0);
}

void PoseClassic() {
  SetThemeActive(false);
  UseXPLook = false;
  InitXPMetrics();
}

TEST_F(XPEditInput, TheClassicFrameIsTheWindowsOwnByStyleAndScale) {
  PoseClassic();
  struct Case {
    const char* name;
    std::function<void(TXPEdit&)> set;
    DWORD exStyle, style;
    int at96, at192;
  };
  const Case cases[] = {
      {"sunken edge", [](TXPEdit&) {}, WS_EX_CLIENTEDGE, 0, 2, 4},
      {"without Ctl3D", [](TXPEdit& e) { e.SetCtl3D(false); }, 0, WS_BORDER, 1, 2},
      {"no border", [](TXPEdit& e) { e.SetBorderStyle(bsNone); }, 0, 0, 0, 0},
      {"transparent", [](TXPEdit& e) { e.SetTransparent(true); }, WS_EX_TRANSPARENT, 0, 0, 0},
      {"custom look", [](TXPEdit& e) { e.SetLookAndFeel(xlfCustom); }, 0, 0, 0, 0},
  };
  for (int ppi : {96, 192}) {
    Screen().SetPixelsPerInch(ppi);
    for (const Case& c : cases) {
      TXPEdit edit;
      edit.SetParent(&form);
      c.set(edit);
      edit.SetBounds(10, 10, 200, 60);
      const int w = ppi == 96 ? c.at96 : c.at192;
      EXPECT_EQ(edit.WindowExStyle() & (WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT), c.exStyle) << c.name;
      EXPECT_EQ(edit.WindowStyle() & WS_BORDER, c.style) << c.name;
      EXPECT_EQ(edit.ClientRect(), Rect(0, 0, 200 - 2 * w, 60 - 2 * w)) << c.name << " " << ppi;
      // The text keeps the classic one-pixel border inside the window's frame.
      EXPECT_EQ(edit.GetTextRect().TopLeft(), (TPoint{1, 1})) << c.name << " " << ppi;
    }
  }
  Screen().SetPixelsPerInch(96);
}

TEST_F(XPEditInput, TheClassicFrameIsRepaintedWhenCtl3DChanges) {
  PoseClassic();
  TXPEdit edit;
  edit.SetBounds(10, 85, 200, 24);
  edit.SetParent(&form);
  form.Show();
  auto pixel = [&](int x, int y) { return form.GetFormImage()->Canvas().Pixel(10 + x, 85 + y); };
  EXPECT_EQ(pixel(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(pixel(1, 1), ColorToRGB(cl3DDkShadow));
  edit.SetCtl3D(false);
  EXPECT_EQ(edit.ClientRect(), Rect(0, 0, 198, 22));
  EXPECT_EQ(pixel(0, 0), ColorToRGB(clWindowFrame));
  EXPECT_EQ(pixel(1, 1), ColorToRGB(XPWindowColor));
  // Following the form again brings the sunken edge back; the form's own change reaches it too.
  edit.SetParentCtl3D(true);
  EXPECT_TRUE(edit.Ctl3D());
  EXPECT_EQ(pixel(1, 1), ColorToRGB(cl3DDkShadow));
  form.SetCtl3D(false);
  EXPECT_FALSE(edit.Ctl3D());
  EXPECT_TRUE(edit.ParentCtl3D());
  EXPECT_EQ(pixel(0, 0), ColorToRGB(clWindowFrame));

  // A click on the frame is not a click in the text: the edit takes no focus.
  TPoint offset = detail::ClientOffset(form);
  Click(form, offset.X + 10, offset.Y + 85 + 10);
  EXPECT_FALSE(edit.Focused());
  Click(form, offset.X + 10 + 5, offset.Y + 85 + 10);
  EXPECT_TRUE(edit.Focused());
}

// A sibling below a transparent edit that paints anew shows through it at once, with the text on top.
class TBackdrop : public TCustomControl {
 public:
  TColor fill = clRed;

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(fill);
    Canvas().FillRect(ClientRect());
  }
};

TEST_F(XPEditInput, ASiblingRepaintingUnderATransparentEditShowsThrough) {
  TBackdrop backdrop;
  backdrop.SetBounds(0, 0, 300, 40);
  backdrop.SetParent(&form);
  backdrop.SendToBack();
  first.SetTransparent(true);
  first.SetText("WWWW");
  form.Show();
  auto inkOver = [&](TColor fill) {
    auto image = form.GetFormImage();
    EXPECT_EQ(image->Canvas().Pixel(10 + 150, 10 + 12), ColorToRGB(fill));
    return quenor::test::InkCount(image->Canvas(), Bounds(10 + 2, 10 + 2, 60, 20), ColorToRGB(fill));
  };
  int red = inkOver(clRed);
  EXPECT_GT(red, 0);
  backdrop.fill = clBlue;
  backdrop.Invalidate();
  EXPECT_EQ(inkOver(clBlue), red);
}

TEST_F(XPEditInput, SelectionShowsInTheHighlightUnlessHidden) {
  first.SetText("        ");  // blanks: no ink where the pixels are read
  form.Show();
  first.SetFocus();
  first.SetSelStart(0);
  first.SetSelLength(8);
  TRect text = first.GetTextRect();
  int inside = text.Left + 1;
  int y = text.Top + 1;
  EXPECT_EQ(PixelOf(first, inside, y), ColorToRGB(XPHighlightColor));
  second.SetFocus();  // HideSelection: the selection goes with the focus
  EXPECT_NE(PixelOf(first, inside, y), ColorToRGB(XPHighlightColor));
  first.SetHideSelection(false);
  EXPECT_EQ(PixelOf(first, inside, y), ColorToRGB(XPHighlightColor));
}

TEST_F(XPEditInput, TheCustomLookPaintsTheBackImagesCellOfItsState) {
  auto strip = test::CellStrip(10, {clRed, clLime, clBlue, clYellow}, clGray);  // normal, hot, disabled, focused
  first.SetLookAndFeel(xlfCustom);
  first.SetColor(clWhite);
  first.SetBodyImageSize(10);
  first.SetBackImage(*strip);
  form.Show();
  second.SetFocus();
  const int x = 150, y = 12;  // inside the text rectangle: its cells are transparent over the image
  EXPECT_EQ(PixelOf(first, x, y), clRed);
  // One cell over the whole control: corners copied, edges and centre stretched.
  for (TPoint ring : {TPoint{1, 1}, TPoint{100, 1}, TPoint{198, 12}, TPoint{100, 22}, TPoint{198, 22}})
    EXPECT_EQ(PixelOf(first, ring.X, ring.Y), clGray) << ring.X << "," << ring.Y;
  EXPECT_EQ(PixelOf(first, 3, 3), clRed);

  first.Perform(CM_MOUSEENTER);
  EXPECT_EQ(PixelOf(first, x, y), clLime);
  first.SetFocus();  // focus outranks the mouse
  EXPECT_EQ(PixelOf(first, x, y), clYellow);
  first.Perform(CM_MOUSELEAVE);
  second.SetFocus();
  first.SetEnabled(false);
  EXPECT_EQ(PixelOf(first, x, y), clBlue);

  // Two cells (half the image each, by default): disabled takes the first, focused the second.
  first.SetBodyImageSize(0);
  first.SetBackImage(*test::CellStrip(10, {clRed, clLime}, clGray));
  EXPECT_EQ(PixelOf(first, x, y), clRed);
  first.SetEnabled(true);
  first.SetFocus();
  EXPECT_EQ(PixelOf(first, x, y), clLime);

  // Transparent pixels of an image with alpha show the parent.
  form.SetColor(clFuchsia);
  auto alpha = test::CellStrip(10, {clRed, clLime}, clGray);
  alpha->SetPixelFormat(pf32bit);
  alpha->SetAlphaFormat(afDefined);
  for (int py = 0; py < 20; ++py)
    for (int px = 3; px < 7; ++px) quenor::test::SetPixelBytes(*alpha, px, py, {0, 0, 0, 0});
  first.SetBackImage(*alpha);
  EXPECT_EQ(PixelOf(first, x, y), clFuchsia);
  // Stored as the compressed alpha-image stream, the image keeps its alpha as well.
  first.SetBackImage(TBitmap());
  TAlphaPixels pixels{10, 20, {}};
  for (int py = 0; py < 20; ++py)
    for (int px = 0; px < 10; ++px) {
      const TBgra bgra = quenor::test::PixelBytes(*alpha, px, py);
      pixels.Bytes.insert(pixels.Bytes.end(), {bgra.B, bgra.G, bgra.R, bgra.A});
    }
  win::TBytesStream stored(EncodeAlphaStream(pixels));
  first.BackImage().LoadFromStream(stored);
  EXPECT_EQ(PixelOf(first, x, y), clFuchsia);
  EXPECT_EQ(PixelOf(first, 1, 1), clGray);

  // The native look and an empty image in the custom look leave the image out.
  first.SetLookAndFeel(xlfNative);
  EXPECT_NE(PixelOf(first, x, y), clFuchsia);
  first.SetLookAndFeel(xlfCustom);
  first.SetBackImage(TBitmap());
  EXPECT_EQ(PixelOf(first, x, y), clWhite);
}

TEST_F(XPEditInput, PasswordEditsShowTheirCharacterAndKeepTheirText) {
  first.SetPasswordChar(u'*');
  first.SetText("secret");
  EXPECT_EQ(first.DisplayText(), u"******");
  char buffer[32] = {};
  EXPECT_EQ(first.Perform(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 6);
  EXPECT_STREQ(buffer, "secret");  // only this process can ask
  first.SetCaption("changed");  // WM_SETTEXT
  EXPECT_EQ(first.Text(), "changed");
  EXPECT_EQ(first.Perform(WM_GETDLGCODE) & (DLGC_WANTARROWS | DLGC_WANTCHARS), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(XPEditInput, ATransparentHotTrackingEditIsUnderlinedWhileTheMouseIsOverIt) {
  form.Show();
  auto underlined = [&] { return first.Font().Style().Contains(fsUnderline); };
  struct Case {
    bool transparent, hotTrack, underlined;
  };
  for (Case c : {Case{true, true, true}, {true, false, false}, {false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "transparent " << c.transparent << " hot track " << c.hotTrack);
    first.SetTransparent(c.transparent);
    first.SetHotTrack(c.hotTrack);
    Mouse(form, QEvent::MouseMove, 20, 20, Qt::NoButton);
    EXPECT_EQ(underlined(), c.underlined);
    Mouse(form, QEvent::MouseMove, 20, 60, Qt::NoButton);
    EXPECT_FALSE(underlined());
  }
  // Hot tracking turned off under the mouse takes the underline away.
  first.SetTransparent(true);
  first.SetHotTrack(true);
  Mouse(form, QEvent::MouseMove, 20, 20, Qt::NoButton);
  ASSERT_TRUE(underlined());
  first.SetHotTrack(false);
  EXPECT_FALSE(underlined());
}

TEST_F(XPEditInput, TheIBeamShowsOverTheTextRectangleOnly) {
  form.Show();
  TRect text = first.GetTextRect();
  ASSERT_GT(text.Left, 1);
  auto shapeAt = [&](int x, int y) {
    Mouse(form, QEvent::MouseMove, 10 + x, 10 + y, Qt::NoButton);
    return Window().cursor().shape();
  };
  EXPECT_EQ(shapeAt(text.Left + 2, text.Top + 2), Qt::IBeamCursor);
  EXPECT_EQ(shapeAt(1, text.Top + 2), Qt::ArrowCursor);
  EXPECT_EQ(shapeAt(text.Right - 2, text.Bottom - 2), Qt::IBeamCursor);
}

TEST_F(XPEditInput, TheInputMethodsModeAndNameAreStoredWithTheEdit) {
  auto& named = form.NewComponent<TXPEdit>();
  named.SetName("Named");
  named.SetParent(&form);
  EXPECT_EQ(named.ImeMode(), imDontCare);
  ReadFormAsInherited(form, "object Form: TForm\n"
                            "  object Named: TXPEdit\n"
                            "    ImeMode = imDisable\n"
                            "    ImeName = 'Pinyin'\n"
                            "  end\n"
                            "end\n");
  EXPECT_EQ(named.ImeMode(), imDisable);
  EXPECT_EQ(named.ImeName(), "Pinyin");
  // Without the input method a commit still arrives, as typed characters.
  form.Show();
  first.SetImeMode(imDisable);
  first.SetFocus();
  QInputMethodEvent commit;
  commit.setCommitString("ab");
  QCoreApplication::sendEvent(&Window(), &commit);
  EXPECT_EQ(first.Text(), "ab");
}

TEST_F(XPEditInput, AutomationReadsAndWritesTheTextButNoPassword) {
  first.SetText("visible");
  first.Perform(WM_GETOBJECT);
  auto provider = UiaProviderOfWindow(first);
  ASSERT_TRUE(provider);
  TVariant type;
  provider->GetPropertyValue(UIA_ControlTypePropertyId, type);
  EXPECT_EQ(type.lVal, UIA_EditControlTypeId);
  auto value = provider.As<IValueProvider>();
  ASSERT_TRUE(value);
  std::string text;
  value->get_Value(text);
  EXPECT_EQ(text, "visible");
  EXPECT_EQ(value->SetValue("typed by a reader"), rt::S_OK);
  EXPECT_EQ(first.Text(), "typed by a reader");

  first.SetPasswordChar(u'*');
  value->get_Value(text);
  EXPECT_EQ(text, "");
  TVariant password;
  provider->GetPropertyValue(30019, password);  // UIA_IsPasswordPropertyId
  EXPECT_TRUE(password.boolVal);
}

}  // namespace
}  // namespace xp

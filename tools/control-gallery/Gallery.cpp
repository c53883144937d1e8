/*
 * Renders pages of controls to PNG files, in three drawing modes and two densities, or shows one
 * page in a real window and captures it beside its painted image. A page is a name, a size and a
 * builder function; BuildPage sets the mode, sizes the form, runs the builder and shows the form.
 * Mode, theme and density are global, so they must be set before the controls are created. Both
 * entry points keep a TGalleryMachine alive for the whole run, because the Windows version is
 * posed in the registry of that temporary machine.
 */
#include "tools/control-gallery/Gallery.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "controls/basic/drawing/BitmapUtils.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/drawing/Gradients.h"
#include "controls/basic/drawing/SmoothText.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/core/XPLook.h"
#include "controls/basic/simple/XPProgress.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "runtime/files/Images.h"
#include "tools/control-gallery/DialogPages.h"
#include "tools/control-gallery/EditPages.h"
#include "tools/control-gallery/PanelPages.h"

namespace gallery {

using namespace vcl;
using namespace xp;
namespace fs = std::filesystem;

namespace {

// Writes the version where Windows keeps it, in the 64-bit registry view. It belongs inside the
// life of a TGalleryMachine, so that the value goes to the temporary machine.
void PoseWindows(std::string_view version) {
  win::HKEY key = nullptr;
  if (win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, win::kWindowsCurrentVersionKey, 0,
                          win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY, &key) != win::ERROR_SUCCESS)
    throw std::runtime_error("cannot pose the Windows version");
  win::RegSetStringValue(key, "CurrentVersion", version);
  win::RegCloseKey(key);
}

// Mode 0 is unthemed on Windows 10.0, mode 1 is themed on 5.0 with the XP look forced on, and mode
// 2 is themed on 10.0 without it. The metrics are set up last, once version, theme and density are
// in place.
void SetMode(int mode, int ppi) {
  PoseWindows(mode == 1 ? "5.0" : "10.0");
  SetThemeActive(mode != 0);
  UseXPLook = mode == 1;
  Screen().SetPixelsPerInch(ppi);
  // Captures the density by value, because the function is stored globally and outlives this call.
  rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
  InitXPMetrics();
}

// Pixel sizes of a page at 96 pixels per inch, scaled to the page's density.
struct TScale {
  int ppi;
  // MulDiv rounds to the nearest pixel: 17 becomes 34 at 192 pixels per inch, and 1 becomes 2 at
  // 144.
  int operator()(int pixels) const { return MulDiv(pixels, ppi, 96); }
};

// Gives the control a font of its own, so that its text does not depend on what the form uses.
void UseFont(TControl& control, const TScale& s) {
  control.SetParentFont(false);
  control.Font().SetName("DejaVu Sans");
  control.Font().SetHeight(-s(12));
}

using TPageBuilder = std::function<void(TCustomForm& form, const TScale& s)>;

// A column header of the page, so that people can read what each row shows.
TXPLabel& Caption(TCustomForm& form, const TScale& s, int x, int y, std::string_view text) {
  auto& label = form.NewComponent<TXPLabel>();
  label.SetParent(&form);
  UseFont(label, s);
  label.Font().SetColor(clGrayText);
  label.SetCaption(text);
  label.SetLeft(s(x));
  label.SetTop(s(y));
  return label;
}

void LabelPage(TCustomForm& form, const TScale& s) {
  struct Item {
    const char* title;
    std::function<void(TXPLabel&)> set;
  };
  const Item items[] = {
      {"normal", [](TXPLabel&) {}},
      {"hot", [](TXPLabel& l) {
         // The tracking flags go first, so that they are already on when the pointer seems to
         // enter.
         l.HotTrack().TrackFontColor = true;
         l.HotTrack().TrackFontStyle = true;
         l.Perform(CM_MOUSEENTER);
       }},
      {"disabled", [](TXPLabel& l) { l.SetEnabled(false); }},
      {"disabled flat", [](TXPLabel& l) {
         l.SetSunkenDisabled(false);
         l.SetDisabledFontColor(clGrayText);
         l.SetEnabled(false);
       }},
      {"smooth", [](TXPLabel& l) { l.SetSmoothDraw(true); }},
      {"word wrap", [&s](TXPLabel& l) {
         // With automatic sizing left on, the label would fit itself to its text and the width and
         // height below would not hold.
         l.SetAutoSize(false);
         l.SetWordWrap(true);
         l.SetWidth(s(120));
         l.SetHeight(s(36));
       }},
      {"ellipsis", [&s](TXPLabel& l) {
         l.SetAutoSize(false);
         l.SetEllipsisPosition(epEndEllipsis);
         l.SetWidth(s(90));
       }},
  };
  int y = 8;
  for (const auto& item : items) {
    Caption(form, s, 8, y, item.title);
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    UseFont(label, s);
    // The ampersand marks the next letter as the access key, so "b" is underlined and the sign
    // itself is not shown.
    label.SetCaption("The quick &brown fox jumps");
    label.SetLeft(s(110));
    label.SetTop(s(y));
    item.set(label);
    y += 40;
  }
  Caption(form, s, 8, y, "vertical");
  // Continues at the y the loop ended on: 8 + 7 * 40 = 288.
  for (int i = 0; i < 2; ++i) {
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    UseFont(label, s);
    label.SetCaption("Turned text");
    label.SetLeft(s(110 + 40 * i));
    label.SetTop(s(y));
    label.SetOrientation(i == 0 ? xtoVertical : xtoVerticalClockwise);
  }
}

void BitBtnPage(TCustomForm& form, const TScale& s) {
  TXPBitBtn* focused = nullptr;
  // The button rows create three controls per state, so the default buttons are collected here for
  // the message sent at the end.
  std::vector<TXPBitBtn*> defaults;
  struct Item {
    const char* title;
    std::function<void(TXPBitBtn&)> set;
  };
  const Item items[] = {
      {"normal", [](TXPBitBtn&) {}},
      {"hot", [](TXPBitBtn& b) { b.Perform(CM_MOUSEENTER); }},
      {"pressed", [](TXPBitBtn& b) { b.SetPressed(true); }},
      {"focused", [&focused](TXPBitBtn& b) { focused = &b; }},
      {"default", [&defaults](TXPBitBtn& b) {
         b.SetDefault(true);
         defaults.push_back(&b);
       }},
      {"disabled", [](TXPBitBtn& b) { b.SetEnabled(false); }},
      {"office", [](TXPBitBtn& b) { b.SetStyle(xpbsOffice); }},
      {"shield", [](TXPBitBtn& b) { b.SetShowShieldIcon(true); }},
      {"shield off", [](TXPBitBtn& b) {
         b.SetShowShieldIcon(true);
         b.SetEnabled(false);
       }},
  };
  int y = 8;
  for (const auto& item : items) {
    Caption(form, s, 8, y, item.title);
    int x = 100;
    for (TBitBtnKind kind : {bkCustom, bkOK, bkCancel}) {
      auto& button = form.NewComponent<TXPBitBtn>();
      button.SetParent(&form);
      UseFont(button, s);
      button.SetBounds(s(x), s(y), s(90), s(28));
      // A stock kind brings its own caption; just the custom button needs one.
      if (kind == bkCustom) button.SetCaption("&Install");
      else button.SetKind(kind);
      button.SetScaleGlyph(true);
      item.set(button);
      x += 100;
    }
    y += 36;
  }
  // Focusing a button makes it the one Enter presses; the default row is shown as it looks without that.
  form.Show();
  if (focused) form.SetActiveControl(focused);
  // With no control named as the sender, a button falls back to its default state, as if no other
  // button had taken the focus. It must follow SetActiveControl, which would undo it.
  for (auto* button : defaults) button->Perform(CM_FOCUSCHANGED, 0, 0);
}

void ProgressPage(TCustomForm& form, const TScale& s) {
  struct Item {
    const char* title;
    int position;
    std::function<void(TXPProgressBar&)> set;
  };
  const Item items[] = {
      {"0 %", 0, [](TXPProgressBar&) {}},
      {"50 %", 50, [](TXPProgressBar&) {}},
      {"100 %", 100, [](TXPProgressBar&) {}},
      {"smooth 50 %", 50, [](TXPProgressBar& p) { p.SetSmooth(true); }},
      {"marquee", 0, [&s](TXPProgressBar& p) {
         p.SetStyle(pbstMarquee);
         // Steps the marquee by hand to a fixed place: 30 steps at 96 pixels per inch, 60 at 192.
         // The picture then does not depend on elapsed time.
         for (int i = 0; i < 30 * s(1); ++i) p.MarqueeTimer();
         // Held still: a page shown on a real screen must look as it was painted when it is taken.
         p.SetMarqueeInterval(0);
       }},
      {"disabled 50 %", 50, [](TXPProgressBar& p) { p.SetEnabled(false); }},
      {"custom 50 %", 50, [](TXPProgressBar& p) {
         p.SetLookAndFeel(xlfCustom);
         p.SetBarColor(0x3CB371);
         p.SetBackgroundColor(clWhite);
         p.SetFrameColor(clGray);
       }},
  };
  int y = 8;
  for (const auto& item : items) {
    Caption(form, s, 8, y, item.title);
    auto& bar = form.NewComponent<TXPProgressBar>();
    bar.SetParent(&form);
    bar.SetBounds(s(110), s(y), s(200), s(17));
    bar.SetPosition(item.position);
    // Applied after the position, so a state function can still change what the row has set.
    item.set(bar);
    y += 30;
  }
  Caption(form, s, 330, 8, "vertical");
  for (int i = 0; i < 3; ++i) {
    auto& bar = form.NewComponent<TXPProgressBar>();
    bar.SetParent(&form);
    bar.SetBounds(s(340 + 30 * i), s(30), s(17), s(150));
    bar.SetOrientation(pbVertical);
    // Set again after the orientation, so the bar ends up 17 wide and 150 high even if turning it
    // changed the size.
    bar.SetBounds(s(340 + 30 * i), s(30), s(17), s(150));
    // The three upright bars stand at 0, 50 and 100.
    bar.SetPosition(i * 50);
  }
}

// A 16 x 16 glyph of our own: a filled circle with a soft edge.
std::unique_ptr<TBitmap> RoundGlyph(TColor color) {
  // The centre lies at 7.5, between the two middle pixels, which makes the circle symmetric in 16
  // pixels.
  auto glyph = CreateAlphaBitmap(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double dx = x - 7.5, dy = y - 7.5, d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to distance 6, then fading to nothing at 7.5. Pixel (1, 7) is about 6.52 away
      // and gets (7.5 - 6.52) / 1.5 * 255, about 166.
      int a = d < 6 ? 255 : d < 7.5 ? static_cast<int>((7.5 - d) / 1.5 * 255) : 0;
      auto* p = static_cast<std::uint8_t*>(glyph->ScanLine(y)) + 4 * x;
      // The colour is multiplied by alpha, as an alpha bitmap expects: a blue of 46 at alpha 166
      // is stored as 29.
      p[0] = static_cast<std::uint8_t>(GetBValue(color) * a / 255);
      p[1] = static_cast<std::uint8_t>(GetGValue(color) * a / 255);
      p[2] = static_cast<std::uint8_t>(GetRValue(color) * a / 255);
      p[3] = static_cast<std::uint8_t>(a);
    }
  return glyph;
}

void SpeedPage(TCustomForm& form, const TScale& s) {
  struct Item {
    const char* title;
    std::function<void(TXPSpeedButton&)> set;
  };
  const Item items[] = {
      {"normal", [](TXPSpeedButton&) {}},
      {"flat idle", [](TXPSpeedButton& b) { b.SetFlat(true); }},
      {"hot", [](TXPSpeedButton& b) { b.Perform(CM_MOUSEENTER, kNoFade); }},
      {"pressed", [](TXPSpeedButton& b) { b.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)); }},
      {"down", [](TXPSpeedButton& b) {
         // A speed button stays down just when it has a nonzero group, and a group holds one
         // button down at a time. The tag is a running number from 1, so each of these buttons
         // gets a group to itself.
         b.SetGroupIndex(static_cast<int>(b.Tag()));
         b.SetDown(true);
       }},
      {"down and hot", [](TXPSpeedButton& b) {
         // The tags are unique already; adding 100 moves this row to the groups 116 to 118.
         b.SetGroupIndex(static_cast<int>(b.Tag()) + 100);
         b.SetDown(true);
         b.Perform(CM_MOUSEENTER, kNoFade);
       }},
      {"disabled", [](TXPSpeedButton& b) { b.SetEnabled(false); }},
      {"drop-down", [](TXPSpeedButton& b) { b.SetStyle(xssDropDown); }},
  };
  auto glyph = RoundGlyph(0x2E8B57);
  int y = 8;
  int group = 1;
  for (const auto& item : items) {
    Caption(form, s, 8, y, item.title);
    for (int column = 0; column < 3; ++column) {
      auto& button = form.NewComponent<TXPSpeedButton>();
      button.SetParent(&form);
      UseFont(button, s);
      // The columns show glyph with caption, caption alone, and glyph alone, the last one
      // narrower.
      button.SetBounds(s(110 + 100 * column), s(y), s(column == 2 ? 28 : 90), s(26));
      if (column != 1) button.SetGlyph(*glyph);
      if (column != 2) button.SetCaption("&Tools");
      // Must be set before the state function, which reads the tag as the group number.
      button.SetTag(group++);
      item.set(button);
    }
    y += 34;
  }
  Caption(form, s, 8, y, "trans button");
  for (int i = 0; i < 2; ++i) {
    auto& trans = form.NewComponent<TXPTransButton>("STDARROWS", false);
    trans.SetParent(&form);
    trans.SetLeft(s(110 + 40 * i));
    trans.SetTop(s(y));
    // The first button stays idle and the second is shown hot.
    if (i == 1) trans.Perform(CM_MOUSEENTER);
  }
}

// Draws straight on the form's background: gradients, nine-grids, text plain, smooth and turned.
class TPrimitivesPanel : public TXPCustomControl {
 protected:
  void Paint() override {
    TCanvas& c = Canvas();
    // Paint gets no scale from the page, so it takes the density from the screen, where SetMode
    // has put it.
    TScale s{Screen().PixelsPerInch()};
    c.Brush().SetColor(clWhite);
    c.FillRect(ClientRect());
    HDC dc = c.Handle();
    DrawGradientRect(dc, Bounds(s(8), s(8), s(160), s(24)), clNavy, clSkyBlue, true);
    DrawGradientRect(dc, Bounds(s(176), s(8), s(24), s(60)), clMaroon, clCream, false);
    DrawBiGradient(dc, Bounds(s(208), s(8), s(60), s(60)), clWhite, clTeal, 0, 0.5f, 0.5f, 1);
    // A nine-grid: 4-pixel corners of a 20 x 20 frame into a wide destination.
    auto source = CreateAlphaBitmap(20, 20);
    TCanvas& sc = source->Canvas();
    sc.Brush().SetColor(clNavy);
    sc.FillRect(Rect(0, 0, 20, 20));
    sc.Brush().SetColor(clSkyBlue);
    // Leaves a navy frame 4 pixels wide around a 12 x 12 middle, matching the inner rectangle
    // given to DrawBitmapNineGrid.
    sc.FillRect(Rect(4, 4, 16, 16));
    // Plain GDI fills do not set alpha, so each pixel is made opaque here, after the drawing;
    // otherwise the frame could be blended as transparent.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) static_cast<std::uint8_t*>(source->ScanLine(y))[4 * x + 3] = 255;
    DrawBitmapNineGrid(Bounds(s(8), s(40), s(160), s(28)), Rect(4, 4, 16, 16), Rect(0, 0, 20, 20), dc, *source, true,
                       false);
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetHeight(-s(13));
    font.SetColor(clBlack);
    DrawControlText(c, Bounds(s(8), s(80), s(260), s(20)), "Plain &caption text", font, clDefault, taLeftJustify,
                    tlTop, {}, epNone);
    DrawControlText(c, Bounds(s(8), s(104), s(260), s(20)), "Smooth caption text", font, clDefault, taLeftJustify,
                    tlTop, {dcfSmoothText}, epNone);
    // The box is 120 wide, too narrow for the path, so the ellipsis has to appear; the same holds
    // for the cut text in the next call.
    DrawControlText(c, Bounds(s(8), s(128), s(120), s(20)), "C:\\Program Files\\Quenor\\Studio\\file.txt", font,
                    clDefault, taLeftJustify, tlTop, {}, epPathEllipsis);
    DrawControlText(c, Bounds(s(8), s(152), s(120), s(20)), "An end ellipsis cuts this", font, clDefault,
                    taLeftJustify, tlTop, {}, epEndEllipsis);
    DrawControlText(c, Bounds(s(8), s(176), s(260), s(20)), "Sunken disabled", font, clDefault, taLeftJustify, tlTop,
                    {dcfSunkenDisabled}, epNone);
    DrawControlText(c, Bounds(s(240), s(80), s(24), s(120)), "Smooth turned", font, clDefault, taLeftJustify, tlTop,
                    {dcfVertical, dcfSmoothText}, epNone);
    DrawControlText(c, Bounds(s(140), s(128), s(120), s(20)), "C:\\Program Files\\Quenor\\file.txt", font, clDefault,
                    taLeftJustify, tlTop, {dcfSmoothText}, epPathEllipsis);
    DrawControlText(c, Bounds(s(280), s(8), s(24), s(190)), "Counter-clockwise", font, clDefault, taLeftJustify,
                    tlTop, {dcfVertical}, epNone);
    DrawControlText(c, Bounds(s(312), s(8), s(24), s(190)), "Clockwise text", font, clDefault, taLeftJustify, tlTop,
                    {dcfVertical, dcfVertClockwise}, epNone);
    TSmoothTextRenderer::SmoothTextOut_MakeStrikeOutAfter(c, Bounds(s(8), s(204), s(260), s(20)),
                                                          "Struck out from here on", 17, font, clBlack,
                                                          taLeftJustify, tlTop, {});
    // A copy, so the underline does not reach back into the font the other lines share.
    TFont underlined;
    underlined.Assign(font);
    underlined.SetStyle({fsUnderline});
    DrawControlText(c, Bounds(s(8), s(228), s(260), s(20)), "Soft custom underline", underlined, clDefault,
                    taLeftJustify, tlTop, {dcfSmoothText, dcfCustomUnderline}, epNone);
  }
};

// The name is both part of the file name and the key for choosing a page; width and height are
// pixels at 96 per inch.
struct TPage {
  const char* name;
  int width, height;
  TPageBuilder build;
};

// The mode comes first, because the controls made by the builder depend on it. The form's bounds
// are set before the builder runs, so a page can still replace them, as the dialog pages do.
void BuildPage(TForm& form, const TPage& page, int mode, int ppi, TPoint origin = {}) {
  SetMode(mode, ppi);
  TScale s{ppi};
  form.SetBorderStyle(bsNone);
  form.SetBounds(origin.X, origin.Y, s(page.width), s(page.height));
  form.SetColor(clBtnFace);
  page.build(form, s);
  form.Show();
}

void SavePng(TBitmap& image, const fs::path& file) {
  TPngImage png;
  png.Assign(image);
  png.SaveToFile(file.string());
}

// Uses a fresh form for each picture, so no control from another mode or density is carried over.
// The image is painted by the form itself, not taken from the screen.
void WritePage(const TPage& page, int mode, int ppi, const fs::path& file) {
  TForm form;
  BuildPage(form, page, mode, ppi);
  SavePng(*form.GetFormImage(), file);
  form.Hide();
}

// The draw modes are posed by the Windows version the machine reports: a machine of our own, removed
// with the object.
class TGalleryMachine {
 public:
  // The process number in the folder name keeps two galleries running at once from sharing a
  // machine.
  TGalleryMachine() : machine_(fs::temp_directory_path() / ("quenor-gallery-" + std::to_string(::getpid()))) {
    fs::create_directories(machine_);
    win::MachineRoot::Set(machine_);
  }
  ~TGalleryMachine() {
    // Puts the global mode, theme and density back to mode 2 at 96. This writes to the registry,
    // so it comes before the folder is removed.
    SetMode(2, 96);
    std::error_code ignored;
    // With an error code remove_all reports a failure instead of throwing, and a leftover folder
    // is accepted.
    fs::remove_all(machine_, ignored);
  }

 private:
  fs::path machine_;
};

// Built on the first call and kept, so references and iterators into the list stay valid. The
// order here is the order in which the pictures are written, and names must differ because
// ShowPage takes the first match.
const std::vector<TPage>& Pages() {
  static const std::vector<TPage> pages = {
      {"TXPLabel", 360, 420, LabelPage},
      {"TXPBitBtn", 420, 332, BitBtnPage},
      {"TXPProgressBar", 450, 220, ProgressPage},
      {"TXPEdit", 360, 330, [](TCustomForm& form, const TScale& s) { EditPage(form, s.ppi); }},
      {"TXPCustomButtonEdit", 360, 202, [](TCustomForm& form, const TScale& s) { ButtonEditPage(form, s.ppi, 0); }},
      {"TXPDirectoryEdit", 360, 202, [](TCustomForm& form, const TScale& s) { ButtonEditPage(form, s.ppi, 1); }},
      {"TXPFileNameEdit", 360, 202, [](TCustomForm& form, const TScale& s) { ButtonEditPage(form, s.ppi, 2); }},
      {"TXPCustomSpeedButton", 420, 320, SpeedPage},
      {"TXPCheckBox", 430, 150, [](TCustomForm& form, const TScale& s) { CheckPage(form, s.ppi); }},
      {"TXPRadioButton", 430, 130, [](TCustomForm& form, const TScale& s) { RadioPage(form, s.ppi); }},
      {"TBaseXPSpinEdit", 240, 140, [](TCustomForm& form, const TScale& s) { SpinEditPage(form, s.ppi); }},
      {"TXPUpDown", 260, 170, [](TCustomForm& form, const TScale& s) { UpDownPage(form, s.ppi); }},
      {"TXPSplitter", 320, 180, [](TCustomForm& form, const TScale& s) { SplitterPage(form, s.ppi); }},
      {"TXPExtPanel", 460, 290, [](TCustomForm& form, const TScale& s) { ExtPanelPage(form, s.ppi); }},
      {"TXPScrollBar", 520, 200, [](TCustomForm& form, const TScale& s) { ScrollBarPage(form, s.ppi); }},
      {"TXPListBox", 520, 270, [](TCustomForm& form, const TScale& s) { ListBoxPage(form, s.ppi); }},
      {"TXPComboBox", 360, 335, [](TCustomForm& form, const TScale& s) { ComboBoxPage(form, s.ppi); }},
      {"TWinXPPageControl", 340, 370, [](TCustomForm& form, const TScale& s) { PageControlPage(form, s.ppi); }},
      {"FolderDialog", 440, 341, [](TCustomForm& form, const TScale&) { FolderDialogPage(form); }},
      {"FileDialog", 440, 403, [](TCustomForm& form, const TScale&) { FileDialogPage(form); }},
      {"Primitives", 350, 256, [](TCustomForm& form, const TScale& s) {
         // This page has no states to pose: one panel covers the whole form and does its drawing
         // in Paint.
         auto& panel = form.NewComponent<TPrimitivesPanel>();
         panel.SetParent(&form);
         panel.SetBounds(0, 0, s(350), s(256));
       }},
  };
  return pages;
}

}  // namespace

// Writes up to six pictures per page and returns their paths in writing order. A name in the
// filter that matches nothing is passed over, so the result can be empty.
std::vector<fs::path> WriteGallery(const fs::path& folder, const std::vector<std::string>& only) {
  fs::create_directories(folder);
  // The folder the person named is the one place off the machine this tool writes.
  win::MachineRoot::AddChosenWall(folder);
  // Declared before the loop and alive until the return, so that every SetMode inside it finds the
  // posed registry.
  TGalleryMachine machine;
  std::vector<fs::path> written;
  auto wanted = [&only](const std::string& name) {
    // An empty filter lets everything through.
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
  };
  for (const auto& page : Pages())
    for (int mode : {0, 1, 2})
      for (int ppi : {96, 192}) {
        std::string picture = std::string(page.name) + "-mode" + std::to_string(mode) + "-" + std::to_string(ppi);
        // The filter accepts a page name, which gives all its pictures, or a single picture:
        // "TXPEdit" selects six files, "TXPEdit-mode2-192" one.
        if (!wanted(page.name) && !wanted(picture)) continue;
        fs::path file = folder / (picture + ".png");
        WritePage(page, mode, ppi, file);
        written.push_back(file);
      }
  return written;
}

// Shows the page in mode 2 at 96 pixels per inch and returns two files for comparison: first the
// capture from the screen, then the image the form paints. Unlike WriteGallery it throws for an
// unknown name.
std::vector<fs::path> ShowPage(const fs::path& folder, const std::string& name) {
  auto page = std::find_if(Pages().begin(), Pages().end(), [&name](const TPage& p) { return p.name == name; });
  if (page == Pages().end()) throw std::runtime_error("no page " + name);
  fs::create_directories(folder);
  // The folder the person named is the one place off the machine this tool writes.
  win::MachineRoot::AddChosenWall(folder);
  TGalleryMachine machine;
  TForm form;
  // The same point places the window and later the capture, so the two must not drift apart.
  const TPoint origin{kShownLeft, kShownTop};
  BuildPage(form, *page, 2, 96, origin);
  QWindow& window = *detail::WindowOf(form);
  // The window server maps the window in its own time; a page never mapped is an error, not a blank picture.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The exposure arrives as an event, so events have to be processed while waiting; merely
  // sleeping would keep it from being seen. The steady clock keeps the limit at ten seconds even
  // if the system time is changed.
  while (!window.isExposed() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!window.isExposed()) throw std::runtime_error("the window of page " + name + " was never shown");
  // Processes events and then sleeps 10 ms per round, so 20 rounds take at least 200 ms. This
  // gives pending paints time to reach the screen.
  auto settle = [](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  settle(20);
  // A focused edit's caret blinks on the screen only, never in the painted image: off for the comparison.
  HideCaret(nullptr);
  // A second, shorter wait lets the screen catch up with the hidden caret before the capture.
  settle(5);
  fs::path shown = folder / (name + "-shown.png");
  fs::path painted = folder / (name + "-painted.png");
  // Window 0 means the whole screen, so this copies whatever is visible in that rectangle; a
  // window lying over the page would be in the picture.
  QPixmap screenshot = QGuiApplication::primaryScreen()->grabWindow(0, origin.X, origin.Y, form.Width(), form.Height());
  if (screenshot.isNull() || !screenshot.save(QString::fromStdString(shown.string()), "PNG"))
    throw std::runtime_error("cannot take the screenshot of page " + name);
  // Painted after the capture and from the same form, so both pictures show the same state of the
  // controls.
  SavePng(*form.GetFormImage(), painted);
  form.Hide();
  return {shown, painted};
}

}  // namespace gallery

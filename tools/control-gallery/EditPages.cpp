/*
 * Fills a form with one kind of control in several states, so that a single picture shows them
 * together. The pages mostly follow one pattern: a table pairs a state with a small function, and
 * a loop creates a control, places it and then applies that function. Positions are counted in
 * pixels at 96 per inch and scaled just before use, so a layout stays the same at another density.
 * Mouse states are posed by sending the control the message a real pointer would cause. Where a
 * page needs the focus, it is set after the loop, once the controls exist.
 */
#include "tools/control-gallery/EditPages.h"

#include <cstdint>
#include <functional>

#include "controls/basic/simple/XPCheckControls.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/edits/XPSpinEdits.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPSplitter.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace gallery {

using namespace vcl;
using namespace xp;

// Writes the pixels directly, deciding for each one whether it is cut off, border or body. The
// accent must be a plain colour value: its bytes are taken as they are, so a system colour
// constant would not be resolved.
std::unique_ptr<TBitmap> BodyStrip(int pixelsPerInch, TColor accent) {
  const int size = MulDiv(18, pixelsPerInch, 96), radius = MulDiv(3, pixelsPerInch, 96);
  const int line = MulDiv(1, pixelsPerInch, 96);
  // Both tables are indexed by cell, from top to bottom: normal, hot, disabled, focused.
  const TColor borders[] = {0xA09A94, 0x80786F, 0xD0CCC8, accent};
  const TColor bodies[] = {0xFFFFFF, 0xFFFFFF, 0xF0F0F0, 0xFFFFFF};
  auto strip = std::make_unique<TBitmap>();
  strip->SetPixelFormat(pf32bit);
  strip->SetAlphaFormat(afDefined);
  strip->SetSize(size, 4 * size);
  // Distance outside the rounded box, in pixels: 0 inside, more than 0 in the corners' cut-off.
  auto outside = [&](int x, int y) {
    // Counts how far x reaches into a corner zone: with size 18 and radius 3, x = 0 gives 3, x = 2
    // gives 1, x = 3 to 14 give 0 and x = 17 gives 3 again.
    int cx = x < radius ? radius - x : x >= size - radius ? x - (size - radius - 1) : 0;
    int cy = y < radius ? radius - y : y >= size - radius ? y - (size - radius - 1) : 0;
    // Just the corner zones can be cut, so both offsets must be nonzero. The answer is yes or no:
    // at radius 3 pixel (2, 0) gives 1 + 9 = 10 > 9 and is cut, while (1, 1) gives 4 + 4 = 8 and
    // stays.
    return cx && cy ? cx * cx + cy * cy > radius * radius : false;
  };
  for (int cell = 0; cell < 4; ++cell)
    for (int y = 0; y < size; ++y) {
      auto* row = static_cast<std::uint8_t*>(strip->ScanLine(cell * size + y));
      for (int x = 0; x < size; ++x) {
        std::uint8_t* p = row + 4 * x;
        if (outside(x, y)) {
          // A transparent pixel has its colour bytes cleared along with its alpha, as an alpha
          // bitmap with premultiplied colours requires.
          p[0] = p[1] = p[2] = p[3] = 0;
          continue;
        }
        // A pixel belongs to the border if it lies on the outer lines or has a cut-off neighbour
        // one line width away. Pixel (1, 1) is off the outer lines at 96 pixels per inch, but (0,
        // 1) is cut off, so the border follows the curve.
        bool edge = x < line || y < line || x >= size - line || y >= size - line ||
                    outside(x - line, y) || outside(x + line, y) || outside(x, y - line) || outside(x, y + line);
        TColor color = edge ? borders[cell] : bodies[cell];
        // The bitmap stores blue, green, red, alpha, while a TColor has red in its low byte; hence
        // the shifts run from high to low.
        p[0] = static_cast<std::uint8_t>(color >> 16);
        p[1] = static_cast<std::uint8_t>(color >> 8);
        p[2] = static_cast<std::uint8_t>(color);
        p[3] = 255;
      }
    }
  return strip;
}

// Rows are 32 apart and start at 8, so the tenth edit sits at 8 + 9 * 32 = 296. A new row needs a
// taller page in the gallery's table as well.
void EditPage(TCustomForm& form, int pixelsPerInch) {
  auto s = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
  auto font = [&](TControl& control) {
    control.SetParentFont(false);
    control.Font().SetName("DejaVu Sans");
    // A negative height asks for the height of the characters themselves, without the font's
    // internal leading.
    control.Font().SetHeight(-s(12));
  };
  // Filled by the selection row's function while the loop runs. The functions may capture it by
  // reference because they are called before this function returns.
  TXPEdit* focused = nullptr;
  struct Item {
    const char* title;
    const char* text;
    std::function<void(TXPEdit&)> set;
  };
  const Item items[] = {
      {"normal", "C:\\Program Files\\Quenor", [](TXPEdit&) {}},
      {"selection", "select some of this", [&focused](TXPEdit& e) {
         focused = &e;
         e.SetSelStart(7);
         e.SetSelLength(4);
       }},
      {"unfocused selection", "kept when not hidden", [](TXPEdit& e) {
         // This edit does not get the focus, so its selection shows just because hiding is turned
         // off.
         e.SetHideSelection(false);
         e.SetSelStart(5);
         e.SetSelLength(4);
       }},
      {"cue text", "", [](TXPEdit& e) { e.SetEmptyCaption("E-mail address"); }},
      {"password", "secret", [](TXPEdit& e) { e.SetPasswordChar(u'\u25CF'); }},
      {"read-only", "cannot change this", [](TXPEdit& e) { e.SetReadOnly(true); }},
      {"disabled", "switched off", [](TXPEdit& e) { e.SetEnabled(false); }},
      {"long text", "a text far longer than the edit is wide, scrolled to its end", [](TXPEdit&) {}},
      {"back image", "drawn on its image", [pixelsPerInch](TXPEdit& e) {
         e.SetLookAndFeel(xlfCustom);
         e.SetBackImage(*BodyStrip(pixelsPerInch, 0xD07030));
         // The corner is one pixel more than the radius of 3 that BodyStrip uses, so the rounding
         // fits inside it, and the size of 18 below is that of a strip cell. Change them together
         // with BodyStrip.
         e.SetBackImageCorner(MulDiv(4, pixelsPerInch, 96));
         e.SetBodyImageSize(MulDiv(18, pixelsPerInch, 96));
       }},
      {"back image, disabled", "switched off", [pixelsPerInch](TXPEdit& e) {
         e.SetLookAndFeel(xlfCustom);
         e.SetBackImage(*BodyStrip(pixelsPerInch, 0xD07030));
         e.SetBackImageCorner(MulDiv(4, pixelsPerInch, 96));
         e.SetBodyImageSize(MulDiv(18, pixelsPerInch, 96));
         e.SetEnabled(false);
       }},
  };
  int y = 8;
  for (const auto& item : items) {
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    font(label);
    label.Font().SetColor(clGrayText);
    label.SetCaption(item.title);
    label.SetLeft(s(8));
    label.SetTop(s(y + 3));
    auto& edit = form.NewComponent<TXPEdit>();
    edit.SetParent(&form);
    font(edit);
    // Keeps the height the edit has after its font was set, and changes just the position and
    // width.
    edit.SetBounds(s(150), s(y), s(200), edit.Height());
    edit.SetText(item.text);
    // Applied after the text is in place, since a selection refers to characters that must exist.
    item.set(edit);
    y += 32;
  }
  if (focused) {
    // Focusing selects everything (AutoSelect): the partial selection comes back afterwards.
    form.SetActiveControl(focused);
    // Repeats the numbers of the selection row: 4 characters from position 7 of "select some of
    // this" are "some".
    focused->SetSelStart(7);
    focused->SetSelLength(4);
  }
}

namespace {

// A button edit whose glyph is the ellipsis, as a plain button edit shows it.
class TEllipsisEdit : public TXPCustomButtonEdit {
 protected:
  TBitmap& GetDefaultGlyph() override { return TXPEditResourceManager::EllipsisGlyph(); }
};

}  // namespace

// The row functions take the common base class, so one table serves all three kinds. A kind other
// than 1 or 2 gives the ellipsis edit.
void ButtonEditPage(TCustomForm& form, int pixelsPerInch, int kind) {
  auto s = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
  struct Item {
    const char* title;
    std::function<void(TXPCustomButtonEdit&)> set;
  };
  const Item items[] = {
      {"normal", [](TXPCustomButtonEdit&) {}},
      {"hot button", [](TXPCustomButtonEdit& e) { e.Button().Perform(CM_MOUSEENTER); }},
      {"read-only", [](TXPCustomButtonEdit& e) { e.SetReadOnly(true); }},
      {"disabled", [](TXPCustomButtonEdit& e) { e.SetEnabled(false); }},
      {"without button", [](TXPCustomButtonEdit& e) { e.SetShowButton(false); }},
      {"two, first left", [](TXPCustomButtonEdit& e) {
         e.SetShowButton2(true);
         e.SetButtonAlignment(taLeftJustify);
       }},
  };
  int y = 8;
  for (const auto& item : items) {
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    label.SetParentFont(false);
    label.Font().SetName("DejaVu Sans");
    label.Font().SetHeight(-s(12));
    label.Font().SetColor(clGrayText);
    label.SetCaption(item.title);
    label.SetLeft(s(8));
    label.SetTop(s(y + 3));
    // The branches have different class types, so they are cast to the base pointer the expression
    // yields.
    TXPCustomButtonEdit* edit = kind == 1   ? static_cast<TXPCustomButtonEdit*>(&form.NewComponent<TXPDirectoryEdit>())
                                : kind == 2 ? static_cast<TXPCustomButtonEdit*>(&form.NewComponent<TXPFileNameEdit>())
                                            : &form.NewComponent<TEllipsisEdit>();
    edit->SetParent(&form);
    edit->SetParentFont(false);
    edit->Font().SetName("DejaVu Sans");
    edit->Font().SetHeight(-s(12));
    edit->SetBounds(s(130), s(y), s(220), edit->Height());
    edit->SetText(kind == 2 ? "C:\\Projects\\design.qpj" : "C:\\Program Files\\Quenor");
    item.set(*edit);
    y += 32;
  }
}

// Gives four rows, horizontal and vertical first raised and then flat, with five states across.
void UpDownPage(TCustomForm& form, int pixelsPerInch) {
  auto s = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
  const std::function<void(TXPUpDown&)> states[] = {
      [](TXPUpDown&) {},
      [](TXPUpDown& u) {
        u.Perform(CM_MOUSEENTER);
        // The point (2, 2) is not scaled; it just has to fall inside the button at the control's
        // top left corner.
        u.Perform(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
      },
      [](TXPUpDown& u) {
        u.Perform(CM_MOUSEENTER);
        // No button-up message follows, so the button is still held when the page is painted.
        u.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      },
      [](TXPUpDown& u) { u.SetUpEnabled(false); },
      [](TXPUpDown& u) { u.SetEnabled(false); },
  };
  int y = 10;
  for (bool flat : {false, true})
    for (TUpDownKind kind : {udkHorizontal, udkVertical}) {
      int x = 10;
      for (const auto& state : states) {
        auto& updown = form.NewComponent<TXPUpDown>();
        updown.SetKind(kind);
        updown.SetFlat(flat);
        updown.SetLeft(s(x));
        updown.SetTop(s(y));
        updown.SetParent(&form);
        // Comes last, so that the messages reach a control that already has its kind, place and
        // parent.
        state(updown);
        x += 50;
      }
      y += 40;
    }
}

// Columns are the states, rows the values: rows 0 to 2 are check boxes, rows 3 and 4 radio
// buttons, unchecked and checked.
void CheckPage(TCustomForm& form, int pixelsPerInch) {
  auto s = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
  const std::function<void(TXPCheckControl&)> states[] = {
      [](TXPCheckControl&) {},
      [](TXPCheckControl& c) { c.Perform(CM_MOUSEENTER); },
      [](TXPCheckControl& c) { c.SetPressed(true); },
      [](TXPCheckControl& c) { c.SetEnabled(false); },
  };
  const char* names[] = {"normal", "hot", "pressed", "disabled"};
  int x = 8;
  for (int column = 0; column < 4; ++column) {
    int y = 8;
    for (int row = 0; row < 5; ++row) {
      TXPCheckControl* control;
      if (row < 3) {
        auto& box = form.NewComponent<TXPCheckBox>();
        box.SetAllowGrayed(true);
        // The row number is used as the state: 0 unchecked, 1 checked, 2 grayed. The grayed state
        // is allowed first, in the line above.
        box.SetState(static_cast<TCheckBoxState>(row));
        control = &box;
      } else {
        auto& radio = form.NewComponent<TXPRadioButton>();
        // Gives every radio button a group of its own (3, 4, 13, 14 and so on), so checking one
        // cannot clear another.
        radio.SetGroupIndex(column * 10 + row);
        radio.SetChecked(row == 4);
        control = &radio;
      }
      control->SetParentFont(false);
      control->Font().SetName("DejaVu Sans");
      control->Font().SetHeight(-s(12));
      control->SetCaption(names[column]);
      control->SetBounds(s(x), s(y), s(100), s(20));
      control->SetParent(&form);
      states[column](*control);
      y += 28;
    }
    x += 105;
  }
}

void RadioPage(TCustomForm& form, int pixelsPerInch) {
  auto s = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
  auto add = [&](const char* caption, int x, int y, int group) -> TXPRadioButton& {
    auto& radio = form.NewComponent<TXPRadioButton>();
    radio.SetParentFont(false);
    radio.Font().SetName("DejaVu Sans");
    radio.Font().SetHeight(-s(12));
    radio.SetCaption(caption);
    radio.SetBounds(s(x), s(y), s(100), s(20));
    radio.SetGroupIndex(group);
    radio.SetParent(&form);
    return radio;
  };
  const std::function<void(TXPRadioButton&)> states[] = {
      [](TXPRadioButton&) {},
      [](TXPRadioButton& r) { r.Perform(CM_MOUSEENTER); },
      [](TXPRadioButton& r) { r.SetPressed(true); },
      [](TXPRadioButton& r) { r.SetEnabled(false); },
  };
  const char* names[] = {"normal", "hot", "pressed", "disabled"};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 2; ++row) {
      // The group numbers run 1, 2, 11, 12 up to 32 and stay apart from the groups 100, 200 and
      // 300 used below.
      auto& radio = add(names[column], 8 + 105 * column, 8 + 28 * row, 10 * column + row + 1);
      radio.SetChecked(row == 1);
      states[column](radio);
    }
  // One group: checking a button clears the one checked before it.
  TXPRadioButton* group[3];
  const char* choices[] = {"Typical", "Complete", "Custom"};
  for (int i = 0; i < 3; ++i) group[i] = &add(choices[i], 8 + 105 * i, 72, 100);
  group[0]->SetChecked(true);
  // Checking the second button must clear the first, so the picture shows Complete as the one
  // checked.
  group[1]->SetChecked(true);
  auto& left = add("text left", 8, 100, 200);
  left.SetAlignment(taLeftJustify);
  left.SetChecked(true);
  auto& focused = add("focused", 218, 100, 300);
  // This page shows the form itself before it sets the focus, instead of leaving that to the
  // gallery's later Show.
  form.Show();
  form.SetActiveControl(&focused);
}

void SplitterPage(TCustomForm& form, int pixelsPerInch) {
  auto s = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
  struct Item {
    bool vertical;
    std::function<void(TXPSplitter&)> set;
  };
  const Item items[] = {
      {true, [](TXPSplitter& p) { p.SetTransparent(false); }},
      {true, [](TXPSplitter& p) {
         p.SetTransparent(false);
         p.SetDrawNotch(true);
       }},
      {true, [](TXPSplitter& p) {
         p.SetTransparent(false);
         p.SetBeveled(true);
         p.SetDrawNotch(true);
       }},
      {true, [](TXPSplitter& p) {
         p.SetDrawNotch(true);
         p.SetNotchColor(clNavy);
         p.SetNotchShadow(clSkyBlue);
         p.SetNotchGap(2);
       }},
      {false, [](TXPSplitter& p) {
         p.SetTransparent(false);
         p.SetDrawNotch(true);
       }},
  };
  int x = 20;
  for (const auto& item : items) {
    auto& splitter = form.NewComponent<TXPSplitter>();
    // A splitter docks to a side by default; without alignment it stays at the bounds given next.
    splitter.SetAlign(alNone);
    if (item.vertical) splitter.SetBounds(s(x), s(10), s(8), s(160));
    else splitter.SetBounds(s(x), s(80), s(120), s(8));
    splitter.SetParent(&form);
    item.set(splitter);
    // The step follows the width: the four upright splitters start at 20, 60, 100 and 140, and the
    // lying one takes 180 to 300.
    x += item.vertical ? 40 : 140;
  }
}

namespace {

// Steps its number by one, as a plain numeric spin edit does.
class TNumberSpinEdit : public TBaseXPSpinEdit {
 protected:
  // The text is not checked here, so UpClick and DownClick need it to be a number: std::stoi
  // throws on text that does not start with one.
  void CheckValue() override {}
  void UpClick() override { SetText(std::to_string(std::stoi(Text()) + 1)); }
  void DownClick() override { SetText(std::to_string(std::stoi(Text()) - 1)); }
};

}  // namespace

// Each row's function supplies a number as the text, which the stepping in TNumberSpinEdit relies
// on.
void SpinEditPage(TCustomForm& form, int pixelsPerInch) {
  auto s = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
  struct Item {
    const char* title;
    std::function<void(TNumberSpinEdit&)> set;
  };
  TNumberSpinEdit* focused = nullptr;
  const Item items[] = {
      {"normal", [](TNumberSpinEdit& e) { e.SetText("42"); }},
      {"focused", [&focused](TNumberSpinEdit& e) {
         e.SetText("7");
         focused = &e;
       }},
      {"read-only", [](TNumberSpinEdit& e) {
         e.SetText("3");
         e.SetReadOnly(true);
       }},
      {"disabled", [](TNumberSpinEdit& e) {
         e.SetText("0");
         e.SetEnabled(false);
       }},
  };
  int y = 8;
  for (const auto& item : items) {
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    label.SetParentFont(false);
    label.Font().SetName("DejaVu Sans");
    label.Font().SetHeight(-s(12));
    label.Font().SetColor(clGrayText);
    label.SetCaption(item.title);
    label.SetLeft(s(8));
    label.SetTop(s(y + 3));
    auto& spin = form.NewComponent<TNumberSpinEdit>();
    spin.SetParent(&form);
    spin.SetParentFont(false);
    spin.Font().SetName("DejaVu Sans");
    spin.Font().SetHeight(-s(12));
    spin.SetBounds(s(110), s(y), s(100), spin.Height());
    item.set(spin);
    y += 32;
  }
  // The focus is set after the loop, when the last spin edit has been built.
  if (focused) form.SetActiveControl(focused);
}

}  // namespace gallery

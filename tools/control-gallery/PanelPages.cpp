/*
 * Fills a form with sample controls, one family of controls to a page, in the states a picture
 * should show. A page takes the form and the pixels per inch, lays itself out in pixels at 96 per
 * inch and scales the numbers as it places the controls. Four of the pages run a table of titles
 * and setters: a setter is called once its control has a parent, bounds and any strings or range,
 * because some setters depend on them. Hover and press are brought about by messages sent to the
 * control. The pages share small helpers but keep no state between calls.
 */
#include "tools/control-gallery/PanelPages.h"

#include <functional>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/tabs/XPPageControl.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tools/control-gallery/EditPages.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// The returned function holds its own copy of the pixels per inch. At 192, a length of 140 becomes
// 140 * 192 / 96 = 280; at 96 it stays as it is.
auto Scaler(int pixelsPerInch) {
  return [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
}

// The parent's font is switched off first, so that the control keeps the name and height set here.
// A negative height means the character height rather than the line's cell height: -12 at 96
// pixels per inch, which is 9 points, and -24 at 192.
void UseFont(TControl& control, int pixelsPerInch) {
  control.SetParentFont(false);
  control.Font().SetName("DejaVu Sans");
  control.Font().SetHeight(-MulDiv(12, pixelsPerInch, 96));
}

// A small picture for the bitmap kinds: a blue disc on a magenta key colour.
void DrawPicture(TBitmap& bitmap, int size) {
  // The whole square is filled before the disc is drawn, so the corners keep the key colour.
  bitmap.SetSize(size, size);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clFuchsia);
  c.FillRect(Rect(0, 0, size, size));
  c.Brush().SetColor(RGB(40, 90, 200));
  c.Pen().SetColor(RGB(20, 40, 120));
  // One eighth is left free on each side: at size 24 the disc runs from 3 to 21, at 48 from 6 to
  // 42.
  c.Ellipse(size / 8, size / 8, size - size / 8, size - size / 8);
}

// Gives a mouse position inside a part of a control. Halves are cut: edges 10 and 21 give 15.
TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

}  // namespace

// Places nine titled panels in three rows, then three blended panels on a gradient below them.
// Sums such as y + 18 are in pixels at 96 per inch, so they belong inside the call to s(), not
// after it.
void ExtPanelPage(TCustomForm& form, int pixelsPerInch) {
  auto s = Scaler(pixelsPerInch);
  TBitmap picture;
  DrawPicture(picture, s(24));
  // Settings shared by the two bordered items, which add their own afterwards. Radius and border
  // width are lengths too and have to be scaled: a width of 2 becomes 4 at 192.
  auto rounded = [&s](TXPExtPanel& p, int width) {
    p.SetKind(epkSimple);
    p.SetTransparent(false);
    p.SetColor(clWindow);
    p.SetShowBorder(true);
    p.SetRoundCorners(true);
    p.SetRadius(s(10));
    p.SetBorderWidth(s(width));
  };
  struct Item {
    const char* title;
    std::function<void(TXPExtPanel&)> set;
  };
  // Some setters hold references to the picture and to the helper above, so they may run only
  // while this function does. The top shadow item sets nothing but the kind; its style and colours
  // are whatever a new panel has.
  const Item items[] = {
      {"background", [](TXPExtPanel& p) { p.SetKind(epkBackground); }},
      {"bitmap, transparent", [&](TXPExtPanel& p) {
         p.SetKind(epkBitmap);
         p.SetBitmapTransparent(true);
         p.SetBitmap(&picture);
         p.SetAlignment(taCenter);
         p.SetLayout(tlCenter);
       }},
      {"gradient across", [](TXPExtPanel& p) {
         p.SetKind(epkGradient);
         p.SetGradientStyle(gsLeftToRight);
         p.SetBeginColor(RGB(40, 90, 200));
         p.SetEndColor(clWhite);
       }},
      {"top shadow", [](TXPExtPanel& p) { p.SetKind(epkGradient); }},
      {"rounded border", [&](TXPExtPanel& p) {
         rounded(p, 1);
         p.SetBorderColor(RGB(40, 90, 200));
       }},
      {"simple, top and left", [&](TXPExtPanel& p) {
         rounded(p, 2);
         p.SetShowRight(false);
         p.SetShowBottom(false);
       }},
      {"wavy", [](TXPExtPanel& p) {
         p.SetKind(epkWavy);
         p.SetColor(RGB(90, 140, 210));
       }},
      {"vertical wavy", [](TXPExtPanel& p) {
         p.SetKind(epkVerticalWavy);
         p.SetColor(RGB(90, 170, 120));
       }},
      {"gradient with bitmap", [&](TXPExtPanel& p) {
         p.SetKind(epkGradientWithBitmap);
         p.SetGradientStyle(gsTopToBottom);
         p.SetBeginColor(clWhite);
         p.SetEndColor(RGB(200, 170, 90));
         p.SetBitmapTransparent(true);
         p.SetBitmap(&picture);
         p.SetAlignment(taRightJustify);
         p.SetLayout(tlCenter);
       }},
  };
  int index = 0;
  for (const auto& item : items) {
    // Columns are 150 apart and rows 70: index 4 is in column 1 of row 1, at 158, 78. The ninth
    // panel ends at 148 + 18 + 44 = 210, above the gradient at 228. A tenth item would start a row
    // at 218 and run into it.
    int x = 8 + (index % 3) * 150, y = 8 + (index / 3) * 70;
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    UseFont(label, pixelsPerInch);
    label.Font().SetColor(clGrayText);
    label.SetCaption(item.title);
    label.SetBounds(s(x), s(y), s(140), s(16));
    auto& panel = form.NewComponent<TXPExtPanel>();
    panel.SetParent(&form);
    panel.SetBounds(s(x), s(y + 18), s(140), s(44));
    item.set(panel);
    ++index;
  }
  // Blending: a half-transparent simple panel over a gradient, and a quarter-transparent one.
  auto& under = form.NewComponent<TXPExtPanel>();
  under.SetParent(&form);
  under.SetKind(epkGradient);
  under.SetGradientStyle(gsLeftToRight);
  under.SetBeginColor(RGB(200, 40, 40));
  under.SetEndColor(RGB(40, 40, 200));
  under.SetBounds(s(8), s(228), s(440), s(50));
  int alphas[] = {64, 128, 192};
  for (int i = 0; i < 3; ++i) {
    auto& blended = form.NewComponent<TXPExtPanel>();
    // The parent is the gradient panel, not the form, so the positions count from its corner. The
    // three start at 20, 160 and 300, and the last ends at 420, inside the gradient's width of
    // 440.
    blended.SetParent(&under);
    blended.SetKind(epkSimple);
    blended.SetColor(clWhite);
    blended.SetAlphaBlendValue(alphas[i]);
    blended.SetBounds(s(20 + i * 140), s(10), s(120), s(30));
  }
}

// Shows each state on two bars, one across in its own row and one down in its own column, by
// running the same setter on both. A setter must therefore not assume a direction; those that need
// a place take it from the bar's layout.
void ScrollBarPage(TCustomForm& form, int pixelsPerInch) {
  auto s = Scaler(pixelsPerInch);
  struct Item {
    const char* title;
    std::function<void(TXPScrollBar&)> set;
  };
  const Item items[] = {
      {"normal", [](TXPScrollBar&) {}},
      {"hot thumb", [](TXPScrollBar& b) {
         b.Perform(CM_MOUSEENTER);
         // The thumb's place follows from the bounds, range, position and page size, so the setter
         // has to run after these are set.
         b.TrackMouse(Middle(b.Layout().Thumb));
       }},
      {"pressed button", [](TXPScrollBar& b) {
         // At the start the held button's repeat has nowhere to go, so the page stays still on a real screen.
         b.SetPosition(b.Min());
         TPoint p = Middle(b.Layout().StartButton);
         // No release follows the press, so the button is still down when the page is drawn.
         b.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
         b.SetMouseCapture(false);
       }},
      {"disabled", [](TXPScrollBar& b) { b.SetEnabled(false); }},
      {"custom colours", [](TXPScrollBar& b) {
         b.SetLookAndFeel(xlfCustom);
         b.SetButtonColor(RGB(0xDD, 0xE8, 0xF5));
         b.SetFrameColor(RGB(0x50, 0x70, 0x98));
         b.SetShaftColor(RGB(0xF4, 0xF7, 0xFB));
       }},
      {"corner kept free", [](TXPScrollBar& b) { b.Perform(XPM_SCROLLUSECORNER, 1); }},
  };
  int y = 8;
  int index = 0;
  for (const auto& item : items) {
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    UseFont(label, pixelsPerInch);
    label.Font().SetColor(clGrayText);
    label.SetCaption(item.title);
    label.SetBounds(s(8), s(y + 1), s(120), s(16));
    auto& across = form.NewComponent<TXPScrollBar>();
    across.SetParent(&form);
    // The height is the one the new bar already has, not a scaled number. The bar down uses it as
    // its width, so both are equally thick.
    across.SetBounds(s(130), s(y), s(200), across.Height());
    across.SetParams(30, 0, 100);
    across.SetPageSize(20);
    item.set(across);
    auto& down = form.NewComponent<TXPScrollBar>();
    down.SetParent(&form);
    down.SetKind(sbVertical);
    // The columns start at 350 and are 26 apart, which puts the sixth at 480, to the right of the
    // bars across, which end at 330.
    down.SetBounds(s(350 + index * 26), s(8), across.Height(), s(150));
    down.SetParams(60, 0, 100);
    down.SetPageSize(25);
    item.set(down);
    y += 26;
    ++index;
  }
  auto& label = form.NewComponent<TXPLabel>();
  label.SetParent(&form);
  UseFont(label, pixelsPerInch);
  label.Font().SetColor(clGrayText);
  label.SetCaption("short bar");
  label.SetBounds(s(8), s(y + 1), s(120), s(16));
  auto& shortBar = form.NewComponent<TXPScrollBar>();
  shortBar.SetParent(&form);
  // By now y is 8 + 6 * 26 = 164, below the six rows. The bar is 24 long against 200 for the
  // others.
  shortBar.SetBounds(s(130), s(y), s(24), shortBar.Height());
}

// Six lists of the same ten strings, three to a row; they differ only in what their setter does.
void ListBoxPage(TCustomForm& form, int pixelsPerInch) {
  auto s = Scaler(pixelsPerInch);
  struct Item {
    const char* title;
    std::function<void(TXPListBox&)> set;
  };
  const Item items[] = {
      {"scrolled, focused", [&form](TXPListBox& l) {
         l.SetItemIndex(3);
         // A form has one active control, so only one item of the table can show the focus.
         form.SetActiveControl(&l);
       }},
      {"check boxes", [](TXPListBox& l) {
         l.SetUseCheckBoxes(true);
         // String 0 is ticked, 2 is grayed and 1 is selected without a tick, so the selection and
         // the check states can be told apart.
         l.SetChecked(0, true);
         l.SetState(2, cbGrayed);
         l.SetItemIndex(1);
       }},
      {"three columns", [](TXPListBox& l) {
         l.SetColumns(3);
         l.SetItemIndex(4);
       }},
      {"multiple selection", [](TXPListBox& l) {
         l.SetMultiSelect(true);
         // Multiple selection is switched on first, since a single-selection list holds one choice
         // at most. Leaving out 3 shows a run of two rows and a row on its own.
         for (int i : {1, 2, 4}) l.SetSelected(i, true);
       }},
      {"disabled", [](TXPListBox& l) {
         l.SetItemIndex(2);
         l.SetEnabled(false);
       }},
      {"custom look", [](TXPListBox& l) {
         l.SetLookAndFeel(xlfCustom);
         l.SetColor(RGB(0xF4, 0xF7, 0xFB));
         l.SetItemIndex(0);
       }},
  };
  const char* names[] = {"Quenor Studio", "Board layout", "Schematic capture", "Simulation", "Libraries",
                         "Documentation", "Examples", "Gerber viewer", "Updates", "Translations"};
  int index = 0;
  for (const auto& item : items) {
    int x = 8 + (index % 3) * 170, y = 8 + (index / 3) * 130;
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    UseFont(label, pixelsPerInch);
    label.Font().SetColor(clGrayText);
    label.SetCaption(item.title);
    label.SetBounds(s(x), s(y), s(160), s(16));
    auto& list = form.NewComponent<TXPListBox>();
    list.SetParent(&form);
    UseFont(list, pixelsPerInch);
    list.SetBounds(s(x), s(y + 18), s(160), s(100));
    // Ten rows of 12-pixel text need at least 120 pixels and the list is 100 high, so a single
    // column has to scroll. The update block groups the additions into one change.
    list.Items().BeginUpdate();
    for (const char* name : names) list.Items().Add(name);
    list.Items().EndUpdate();
    // The setters select and tick by index, so the strings must already be there.
    item.set(list);
    ++index;
  }
}

// Six closed combos in rows 32 apart, then a seventh at 8 + 6 * 32 = 200, opened just long enough
// to picture its list.
void ComboBoxPage(TCustomForm& form, int pixelsPerInch) {
  auto s = Scaler(pixelsPerInch);
  const char* names[] = {"Typical", "Complete", "Custom", "Board layout only", "Viewer only"};
  struct Item {
    const char* title;
    std::function<void(TXPComboBox&)> set;
  };
  // Filled in by the focused item's setter and read at the end of the page. It stands before the
  // table because that setter holds a reference to it.
  TXPComboBox* focused = nullptr;
  const Item items[] = {
      {"drop-down", [](TXPComboBox&) {}},
      {"drop-down list, focused", [&focused](TXPComboBox& c) {
         c.SetStyle(csDropDownList);
         c.SetItemIndex(1);
         focused = &c;
       }},
      {"no item text", [](TXPComboBox& c) {
         c.SetStyle(csDropDownList);
         // With -1 nothing is selected, which is the case the text in the next line is for.
         c.SetItemIndex(-1);
         c.SetNoItemText("Choose a setup type");
       }},
      {"disabled", [](TXPComboBox& c) { c.SetEnabled(false); }},
      {"back image", [pixelsPerInch](TXPComboBox& c) {
         c.SetLookAndFeel(xlfCustom);
         c.SetBackImage(*BodyStrip(pixelsPerInch, 0xD07030));
         // Corner and body size are scaled by the same pixels per inch as the strip is made for,
         // so that they keep matching it: 4 and 18 become 8 and 36 at 192.
         c.SetBackImageCorner(MulDiv(4, pixelsPerInch, 96));
         c.SetBodyImageSize(MulDiv(18, pixelsPerInch, 96));
         c.SetItemIndex(0);
       }},
      {"list, body image", [pixelsPerInch](TXPComboBox& c) {
         c.SetLookAndFeel(xlfCustom);
         c.SetStyle(csDropDownList);
         c.SetBodyButtonImage(*BodyStrip(pixelsPerInch, 0xD07030));
         c.SetBackImageCorner(MulDiv(4, pixelsPerInch, 96));
         c.SetBodyImageSize(MulDiv(18, pixelsPerInch, 96));
         c.SetItemIndex(3);
       }},
  };
  int y = 8;
  // Returns a combo that already has its strings, so the caller can select by index at once. The
  // top is given unscaled; the height is the combo's own.
  auto make = [&](const char* title, int top) -> TXPComboBox& {
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    UseFont(label, pixelsPerInch);
    label.Font().SetColor(clGrayText);
    label.SetCaption(title);
    label.SetBounds(s(8), s(top + 3), s(150), s(16));
    auto& combo = form.NewComponent<TXPComboBox>();
    combo.SetParent(&form);
    UseFont(combo, pixelsPerInch);
    combo.SetBounds(s(160), s(top), s(180), combo.Height());
    for (const char* name : names) combo.Items().Add(name);
    return combo;
  };
  for (const auto& item : items) {
    item.set(make(item.title, y));
    y += 32;
  }
  // Open: the list is a desktop window, so its picture is shown under the combo.
  TXPComboBox& open = make("open", y);
  open.SetItemIndex(2);
  open.SetDroppedDown(true);
  TBitmap shot;
  // The list has to be painted between opening and closing the combo; the panel below then shows
  // the bitmap.
  PaintControlToBitmap(open.PopupListBox(), shot);
  auto& picture = form.NewComponent<TXPExtPanel>();
  picture.SetParent(&form);
  picture.SetKind(epkBitmap);
  picture.SetBitmap(&shot);
  // These numbers come from a placed control and a painted bitmap, so they are real pixels already
  // and must not go through s() again.
  picture.SetBounds(open.Left(), open.Top() + open.Height(), shot.Width(), shot.Height());
  open.SetDroppedDown(false);
  // The focus is set last, after the seventh combo has been opened and closed, so that this cannot
  // move it elsewhere.
  if (focused) form.SetActiveControl(focused);
}

void PageControlPage(TCustomForm& form, int pixelsPerInch) {
  auto s = Scaler(pixelsPerInch);
  // Unlike y on the other pages, top is already scaled and goes into SetBounds as it is; only the
  // step is scaled. The three controls are at 10, 140 and 270 at 96 pixels per inch, and at 20,
  // 280 and 540 at 192.
  int top = s(10);
  for (TWinXPTabPosition position : {tpTop, tpBottom}) {
    auto& pages = form.NewComponent<TWinXPPageControl>();
    UseFont(pages, pixelsPerInch);
    pages.SetParent(&form);
    pages.SetBounds(s(10), top, s(320), s(120));
    pages.ChangeScale(pixelsPerInch, 96);
    pages.SetTabPosition(position);
    pages.SetSmoothDraw(position == tpBottom);  // the smooth renderer's captions
    for (const char* caption : {"General", "Components", "Licence", ""}) {
      auto& page = form.NewComponent<TWinXPTabSheet>();
      page.SetCaption(caption);
      page.SetPageControl(&pages);
      auto& label = form.NewComponent<TXPLabel>();
      // The label belongs to its sheet, so its position counts from the sheet's corner and it
      // shows only with that sheet.
      label.SetParent(&page);
      label.SetBounds(s(8), s(8), s(200), s(20));
      // The fourth caption is empty, so its first character is the closing zero and the label says
      // "without caption" instead.
      label.SetCaption(std::string("Page ") + (*caption ? caption : "without caption"));
    }
    pages.SetActivePageIndex(position == tpTop ? 1 : 0);
    top += s(130);
  }
  // Scrolled: more tabs than fit; the fourth is current, so the strip starts further on.
  auto& scrolled = form.NewComponent<TWinXPPageControl>();
  UseFont(scrolled, pixelsPerInch);
  scrolled.SetParent(&form);
  // Six tabs get a width of 250, where the controls above have 320 for four.
  scrolled.SetBounds(s(10), top, s(250), s(90));
  scrolled.ChangeScale(pixelsPerInch, 96);
  for (const char* caption : {"Files", "Shortcuts", "Registry", "Services", "Fonts", "Drivers"}) {
    auto& page = form.NewComponent<TWinXPTabSheet>();
    page.SetCaption(caption);
    page.SetPageControl(&scrolled);
  }
  scrolled.SetActivePageIndex(4);
}

}  // namespace gallery

/*
 * Builds and runs a plain modal message form with a single OK button. The constructor measures the
 * text first and derives the layout from it: icon at the left, text beside it, button below at the
 * right. MessageBox makes sure a GUI application exists, builds the form on the stack, beeps and
 * blocks in ShowModal. The icon bits of the flags choose both the sign drawn and the beep.
 */
#include "platform/vcl/forms/MessageBox.h"

#include <algorithm>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/controls/standard/StdCtrls.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TextLayout.h"

namespace vcl {

namespace {

// The kind's sign: a round red stop, a yellow warning triangle or a round blue information mark.
class TSystemMessageBoxIcon : public TGraphicControl {
  VCL_CLASS(TSystemMessageBoxIcon, TGraphicControl)

  explicit TSystemMessageBoxIcon(std::uint32_t icon = MB_ICONWARNING) : icon_(icon) {}

 protected:
  // A value that is neither the warning nor the stop kind falls into the round branch and gets the
  // blue mark.
  void Paint() override {
    TCanvas& canvas = Canvas();
    const int w = Width(), h = Height();
    const char* glyph = "!";
    TColor sign = clBlack;
    if (icon_ == MB_ICONWARNING) {
      canvas.Brush().SetColor(RGB(0xF4, 0xC4, 0x1A));
      canvas.Pen().SetColor(RGB(0xB8, 0x86, 0x00));
      const TPoint triangle[] = {{w / 2, 1}, {w - 1, h - 2}, {0, h - 2}};
      canvas.Polygon(triangle);
    } else {
      const bool stop = icon_ == MB_ICONHAND;
      const TColor color = stop ? RGB(0xC4, 0x2B, 0x1C) : RGB(0x1C, 0x5F, 0xB8);
      canvas.Brush().SetColor(color);
      canvas.Pen().SetColor(color);
      canvas.Ellipse(0, 0, w, h);
      glyph = stop ? "\xC3\x97" : "i";
      sign = clWhite;
    }
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetName("DejaVu Sans");
    canvas.Font().SetColor(sign);
    // A negative height sizes the characters themselves; a sign 32 pixels high gets -32 * 5 / 8 =
    // -20.
    canvas.Font().SetHeight(-h * 5 / 8);
    canvas.Font().SetStyle({fsBold});
    TRect r = ClientRect();
    // The triangle is narrow at its top, so the mark is centred in the part below: at height 32
    // the area starts 5 pixels down.
    if (icon_ == MB_ICONWARNING) r.Top += h / 6;
    canvas.DrawText(glyph, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }

 private:
  std::uint32_t icon_;
};

VCL_DEFINE_CLASS(TSystemMessageBoxIcon) {}

class TSystemMessageBox : public TForm {
  VCL_CLASS(TSystemMessageBox, TForm)

  TSystemMessageBox(std::string_view text, std::string_view caption, std::uint32_t flags);

 private:
  TLabel text_;
  TButton ok_;
  // Stays null when the flags carry no icon bits.
  std::unique_ptr<TSystemMessageBoxIcon> icon_;
};

VCL_DEFINE_CLASS(TSystemMessageBox) {}

TSystemMessageBox::TSystemMessageBox(std::string_view text, std::string_view caption, std::uint32_t flags) {
  const int ppi = Screen().PixelsPerInch();
  auto s = [ppi](int pixels) { return MulDiv(pixels, ppi, 96); };
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(caption);
  Font().SetHeight(-s(12));
  SetPixelsPerInch(ppi);

  // 0 means no icon; its size and gap are then 0 too, so the text starts right at the margin.
  const std::uint32_t icon = flags & 0xF0;
  const int margin = s(12), iconSize = icon ? s(32) : 0, gap = icon ? s(12) : 0;
  // Long texts wrap at half the screen's width.
  TCanvas& measure = ScreenCanvas();
  // The form's font has to be set by now, or the text would be measured in another size than the
  // label's.
  measure.Font().Assign(Font());
  TRect textRect = Rect(0, 0, std::max(s(200), Screen().Width() / 2), 0);
  measure.DrawText(text, textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  const int textLeft = margin + iconSize + gap;
  const int clientWidth = std::max(textLeft + textRect.Width() + margin, s(75) + 2 * margin);
  // At 96 ppi, with an icon and text 15 high: 12 + max(15, 32) + 16 = 60.
  const int buttonsTop = margin + std::max(textRect.Height(), iconSize) + s(16);
  SetClientWidth(clientWidth);
  SetClientHeight(buttonsTop + s(25) + margin);

  if (icon) {
    icon_ = std::make_unique<TSystemMessageBoxIcon>(icon);
    icon_->SetBounds(margin, margin, iconSize, iconSize);
    icon_->SetParent(this);
  }
  text_.SetName("Text");
  text_.SetParent(this);
  text_.SetAutoSize(false);
  text_.SetWordWrap(true);
  // Ampersands stay literal, matching DT_NOPREFIX in the measuring above.
  text_.SetShowAccelChar(false);
  // Text shorter than the icon is centred beside it: (32 - 15) / 2 moves it down by 8.
  text_.SetBounds(textLeft, margin + std::max(0, (iconSize - textRect.Height()) / 2), textRect.Width(),
                  textRect.Height());
  text_.SetCaption(text);
  ok_.SetName("OK");
  ok_.SetParent(this);
  ok_.SetCaption("OK");
  ok_.SetBounds(clientWidth - margin - s(75), buttonsTop, s(75), s(25));
  ok_.SetModalResult(win::mrOk);
  ok_.SetDefault(true);
  ok_.SetCancel(true);
  SetActiveControl(&ok_);
}

}  // namespace

int MessageBox(std::string_view Text, std::string_view Caption, std::uint32_t Flags) {
  EnsureGuiApplication();
  TSystemMessageBox form(Text, Caption, Flags);
  // Comes before ShowModal, which returns only once the box is answered.
  MessageBeep(Flags & 0xF0);
  form.ShowModal();
  return IDOK;
}

}  // namespace vcl

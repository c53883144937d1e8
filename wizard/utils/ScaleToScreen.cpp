#include "wizard/utils/ScaleToScreen.h"

#include <pixman.h>

#include <algorithm>
#include <memory>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/edits/XPButtonEdits.h"
#include "platform/vcl/controls/standard/TCustomLabel.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/controls/TMargins.h"
#include "platform/vcl/controls/TSizeConstraints.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/formats/TJPEGImage.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "platform/vcl/richedit/TRichEdit.h"

namespace quenor::wizard {

namespace {

using vcl::MulDiv;

void ScaleMargins(vcl::TMargins& margins, int M, int D) {
  margins.SetBounds(MulDiv(margins.Left(), M, D), MulDiv(margins.Top(), M, D), MulDiv(margins.Right(), M, D),
                    MulDiv(margins.Bottom(), M, D));
}

void ScaleConstraints(vcl::TSizeConstraints& constraints, int M, int D) {
  int minWidth = MulDiv(constraints.MinWidth(), M, D), maxWidth = MulDiv(constraints.MaxWidth(), M, D);
  int minHeight = MulDiv(constraints.MinHeight(), M, D), maxHeight = MulDiv(constraints.MaxHeight(), M, D);
  // Growing limits move the maximum first, shrinking ones the minimum, so neither clips the other.
  if (M > D) {
    constraints.SetMaxWidth(maxWidth), constraints.SetMaxHeight(maxHeight);
    constraints.SetMinWidth(minWidth), constraints.SetMinHeight(minHeight);
  } else {
    constraints.SetMinWidth(minWidth), constraints.SetMinHeight(minHeight);
    constraints.SetMaxWidth(maxWidth), constraints.SetMaxHeight(maxHeight);
  }
}

// Only a font still at the source resolution scales: one set in points already has the screen's, and a
// second pass over the same control leaves it alone.
void ScaleFont(vcl::TControl& AControl, int M, int D) {
  vcl::TFont& font = AControl.Font();
  if (AControl.ParentFont() || font.PixelsPerInch() != D) return;
  // The resolution first: the height's change event copies the font into children keeping their pixels.
  font.SetPixelsPerInch(M);
  font.SetHeight(MulDiv(font.Height(), M, D));
}

std::unique_ptr<vcl::TBitmap> NewBitmap32(int width, int height, vcl::TColor fill) {
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->SetPixelFormat(vcl::pf32bit);
  bitmap->SetSize(width, height);
  bitmap->Canvas().Brush().SetColor(fill);
  bitmap->Canvas().FillRect(vcl::TRect{0, 0, width, height});
  return bitmap;
}

struct PixmanImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

PixmanImage Wrap(vcl::TBitmap& bitmap) {
  int width = bitmap.Width(), height = bitmap.Height();
  auto* first = static_cast<std::uint8_t*>(bitmap.ScanLine(0));
  int stride = height > 1 ? static_cast<int>(static_cast<std::uint8_t*>(bitmap.ScanLine(1)) - first) : width * 4;
  // Without alpha the fourth byte means nothing and must not be read as coverage.
  pixman_format_code_t format = bitmap.AlphaFormat() == vcl::afIgnored ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
  return PixmanImage(pixman_image_create_bits(format, width, height, reinterpret_cast<uint32_t*>(first), stride));
}

}  // namespace

void SetDesignFontHeight(vcl::TFont& AFont, int AHeight) {
  AFont.SetPixelsPerInch(96);
  AFont.SetHeight(AHeight);
}

namespace {

// Auto-sized labels measured their text while scaling, at widths their alignment has changed since:
// measured again once every bound is final, or a wrapped text keeps the line count of the wrong width.
void MeasureAutoSizedLabels(vcl::TWinControl& AControl) {
  for (int i = 0; i < AControl.ControlCount(); ++i) {
    vcl::TControl* child = AControl.Controls(i);
    if (auto* label = dynamic_cast<vcl::TCustomLabel*>(child); label && label->AutoSize())
      label->Perform(vcl::CM_TEXTCHANGED, 0, 0);
    else if (auto* windowed = dynamic_cast<vcl::TWinControl*>(child))
      MeasureAutoSizedLabels(*windowed);
  }
}

}  // namespace

void ScaleToScreenDPI(vcl::TWinControl& AControl) {
  const int ppi = vcl::Screen().PixelsPerInch();
  if (ppi == 96) return;
  ScaleWinControl(AControl, ppi, 96);
  MeasureAutoSizedLabels(AControl);
}

int FittingPixelsPerInch(int ADesignWidth, int ADesignHeight, const vcl::TRect& AWorkArea, int APixelsPerInch) {
  constexpr int kStep = 24;
  auto fits = [&](int ppi) {
    return MulDiv(ADesignWidth, ppi, 96) <= AWorkArea.Width() && MulDiv(ADesignHeight, ppi, 96) <= AWorkArea.Height();
  };
  int ppi = APixelsPerInch;
  while (ppi > 96 && !fits(ppi)) ppi = std::max(96, (ppi - 1) / kStep * kStep);
  return ppi;
}

void FitScreenDensity(int ADesignWidth, int ADesignHeight) {
  // The screen describes the desktop once the window system is reached, not before.
  vcl::EnsureGuiApplication();
  vcl::TScreen& screen = vcl::Screen();
  screen.SetPixelsPerInch(
      FittingPixelsPerInch(ADesignWidth, ADesignHeight, screen.WorkAreaRect(), screen.PixelsPerInch()));
}

void ScaleWinControl(vcl::TWinControl& AControl, int M, int D) {
  if (M == D) return;
  AControl.DisableAlign();
  try {
    ScaleControlBounds(AControl, M, D);
    ScaleMargins(AControl.Padding(), M, D);
    ScaleChildControls(AControl, M, D);
  } catch (...) {
    AControl.EnableAlign();
    throw;
  }
  AControl.EnableAlign();
}

void ScaleChildControls(vcl::TWinControl& AControl, int M, int D) {
  auto* buttonEdit = dynamic_cast<xp::TXPCustomButtonEdit*>(&AControl);
  for (int i = 0; i < AControl.ControlCount(); ++i) {
    vcl::TControl* child = AControl.Controls(i);
    // The edit sizes its own button at the screen's resolution.
    if (buttonEdit && child == &buttonEdit->Button()) continue;
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(child))
      ScaleWinControl(*windowed, M, D);
    else
      ScaleControlBounds(*child, M, D);
  }
}

void ScaleControlBounds(vcl::TControl& AControl, int M, int D) {
  if (M == D) return;
  ScaleConstraints(AControl.Constraints(), M, D);
  ScaleMargins(AControl.Margins(), M, D);
  // Taken before the font changes: edits and check controls grow to a new font at once. Their height may
  // have grown to a font at the screen's resolution already, so the height they were given scales and the
  // font decides again after.
  auto* grows = dynamic_cast<xp::TXPCustomControl*>(&AControl);
  const vcl::TRect bounds{AControl.Left(), AControl.Top(), AControl.Left() + AControl.Width(),
                          AControl.Top() + (grows ? grows->UngrownHeight() : AControl.Height())};
  ScaleFont(AControl, M, D);
  const bool grown = grows && grows->UngrownHeight() != AControl.Height();
  AControl.SetBounds(MulDiv(bounds.Left, M, D), MulDiv(bounds.Top, M, D), MulDiv(bounds.Width(), M, D),
                     MulDiv(bounds.Height(), M, D));
  if (grown) grows->Perform(vcl::CM_FONTCHANGED, 0, 0);
  if (auto* rich = dynamic_cast<vcl::TRichEdit*>(&AControl)) rich->ScaleDocument(M, D);
  if (auto* image = dynamic_cast<vcl::TImage*>(&AControl)) ResampleImageLanczos(*image, M, D);
}

void ResampleImage(vcl::TImage& AImage, int M, int D, const TImageResampler& AResampler) {
  vcl::TGraphic* graphic = AImage.Picture().Graphic();
  if (!graphic) return;
  vcl::TColor background = AImage.Transparent() && AImage.Parent() ? AImage.Parent()->Color() : AImage.Color();
  background = vcl::ColorToRGB(background);

  std::unique_ptr<vcl::TBitmap> source;
  if (auto* bitmap = dynamic_cast<vcl::TBitmap*>(graphic)) {
    source = std::make_unique<vcl::TBitmap>();
    source->Assign(*bitmap);
    source->SetPixelFormat(vcl::pf32bit);
  } else if (dynamic_cast<vcl::TPngImage*>(graphic) || dynamic_cast<vcl::TJPEGImage*>(graphic)) {
    source = NewBitmap32(graphic->Width(), graphic->Height(), background);
    source->Canvas().Draw(0, 0, *graphic);
  } else {
    source = NewBitmap32(0, 0, background);
  }

  vcl::TRect rect = AImage.Stretch() ? vcl::TRect{0, 0, AImage.Width(), AImage.Height()}
                                     : vcl::TRect{0, 0, MulDiv(source->Width(), M, D), MulDiv(source->Height(), M, D)};
  // A centred picture stays the picture's size, or centring would put the image's whole area in its place.
  const bool centred = AImage.Center() && !AImage.Stretch();
  auto target = centred ? NewBitmap32(rect.Width(), rect.Height(), background)
                        : NewBitmap32(AImage.Width(), AImage.Height(), background);
  if (!source->Empty() && !target->Empty() && !rect.IsEmpty()) AResampler(*source, *target, rect);

  bool wasTransparent = AImage.Transparent();
  AImage.SetTransparent(false);
  vcl::TBitmap* result = target.get();
  AImage.Picture().SetGraphic(std::move(target));
  if (wasTransparent) {
    result->SetTransparentColor(background);
    AImage.SetTransparent(true);
  }
}

void ResampleImageLanczos(vcl::TImage& AImage, int M, int D) { ResampleImage(AImage, M, D, LanczosResample); }

void LanczosResample(vcl::TBitmap& Source, vcl::TBitmap& Target, const vcl::TRect& TargetRect) {
  PixmanImage source = Wrap(Source), target = Wrap(Target);
  double scaleX = static_cast<double>(Source.Width()) / TargetRect.Width();
  double scaleY = static_cast<double>(Source.Height()) / TargetRect.Height();
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(scaleX), pixman_double_to_fixed(scaleY));
  pixman_image_set_transform(source.get(), &transform);
  // Edge pixels repeat outwards, so the kernel sees no black beyond the picture's border.
  pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
  // Shrinking widens the kernel by the scale; growing samples the reconstruction at points.
  auto sample = [](double scale) { return scale > 1 ? PIXMAN_KERNEL_LANCZOS3 : PIXMAN_KERNEL_IMPULSE; };
  int count = 0;
  pixman_fixed_t* params = pixman_filter_create_separable_convolution(
      &count, pixman_double_to_fixed(std::max(scaleX, 1.0)), pixman_double_to_fixed(std::max(scaleY, 1.0)),
      PIXMAN_KERNEL_LANCZOS3, PIXMAN_KERNEL_LANCZOS3, sample(scaleX), sample(scaleY), 4, 4);
  pixman_image_set_filter(source.get(), PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
  free(params);
  pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, target.get(), 0, 0, 0, 0, TargetRect.Left,
                           TargetRect.Top, TargetRect.Width(), TargetRect.Height());
}

}  // namespace quenor::wizard

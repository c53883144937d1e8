/*
 * Holds a font's attributes and reports edits through OnChange. The setters pass through the
 * Change template, which stays silent when the value is already there. Only the height is stored;
 * the point size is computed from it and pixelsPerInch_.
 */
#include "platform/vcl/graphics/TFont.h"

#include <array>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TScreen.h"

namespace vcl {

TIdentMap CharsetIdents() {
  static constexpr std::array<TIdentMapEntry, 19> kCharsets = {{
      {0, "ANSI_CHARSET"},        {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},
      {77, "MAC_CHARSET"},        {128, "SHIFTJIS_CHARSET"},   {129, "HANGEUL_CHARSET"},
      {130, "JOHAB_CHARSET"},     {134, "GB2312_CHARSET"},     {136, "CHINESEBIG5_CHARSET"},
      {161, "GREEK_CHARSET"},     {162, "TURKISH_CHARSET"},    {163, "VIETNAMESE_CHARSET"},
      {177, "HEBREW_CHARSET"},    {178, "ARABIC_CHARSET"},     {186, "BALTIC_CHARSET"},
      {204, "RUSSIAN_CHARSET"},   {222, "THAI_CHARSET"},       {238, "EASTEUROPE_CHARSET"},
      {255, "OEM_CHARSET"},
  }};
  return kCharsets;
}

// Height and Size both write height_, so whichever is set last wins.
VCL_DEFINE_CLASS(TFont) {
  c.Integer("Charset", &TFont::Charset, &TFont::SetCharset, CharsetIdents());
  c.Integer("Color", &TFont::Color, &TFont::SetColor, ColorIdents());
  c.Integer("Height", &TFont::Height, &TFont::SetHeight);
  c.String("Name", &TFont::Name, &TFont::SetName);
  c.Integer("Orientation", &TFont::Orientation, &TFont::SetOrientation);
  c.Enumeration("Pitch", &TFont::Pitch, &TFont::SetPitch);
  c.Enumeration("Quality", &TFont::Quality, &TFont::SetQuality);
  c.Integer("Size", &TFont::Size, &TFont::SetSize);
  c.Set("Style", &TFont::Style, &TFont::SetStyle);
}

// At 96 pixels per inch the default height of -11 reads as 8 points.
TFont::TFont() : pixelsPerInch_(Screen().PixelsPerInch()) {}

void TFont::Changed() {
  if (updating_ == 0 && OnChange) OnChange(this);
}

void TFont::Assign(const TPersistent& source) {
  const auto* font = dynamic_cast<const TFont*>(&source);
  if (!font) {
    TPersistent::Assign(source);
    return;
  }
  // Holds back the notice SetSize would send halfway through the copy.
  ++updating_;
  name_ = font->name_;
  // Equal resolutions copy the height itself, since points would round it: at 96, -14 reads as 11
  // points, which gives -15. Otherwise 12 points, -16 at 96, become -24 at 144.
  if (font->pixelsPerInch_ == pixelsPerInch_)
    height_ = font->height_;
  else
    SetSize(font->Size());
  color_ = font->color_;
  style_ = font->style_;
  charset_ = font->charset_;
  pitch_ = font->pitch_;
  quality_ = font->quality_;
  orientation_ = font->orientation_;
  --updating_;
  // Sent once per Assign, even if nothing differed.
  Changed();
}

// The resolution is not compared, so fonts of equal height can be equal yet differ in Size.
bool TFont::operator==(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ && style_ == other.style_ &&
         charset_ == other.charset_ && pitch_ == other.pitch_ && quality_ == other.quality_ &&
         orientation_ == other.orientation_;
}

void TFont::SetName(const std::string& name) {
  // An empty name is ignored and the old face stays.
  if (!name.empty()) Change(name_, name);
}

void TFont::SetHeight(int height) { Change(height_, height); }

int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// The sign flips: 10 points at 96 give 13.33, stored as -13, while a negative size gives a
// positive height.
void TFont::SetSize(int size) { SetHeight(-MulDiv(size, pixelsPerInch_, 72)); }

void TFont::SetColor(TColor color) { Change(color_, color); }

void TFont::SetStyle(TFontStyles style) { Change(style_, style); }

void TFont::SetCharset(TFontCharset charset) { Change(charset_, charset); }

void TFont::SetPitch(TFontPitch pitch) { Change(pitch_, pitch); }

void TFont::SetQuality(TFontQuality quality) { Change(quality_, quality); }

void TFont::SetOrientation(int orientation) { Change(orientation_, orientation); }

}  // namespace vcl

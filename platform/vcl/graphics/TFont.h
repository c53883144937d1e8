#pragma once
// A font description: face name, height, colour, style and the rest a control draws text with. The
// drawing half turns it into a real font; Height is in pixels (negative: the character height without
// internal leading), Size in points at the font's PixelsPerInch.
#include <cstdint>
#include <string>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/Set.h"
#include "platform/vcl/classes/TPersistent.h"

namespace vcl {

VCL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
VCL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
VCL_ENUM(TFontQuality, fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType,
         fqClearTypeNatural)

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset OEM_CHARSET = 255;
// The character set names form files use.
TIdentMap CharsetIdents();

class TFont : public TPersistent {
  VCL_CLASS(TFont, TPersistent)

  TFont();

  // Copies another font; between different resolutions the point size is kept.
  void Assign(const TPersistent& source) override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int size);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  TFontQuality Quality() const { return quality_; }
  void SetQuality(TFontQuality quality);
  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

  bool operator==(const TFont& other) const;

  TNotifyEvent OnChange;

 protected:
  void Changed();

 private:
  template <class V>
  void Change(V& field, const V& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  std::string name_ = "Tahoma";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontPitch pitch_ = fpDefault;
  TFontQuality quality_ = fqDefault;
  int orientation_ = 0;
  int pixelsPerInch_;
  int updating_ = 0;  // Assign changes everything at once
};

}  // namespace vcl

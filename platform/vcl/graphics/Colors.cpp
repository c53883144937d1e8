/*
 * Holds the table of colour names and turns a colour into its name or, failing that, into
 * hexadecimal text.
 */
#include "platform/vcl/graphics/Colors.h"

#include <cstdio>

#include <array>

namespace vcl {

TIdentMap ColorIdents() {
  // The size must match the list: more entries would not compile, and a larger size would leave
  // blank entries at the end. clLtGray and clDkGray have the same values as clSilver and clGray,
  // so a search by value has two matches for each of these.
  static constexpr std::array<TIdentMapEntry, 54> kColors = {{
      {clBlack, "clBlack"},
      {clMaroon, "clMaroon"},
      {clGreen, "clGreen"},
      {clOlive, "clOlive"},
      {clNavy, "clNavy"},
      {clPurple, "clPurple"},
      {clTeal, "clTeal"},
      {clGray, "clGray"},
      {clSilver, "clSilver"},
      {clRed, "clRed"},
      {clLime, "clLime"},
      {clYellow, "clYellow"},
      {clBlue, "clBlue"},
      {clFuchsia, "clFuchsia"},
      {clAqua, "clAqua"},
      {clWhite, "clWhite"},
      {clLtGray, "clLtGray"},
      {clDkGray, "clDkGray"},
      {clMoneyGreen, "clMoneyGreen"},
      {clSkyBlue, "clSkyBlue"},
      {clCream, "clCream"},
      {clMedGray, "clMedGray"},
      {clNone, "clNone"},
      {clDefault, "clDefault"},
      {clScrollBar, "clScrollBar"},
      {clBackground, "clBackground"},
      {clActiveCaption, "clActiveCaption"},
      {clInactiveCaption, "clInactiveCaption"},
      {clMenu, "clMenu"},
      {clWindow, "clWindow"},
      {clWindowFrame, "clWindowFrame"},
      {clMenuText, "clMenuText"},
      {clWindowText, "clWindowText"},
      {clCaptionText, "clCaptionText"},
      {clActiveBorder, "clActiveBorder"},
      {clInactiveBorder, "clInactiveBorder"},
      {clAppWorkSpace, "clAppWorkSpace"},
      {clHighlight, "clHighlight"},
      {clHighlightText, "clHighlightText"},
      {clBtnFace, "clBtnFace"},
      {clBtnShadow, "clBtnShadow"},
      {clGrayText, "clGrayText"},
      {clBtnText, "clBtnText"},
      {clInactiveCaptionText, "clInactiveCaptionText"},
      {clBtnHighlight, "clBtnHighlight"},
      {cl3DDkShadow, "cl3DDkShadow"},
      {cl3DLight, "cl3DLight"},
      {clInfoText, "clInfoText"},
      {clInfoBk, "clInfoBk"},
      {clHotLight, "clHotLight"},
      {clGradientActiveCaption, "clGradientActiveCaption"},
      {clGradientInactiveCaption, "clGradientInactiveCaption"},
      {clMenuHighlight, "clMenuHighlight"},
      {clMenuBar, "clMenuBar"},
  }};
  return kColors;
}

std::string ColorToString(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  // Moves the old high byte $80 to $FF and keeps the index: 0x8000000F becomes 0xFF00000F,
  // clBtnFace. Index 25 has no name in the table, so 0x80000019 comes out as "$FF000019", in the
  // new form.
  if ((value & 0xFF000000u) == 0x80000000u) color = static_cast<TColor>(0xFF000000u | (value & 0x00FFFFFFu));
  if (auto name = IntToIdent(color, ColorIdents())) return std::string(*name);
  // Room for "$", eight digits and the terminating zero. The digits are padded, so RGB(1, 2, 3)
  // gives "$00030201".
  char text[12];
  std::snprintf(text, sizeof text, "$%.8X", static_cast<unsigned>(color));
  return text;
}

}  // namespace vcl

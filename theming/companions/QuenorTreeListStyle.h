/*
 * Replaces the grid pack's tree-list colours and drawing steps through virtual overrides, so a
 * tree list that holds this style through its base class gets the themed look. Colours come from
 * the getters, and each drawing method handles one piece on the device context or canvas it is
 * handed. The one piece of state is the border brush colour kept between calls.
 */
#pragma once
// The grid pack's tree-list style in the theme's colours and strips, read when each piece is drawn.
#include <optional>

#include "platform/vcl/grid/TdxTreeListStyle.h"

namespace theming {

class TQuenorTreeListStyle : public vcl::TdxTreeListStyle {
 public:
  vcl::TColor GetHighlightColor() override;
  vcl::TColor GetHighlightTextColor() override;
  vcl::TColor GetButtonHighlightColor() override;
  vcl::TColor GetButtonShadowColor() override;
  vcl::TColor GetHeaderSeparatorColor() override;
  // The shadow colour of the first call, kept.
  vcl::TColor GetBorderBrush() override;
  // ARect is a changeable reference here, in DrawFooter and in DrawInplaceBorder, so an override
  // can hand an altered rectangle back to its caller; the other drawing methods take it const.
  void DrawBandButton(vcl::HDC DC, vcl::TRect& ARect, vcl::TColor ABrush, bool ADown,
                      vcl::TdxHeaderButtonStyle AStyle) override;
  void DrawFooter(vcl::TCanvas& ACanvas, vcl::TRect& ARect, vcl::TColor ABrush) override;
  void DrawButton(vcl::TCanvas& ACanvas, const vcl::TRect& ARect, int YCenter, bool IsPlus) override;
  void DrawBorder(vcl::HDC DC, const vcl::TRect& ARect) override;
  void DrawSortedShape(vcl::HDC DC, const vcl::TRect& ARect, bool IsUp) override;
  void DrawFilterButton(vcl::HDC DC, const vcl::TRect& ARect, vcl::TdxHeaderDrawButtonState AState) override;
  void DrawFilterPanel(vcl::TCanvas& ACanvas, const vcl::TRect& ARect, vcl::TColor AColor, const vcl::TRect& ATextRect,
                       std::string_view AText, bool ABtnVisible, const vcl::TRect& ABtnRect, bool ABtnSelected,
                       bool ABtnPushed) override;
  void DrawGroupPanel(vcl::TCanvas& ACanvas, const vcl::TRect& ARect, vcl::TColor AHeaderBrush,
                      vcl::TColor APanelBrush) override;
  void DrawInplaceBorder(vcl::HDC DC, vcl::TRect& ARect, const vcl::TRect& AClientRect) override;
  void DrawInplaceButton(vcl::HDC DC, const vcl::TRect& ARect, vcl::TdxEditButtonKind AKind, bool APushed,
                         bool ASelected, bool ATransparent) override;
  // ATransparent and ATransparence are separate neighbouring flags of the same type, so swapping
  // them compiles without a word.
  void DrawSpinButton(vcl::HDC DC, const vcl::TRect& ARect, vcl::TdxEditButtonStyle BS, vcl::TColor ABrush,
                      bool APushed, bool ASelected, bool ATransparent, bool ATransparence, bool AEnabled,
                      bool AIsDown) override;

 private:
  // Empty until GetBorderBrush has stored a colour; the optional keeps "not asked yet" apart from
  // every real colour value.
  std::optional<vcl::TColor> FBorderBrush;
};

}  // namespace theming

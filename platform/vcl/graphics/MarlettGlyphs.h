#pragma once
// Inside the platform: the symbol font "Marlett" is not installed here, so the canvas draws the characters
// programs use from it ("0" minimise, "1" maximise, "2" restore, "3" and "4" arrows left and right, "r"
// close) as crisp vector glyphs in square cells as tall as the font's line.
#include <QPainter>
#include <string_view>

#include "platform/vcl/graphics/TFont.h"

namespace vcl::detail {

bool IsMarlett(const TFont& font);
// Every character takes one cell of lineHeight x lineHeight.
int MarlettTextWidth(std::string_view text, int lineHeight);
// The glyphs from the cell row's top-left corner, in the painter's pen colour.
void PaintMarlettText(QPainter& painter, QPoint origin, std::string_view text, int lineHeight, const QColor& color);

}  // namespace vcl::detail

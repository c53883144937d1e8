/*
 * Draws text in a symbol font as shapes: each byte of the text takes a square cell, lineHeight on
 * a side, and is painted by fills or pen strokes scaled to that cell. The width calculation and
 * the painting advance by the same cell, so they must change together.
 */
#include "platform/vcl/graphics/MarlettGlyphs.h"

#include <algorithm>

#include "platform/core/text/Text.h"

namespace vcl::detail {

namespace {

// A solid triangle pointing left or right, its tip column one pixel high, each further column two taller.
void Arrow(QPainter& painter, const QRect& cell, bool left, const QColor& color) {
  // At a height of 16 the depth is 4 and cx lies 8 from the left: the left arrow's tip is column 6
  // and it grows to 9, the right arrow's tip is column 9 and it grows back to 6, so both cover the
  // same columns.
  int depth = std::max(2, cell.height() / 4);
  int cx = cell.left() + cell.width() / 2, cy = cell.top() + cell.height() / 2;
  int tip = left ? cx - depth / 2 : cx + (depth - 1) / 2;
  for (int i = 0; i < depth; ++i) painter.fillRect(QRect(left ? tip + i : tip - i, cy - i, 1, 2 * i + 1), color);
}

void Box(QPainter& painter, const QRect& box, int top, const QColor& color) {
  painter.fillRect(QRect(box.left(), box.top(), box.width(), top), color);
  painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), color);
  painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), color);
  painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), color);
}

void Glyph(QPainter& painter, const QRect& cell, char character, const QColor& color) {
  int s = cell.height();
  // For s = 16 the stroke is 2 and the side 8, centred with a margin of 4; the minimums keep tiny
  // cells from losing their strokes.
  int stroke = std::max(1, s / 8);
  int side = std::max(4, s / 2);
  QRect centred(cell.left() + (s - side) / 2, cell.top() + (s - side) / 2, side, side);
  switch (character) {
    case '0':
      // QRect's bottom is the last row inside, hence the + 1.
      painter.fillRect(QRect(centred.left(), centred.bottom() - stroke + 1, side, stroke), color);
      break;
    case '1':
      Box(painter, centred, 2 * stroke, color);
      break;
    case '2': {
      int step = std::max(2, side / 4);
      QRect back = centred.adjusted(step, 0, 0, -step), front = centred.adjusted(0, step, -step, 0);
      // The window behind shows only where the front one does not cover it.
      painter.save();
      painter.setClipRegion(QRegion(cell).subtracted(QRegion(front)), Qt::IntersectClip);
      Box(painter, back, stroke, color);
      painter.restore();
      Box(painter, front, stroke, color);
      break;
    }
    case '3':
    case '4':
      Arrow(painter, cell, character == '3', color);
      break;
    case 'r': {
      QPen pen(color, stroke, Qt::SolidLine, Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(centred.topLeft(), centred.bottomRight());
      painter.drawLine(centred.topRight(), centred.bottomLeft());
      break;
    }
    // Other characters paint nothing but still take up their cell.
    default:
      break;
  }
}

}  // namespace

bool IsMarlett(const TFont& font) { return win::SameText(font.Name(), "Marlett"); }

int MarlettTextWidth(std::string_view text, int lineHeight) {
  return static_cast<int>(text.size()) * lineHeight;
}

void PaintMarlettText(QPainter& painter, QPoint origin, std::string_view text, int lineHeight, const QColor& color) {
  // Also puts back the pen that the 'r' glyph sets.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t i = 0; i < text.size(); ++i)
    Glyph(painter, QRect(origin.x() + static_cast<int>(i) * lineHeight, origin.y(), lineHeight, lineHeight), text[i],
          color);
  painter.restore();
}

}  // namespace vcl::detail

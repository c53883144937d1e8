// The canvas's text operations.
#include <QFontMetrics>
#include <QPainter>

#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/CanvasPaint.h"
#include "platform/vcl/graphics/MarlettGlyphs.h"
#include "platform/vcl/graphics/QtFont.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor ToQColor(TColor color) {
  TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Returns the byte offset after the UTF-8 character at i by stepping over continuation bytes
// (10xxxxxx): for the bytes C3 A9 41, offset 0 leads to 2. i must be below the text's size.
std::size_t NextCharacter(std::string_view text, std::size_t i) {
  do ++i;
  while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80);
  return i;
}

// One line of text with its cell's top-left corner at `origin` (device), inside `area`, with the marked
// characters underlined.
void PaintTextLine(detail::CanvasData& data, const TFont& font, TColor textColor, QPoint origin,
                   std::string_view text, const QRegion& area, std::span<const std::size_t> underlined = {}) {
  if (area.isEmpty() || text.empty()) return;
  QFont qfont = detail::ToQFont(font);
  QFontMetrics metrics(qfont);
  QPainter painter(&data.Image());
  painter.setClipRegion(area);
  painter.setFont(qfont);
  QColor color = ToQColor(textColor);
  painter.setPen(color);
  // Marlett text takes its own painter and returns here, so neither orientation nor underlines
  // apply to it.
  if (detail::IsMarlett(font)) {
    detail::PaintMarlettText(painter, origin, text, metrics.height(), color);
    return;
  }
  // Orientation counts tenths of a degree counterclockwise, while Qt turns clockwise for positive
  // angles, hence the minus: 900 becomes -90 and the text runs upwards. Moving before rotating
  // makes the cell's corner the pivot, after which the text starts at 0, 0.
  if (font.Orientation() != 0) {
    painter.translate(origin);
    painter.rotate(-font.Orientation() / 10.0);
    origin = QPoint(0, 0);
  }
  // Qt places text by its baseline, so the ascent is added to the cell's top.
  painter.drawText(QPoint(origin.x(), origin.y() + metrics.ascent()), ToQString(text));
  int underlineY = origin.y() + metrics.ascent() + metrics.underlinePos();
  // Offsets are byte positions in the text. Both edges come from measuring the prefix before and
  // through the character, so the line follows the spacing of the whole run.
  for (std::size_t offset : underlined) {
    int left = metrics.horizontalAdvance(ToQString(text.substr(0, offset)));
    int right = metrics.horizontalAdvance(ToQString(text.substr(0, NextCharacter(text, offset))));
    painter.fillRect(QRect(origin.x() + left, underlineY, right - left, std::max(1, metrics.lineWidth())), color);
  }
}

}  // namespace

// Needs only the font, no surface. Marlett widths come from the code that goes with its painter,
// so measured and drawn text agree.
TSize TCanvas::TextExtent(std::string_view text) {
  QFontMetrics metrics(detail::ToQFont(font_));
  if (detail::IsMarlett(font_)) return {detail::MarlettTextWidth(text, metrics.height()), metrics.height()};
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void TCanvas::ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text) {
  detail::WorldLayer layer(*data_);
  QRegion area = data_->DrawableArea();
  // Fills run before the text, which would otherwise be covered. This one takes the full
  // rectangle, whether or not ETO_CLIPPED narrows the text.
  if (rect && (options & ETO_OPAQUE)) detail::FillArea(*data_, data_->ToDevice(*rect), BkColor());
  if (rect && (options & ETO_CLIPPED)) area = area.intersected(data_->ToDevice(*rect));
  QPoint origin = data_->ToDevice(x, y);
  // Turned text gets no background, because the cell computed here is an upright rectangle.
  if (BkMode() == OPAQUE && font_.Orientation() == 0) {
    TSize extent = TextExtent(text);
    detail::FillArea(*data_, area.intersected(QRect(origin, QSize(extent.cx, extent.cy))), BkColor());
  }
  PaintTextLine(*data_, font_, TextColor(), origin, text, area);
  Changed();
}

// The pen moves by the unrotated width; empty text leaves it at (x, y).
void TCanvas::TextOut(int x, int y, std::string_view text) {
  ExtTextOut(x, y, 0, nullptr, text);
  MoveTo(x + TextWidth(text), y);
}

// The fill uses the background colour, not the brush's pattern.
void TCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text) {
  ExtTextOut(x, y, ETO_CLIPPED | (brush_.Style() != bsClear ? ETO_OPAQUE : 0), &rect, text);
}

int TCanvas::DrawText(std::string_view text, TRect& rect, unsigned format) {
  QFontMetrics metrics(detail::ToQFont(font_));
  const bool marlett = detail::IsMarlett(font_);
  // Layout measures with the same widths the painting uses, so line breaks and alignment fit what
  // is drawn.
  auto width = [&metrics, marlett](std::string_view run) {
    return marlett ? detail::MarlettTextWidth(run, metrics.height()) : metrics.horizontalAdvance(ToQString(run));
  };
  TTextPlacement layout = LayoutText(text, rect, format, width, metrics.height());
  // Returns before any drawing, so OnChange is not raised and the canvas needs no surface.
  if (format & DT_CALCRECT) {
    rect = layout.Needed;
    return layout.Height;
  }
  detail::WorldLayer layer(*data_);
  QRegion area = data_->DrawableArea();
  // With DT_NOCLIP lines may leave the rectangle but still stay within the drawable area.
  if (!(format & DT_NOCLIP)) area = area.intersected(data_->ToDevice(rect));
  for (const TTextLine& line : layout.Lines) {
    QPoint origin = data_->ToDevice(line.Left, line.Top);
    if (BkMode() == OPAQUE)
      detail::FillArea(*data_, area.intersected(QRect(origin, QSize(line.Width, metrics.height()))), BkColor());
    PaintTextLine(*data_, font_, TextColor(), origin, line.Text, area, line.Underlined);
  }
  Changed();
  return layout.Height;
}

TTextMetric TCanvas::GetTextMetrics() {
  QFont qfont = detail::ToQFont(font_);
  QFontMetrics metrics(qfont);
  TTextMetric result;
  result.tmAscent = metrics.ascent();
  result.tmDescent = metrics.descent();
  result.tmHeight = result.tmAscent + result.tmDescent;
  // The part of the height beyond the font's pixel size: ascent 13 and descent 3 at size 12 give
  // 4.
  result.tmInternalLeading = std::max(0, result.tmHeight - qfont.pixelSize());
  result.tmExternalLeading = std::max(0, metrics.leading());
  result.tmAveCharWidth = metrics.averageCharWidth();
  result.tmMaxCharWidth = metrics.maxWidth();
  return result;
}

TABC TCanvas::GetCharABCWidths(char32_t character) {
  QFontMetrics metrics(detail::ToQFont(font_));
  QString text = QString::fromUcs4(&character, 1);
  int advance = metrics.horizontalAdvance(text);
  // A character above U+FFFF takes two UTF-16 units and has no single QChar to ask bearings for,
  // so its whole advance is reported as ink.
  if (text.size() != 1) return {0, advance, 0};
  QChar ch = text.front();
  int a = metrics.leftBearing(ch), c = metrics.rightBearing(ch);
  // B is chosen so that A + B + C equals the advance. Negative bearings make the ink wider than
  // that: advance 8 with both bearings -1 gives B = 10.
  return {a, advance - a - c, c};
}

}  // namespace vcl

#pragma once
// Inside the platform: the world transforms a canvas draws exactly: quarter turns and mirrors (a 2 x 2
// matrix of 0 and +-1 with one non-zero per row and column) and whole-pixel offsets. A point maps as
// x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy; a pixel is the unit square right and below its
// point, so it maps onto exactly one pixel.
#include <QPoint>
#include <QRect>

namespace vcl::detail {

struct WorldTransform {
  int m11 = 1, m12 = 0, m21 = 0, m22 = 1;
  int dx = 0, dy = 0;

  bool Identity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
  // Whether the matrix is a quarter turn or mirror (or none).
  bool Exact() const {
    auto unit = [](int v) { return v == 1 || v == -1; };
    return (unit(m11) && unit(m22) && m12 == 0 && m21 == 0) || (unit(m12) && unit(m21) && m11 == 0 && m22 == 0);
  }

  QPoint Map(QPoint p) const { return {p.x() * m11 + p.y() * m21 + dx, p.x() * m12 + p.y() * m22 + dy}; }
  QPoint MapPixel(QPoint p) const {
    QPoint a = Map(p), b = Map(p + QPoint(1, 1));
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y())};
  }
  // The pixels a rectangle covers; empty rectangles stay empty.
  QRect MapRect(const QRect& rect) const {
    if (rect.isEmpty()) return {};
    QPoint a = Map(rect.topLeft()), b = Map(rect.topLeft() + QPoint(rect.width(), rect.height()));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
  }
  // Of an exact transform: its matrix is its transpose.
  WorldTransform Inverse() const {
    WorldTransform t{m11, m21, m12, m22, 0, 0};
    QPoint back = t.Map(QPoint(dx, dy));
    t.dx = -back.x();
    t.dy = -back.y();
    return t;
  }
  // This transform followed by `then`.
  WorldTransform Then(const WorldTransform& then) const {
    WorldTransform t{m11 * then.m11 + m12 * then.m21, m11 * then.m12 + m12 * then.m22,
                     m21 * then.m11 + m22 * then.m21, m21 * then.m12 + m22 * then.m22, 0, 0};
    QPoint offset = then.Map(QPoint(dx, dy));
    t.dx = offset.x();
    t.dy = offset.y();
    return t;
  }
};

}  // namespace vcl::detail

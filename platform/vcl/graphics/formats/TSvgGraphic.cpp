/*
 * Keeps an SVG drawing as its text together with a Qt renderer parsed from that text. Loading
 * blanks outside references first, parses the result and replaces the old drawing only when
 * parsing succeeds; assigning parses the kept text again, and saving writes that same filtered
 * text. Both drawing paths fit the document's default size into their target, so the width and
 * height set on the graphic play no part in that calculation.
 */
#include "platform/vcl/graphics/formats/TSvgGraphic.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <regex>

#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TSvgGraphic) {}

struct TSvgGraphic::Document {
  QSvgRenderer renderer;
};

namespace {

// Keeps references inside the document ("#id") and embedded data; any other reference becomes empty.
std::string WithoutExternalReferences(const std::string& text) {
  // Group 1 is the attribute name with its equals sign, group 2 the opening quote, which must also
  // close the value, and group 3 the target. So xlink:href="pic.png" comes out as xlink:href="",
  // while href="#a" is copied whole.
  static const std::regex reference(R"(((?:xlink:)?href\s*=\s*)(["'])([^"']*)\2)", std::regex::icase);
  std::string result;
  auto begin = std::sregex_iterator(text.begin(), text.end(), reference);
  std::size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const auto& match = *it;
    std::string target = match[3].str();
    bool internal = target.empty() || target[0] == '#' || target.rfind("data:", 0) == 0;
    result.append(text, last, static_cast<std::size_t>(match.position(0)) - last);
    result += internal ? match[0].str() : match[1].str() + match[2].str() + match[2].str();
    last = static_cast<std::size_t>(match.position(0) + match.length(0));
  }
  result.append(text, last, std::string::npos);
  return result;
}

// The fitted rectangle, rounded to whole pixels.
QRect Fit(const QSizeF& size, const QRect& area) {
  // A document without a positive size has no proportions to keep and could divide by zero below,
  // so it gets the whole area.
  if (size.width() <= 0 || size.height() <= 0) return area;
  double scale = std::min(area.width() / size.width(), area.height() / size.height());
  double w = size.width() * scale, h = size.height() * scale;
  double x = area.left() + (area.width() - w) / 2, y = area.top() + (area.height() - h) / 2;
  // Rounds the edges and takes the size from their difference. A 200 x 100 document in a 100 x 100
  // area at (0, 0) gets scale 0.5 and becomes 100 x 50 at y = 25.
  int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
  return QRect(left, top, static_cast<int>(std::lround(x + w)) - left, static_cast<int>(std::lround(y + h)) - top);
}

}  // namespace

TSvgGraphic::TSvgGraphic() = default;
TSvgGraphic::~TSvgGraphic() = default;

void TSvgGraphic::Assign(const TPersistent& source) {
  if (auto* other = dynamic_cast<const TSvgGraphic*>(&source)) {
    data_ = other->data_;
    document_ = std::make_unique<Document>();
    // The text was already filtered when the other graphic loaded it. Text that does not parse,
    // such as that of an empty source, leaves an invalid renderer, which Empty reports.
    document_->renderer.load(QByteArray::fromStdString(data_));
    width_ = other->width_;
    height_ = other->height_;
    documentDpi_ = other->documentDpi_;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

bool TSvgGraphic::Empty() const { return !document_ || !document_->renderer.isValid(); }

void TSvgGraphic::SetWidth(int width) {
  width_ = width;
  Changed();
}

void TSvgGraphic::SetHeight(int height) {
  height_ = height;
  Changed();
}

void TSvgGraphic::LoadFromStream(win::TStream& stream) {
  std::int64_t available = stream.Size() - stream.Position();
  std::string text(static_cast<std::size_t>(std::max<std::int64_t>(0, available)), '\0');
  if (!text.empty()) stream.ReadBuffer(text.data(), static_cast<std::int64_t>(text.size()));
  auto document = std::make_unique<Document>();
  std::string safe = WithoutExternalReferences(text);
  // Throws before any member changes, so a failed load keeps the former drawing.
  if (!document->renderer.load(QByteArray::fromStdString(safe))) throw EInvalidGraphic("Invalid SVG document");
  QSize size = document->renderer.defaultSize();
  data_ = std::move(safe);
  document_ = std::move(document);
  width_ = size.width();
  height_ = size.height();
  documentDpi_ = 96;
  Changed();
}

void TSvgGraphic::SaveToStream(win::TStream& stream) {
  stream.WriteBuffer(data_.data(), static_cast<std::int64_t>(data_.size()));
}

void TSvgGraphic::RenderTo(TBitmap& bitmap, int left, int top) const {
  auto& data = bitmap.Canvas().Data();
  QImage& image = data.Image();
  QPainter painter(&image);
  // Source mode overwrites the pixels; blending transparent over them would leave them as they
  // were. This runs before the Empty test, so an empty drawing still clears the bitmap.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(image.rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (Empty()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  QRect area(left, top, bitmap.Width() - left, bitmap.Height() - top);
  document_->renderer.render(&painter, QRectF(Fit(document_->renderer.defaultSize(), area)));
}

void TSvgGraphic::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty() || rect.Width() <= 0 || rect.Height() <= 0) return;
  auto& data = canvas.Data();
  QImage& image = data.Image();
  QPainter painter(&image);
  // The painter is opened on the bare image, so the canvas's clipping and coordinate mapping have
  // to be brought in from its data.
  painter.setClipRegion(data.DrawableArea());
  painter.setRenderHint(QPainter::Antialiasing);
  document_->renderer.render(&painter, QRectF(Fit(document_->renderer.defaultSize(), data.ToDevice(rect))));
}

}  // namespace vcl

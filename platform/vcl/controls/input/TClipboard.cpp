/*
 * Puts text and images on the Qt clipboard and reads them back. Outside an Open and Close pair a
 * write goes to the clipboard at once; inside one, writes gather in a single QMimeData that the
 * outermost Close hands over. Reads ask the clipboard itself, so they do not see what is still
 * being gathered.
 */
#include "platform/vcl/controls/input/TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/Surface.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace vcl {

namespace {

QClipboard& System() {
  // The clipboard is reached through the application object, so that has to exist first.
  EnsureGuiApplication();
  return *QGuiApplication::clipboard();
}

}  // namespace

struct TClipboard::Pending {
  QMimeData* data = new QMimeData;
};

void TClipboard::Open() {
  if (openCount_++ == 0) pending_ = new Pending;
}

void TClipboard::Close() {
  // A Close without an Open does nothing. With two Opens the first Close takes the count from 2 to
  // 1 and returns, the second reaches 0 and goes on.
  if (openCount_ == 0 || --openCount_ > 0) return;
  Pending* pending = pending_;
  // Cleared before the handover, so a write made in answer to the clipboard's change goes straight
  // to the clipboard.
  pending_ = nullptr;
  System().setMimeData(pending->data);  // the clipboard takes the data
  delete pending;
}

std::string TClipboard::AsText() const { return System().text().toStdString(); }

void TClipboard::SetAsText(std::string_view text) {
  QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (pending_)
    pending_->data->setText(value);
  else
    System().setText(value);
}

void TClipboard::SetImage(TBitmap& bitmap) {
  QImage image = bitmap.Surface().image.convertToFormat(QImage::Format_ARGB32);
  if (pending_)
    pending_->data->setImageData(image);
  else
    System().setImage(image);
}

bool TClipboard::GetImage(TBitmap& bitmap) const {
  const QMimeData* data = System().mimeData();
  if (!data || !data->hasImage()) return false;
  QImage image = qvariant_cast<QImage>(data->imageData());
  bitmap.SetSize(image.width(), image.height());
  // The pixels are converted to the format the bitmap's surface already has after SetSize.
  bitmap.Surface().image = image.convertToFormat(bitmap.Surface().image.format());
  return true;
}

bool TClipboard::HasFormat(UINT format) const {
  const QMimeData* data = System().mimeData();
  if (!data) return false;
  switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT: return data->hasText();
    case CF_BITMAP: return data->hasImage();
    case CF_HDROP: return data->hasUrls();
    default: return false;
  }
}

void TClipboard::Clear() { System().clear(); }

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace vcl

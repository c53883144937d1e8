/*
 * Passes text and format questions through to Qt's clipboard and keeps no copy, so each call sees
 * what the desktop holds at that moment.
 */
#include "platform/vcl/controls/TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/vcl/forms/GuiApplication.h"

namespace vcl {

namespace {

QClipboard& System() {
  // QGuiApplication::clipboard() needs a living application object, so this comes first.
  EnsureGuiApplication();
  return *QGuiApplication::clipboard();
}

}  // namespace

std::string TClipboard::AsText() const { return System().text().toStdString(); }

void TClipboard::SetAsText(std::string_view text) {
  // The length goes along because a string_view need not end in a zero byte.
  System().setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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

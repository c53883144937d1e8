#pragma once
// The desktop's clipboard: text in and out, and which formats it holds.
#include <string>
#include <string_view>

#include "platform/vcl/desktop/Messages.h"

namespace vcl {

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_HDROP = 15;

class TBitmap;

class TClipboard {
 public:
  // Between Open and Close, what is put on the clipboard goes there together at Close, so a text and
  // its picture arrive as one content. Opens nest.
  void Open();
  void Close();
  std::string AsText() const;
  void SetAsText(std::string_view text);
  // An image (CF_BITMAP): the bitmap's pixels.
  void SetImage(TBitmap& bitmap);
  // False when the clipboard holds no image.
  bool GetImage(TBitmap& bitmap) const;
  // CF_TEXT and CF_UNICODETEXT for text, CF_BITMAP for an image, CF_HDROP for files.
  bool HasFormat(UINT format) const;
  void Clear();

 private:
  int openCount_ = 0;
  struct Pending;
  Pending* pending_ = nullptr;
};

// The process's clipboard; needs the GUI application, which it creates when there is none.
TClipboard& Clipboard();

}  // namespace vcl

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

class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(std::string_view text);
  // CF_TEXT and CF_UNICODETEXT for text, CF_BITMAP for an image, CF_HDROP for files.
  bool HasFormat(UINT format) const;
  void Clear();
};

// The process's clipboard; needs the GUI application, which it creates when there is none.
TClipboard& Clipboard();

}  // namespace vcl

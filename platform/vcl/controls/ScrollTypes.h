#pragma once
// Scroll bars as the class library and the desktop's API describe them: kinds, scroll codes, the
// scroll-bar messages and their SCROLLINFO record.
#include <cstdint>
#include <functional>

#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/desktop/Messages.h"

namespace vcl {

class TObject;

VCL_ENUM(TScrollBarKind, sbHorizontal, sbVertical)
VCL_ENUM(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll)

using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

inline constexpr std::uint32_t SIF_RANGE = 0x0001;
inline constexpr std::uint32_t SIF_PAGE = 0x0002;
inline constexpr std::uint32_t SIF_POS = 0x0004;
inline constexpr std::uint32_t SIF_TRACKPOS = 0x0010;
inline constexpr std::uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  std::uint32_t cbSize = sizeof(SCROLLINFO);
  std::uint32_t fMask = 0;
  int nMin = 0;
  int nMax = 0;
  std::uint32_t nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

}  // namespace vcl

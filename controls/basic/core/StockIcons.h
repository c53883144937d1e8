#pragma once
// The desktop's stock icons the controls show; of them only the elevation shield is kept.
#include <memory>

namespace vcl {
class TIcon;
}

namespace xp {

inline constexpr int SIID_SHIELD = 77;

// The stock icon at the small-icon size (SM_CXSMICON) or, with large, the icon size (SM_CXICON); null
// before Windows Vista and for an icon that is not kept. The caller owns it.
std::unique_ptr<vcl::TIcon> GetShellStockIcon(int stockIconId, bool large);

}  // namespace xp

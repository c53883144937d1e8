/*
 * Builds the shield icon, setting width and height from the system metrics before the image is
 * loaded from its resource. Other requests return null before an icon is created.
 */
#include "controls/basic/core/StockIcons.h"

#include "controls/basic/core/WindowsVersionTests.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/formats/TIcon.h"

namespace xp {

std::unique_ptr<vcl::TIcon> GetShellStockIcon(int stockIconId, bool large) {
  if (!IsWindowsVistaOrLater() || stockIconId != SIID_SHIELD) return nullptr;
  auto icon = std::make_unique<vcl::TIcon>();
  icon->SetWidth(vcl::GetSystemMetrics(large ? vcl::SM_CXICON : vcl::SM_CXSMICON));
  icon->SetHeight(vcl::GetSystemMetrics(large ? vcl::SM_CYICON : vcl::SM_CYSMICON));
  icon->LoadFromResourceName("SHIELD");
  return icon;
}

}  // namespace xp

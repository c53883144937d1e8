#pragma once
// An extension record made from the application registry's product and one of its versions; nil
// texts of the wire become empty ones.
#include <memory>

#include "engine/schema/ProductExtension.h"
#include "webservices/proxies/ExtensionManagerService.h"

namespace quenor::engine {

// Every field but the icons, which the caller fetches from where it keeps them.
std::unique_ptr<TProductExtension> NewExtensionFromProduct(const ws::TASR_Product& Product,
                                                           const ws::TASR_ProductVersion& Version);

}  // namespace quenor::engine

#pragma once
// The class library's Currency: a fixed-point number with four decimals, held as ten-thousandths.
#include <compare>
#include <cstdint>

namespace ws {

struct Currency {
  std::int64_t TenThousandths = 0;
  friend auto operator<=>(const Currency&, const Currency&) = default;
};

}  // namespace ws

#pragma once
#include <string>

#include "platform/core/text/DateTime.h"

namespace rt {

// "hh:nn:ss.zzz" with the locale's time separator.
std::string FormatTimeStamp(win::TDateTime time);

}  // namespace rt

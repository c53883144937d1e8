/*
 * Formats a time of day down to the millisecond.
 */
#include "runtime/text/DateTimeUtils.h"

#include "platform/core/text/DateTimeFormat.h"

namespace rt {

std::string FormatTimeStamp(win::TDateTime time) { return win::FormatDateTime("hh:nn:ss.zzz", time); }

}  // namespace rt

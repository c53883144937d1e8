/*
 * Gives only the time of day, down to milliseconds; the date is dropped.
 */
#include "runtime/DateTimeUtils.h"

#include "platform/core/DateTimeFormat.h"

namespace rt {

std::string FormatTimeStamp(win::TDateTime time) { return win::FormatDateTime("hh:nn:ss.zzz", time); }

}  // namespace rt

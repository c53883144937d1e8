#pragma once
// The system's one log. Once StartLogger has run, each call formats one line (local time, thread,
// indentation, text), queues it and returns; the log thread appends the queued lines to the log file in
// batches at most every 3 seconds, at once after an error line or a FlushLog, and writes everything left
// when the logger stops. Before StartLogger
// (and in the extension library, which never starts it) each bare text goes to the log callback, or is
// dropped without one.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/text/DateTime.h"
#include "runtime/text/Format.h"

namespace rt {

// Levels: 0 for exception and operating-system error lines, 2 for the others. The level is the
// indentation in blanks; lines of level 1 or less also reach the callback once written to the file.
inline constexpr int kLogLevelError = 0;
inline constexpr int kLogLevelNormal = 2;

using TLogCallback = std::function<void(std::string_view line)>;

// logLocation is the log folder; an empty logFileName names the file after the executable with ".log".
// A second start while the logger runs changes nothing.
void StartLogger(std::string_view logLocation, std::string_view logFileName = {});
// Writes every queued line and ends the log thread. The wait is bounded: a file that stays
// unwritable loses its last lines instead of holding the program. Lines logged afterwards are
// treated as before StartLogger.
void StopLogger();

// Returns once every line logged so far is in the file (waiting at most 2 seconds); the installer calls
// it at each step and before each question, so a run that is killed leaves its log up to there.
void FlushLog();

void Log(std::string_view text, int level = kLogLevelNormal);
void LogFmt(std::string_view format, std::initializer_list<FormatArg> args, int level = kLogLevelNormal);
// "%s|%s"
void LogPair(std::string_view text1, std::string_view text2, int level = kLogLevelNormal);
// The context and the system's message for the calling thread's last error.
void LogLastError(std::string_view context, int level = kLogLevelError);
// Inside a handler: the context, the class name of the exception being handled and its message as
// "<context>|<class>|<clRed><message><endcolor>".
void LogException(std::string_view context, int level = kLogLevelError);

// Installs the callback, or removes it with an empty one; a removed callback is never called again.
void SetLogCallback(TLogCallback callback);

// One line of the log file without its line break: "dd/mm/yyyy hh:nn:ss:zzz(%5x):" + level blanks + text.
std::string FormatLogLine(win::TDateTime localTime, std::uint32_t threadId, int level, std::string_view text);

// Cuts a log file that has grown past 52,428,800 bytes to the lines that end within its last
// 26,214,400 bytes (by way of a ".old" file, removed afterwards). The writer runs it before each batch.
void RotateLogFile(std::string_view fileName);

}  // namespace rt

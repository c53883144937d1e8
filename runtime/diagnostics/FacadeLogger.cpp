/*
 * Gates each static log call on one shared constant state, and reaches the module logger only
 * behind that gate, because the pointer is null while the facade is off.
 */
#include "runtime/diagnostics/FacadeLogger.h"

namespace rt {

namespace {

// Without a host log manager the module logger never exists and the facade stays off.
struct Facade {
  bool enabled = false;
  TLogLevel level = TLogLevel::llFatal;
  ComPtr<ILogger> moduleLogger;
};

const Facade& State() {
  static const Facade facade;
  return facade;
}

}  // namespace

bool TLogger::IsLogEnabled(TLogLevel level) { return State().enabled && level <= State().level; }

void TLogger::Log(TLogLevel level, std::string_view message) {
  if (IsLogEnabled(level)) State().moduleLogger->Log(level, message);
}

void TLogger::Log(TLogLevel level, std::string_view format, std::initializer_list<FormatArg> args) {
  // The level is tested before Format runs, so a suppressed message costs no formatting.
  if (IsLogEnabled(level)) State().moduleLogger->Log(level, Format(format, args));
}

void TLogger::LogStartProcess(std::string_view processName, std::string_view description, TLogLevel level) {
  if (State().enabled) State().moduleLogger->LogStartProcess(processName, description, level);
}

// Tests only the switch, not the level, which is passed on for the logger to judge; while off, the
// result is 0.
std::int64_t TLogger::LogStopProcess(std::string_view processName, std::string_view description, TLogLevel level) {
  return State().enabled ? State().moduleLogger->LogStopProcess(processName, description, level) : 0;
}

ComPtr<ILogger> TLogger::CreateLogger(std::string_view) { return CreateInterfaced<TDummyLogger>(); }

}  // namespace rt

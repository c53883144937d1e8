/*
 * Declares two ways to log by level: static calls on TLogger, which share one switch and
 * threshold, and ILogger objects obtained from CreateLogger. The static shorthands fix a level and
 * pass through Log, so the filter sits in one place. An ILogger takes its calls directly, without
 * that filter.
 */
#pragma once
// The levelled log facade that a host program's log manager would serve. Without a host (always so
// here) it stays switched off and every call returns at once; the file log is Logger.h.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "runtime/text/Format.h"
#include "runtime/host/Interfaces.h"

namespace rt {

// Ordered from most to least severe, and the order is the filter: a level passes when it is not
// greater than the threshold. With llWarn (2) as threshold, llError (1) passes and llInfo (3) does
// not. Inserting or reordering values changes what passes.
enum class TLogLevel { llFatal, llError, llWarn, llInfo, llDebug, llTrace };

class ILogger : public IInterface {
 public:
  // The Iid stands for this exact set and order of methods, as COM callers bind to positions in
  // the table; a changed layout needs a new Iid.
  static constexpr IID Iid = win::MakeGUID("{1B7CE928-5291-467C-9543-AE811B6854DE}");
  virtual void Log(TLogLevel level, std::string_view message) = 0;
  virtual void Info(std::string_view message) = 0;
  virtual void Debug(std::string_view message) = 0;
  virtual void Trace(std::string_view message) = 0;
  virtual void Warn(std::string_view message) = 0;
  virtual void Error(std::string_view message) = 0;
  virtual void Fatal(std::string_view message) = 0;
  virtual void LogStartProcess(std::string_view processName, std::string_view description, TLogLevel level) = 0;
  virtual std::int64_t LogStopProcess(std::string_view processName, std::string_view description,
                                      TLogLevel level) = 0;
};

// Ignores everything.
class TDummyLogger : public TInterfacedObject<ILogger, IAgileObject> {
 public:
  void Log(TLogLevel, std::string_view) override {}
  void Info(std::string_view) override {}
  void Debug(std::string_view) override {}
  void Trace(std::string_view) override {}
  void Warn(std::string_view) override {}
  void Error(std::string_view) override {}
  void Fatal(std::string_view) override {}
  void LogStartProcess(std::string_view, std::string_view, TLogLevel) override {}
  // Returns 0, the same result TLogger::LogStopProcess gives while switched off.
  std::int64_t LogStopProcess(std::string_view, std::string_view, TLogLevel) override { return 0; }
};

class TLogger {
 public:
  static bool IsLogEnabled(TLogLevel level);
  static void Log(TLogLevel level, std::string_view message);
  // The arguments in the list are evaluated by the caller even when the level is suppressed; only
  // the formatting is saved. Guard costly arguments with IsLogEnabled.
  static void Log(TLogLevel level, std::string_view format, std::initializer_list<FormatArg> args);
  static void Info(std::string_view message) { Log(TLogLevel::llInfo, message); }
  static void Debug(std::string_view message) { Log(TLogLevel::llDebug, message); }
  static void Trace(std::string_view message) { Log(TLogLevel::llTrace, message); }
  static void Warn(std::string_view message) { Log(TLogLevel::llWarn, message); }
  static void Error(std::string_view message) { Log(TLogLevel::llError, message); }
  static void Fatal(std::string_view message) { Log(TLogLevel::llFatal, message); }
  static void Info(std::string_view format, std::initializer_list<FormatArg> args) { Log(TLogLevel::llInfo, format, args); }
  static void Debug(std::string_view format, std::initializer_list<FormatArg> args) { Log(TLogLevel::llDebug, format, args); }
  static void Trace(std::string_view format, std::initializer_list<FormatArg> args) { Log(TLogLevel::llTrace, format, args); }
  static void Warn(std::string_view format, std::initializer_list<FormatArg> args) { Log(TLogLevel::llWarn, format, args); }
  static void Error(std::string_view format, std::initializer_list<FormatArg> args) { Log(TLogLevel::llError, format, args); }
  static void Fatal(std::string_view format, std::initializer_list<FormatArg> args) { Log(TLogLevel::llFatal, format, args); }
  // Unlike Log, the start and stop calls are not filtered by level here.
  static void LogStartProcess(std::string_view processName, std::string_view description, TLogLevel level);
  static std::int64_t LogStopProcess(std::string_view processName, std::string_view description, TLogLevel level);
  // A logger for a named source: the host's, or a TDummyLogger without a host.
  static ComPtr<ILogger> CreateLogger(std::string_view source);
};

}  // namespace rt

/*
 * Sorts exceptions into internal faults, which get a text report, and ordinary failures, whose
 * message is shown or kept as soft error information. FirstChanceException is meant to run first
 * in a handler and stores what it captured. The handlers that follow check IsErrorInfoSet and
 * report only when nothing is stored yet. ReportException also writes its report to the log, line
 * by line.
 */
#include "runtime/diagnostics/ExceptionReporting.h"

#include <new>
#include <sstream>

#include "platform/core/text/DateTimeFormat.h"
#include "platform/core/process/Process.h"
#include "platform/core/text/Text.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/HostBridges.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/files/ProductLayout.h"

namespace rt {

namespace {

// Descendants of a listed class match too: EOleException is internal through EOleError, while
// EConvertError has no listed ancestor and stays an ordinary failure.
constexpr const char* kInternalClasses[] = {
    "EExternal",       "EHeapException", "EOSError",        "EResNotFound", "EListError",
    "EStringListError", "EInvalidOperation", "EThread",       "EIntfCastError", "EOutOfResources",
    "EOleError",       "EPTStgException", "EInvalidAccessToObject", "bad_alloc"};

const std::pair<std::uint32_t, const char*> kSystemExceptions[] = {
    {0xC0000005, "Access Violation"},       {0xC0000006, "In Page Error"},
    {0xC0000008, "Invalid Handle"},         {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"}, {0xC000008E, "Float Divide By Zero"},
    {0xC000008F, "Float Inexact Result"},   {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},         {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},        {0xC0000094, "Integer Divide By Zero"},
    {0xC0000095, "Integer Overflow"},       {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"}};

// ApplyExtendedInfo searches for the line break and "thread $" written here to place a call stack,
// so change both together.
std::string Report(std::string_view className, std::string_view message, const void* address, std::uint32_t threadId) {
  std::ostringstream report;
  report << "date/time          : " << win::FormatDateTime("yyyy-mm-dd hh:nn:ss:zzz", win::Now()) << "\r\n"
         << "executable         : " << GetModulePath() << "\r\n"
         << "exception class    : " << className << "\r\n"
         << "exception message  : " << message << "\r\n"
         << "exception address  : " << Format("%p", {address}) << "\r\n"
         << "\r\nthread $" << Format("%x", {threadId}) << ":\r\n"
         << "(no call stack)";
  return report.str();
}

// The text between the tags, when the closing tag follows the opening one.
std::string Between(std::string_view text, std::string_view open, std::string_view close) {
  auto start = text.find(open);
  if (start == std::string_view::npos) return {};
  // For "<a>xy</a>" the start moves from 0 to 3 and the closing tag is found at 5, which leaves
  // "xy".
  start += open.size();
  auto end = text.find(close, start);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(start, end - start));
}

const EOleException* OleExceptionOf(const std::exception_ptr& error) {
  // Rethrowing a null exception_ptr is undefined, so it has to be turned away here.
  if (!error) return nullptr;
  try {
    // An exception_ptr does not expose its object, so it is thrown again and the catch clauses
    // sort it by type.
    std::rethrow_exception(error);
  } catch (const EOleException& e) {
    return &e;  // the object lives as long as the exception_ptr holds it
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

bool IsInternalException(const std::type_info& type) {
  for (const char* name : kInternalClasses)
    if (InheritsFromClassName(type, name)) return true;
  // A host whose client says every exception is internal does not exist here.
  return false;
}

bool IsInternalException(const std::exception_ptr& error) {
  const std::type_info* type = ExceptionTypeOf(error);
  // Without a type the answer is false, so the callers treat the exception as an ordinary failure.
  return type && IsInternalException(*type);
}

std::string SystemExceptionName(std::uint32_t code) {
  for (auto [known, name] : kSystemExceptions)
    if (known == code) return name;
  // The code is padded to eight hexadecimal digits: 5 gives "Error (00000005)".
  return Format("Error (%.8x)", {code});
}

std::string BuildCrashReport(const std::exception_ptr& error, const void* address, bool /*showWaitBox*/,
                             std::uint32_t threadId) {
  // No please-wait box and no thread list exist without the host; the report is built all the same.
  BeginExceptionHandling();
  // An exception without a known type still gets a report, with the class name left empty.
  std::string className = ExceptionTypeOf(error) ? ClassNameOf(*ExceptionTypeOf(error)) : std::string();
  std::string report = Report(className, ExceptionMessageOf(error), address, threadId);
  EndExceptionHandling();
  return report;
}

// Does not look at IsErrorInfoSet itself; the handlers below test it before they call.
void ReportException(const std::exception_ptr& error, const void* address, bool showWaitBox) {
  std::string report = BuildCrashReport(error, address, showWaitBox, win::GetCurrentThreadId());
  std::string message = ExceptionMessageOf(error);
  SetErrorInfo(message, report, address);
  // No host takes the report, so it stays in the log.
  LogPair("Internal fault", message, kLogLevelError);
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    // Report lines end in "\r\n" and getline cuts only at "\n". With the "\r" left on, a blank
    // line would not be empty and would be logged.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) Log(line, kLogLevelError);
  }
}

void OnApplicationException(std::exception_ptr error) {
  if (!error) return;
  if (IsInternalException(error)) {
    // A fault already stored by the first-chance capture is not reported again, and it still shows
    // no error box.
    if (IsErrorInfoSet() == 0) ReportException(error, nullptr, !IsTestMode());
    return;  // the host would handle it; none shows anything here
  }
  ShowError(ExceptionMessageOf(error));
}

// Makes no split between internal and ordinary: whatever escapes everything is reported unless
// error information is already set.
void OnUnhandledException(const std::exception_ptr& error, const void* address) {
  if (IsErrorInfoSet() == 0) ReportException(error, address, !IsTestMode());
}

void InstallExceptionHandlers() {
  // The static is initialized once, so a repeated call installs nothing. Setting the handler again
  // would return this same handler as the previous one, and it would then call itself without end.
  static std::terminate_handler previous = std::set_terminate([] {
    // Terminate can also run with no exception in flight, for example when a joinable thread is
    // destroyed; then there is nothing to report.
    if (auto error = std::current_exception()) {
      FirstChanceException(error);
      OnUnhandledException(error, nullptr);
    }
    if (previous) previous();
    // A terminate handler must not return, so this covers a missing previous handler or one that
    // comes back.
    std::abort();
  });
}

void RecordFirstChanceException(const std::exception_ptr& error, const void* address) {
  if (!error || IsErrorInfoSet() != 0) return;
  std::string message = ExceptionMessageOf(error);
  // In test mode ordinary failures skip this branch and get a full report as internal faults do.
  if (!IsInternalException(error) && !IsTestMode()) {
    SetSoftErrorInfo(message);
    return;
  }
  std::string report = BuildCrashReport(error, address, !IsTestMode(), win::GetCurrentThreadId());
  // Has to come before SetErrorInfo, so that the stored report already holds the external module
  // and call stack.
  TExceptionInformationReader::ApplyExtendedInfo(error, report);
  SetErrorInfo(message, report, address);
}

std::function<void(const std::exception_ptr& error, const void* address)> FirstChanceExceptionRoutine =
    &RecordFirstChanceException;

void FirstChanceException(const std::exception_ptr& error) {
  // The capture must never turn the handler's own work into a second failure.
  try {
    // An empty routine is allowed and simply turns the capture off.
    if (FirstChanceExceptionRoutine) FirstChanceExceptionRoutine(error, nullptr);
  } catch (...) {
  }
}

void RecordSystemException(std::uint32_t code, const void* address) {
  if (IsErrorInfoSet() != 0) return;
  // No exception object exists here, so the class name stays empty and the code's name serves as
  // the message: 0xC0000094 gives "Integer Divide By Zero".
  std::string report = Report("", SystemExceptionName(code), address, win::GetCurrentThreadId());
  SetErrorInfo(SystemExceptionName(code), report, address);
}

void TExceptionInformationReader::ApplyExtendedInfo(const std::exception_ptr& error, std::string& report) {
  // The search runs on an upper-case copy, so names match in any letter case while the report
  // keeps its own spelling.
  std::string upper = win::AsciiUpperCase(report);
  if (upper.find("QUENOR.PCB.DATAMODEL.X") != std::string::npos)
    report = "external module   : Quenor.PCB.DataModel.X.dll\r\n" + report;
  else if (upper.find("PONDEREL") != std::string::npos)
    report = "external module   : Ponderel.dll\r\n" + report;
  const EOleException* ole = OleExceptionOf(error);
  if (!ole) return;
  std::string module = Between(ole->Source, "<ExceptionModule>", "</ExceptionModule>");
  // Line breaks are removed so that the module name stays on a single line of the report.
  std::erase_if(module, [](char c) { return c == '\r' || c == '\n'; });
  // Goes above a module line added by the name search, so a report can carry two.
  if (!module.empty()) report = "external module   : " + module + "\r\n" + report;
  std::string stack = Between(ole->Source, "<CallStack>", "</CallStack>");
  if (stack.empty()) return;
  // The match starts at the blank line before the thread section. The stack goes in there with its
  // own line breaks, which leaves one blank line above it and one below.
  auto place = report.find("\r\nthread $");
  if (place == std::string::npos) report += "\r\n\r\n" + stack;
  else report.insert(place, "\r\n" + stack + "\r\n");
}

std::string TExceptionInformationReader::GetExtendedInfo(const std::exception_ptr& error, std::string_view report) {
  // Works on a copy, so the caller's report stays unchanged.
  std::string result(report);
  ApplyExtendedInfo(error, result);
  return result;
}

}  // namespace rt

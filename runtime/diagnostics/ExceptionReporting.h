#pragma once
// The split of exceptions that reach the top of the program, or a catch-all handler, into internal
// faults (crashes that deserve a report) and ordinary failures (whose message the user reads). A
// report goes to the host's error-info service; no host takes it here, so it is written to the log.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace rt {

// Internal: the class or an ancestor is one of the class library's and the system's fault classes
// (EExternal, EHeapException, EOSError, EResNotFound, EListError, EStringListError, EInvalidOperation,
// EThread, EIntfCastError, EOutOfResources, EOleError, EPTStgException, EInvalidAccessToObject, compared
// by name) or the C++ heap failure bad_alloc.
bool IsInternalException(const std::type_info& type);
bool IsInternalException(const std::exception_ptr& error);

// "Access Violation" for 0xC0000005 and the other system exception codes; "Error (XXXXXXXX)" otherwise.
std::string SystemExceptionName(std::uint32_t code);

// A text report of an exception (or none), the address it was raised at and the thread.
std::string BuildCrashReport(const std::exception_ptr& error, const void* address, bool showWaitBox,
                             std::uint32_t threadId);
// Builds the report and hands it to the host's error-info service; without a host it is logged.
void ReportException(const std::exception_ptr& error, const void* address, bool showWaitBox);

// For the main loop's exception event: an internal fault is reported and not shown; any other
// exception is shown in the error box with the caption "Error".
void OnApplicationException(std::exception_ptr error);
// For an exception that escapes everything: reported before the run time ends the program.
void OnUnhandledException(const std::exception_ptr& error, const void* address);
// Sends exceptions that escape everything to OnUnhandledException (the terminate handler).
void InstallExceptionHandlers();

// The first-chance capture before a catch-all handler: an ordinary failure becomes the host's soft
// error information (outside test mode), anything else a report; a system exception without an object
// is named by SystemExceptionName.
void RecordFirstChanceException(const std::exception_ptr& error, const void* address);
void RecordSystemException(std::uint32_t code, const void* address);

// The first call of every catch-all handler of the program (the event loop's and the application's
// exception handlers, the named threads' wrapper, the handler of exceptions that escape everything) for
// the exception it caught, before it handles it.
void FirstChanceException(const std::exception_ptr& error);
// What FirstChanceException runs: RecordFirstChanceException unless replaced (tests watch with it).
extern std::function<void(const std::exception_ptr& error, const void* address)> FirstChanceExceptionRoutine;

class TExceptionInformationReader {
 public:
  // Puts the external module named by the report ("Quenor.PCB.DataModel.X", "Ponderel") and the .NET
  // side's module and call stack carried in an EOleException's source text into the report.
  static void ApplyExtendedInfo(const std::exception_ptr& error, std::string& report);
  static std::string GetExtendedInfo(const std::exception_ptr& error, std::string_view report);
};

}  // namespace rt

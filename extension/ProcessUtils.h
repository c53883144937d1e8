#pragma once
// A console program started with its standard output and error fed line by line to a logger while it is
// waited for, optionally in a job that dies with this process; and the process snapshot.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/process/Job.h"
#include "platform/core/process/Process.h"
#include "platform/core/process/ProcessSnapshot.h"
#include "runtime/host/Interfaces.h"

namespace quenor::extension {

class ILogger : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{6B0E3C2A-8F41-4D7E-9A15-3C2D7E41B0A1}");
  virtual void WriteLine(std::string_view line) = 0;
  // The run is over: the process ended or the wait failed.
  virtual void EndOutput() = 0;
  // A process is about to be started.
  virtual void BeginOutput() = 0;
};

class IProcess : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{6B0E3C2A-8F41-4D7E-9A15-3C2D7E41B0A2}");
  // environment: "name=value" entries separated by NUL characters or line breaks, set over this
  // process's variables.
  virtual void Start(std::string_view application, std::string_view parameters, bool hidden,
                     const rt::ComPtr<ILogger>& logger, std::string_view currentDirectory,
                     std::string_view environment) = 0;
  virtual void Close() = 0;
  virtual void Cancel() = 0;
  virtual std::uint32_t WaitFor() = 0;
  // Raises "Process is still active" when the process has not ended within the time.
  virtual std::uint32_t WaitFor(std::uint32_t milliseconds) = 0;
  virtual void Terminate(std::uint32_t exitCode) = 0;
};

class TProcess : public rt::TInterfacedObject<IProcess> {
 public:
  explicit TProcess(bool doNotLogCommand) : FDoNotLogCommand(doNotLogCommand) {}
  ~TProcess() override;

  void Start(std::string_view application, std::string_view parameters, bool hidden,
             const rt::ComPtr<ILogger>& logger, std::string_view currentDirectory,
             std::string_view environment) override;
  void Close() override;
  void Cancel() override;
  std::uint32_t WaitFor() override { return WaitFor(win::INFINITE); }
  std::uint32_t WaitFor(std::uint32_t milliseconds) override;
  void Terminate(std::uint32_t exitCode) override;

 private:
  // Every CR or LF ends a line; one CR or LF right after it belongs to the same break.
  void SplitLines(std::string_view bytes);
  void WriteLine(const std::string& bytes);

  bool FCancelled = false;
  const bool FDoNotLogCommand;
  std::string FLastOutBlock;
  bool FBreakOpen = false;  // the last byte seen ended a line and no partner followed yet
  std::unique_ptr<win::Job> FJobObject;
  rt::ComPtr<ILogger> FLogger;
  std::unique_ptr<win::Process> FProcessHandle;
  std::mutex FCriticalSection;
};

rt::ComPtr<IProcess> CreateProcessObject(bool doNotLogCommand);

// Collects the lines, each trimmed of leading and trailing blanks, in a list it does not own.
class TStringsLogger : public rt::TInterfacedObject<ILogger> {
 public:
  explicit TStringsLogger(std::vector<std::string>& log) : FLog(log) {}
  void WriteLine(std::string_view line) override;
  void EndOutput() override {}
  void BeginOutput() override {}

 private:
  std::vector<std::string>& FLog;
};

class TToolHelp32SnapShot {
 public:
  TToolHelp32SnapShot() { CreateSnapShot(); }
  bool CreateSnapShot();
  bool DestroySnapshot();
  bool RefreshSnapshot();
  bool First();
  bool Next();
  const win::PROCESSENTRY32& Current() const { return FCurrent; }

 private:
  std::unique_ptr<win::ProcessSnapshot> FHandle;
  win::PROCESSENTRY32 FCurrent;
};

}  // namespace quenor::extension

#pragma once
// The LAN query and the directory search on threads of their own. Answers reach the main thread through
// its queue, owned by the thread object: once the object is gone (its dialog closed) nothing more
// arrives. Destroying the object, on the main thread, asks the thread to stop and joins it.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/host/NetworkActivityMonitor.h"
#include "vault/client/BroadcastUtilities.h"

namespace quenor::vault {

class TDiscoveryThread {
 public:
  TDiscoveryThread(const TDiscoveryThread&) = delete;
  TDiscoveryThread& operator=(const TDiscoveryThread&) = delete;
  virtual ~TDiscoveryThread();

  // Honoured between answers.
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  // The failure that ended the thread; empty when it ended normally. Read once OnTerminate ran.
  const std::string& FatalMessage() const { return FFatalMessage; }

 protected:
  TDiscoveryThread(TBroadcastResponseHandler Handler, std::function<void()> OnTerminate);
  // Runs Body on the thread, then queues OnTerminate, also after a failure.
  void Start(std::function<void()> Body);
  // A copy of the answer goes to the handler on the main thread.
  void Deliver(const TConnectionParameters& Params);
  // Asks the thread to stop and waits for it: a class whose body uses its own members calls this in
  // its destructor, before they go.
  void WaitFor();

  std::atomic<bool> FTerminated{false};

 private:
  TBroadcastResponseHandler FHandler;
  std::function<void()> FOnTerminate;
  std::string FFatalMessage;
  std::thread FThread;
};

class TBroadcastMessageThread : public TDiscoveryThread {
 public:
  TBroadcastMessageThread(std::string_view Message, rt::TAllowedNetworkArea Area, bool UseMulticast,
                          TBroadcastResponseHandler Handler, std::function<void()> OnTerminate,
                          TBroadcastSettings Settings = {});
};

class TActiveDirectorySearchThread : public TDiscoveryThread {
 public:
  TActiveDirectorySearchThread(std::string_view AObjectName, TBroadcastResponseHandler AResponseHandler,
                               std::function<void()> OnTerminate);
};

std::unique_ptr<TBroadcastMessageThread> StartBroadcastQuery(std::string_view Message, rt::TAllowedNetworkArea Area,
                                                             bool UseMulticast, std::function<void()> OnTerminate,
                                                             TBroadcastResponseHandler Handler,
                                                             TBroadcastSettings Settings = {});
std::unique_ptr<TActiveDirectorySearchThread> StartDirectorySearch(std::string_view AObjectName,
                                                                   std::function<void()> OnTerminate,
                                                                   TBroadcastResponseHandler Handler);

}  // namespace quenor::vault

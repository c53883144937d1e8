/*
 * Runs a broadcast query or a directory search on a worker thread and hands its results to the
 * event loop. The constructors start the thread at once. Each result, and finally the end of the
 * run, is queued as a call tagged with the object, so the worker never calls the handlers
 * directly. Destruction waits for the worker.
 */
#include "vault/client/DiscoveryThreads.h"

#include "platform/app/EventLoop.h"
#include "vault/client/ServiceControlPointSupport.h"

namespace quenor::vault {

TDiscoveryThread::TDiscoveryThread(TBroadcastResponseHandler Handler, std::function<void()> OnTerminate)
    : FHandler(std::move(Handler)), FOnTerminate(std::move(OnTerminate)) {}

// The order matters: a worker still running could queue another call after the removal, and that
// call would then use a destroyed object.
TDiscoveryThread::~TDiscoveryThread() {
  WaitFor();
  app::EventLoop::RemoveQueuedCalls(this);
}

// Asks for the stop first, so that the join need not wait for a full search. A second call finds
// nothing to join.
void TDiscoveryThread::WaitFor() {
  Terminate();
  if (FThread.joinable()) FThread.join();
}

// Call once per object: assigning over a joinable std::thread ends the program. So would an
// exception leaving the thread, hence both handlers.
void TDiscoveryThread::Start(std::function<void()> Body) {
  FThread = std::thread([this, Body = std::move(Body)] {
    std::string failure;
    try {
      Body();
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "Unknown error";
    }
    app::EventLoop::Queue(
        [this, failure] {
          // Written in the queued call, before FOnTerminate can look at it. Empty means success.
          FFatalMessage = failure;
          if (FOnTerminate) FOnTerminate();
        },
        this);
  });
}

void TDiscoveryThread::Deliver(const TConnectionParameters& Params) {
  app::EventLoop::Queue(
      [this, Params] {
        if (FHandler) FHandler(Params);
      },
      this);
}

TBroadcastMessageThread::TBroadcastMessageThread(std::string_view Message, rt::TAllowedNetworkArea Area,
                                                 bool UseMulticast, TBroadcastResponseHandler Handler,
                                                 std::function<void()> OnTerminate, TBroadcastSettings Settings)
    : TDiscoveryThread(std::move(Handler), std::move(OnTerminate)) {
  // Area replaces whatever area the settings carried.
  Settings.Area = Area;
  // The message is copied because the caller's view may end before the worker does.
  Start([this, message = std::string(Message), UseMulticast, Settings] {
    QueryBroadcast(
        message, UseMulticast, [this](const TConnectionParameters& params) { Deliver(params); }, Settings,
        &FTerminated);
  });
}

TActiveDirectorySearchThread::TActiveDirectorySearchThread(std::string_view AObjectName,
                                                           TBroadcastResponseHandler AResponseHandler,
                                                           std::function<void()> OnTerminate)
    : TDiscoveryThread(std::move(AResponseHandler), std::move(OnTerminate)) {
  Start([this, name = std::string(AObjectName)] {
    SearchDirectory(name, [this](const TConnectionParameters& params) { Deliver(params); }, &FTerminated);
  });
}

// The callbacks stand in the opposite order to the constructor's.
std::unique_ptr<TBroadcastMessageThread> StartBroadcastQuery(std::string_view Message, rt::TAllowedNetworkArea Area,
                                                             bool UseMulticast, std::function<void()> OnTerminate,
                                                             TBroadcastResponseHandler Handler,
                                                             TBroadcastSettings Settings) {
  return std::make_unique<TBroadcastMessageThread>(Message, Area, UseMulticast, std::move(Handler),
                                                   std::move(OnTerminate), std::move(Settings));
}

std::unique_ptr<TActiveDirectorySearchThread> StartDirectorySearch(std::string_view AObjectName,
                                                                   std::function<void()> OnTerminate,
                                                                   TBroadcastResponseHandler Handler) {
  return std::make_unique<TActiveDirectorySearchThread>(AObjectName, std::move(Handler), std::move(OnTerminate));
}

}  // namespace quenor::vault

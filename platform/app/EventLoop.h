#pragma once
// The main thread's event loop: queued and blocking calls from any thread, nested loops for modal steps
// and the application's run loop. One loop exists per process; the thread that creates it is the main
// thread. Everything except Queue, Synchronize, RemoveQueuedCalls, Terminate, Wake and IsMainThread must be
// called on the main thread.
#include <exception>
#include <functional>

namespace app {

// Identifies whose queued calls and timers they are; usually the address of the object that made them.
using Owner = const void*;

class EventLoop {
 public:
  // Creates the loop on the calling thread, which becomes the main thread (a second call there does
  // nothing). A layer that needs more than the core event loop installs its application factory first
  // (platform/app/QtApplication.h).
  static void Create();
  static bool Exists();
  // Destroys the loop and its application object before the program's end, while the window system is
  // still reachable; the program's windows must be gone. Nothing happens without a loop.
  static void Destroy();
  static bool IsMainThread();

  // Runs the call on the main thread after the calls queued before it; from the main thread too.
  static void Queue(std::function<void()> call, Owner owner = nullptr);
  // Runs the call on the main thread and waits for it; its exception is raised again here. On the main
  // thread the call runs at once.
  static void Synchronize(const std::function<void()>& call);
  // Drops the owner's queued calls that have not started; calls that a Synchronize waits for still run.
  static void RemoveQueuedCalls(Owner owner);

  // Handles the pending events, then the calls queued so far, without waiting.
  static void ProcessMessages();
  // Waits for at least one event and handles what is pending.
  static void HandleMessage();
  // A nested loop: handles events until `done` holds (true) or termination is asked for (false). A thread
  // other than the main one that makes `done` hold calls Wake (or queues a call) so the loop looks again.
  static bool RunUntil(const std::function<bool()>& done);
  // The outermost loop: handles events until Terminate; a Terminate asked before Run ends it at once.
  static void Run();
  // Asks the outermost Run to end; nested loops end too. The request stays until a Run consumes it.
  static void Terminate();
  static bool Terminated();
  // Makes a waiting main thread look at its loop conditions again.
  static void Wake();

  // Receives the exceptions that queued calls and timer events let escape; without a handler they are
  // written to standard error.
  using ExceptionHandler = std::function<void(std::exception_ptr)>;
  static void SetExceptionHandler(ExceptionHandler handler);
  static void HandleException(std::exception_ptr error);
};

}  // namespace app

/*
 * Runs the main thread's loop on top of Qt's event dispatcher. Calls from any thread go into one
 * locked queue, and a posted Qt event takes them out one at a time, posting the next while more
 * remain; timer events go through an id table to FireTimer. The single LoopState is published
 * through an atomic pointer so that other threads can reach it, while functions bound to the main
 * thread check the thread id first. Create must come before queuing, running or terminating, which
 * otherwise throw logic_error.
 */
#include "platform/app/EventLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTimerEvent>
#include <atomic>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/app/LoopTimers.h"
#include "platform/app/ManualClock.h"
#include "platform/app/QtApplication.h"

namespace app {

namespace {

// A blocking call's meeting point between the waiting thread and the main thread.
struct SyncState {
  std::mutex lock;
  std::condition_variable finished;
  // Written and tested under lock, so a call that finishes before the wait begins is not missed.
  bool done = false;
  std::exception_ptr error;
};

struct PendingCall {
  std::function<void()> call;
  Owner owner = nullptr;
  std::shared_ptr<SyncState> sync;  // set for Synchronize
};

// Lives on the main thread; runs the queued calls and the timers' Qt events.
class Dispatcher : public QObject {
 public:
  // Keyed by Qt's timer id. The pointers are not owned, so a Timer must leave through
  // StopLoopTimer before it dies.
  std::unordered_map<int, Timer*> timers;

 protected:
  void timerEvent(QTimerEvent* event) override {
    auto it = timers.find(event->timerId());
    if (it != timers.end()) FireTimer(*it->second);
  }
};

struct LoopState {
  std::unique_ptr<QCoreApplication> ownApplication;
  QCoreApplication* application = nullptr;
  std::unique_ptr<Dispatcher> dispatcher;
  std::thread::id mainThread;
  QThread* mainQThread = nullptr;
  // Atomic because Terminate may set it from any thread while the main thread tests it.
  std::atomic<bool> terminated{false};
  EventLoop::ExceptionHandler exceptionHandler;

  std::mutex lock;  // guards calls and wakePending
  std::deque<PendingCall> calls;
  bool wakePending = false;  // a Wake invocation is posted and has not started

  ~LoopState() {
    dispatcher.reset();  // before the application it belongs to
    ownApplication.reset();
  }
};

ApplicationFactory& Factory() {
  static ApplicationFactory factory;
  return factory;
}

std::atomic<LoopState*> loopState{nullptr};

// Forgets the loop before destroying it at exit, so late users see no loop rather than a freed one.
struct StateOwner {
  std::unique_ptr<LoopState> state;
  ~StateOwner() {
    loopState.store(nullptr, std::memory_order_release);
    state.reset();
  }
};

std::unique_ptr<LoopState>& StateHolder() {
  static StateOwner owner;
  return owner.state;
}

LoopState& State() {
  LoopState* state = loopState.load(std::memory_order_acquire);
  if (!state) throw std::logic_error("The event loop has not been created");
  return *state;
}

LoopState& MainThreadState() {
  LoopState& state = State();
  if (std::this_thread::get_id() != state.mainThread)
    throw std::logic_error("The event loop is used from a thread other than the main thread");
  return state;
}

void RunOneQueuedCall();

// Caller holds state.lock.
void PostWake(LoopState& state) {
  // At most one wake is outstanding. Three calls queued in a row post one event; TakeCall posts
  // the next one as each call is taken.
  if (state.wakePending) return;
  state.wakePending = true;
  QMetaObject::invokeMethod(
      state.dispatcher.get(),
      [] {
        {
          // Cleared before the call is taken; otherwise TakeCall could not post the wake for the
          // calls behind it and they would stay in the queue.
          std::lock_guard guard(State().lock);
          State().wakePending = false;
        }
        RunOneQueuedCall();
      },
      Qt::QueuedConnection);
}

std::optional<PendingCall> TakeCall() {
  LoopState& state = State();
  std::lock_guard guard(state.lock);
  // A wake can find nothing to do, since RemoveQueuedCalls or ProcessMessages may have taken its
  // call in the meantime.
  if (state.calls.empty()) return std::nullopt;
  PendingCall pending = std::move(state.calls.front());
  state.calls.pop_front();
  // Posted before the call runs, so a nested loop inside the call goes on with the rest.
  if (!state.calls.empty()) PostWake(state);
  return pending;
}

// Without sync nobody waits for the call, so its exception goes to HandleException. With sync the
// exception is stored and passes to the thread blocked in Synchronize, bypassing the handler.
void Execute(PendingCall& pending) {
  if (!pending.sync) {
    try {
      pending.call();
    } catch (...) {
      EventLoop::HandleException(std::current_exception());
    }
    return;
  }
  std::exception_ptr error;
  try {
    pending.call();
  } catch (...) {
    error = std::current_exception();
  }
  // Error and done change under one lock, so the waiter sees both together. The shared pointer
  // held by pending keeps the state alive even if the waiter returns first.
  std::lock_guard guard(pending.sync->lock);
  pending.sync->error = error;
  pending.sync->done = true;
  pending.sync->finished.notify_all();
}

void RunOneQueuedCall() {
  if (auto pending = TakeCall()) Execute(*pending);
}

void Enqueue(PendingCall pending) {
  LoopState& state = State();
  std::lock_guard guard(state.lock);
  state.calls.push_back(std::move(pending));
  PostWake(state);
}

}  // namespace

void SetApplicationFactory(ApplicationFactory factory) { Factory() = std::move(factory); }

QCoreApplication* Application() {
  LoopState* state = loopState.load(std::memory_order_acquire);
  return state ? state->application : nullptr;
}

void EventLoop::Create() {
  if (LoopState* existing = loopState.load(std::memory_order_acquire)) {
    if (std::this_thread::get_id() != existing->mainThread)
      throw std::logic_error("The event loop belongs to another thread");
    return;
  }
  auto state = std::make_unique<LoopState>();
  // An application object that already exists is used but not owned, so Destroy leaves it alone;
  // only one made here goes into ownApplication.
  state->application = QCoreApplication::instance();
  if (!state->application) {
    // Qt keeps references to these for the application's lifetime.
    static int argc = 1;
    static char name[] = "quenor";
    static char* argv[] = {name, nullptr};
    state->ownApplication = Factory() ? Factory()(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // Qt's application object takes every locale category from the environment; numbers the C library
    // writes or reads (in files, registry values, logs) keep "." whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    state->application = state->ownApplication.get();
  }
  state->mainThread = std::this_thread::get_id();
  state->mainQThread = QThread::currentThread();
  state->dispatcher = std::make_unique<Dispatcher>();
  StateHolder() = std::move(state);
  // Published last, so a thread that sees the pointer also sees a completely filled state.
  loopState.store(StateHolder().get(), std::memory_order_release);
}

void EventLoop::Destroy() {
  if (!loopState.load(std::memory_order_acquire)) return;
  MainThreadState();
  // Unpublished before the state is destroyed, so a timer stopped during or after the teardown
  // finds no loop and returns.
  loopState.store(nullptr, std::memory_order_release);
  StateHolder().reset();
}

bool EventLoop::Exists() { return loopState.load(std::memory_order_acquire) != nullptr; }

bool EventLoop::IsMainThread() {
  LoopState* state = loopState.load(std::memory_order_acquire);
  return state && std::this_thread::get_id() == state->mainThread;
}

void EventLoop::Queue(std::function<void()> call, Owner owner) {
  Enqueue(PendingCall{std::move(call), owner, nullptr});
}

void EventLoop::Synchronize(const std::function<void()>& call) {
  // Only the main thread runs queued calls, so waiting for one here would never end. An exception
  // leaves call directly.
  if (IsMainThread()) {
    call();
    return;
  }
  auto sync = std::make_shared<SyncState>();
  Enqueue(PendingCall{call, nullptr, sync});
  std::unique_lock guard(sync->lock);
  // The predicate covers both an early finish and a spurious wakeup.
  sync->finished.wait(guard, [&] { return sync->done; });
  if (sync->error) std::rethrow_exception(sync->error);
}

void EventLoop::RemoveQueuedCalls(Owner owner) {
  std::vector<PendingCall> dropped;  // destroyed unlocked: a captured object may queue again
  LoopState& state = State();
  {
    std::lock_guard guard(state.lock);
    for (auto it = state.calls.begin(); it != state.calls.end();) {
      // Synchronize queues with a null owner, so removing the calls of a null owner would match
      // its entries too. The sync test keeps them, or their threads would wait forever.
      if (it->owner == owner && !it->sync) {
        dropped.push_back(std::move(*it));
        it = state.calls.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void EventLoop::ProcessMessages() {
  LoopState& state = MainThreadState();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  std::size_t queued;
  {
    std::lock_guard guard(state.lock);
    // The count is fixed before the loop, so a call that queues another does not prolong this
    // pass: with three queued, three turns are made and a fourth stays for its wake. If a nested
    // loop has emptied the queue meanwhile, the remaining turns do nothing.
    queued = state.calls.size();
  }
  for (; queued > 0; --queued) RunOneQueuedCall();
}

void EventLoop::HandleMessage() {
  MainThreadState();
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool EventLoop::RunUntil(const std::function<bool()>& done) {
  LoopState& state = MainThreadState();
  // The condition is tested before termination, so a condition that already holds gives true even
  // after Terminate. The flag is not cleared here, which lets the enclosing loops end as well.
  while (!done()) {
    if (state.terminated) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void EventLoop::Run() {
  LoopState& state = MainThreadState();
  while (!state.terminated) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Consumes the request, so that a later Run does not end at once.
  state.terminated = false;
}

void EventLoop::Terminate() {
  // Set before the wake, so the woken loop finds the flag when it tests its condition.
  State().terminated = true;
  Wake();
}

bool EventLoop::Terminated() { return State().terminated; }

void EventLoop::Wake() {
  LoopState& state = State();
  // Asks for the main thread's dispatcher by name of its thread, since the caller may be on
  // another one.
  if (auto* dispatcher = QAbstractEventDispatcher::instance(state.mainQThread)) dispatcher->wakeUp();
}

void EventLoop::SetExceptionHandler(ExceptionHandler handler) {
  MainThreadState().exceptionHandler = std::move(handler);
}

void EventLoop::HandleException(std::exception_ptr error) {
  // Throws logic_error off the main thread, so the handler runs only there.
  LoopState& state = MainThreadState();
  if (state.exceptionHandler) {
    state.exceptionHandler(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Exception of an unknown kind\n");
  }
}

int StartLoopTimer(Timer& timer, unsigned milliseconds) {
  // An installed manual clock takes the timer over, and its negative id later tells StopLoopTimer
  // where the timer belongs.
  if (ManualClock* clock = ManualClock::Current()) return clock->StartTimer(timer, milliseconds);
  Dispatcher& dispatcher = *MainThreadState().dispatcher;
  int id = dispatcher.startTimer(static_cast<int>(milliseconds));
  if (id == 0) throw std::runtime_error("Not enough timers available");
  dispatcher.timers[id] = &timer;
  return id;
}

void StopLoopTimer(int id) {
  if (id < 0) {  // a manual clock's timer; gone with its clock
    if (ManualClock* clock = ManualClock::Current()) clock->StopTimer(id);
    return;
  }
  LoopState* state = loopState.load(std::memory_order_acquire);
  // Id 0 is a stopped timer. Without a loop the Qt timers have already gone with their Dispatcher.
  if (!state || id == 0) return;
  state->dispatcher->killTimer(id);
  state->dispatcher->timers.erase(id);
}

}  // namespace app

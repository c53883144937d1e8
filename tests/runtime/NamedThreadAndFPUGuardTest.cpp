/*
 * Checks that a worker thread bears its class's name and ends normally although its work throws,
 * that threads started after a list was taken can be named by comparing with it, and that the
 * floating-point control state is put right after a library has changed it. The thread tests read
 * names back by thread id, so a thread must still be alive when its name is read.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <unistd.h>

#include "platform/core/system/DynamicLibrary.h"
#include "runtime/diagnostics/ExceptionReporting.h"
#include "runtime/threads/FPUGuard.h"
#include "runtime/threads/NamedThread.h"

namespace rt {
namespace {

class TDownloadWorker : public TNamedThread {
 public:
  // The wait belongs here and not only in a base destructor: Execute writes the fields below,
  // which are gone by the time a base destructor runs.
  ~TDownloadWorker() override { WaitFor(); }
  pid_t id = 0;
  std::string nameSeen;
  bool terminatedSeen = false;

 protected:
  void Execute() override {
    id = gettid();
    nameSeen = ThreadName(id);
    throw std::runtime_error("a failing worker still ends normally");
  }
  void DoTerminate() override { terminatedSeen = true; }
};

TEST(NamedThreadTest, NamesItselfAfterItsClassAndEndsAfterAFailure) {
  TDownloadWorker worker;
  worker.Start();
  worker.WaitFor();
  EXPECT_EQ(worker.nameSeen, "TDownloadWorker");
  EXPECT_TRUE(worker.terminatedSeen);
}

TEST(NamedThreadTest, AFailureOfTheWorkIsCapturedBeforeTheWrapperSwallowsIt) {
  std::vector<std::string> captured;
  auto saved = FirstChanceExceptionRoutine;
  FirstChanceExceptionRoutine = [&captured](const std::exception_ptr& error, const void*) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      captured.push_back(e.what());
    }
  };
  {
    // The worker ends inside this block, so the routine is put back, and captured is read, only
    // when the worker can no longer call it.
    TDownloadWorker worker;
    worker.Start();
    worker.WaitFor();
  }
  FirstChanceExceptionRoutine = saved;
  EXPECT_EQ(captured, std::vector<std::string>{"a failing worker still ends normally"});
}

TEST(NamedThreadTest, WithoutADebuggerNothingIsListedOrNamed) {
  EXPECT_FALSE(GetProcessThreadIds().has_value());
  NameNewThreads("Unnamed", std::nullopt);  // no list: nothing to compare with, nothing happens
}

TEST(NamedThreadTest, NamesOnlyTheThreadsStartedAfterTheList) {
  const auto known = ListProcessThreadIds();
  std::mutex mutex;
  std::condition_variable changed;
  pid_t id = 0;
  bool named = false;
  std::thread other([&] {
    std::unique_lock lock(mutex);
    id = gettid();
    changed.notify_all();
    // The thread stays alive until it has been named; the predicate makes an early or spurious
    // wake-up harmless.
    changed.wait(lock, [&] { return named; });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return id != 0; });
  }
  NameNewThreads("LibraryWorkerThreadName", known);
  EXPECT_EQ(ThreadName(id), "LibraryWorkerTh");  // the system keeps 15 bytes
  EXPECT_NE(ThreadName(gettid()), "LibraryWorkerTh");
  {
    std::lock_guard lock(mutex);
    named = true;
  }
  changed.notify_all();
  other.join();
}

TEST(FPUGuardTest, RestoresMaskedExceptionsAfterALibraryUnmasksThem) {
  win::SetAfterLoadHook(&ResetFPUControlWord);
  win::HMODULE module = win::LoadLibrary(QUENOR_FPU_UNMASK_LIBRARY);
  ASSERT_NE(module, nullptr) << win::LibraryErrorText();
  EXPECT_EQ(fegetexcept() & FE_DIVBYZERO, 0);
  // volatile keeps the division at run time, where an unmasked exception would trap instead of
  // giving infinity.
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_EQ(fegetround(), FE_TONEAREST);
  win::FreeLibrary(module);
  win::SetAfterLoadHook(nullptr);
}

TEST(FPUGuardTest, SetsExtendedPrecisionAndNearestRoundingKeepingOtherBits) {
  fesetround(FE_UPWARD);
  ResetFPUControlWord();
  EXPECT_EQ(fegetround(), FE_TONEAREST);
#if defined(__x86_64__)
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  // The mask picks the six exception masks (0x3F), precision (0x0300) and rounding (0x0C00);
  // 0x033F means all masked, extended precision, nearest.
  EXPECT_EQ(control & 0x0F3F, 0x033F);
#endif
}

}  // namespace
}  // namespace rt

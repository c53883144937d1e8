#pragma once
// Runs numbered jobs on a few threads of their own, in order, ahead of a walk that needs them in order: the
// walk waits for a job only when it reaches it, and can stop the jobs not yet started at any time.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quenor::engine {

class TJobsAhead {
 public:
  // Job(i) for i in [0, Count); a job that throws counts as not run. Before each job, Stop() is asked
  // whether to go on: true ends the jobs not yet started.
  TJobsAhead(std::size_t Count, unsigned Threads, std::function<void(std::size_t)> Job,
             std::function<bool()> Stop = {});
  // Stops the jobs not yet started and waits for those running.
  ~TJobsAhead();
  TJobsAhead(const TJobsAhead&) = delete;
  TJobsAhead& operator=(const TJobsAhead&) = delete;

  // Waits until job Index has ended: true when it ran to its end, false when it never started or threw.
  bool WaitFor(std::size_t Index);

 private:
  enum class TState : unsigned char { Waiting, Running, Done, Dropped };
  void Execute();

  const std::function<void(std::size_t)> FJob;
  const std::function<bool()> FStop;
  std::vector<TState> FStates;
  std::mutex FLock;
  std::condition_variable FEnded;
  std::size_t FNext = 0;
  bool FStopping = false;
  std::vector<std::thread> FThreads;
};

}  // namespace quenor::engine

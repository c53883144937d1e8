/*
 * Starts helper processes in and out of jobs and checks which of them end when the job is closed,
 * when it is terminated, or when the process owning it is killed. Helpers that start a sleeper of
 * their own print its id, since the test holds no Process object for it; the sleeper is then
 * followed by id with IsProcessRunning and EndsSoon. Tests first make sure that a process runs
 * before they expect its end, or a failed start would pass as a kill.
 */
#include <gtest/gtest.h>

#include "platform/core/process/Job.h"
#include "platform/core/process/Process.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::EndsSoon;
using quenor::test::ReadLines;
using quenor::test::StartHelper;

class ProcessJobTest : public quenor::test::MachineRootTest {
 protected:
  // The id of the sleeping child that the helper reports on its first line.
  static DWORD SleeperId(Process& helper) {
    auto lines = ReadLines(helper, 1);
    // Without a line the id is 0; a line that does not begin with a number makes stoul throw.
    return lines.empty() ? 0 : static_cast<DWORD>(std::stoul(lines[0]));
  }
  // Kills the helper, as a crash or the task manager would.
  static void Kill(Process& helper) {
    EXPECT_TRUE(helper.Terminate(1));
    EXPECT_EQ(helper.Wait(5000), WAIT_OBJECT_0);
  }
};

TEST_F(ProcessJobTest, ClosingKillOnCloseJobEndsItsProcessesAndTheirChildren) {
  auto job = std::make_unique<Job>(JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  auto helper = StartHelper({"spawn-sleeper"}, job.get());
  ASSERT_NE(helper, nullptr);
  DWORD sleeper = SleeperId(*helper);
  ASSERT_TRUE(IsProcessRunning(sleeper));
  EXPECT_EQ(helper->Wait(10), WAIT_TIMEOUT);

  // Destroying the Job object closes it. The helper was put into the job by the test, the sleeper
  // only by being the helper's child.
  job.reset();
  EXPECT_EQ(helper->Wait(5000), WAIT_OBJECT_0);
  EXPECT_TRUE(EndsSoon(sleeper));
}

TEST_F(ProcessJobTest, JobWithoutKillOnCloseLeavesProcessesRunning) {
  auto job = std::make_unique<Job>();
  auto process = Process::Start({QUENOR_HELPER_PROGRAM, "sleep", "10000"}, {.job = job.get()});
  ASSERT_NE(process, nullptr);
  job.reset();
  EXPECT_EQ(process->Wait(20), WAIT_TIMEOUT);
  // Closing this job ended nothing, so the test has to end the process itself.
  process->Terminate(1);
}

TEST_F(ProcessJobTest, TerminatingJobEndsEveryProcessWithItsCode) {
  Job job(JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  EXPECT_TRUE(job.Terminate(1));  // nothing in it yet
  auto first = Process::Start({QUENOR_HELPER_PROGRAM, "sleep", "10000"}, {.job = &job});
  auto second = Process::Start({QUENOR_HELPER_PROGRAM, "sleep", "10000"}, {.job = &job});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(job.Terminate(3));
  // Both must report 3, the code given to the job, and not the 1 of the earlier call on the empty
  // job.
  for (auto* process : {first.get(), second.get()}) {
    EXPECT_EQ(process->Wait(5000), WAIT_OBJECT_0);
    EXPECT_EQ(process->ExitCode(), 3u);
  }
  // The job still takes processes after its first ones have ended.
  auto third = Process::Start({QUENOR_HELPER_PROGRAM, "sleep", "10000"}, {.job = &job});
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(job.Terminate(4));
  EXPECT_EQ(third->Wait(5000), WAIT_OBJECT_0);
  EXPECT_EQ(third->ExitCode(), 4u);
}

TEST_F(ProcessJobTest, ProcessesOfJobDieWithItsOwner) {
  auto owner = StartHelper({"job-owner"});
  ASSERT_NE(owner, nullptr);
  DWORD sleeper = SleeperId(*owner);
  ASSERT_TRUE(IsProcessRunning(sleeper));
  // Nothing terminates the job here: the end of its owner alone has to take the sleeper along.
  Kill(*owner);
  EXPECT_TRUE(EndsSoon(sleeper));
}

TEST_F(ProcessJobTest, ProcessInJobStartsChildrenInItToo) {
  auto owner = StartHelper({"assign-self"});
  ASSERT_NE(owner, nullptr);
  auto lines = ReadLines(*owner, 3);
  // The count is asserted before the lines are indexed, as a helper that failed early may print
  // fewer.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "0");  // not in a job before it assigned itself
  EXPECT_EQ(lines[1], "1");  // its child knows it runs in one
  DWORD sleeper = static_cast<DWORD>(std::stoul(lines[2]));
  ASSERT_TRUE(IsProcessRunning(sleeper));
  Kill(*owner);
  EXPECT_TRUE(EndsSoon(sleeper));
}

TEST_F(ProcessJobTest, ProcessOutsideJobsOutlivesItsParent) {
  auto parent = StartHelper({"spawn-sleeper"});
  ASSERT_NE(parent, nullptr);
  DWORD sleeper = SleeperId(*parent);
  Kill(*parent);
  // The parent is already gone, so the sleeper can only be reached by its id. The wait that times
  // out shows it still runs, and the test then ends it, as no job will.
  auto orphan = OpenProcess(sleeper);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->Wait(20), WAIT_TIMEOUT);
  EXPECT_TRUE(orphan->Terminate(1));
  EXPECT_TRUE(EndsSoon(sleeper));
}

}  // namespace
}  // namespace win

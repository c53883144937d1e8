// The other process of the platform tests:
//   write <output> <error output> <exit code>  writes both texts and exits with the code
//   sleep <ms>                                 sleeps
//   hold-mutex <name>                          takes the named mutex, says "held", waits to be killed
//   spawn-sleeper                              starts a sleeping helper, says its id, waits to be killed
//   job-owner                                  the same, starting the sleeper in a kill-on-close job
//   assign-self                                says whether it is in a job, puts itself into a
//                                              kill-on-close job, says what a child answers to
//                                              in-job, then acts as spawn-sleeper
//   in-job                                     says 1 or 0: whether it runs in a job
//   rewrite <host file> <times> <letter>       rewrites the file that often with 64 KiB of the letter;
//                                              exits with the number of failed writes (at most 100)
//   copy <source> <target> <times>             copies the one host file over the other that often;
//                                              exits with the number of failed copies (at most 100)
//   hold-open <host file> <access> <share>     opens the file through CreateFile (flags in hex), says
//                                              "held" or "refused <code>", waits to be killed
//   hold-lock <host file> <kind>               takes a lock as another program would (flock-sh,
//                                              flock-ex, fcntl-rd, fcntl-wr, ofd-rd, ofd-wr: the whole file),
//                                              says "held", waits to be killed
//   hold-run-folder <folder>                   makes a run folder with a file in it, says "held" or
//                                              "refused <code>", waits to be killed
//   churn-locks <host folder> <files>          keeps a lock on each of that many files of its own in the
//                                              folder, of every kind in turn, giving one up and taking it
//                                              anew after another; says "churning", goes on until killed
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/process/Job.h"
#include "platform/core/process/NamedMutex.h"
#include "platform/core/process/Process.h"

// A leak check at exit would cost each short run of this helper a tenth of a second under the sanitizers.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

[[noreturn]] void WaitToBeKilled() {
  for (;;) pause();
}

// Another program busy with locks of its own: the system's list of locks changes all the time, while as
// many of them as files stand in it.
[[noreturn]] void ChurnLocks(const std::filesystem::path& folder, int count) {
  std::vector<int> files;
  for (int i = 0; i < count; ++i) {
    const auto name = folder / ("churn-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    files.push_back(::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (files.back() < 0) std::exit(2);
  }
  std::cout << "churning" << std::endl;
  for (unsigned long turn = 0;; ++turn) {
    const int fd = files[turn % files.size()];
    struct flock range = {};
    range.l_whence = SEEK_SET;
    range.l_type = F_UNLCK;
    ::flock(fd, LOCK_UN);
    ::fcntl(fd, F_SETLK, &range);
    ::fcntl(fd, F_OFD_SETLK, &range);
    const bool shared = (turn / files.size()) % 2;
    range.l_type = shared ? F_RDLCK : F_WRLCK;
    range.l_start = static_cast<off_t>(turn % 5);
    range.l_len = static_cast<off_t>(1 + turn % 3);
    switch (turn % 3) {
      case 0: ::flock(fd, shared ? LOCK_SH : LOCK_EX); break;
      case 1: ::fcntl(fd, F_SETLK, &range); break;
      default: ::fcntl(fd, F_OFD_SETLK, &range); break;
    }
  }
}

[[noreturn]] void SpawnSleeper(win::Job* job) {
  win::ProcessOptions options;
  options.job = job;
  auto sleeper = win::Process::Start({Self(), "sleep", "60000"}, options);
  if (!sleeper) std::exit(2);
  std::cout << sleeper->Id() << std::endl;
  WaitToBeKilled();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 5) {
    std::cout << argv[2];
    std::cerr << argv[3];
    return std::atoi(argv[4]);
  }
  if (mode == "sleep" && argc == 3) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    return 0;
  }
  if (mode == "hold-mutex" && argc == 3) {
    auto mutex = win::NamedMutex::Create(argv[2]);
    if (!mutex || mutex->Wait() != win::WAIT_OBJECT_0) return 2;
    std::cout << "held" << std::endl;
    WaitToBeKilled();
  }
  if (mode == "rewrite" && argc == 5) {
    const std::string content(64 * 1024, argv[4][0]);
    int failed = 0;
    for (int i = std::atoi(argv[3]); i > 0; --i)
      if (!win::ReplaceFileContents(argv[2], content) && failed < 100) ++failed;
    return failed;
  }
  if (mode == "copy" && argc == 5) {
    int failed = 0;
    for (int i = std::atoi(argv[4]); i > 0; --i)
      if (!win::CopyFile(argv[2], argv[3], false) && failed < 100) ++failed;
    return failed;
  }
  if (mode == "hold-open" && argc == 5) {
    auto file = win::CreateFile(argv[2], static_cast<win::DWORD>(std::stoul(argv[3], nullptr, 16)),
                                static_cast<win::DWORD>(std::stoul(argv[4], nullptr, 16)), win::OPEN_EXISTING);
    if (file) std::cout << "held" << std::endl;
    else std::cout << "refused " << win::GetLastError() << std::endl;
    WaitToBeKilled();
  }
  if (mode == "hold-lock" && argc == 4) {
    const std::string kind = argv[3];
    const bool writes = kind == "fcntl-wr" || kind == "ofd-wr";
    const int fd = ::open(argv[2], (writes ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    struct flock whole = {};
    whole.l_type = writes ? F_WRLCK : F_RDLCK;
    whole.l_whence = SEEK_SET;  // from the start, length 0: to any end the file may reach
    bool held = false;
    if (kind == "flock-sh" || kind == "flock-ex") held = ::flock(fd, kind == "flock-sh" ? LOCK_SH : LOCK_EX) == 0;
    else if (kind == "fcntl-rd" || kind == "fcntl-wr") held = ::fcntl(fd, F_SETLK, &whole) == 0;
    else if (kind == "ofd-rd" || kind == "ofd-wr") held = ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
    if (fd < 0 || !held) return 2;
    std::cout << "held" << std::endl;
    WaitToBeKilled();
  }
  if (mode == "hold-run-folder" && argc == 3) {
    const win::HeldFolder folder = win::CreateRunFolder(argv[2]);
    if (folder && win::CreateFile(std::string(argv[2]) + "\\data.bin", win::GENERIC_WRITE, 0, win::CREATE_NEW))
      std::cout << "held" << std::endl;
    else
      std::cout << "refused " << win::GetLastError() << std::endl;
    WaitToBeKilled();
  }
  if (mode == "churn-locks" && argc == 4) ChurnLocks(argv[2], std::atoi(argv[3]));
  if (mode == "spawn-sleeper") SpawnSleeper(nullptr);
  if (mode == "job-owner") {
    win::Job job(win::JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
    SpawnSleeper(&job);
  }
  if (mode == "assign-self") {
    std::cout << win::IsProcessInJob() << std::endl;
    win::Job job(win::JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | win::JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION);
    job.AssignCurrentProcess();
    win::ProcessOptions options;
    options.output = win::StreamTarget::Capture;
    auto child = win::Process::Start({Self(), "in-job"}, options);
    if (!child || child->Wait() != win::WAIT_OBJECT_0) return 2;
    std::cout << child->Output() << std::flush;
    SpawnSleeper(nullptr);
  }
  if (mode == "in-job") {
    std::cout << win::IsProcessInJob() << std::endl;
    return 0;
  }
  std::cerr << "unknown mode\n";
  return 2;
}

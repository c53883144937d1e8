#include "runtime/diagnostics/Logger.h"
#include "runtime/diagnostics/LogFileName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/text/DateTimeFormat.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/SharingLock.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/system/LastError.h"
#include "runtime/diagnostics/LogPlace.h"
#include "platform/core/process/CurrentIds.h"
#include "runtime/text/ClassNames.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"

namespace rt {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFlushPeriod = std::chrono::seconds(3);
// A burst of this many lines (the removal of a large product logs a line a file) is written while it is still
// being logged: left for the period's end, it would all be written at the next flush, which its caller waits for.
constexpr std::size_t kBurstLines = 4096;
// While stopping, a batch that cannot be written is tried this often, then dropped.
constexpr int kFinalWriteAttempts = 3;
constexpr auto kFinalRetryPause = std::chrono::milliseconds(100);
// The longest FlushLog waits for the writer.
constexpr auto kFlushWaitLimit = std::chrono::seconds(2);
// Other processes append to the same log, each holding it for one batch; a batch waits this long at most
// for its turn.
constexpr auto kSharedFileWait = std::chrono::seconds(10);
constexpr auto kSharedFileRetryPause = std::chrono::milliseconds(1);

// A line as logged; the writer puts the stamp before it, so the logging thread does not spend its time on it.
struct Line {
  std::string text;
  int level;
  win::TDateTime time;
  std::uint32_t threadId;

  std::string Formatted() const { return FormatLogLine(time, threadId, level, text); }
};

struct CallbackSlot {
  std::mutex lock;
  TLogCallback callback;
};

CallbackSlot& Callback() {
  static CallbackSlot slot;
  return slot;
}

void CallCallback(std::string_view text) {
  auto& slot = Callback();
  std::lock_guard guard(slot.lock);
  if (slot.callback) slot.callback(text);
}

// The queue and the log thread. The object lives for the whole process, so a Log racing with
// StopLogger never reaches freed memory; `running` says whether lines are queued for the file.
class LogQueue {
 public:
  void Start(std::string location, std::string fileName);
  void Stop();
  // False when the logger does not run; the caller then hands the text to the callback.
  bool Enqueue(Line line);
  bool Running() const { return running_.load(std::memory_order_acquire); }
  std::string FileName() {
    std::lock_guard guard(lock_);
    return Running() ? fileName_ : std::string();
  }
  // Has the writer write what is queued now instead of at the end of the period; with Wait, returns
  // once it is written (or after a bounded wait).
  void Flush(bool Wait);
  void PlaceRefused() { placeRefused_ = true; }

 private:
  void Execute();
  bool WaitForBatch();
  // Appends the queued lines to `pending_` and writes it to the log open at fd; on success `pending_` is
  // empty again.
  bool WriteQueued(int fd);
  bool WriteLines(const std::vector<Line>& lines, int fd);
  // The log of this batch, reached anew (the folder may have changed since the last), or empty when it
  // may not be written, which the console's error stream is told.
  win::UniqueFd OpenLog();
  void Tell(const std::string& text);
  bool DropAfterFailure();
  // The lines queued now go unwritten: the log has no place it may be written to.
  void DropQueued();

  std::mutex lock_;
  std::condition_variable wake_;
  std::vector<Line> active_;
  std::vector<Line> pending_;  // taken from the queue, not yet written; only the writer touches it
  bool newLines_ = false;
  bool terminated_ = false;
  Clock::time_point due_;
  // Flush requests: each takes the next number; the writer says up to which one it has written.
  std::uint64_t flushWanted_ = 0;
  std::uint64_t flushServing_ = 0;
  std::uint64_t flushedUpTo_ = 0;
  std::condition_variable flushed_;
  std::atomic<bool> running_{false};
  std::thread writer_;
  std::string location_;
  std::string name_;
  std::string fileName_;
  std::string told_;  // what the error stream was last told of the log, so that it hears it once
  std::atomic<bool> placeRefused_{false};  // the run told it why the log has no place
  int failedFinalWrites_ = 0;
};

LogQueue& Queue() {
  static LogQueue queue;
  return queue;
}

std::mutex& StartStopLock() {
  static std::mutex lock;
  return lock;
}

void LogQueue::Start(std::string location, std::string fileName) {
  {
    std::lock_guard guard(lock_);
    active_.clear();
    active_.reserve(1000);
    pending_.clear();
    newLines_ = false;
    terminated_ = false;
    failedFinalWrites_ = 0;
    location_ = std::move(location);
    name_ = std::move(fileName);
    fileName_ = location_ + "\\" + name_;
    told_.clear();
    running_.store(true, std::memory_order_release);
  }
  writer_ = std::thread([this] { Execute(); });
}

void LogQueue::Stop() {
  {
    std::lock_guard guard(lock_);
    terminated_ = true;
    newLines_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

bool LogQueue::Enqueue(Line line) {
  const int level = line.level;
  bool wake;
  {
    std::lock_guard guard(lock_);
    if (!Running()) return false;
    active_.push_back(std::move(line));
    // A writer that already knows of new lines sleeps until the period ends and needs no wake: waking it
    // for each line costs both threads a switch per line.
    wake = !newLines_ || active_.size() == kBurstLines;
    newLines_ = true;
    // An error may be the last thing the process does: it goes out at once.
    if (level <= kLogLevelError) {
      ++flushWanted_;
      wake = true;
    }
  }
  if (wake) wake_.notify_one();
  return true;
}

void LogQueue::Flush(bool Wait) {
  std::unique_lock guard(lock_);
  if (!Running()) return;
  const std::uint64_t ticket = ++flushWanted_;
  newLines_ = true;
  wake_.notify_all();
  if (Wait)
    flushed_.wait_for(guard, kFlushWaitLimit, [&] { return flushedUpTo_ >= ticket || !Running(); });
}

// Waits until the flush period has passed and a line came, a flush is asked for, or until termination.
// False when the thread is to end: terminated and nothing left to write.
bool LogQueue::WaitForBatch() {
  std::unique_lock guard(lock_);
  due_ = Clock::now() + kFlushPeriod;
  while (!terminated_ &&
         !(newLines_ && (Clock::now() >= due_ || flushWanted_ > flushedUpTo_ || active_.size() >= kBurstLines))) {
    if (newLines_ && flushWanted_ <= flushedUpTo_) wake_.wait_until(guard, due_);
    else if (!newLines_) wake_.wait(guard);
  }
  newLines_ = false;
  flushServing_ = flushWanted_;
  if (terminated_ && active_.empty() && pending_.empty()) {
    running_.store(false, std::memory_order_release);
    return false;
  }
  return true;
}

void LogQueue::Tell(const std::string& text) {
  if (text == told_ || placeRefused_) return;
  told_ = text;
  // One write for the whole line: the program's own thread may report on the same stream at that moment.
  std::cerr << "WARNING: " + text + "\n" << std::flush;
}

win::UniqueFd LogQueue::OpenLog() {
  std::string why;
  std::string started;
  win::UniqueFd log;
  if (const win::UniqueFd folder = OpenLogFolder(location_, why)) {
    try {
      RotateLogFileIn(folder.Get(), name_);
    } catch (...) {
      // A log that cannot be rotated is appended to as it is.
    }
    log = OpenLogForAppending(folder.Get(), name_, why, started);
  }
  if (!log) {
    Tell(Format("The log's lines cannot be written to %s: %s. They are not kept.", {fileName_, why}));
    return log;
  }
  if (!started.empty()) {
    const std::string text = Format("%s: %s.", {fileName_, started});
    Tell(text);
    std::lock_guard guard(lock_);
    pending_.insert(pending_.begin(), Line{text, kLogLevelNormal, win::Now(), win::GetCurrentThreadId()});
  }
  return log;
}

void LogQueue::Execute() {
  while (WaitForBatch()) {
    const win::UniqueFd log = OpenLog();
    // The lines go nowhere else: the log has no place it may be written to.
    if (!log) DropQueued();
    // The second round writes the lines logged while the first was written.
    const bool written = !log || (WriteQueued(log.Get()) && WriteQueued(log.Get()));
    bool stopping;
    {
      std::lock_guard guard(lock_);
      stopping = terminated_;
      // A failed write answers the request too: the caller must not hang on an unwritable log.
      flushedUpTo_ = flushServing_;
    }
    flushed_.notify_all();
    if (!written && stopping && DropAfterFailure()) return;
  }
}

bool LogQueue::DropAfterFailure() {
  if (++failedFinalWrites_ < kFinalWriteAttempts) {
    std::this_thread::sleep_for(kFinalRetryPause);
    return false;
  }
  std::lock_guard guard(lock_);
  pending_.clear();
  active_.clear();
  running_.store(false, std::memory_order_release);
  return true;
}

void LogQueue::DropQueued() {
  std::lock_guard guard(lock_);
  pending_.clear();
  active_.clear();
}

bool LogQueue::WriteQueued(int fd) {
  {
    std::lock_guard guard(lock_);
    if (pending_.empty()) {
      pending_.swap(active_);
    } else {
      pending_.insert(pending_.end(), std::make_move_iterator(active_.begin()),
                      std::make_move_iterator(active_.end()));
      active_.clear();
    }
  }
  if (pending_.empty()) return true;
  if (!WriteLines(pending_, fd)) return false;
  pending_.clear();
  return true;
}

// Taken for one batch, sharing the log with readers only, so that no other writer's batch lands among its lines.
win::SharingLock TakeBatchTurn(int fd) {
  const auto giveUp = Clock::now() + kSharedFileWait;
  for (;;) {
    auto turn = win::TakeSharingLock(fd, win::GENERIC_WRITE, win::FILE_SHARE_READ);
    if (turn || win::GetLastError() != win::ERROR_SHARING_VIOLATION || Clock::now() >= giveUp) return turn;
    std::this_thread::sleep_for(kSharedFileRetryPause);
  }
}

// The whole batch or nothing: a failed write is cut off again, so a retry never repeats a line. Another
// program's lock on the machine's sharing bookkeeping refuses every turn, the log's too: the lines still
// matter most then, and the batch goes in one appending write, which keeps it whole beside other writers'.
bool LogQueue::WriteLines(const std::vector<Line>& lines, int fd) {
  std::string text;
  for (const auto& line : lines) {
    text += line.Formatted();
    text += "\r\n";
  }
  const win::SharingLock turn = TakeBatchTurn(fd);
  if (!turn && win::GetLastError() != win::ERROR_LOCK_VIOLATION) return false;
  struct stat before;
  if (::fstat(fd, &before) != 0) return false;
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    if (turn && ::ftruncate(fd, before.st_size) != 0) {
      // What was written stays; the retry repeats it.
    }
    return false;
  }
  for (const auto& line : lines)
    if (line.level <= 1) CallCallback(line.Formatted());
  return true;
}

// The program never stops the logger itself: this object, made at the first start, stops it at exit.
// What the writer uses is made before it, so that it is destroyed after the final flush; the walls and held
// folders that reach the log's folder are made by StartLogger's own look at it.
void StopLoggerAtExit() {
  Callback();
  win::MachineRoot::Get();
  win::SysErrorMessage(win::ERROR_SUCCESS);
  static const struct Finalization {
    ~Finalization() { StopLogger(); }
  } finalization;
}

}  // namespace

std::string FormatLogLine(win::TDateTime time, std::uint32_t threadId, int level, std::string_view text) {
  // A busy thread logs many lines within one millisecond: the stamp is written once for them.
  thread_local win::TDateTime stampTime = -1;
  thread_local std::string stamp;
  if (time != stampTime) {
    stamp = win::FormatDateTime("dd/mm/yyyy hh:nn:ss:zzz", time);
    stampTime = time;
  }
  std::string indent(static_cast<std::size_t>(level > 0 ? level : 0), ' ');
  return Format("%s(%5x):%s%s", {stamp, threadId, indent, text});
}

void StartLogger(std::string_view logLocation, std::string_view logFileName) {
  std::lock_guard guard(StartStopLock());
  auto& queue = Queue();
  if (queue.Running()) return;
  // The log's folder is made as the logger starts, before the run makes its own folders beside it: what a
  // run finds already there is not its own to take away. Made here, before the stop at exit is arranged,
  // and not by the writer: what reaches the folder then outlives the writer's last batch at exit.
  std::string unused;
  OpenLogFolder(logLocation, unused);
  StopLoggerAtExit();
  std::string fileName(logFileName);
  if (fileName.empty()) fileName = ChangeFileExt(GetApplicationFileName(), ".log");
  queue.Start(std::string(logLocation), fileName);
}

void StopLogger() {
  std::lock_guard guard(StartStopLock());
  Queue().Stop();
}

void FlushLog() { Queue().Flush(true); }

std::string LogFileName() { return Queue().FileName(); }

void LogPlaceRefused() { Queue().PlaceRefused(); }

void Log(std::string_view text, int level) {
  auto& queue = Queue();
  if (queue.Running() && queue.Enqueue({std::string(text), level, win::Now(), win::GetCurrentThreadId()}))
    return;
  CallCallback(text);
}

void LogFmt(std::string_view format, std::initializer_list<FormatArg> args, int level) {
  Log(Format(format, args), level);
}

void LogPair(std::string_view text1, std::string_view text2, int level) {
  Log(Format("%s|%s", {text1, text2}), level);
}

void LogLastError(std::string_view context, int level) {
  LogPair(context, win::SysErrorMessage(win::GetLastError()), level);
}

void LogException(std::string_view context, int level) {
  std::string className;
  if (const std::type_info* type = CurrentExceptionType()) className = ClassNameOf(*type);
  std::string message = ExceptionMessageOf(std::current_exception());
  LogPair(context, Format("%s|<clRed>%s<endcolor>", {className, message}), level);
}

void SetLogCallback(TLogCallback callback) {
  auto& slot = Callback();
  std::lock_guard guard(slot.lock);
  slot.callback = std::move(callback);
}

}  // namespace rt

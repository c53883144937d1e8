/*
 * Runs the transfer dialogs modally against a loopback HTTP server and checks what they show,
 * which files they leave and what message comes back. Workers report begin, progress and end to
 * the form, and the test forms override those handlers to record captions, button states or bar
 * positions. Where files are checked after a cancel, the dialog lives in an inner block, because
 * its destruction waits for the worker. Small workers without HTTP drive the base form for the
 * cases where only the reports matter.
 */
#include "webservices/transfers/TransferForms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/core/files/Files.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "tests/theming/ThemedFormsTestSupport.h"
#include "tests/webservices/LoopbackServer.h"
#include "webservices/transfers/HttpTransferThreads.h"

namespace ws {
namespace {

// Downloads over HTTP and records what the dialog showed at each worker's end.
class TTestDownloader : public TAbstractDownloader {
  VCL_CLASS(TTestDownloader, TAbstractDownloader)

  using TAbstractDownloader::TAbstractDownloader;
  std::vector<std::string> overallTexts;
  std::vector<bool> cancelEnabled;
  // Optional hook, run after the base has handled the begin, so it sees the captions of the new
  // task.
  std::function<void(TTestDownloader&)> onTaskBegin;

 protected:
  std::unique_ptr<TAbstractTaskThread> CreateDownloadThread(const std::string& RemotePath, const std::string& LocalPath,
                                                            TAbstractHTTPOptions Options) override {
    return std::make_unique<THttpDownloadThread>(RemotePath, LocalPath, Options);
  }
  void TaskBegin(TAbstractTaskThread* Sender, std::int64_t Count) override {
    TAbstractDownloader::TaskBegin(Sender, Count);
    if (onTaskBegin) onTaskBegin(*this);
  }
  void TaskDone(TAbstractTaskThread* Sender, bool Success, const std::string& Message) override {
    // The base goes first so that the label and the button already count the task that has just
    // ended: after the first of three the label reads "1 of 3 files complete".
    TAbstractDownloader::TaskDone(Sender, Success, Message);
    overallTexts.push_back(Label_OverallProgress.Caption());
    cancelEnabled.push_back(Button_Cancel.Enabled());
  }
};

VCL_DEFINE_CLASS(TTestDownloader) {}

class TransferDialogTest : public theming::test::ThemedFormsTest {
 protected:
  void SetUp() override {
    ThemedFormsTest::SetUp();
    // The handlers keep a copy of the pointer, which stays valid because it points to a string
    // literal. name[1] is the letter after the slash, so "/a.bin" serves 100000 times "a" and
    // mixed-up files would show.
    for (const char* name : {"/a.bin", "/b.bin", "/c.bin"})
      server.On(name, [name](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(100000, name[1]), "application/octet-stream");
      });
  }
  // As a fixture member the server outlives the dialogs, which are locals of the test bodies.
  ws::test::LoopbackServer server;
};

TEST_F(TransferDialogTest, ThreeDownloadsCountUpAndComplete) {
  // A start value other than empty shows that Execute clears the message on success.
  std::string message = "unchanged";
  bool ok = false;
  std::vector<std::string> texts;
  std::vector<bool> cancelEnabled;
  {
    TTestDownloader dialog("Downloading");
    // The test does not make the New folder; the dialog has to create it before the first file can
    // be written.
    for (const char* name : {"a", "b", "c"})
      dialog.AddFile(server.Url(std::string("/") + name + ".bin"), std::string("C:\\Downloads\\New\\") + name + ".bin");
    ok = dialog.Execute(message);
    // Copied out here because the dialog and its records end with this block.
    texts = dialog.overallTexts;
    cancelEnabled = dialog.cancelEnabled;
  }
  EXPECT_TRUE(ok) << message;
  EXPECT_EQ(message, "");
  EXPECT_EQ(texts, (std::vector<std::string>{"1 of 3 files complete", "2 of 3 files complete", "3 of 3 files complete"}));
  // Cancel stays usable while files remain and is disabled once the last one is done.
  EXPECT_EQ(cancelEnabled, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(ReadFile("C:\\Downloads\\New\\c.bin"), std::string(100000, 'c'));
}

// Links another program put at the names, to host files: each download replaces its link.
TEST_F(TransferDialogTest, ALinkAtADownloadsNameIsReplacedNeverWrittenThrough) {
  namespace fs = std::filesystem;
  fs::create_directories(Host("C:\\Downloads"));
  // These files lie outside the emulated machine; their text must be the same after the downloads.
  for (const char* name : {"symbolic.txt", "hard.txt"}) std::ofstream(Outside() / name) << "the host's own";
  fs::create_symlink(Outside() / "symbolic.txt", Host("C:\\Downloads\\a.bin"));
  fs::create_hard_link(Outside() / "hard.txt", Host("C:\\Downloads\\b.bin"));
  std::string message;
  {
    TTestDownloader dialog("Downloading");
    for (const char* name : {"a", "b"})
      dialog.AddFile(server.Url(std::string("/") + name + ".bin"), std::string("C:\\Downloads\\") + name + ".bin");
    EXPECT_TRUE(dialog.Execute(message)) << message;
  }
  for (const char* name : {"symbolic.txt", "hard.txt"}) {
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(Outside() / name).rdbuf()), {}), "the host's own");
    // The hard link made the count of hard.txt 2. Back at 1, it shows that the name b.bin now
    // belongs to a separate file.
    EXPECT_EQ(fs::hard_link_count(Outside() / name), 1u);
  }
  // is_symlink looks at the name itself and does not follow it, so this tells a replaced link from
  // one written through.
  EXPECT_FALSE(fs::is_symlink(Host("C:\\Downloads\\a.bin")));
  EXPECT_EQ(ReadFile("C:\\Downloads\\a.bin"), std::string(100000, 'a'));
  EXPECT_EQ(ReadFile("C:\\Downloads\\b.bin"), std::string(100000, 'b'));
}

TEST_F(TransferDialogTest, CancelInTheSecondDownloadKeepsTheFirstAndLeavesNoPartialFile) {
  std::string message;
  bool ok = true;
  {
    TTestDownloader dialog("Downloading");
    for (const char* name : {"a", "b", "c"})
      dialog.AddFile(server.Url(std::string("/") + name + ".bin"), std::string("C:\\Downloads\\") + name + ".bin");
    // The caption picks out the second task, so Cancel comes when a.bin is complete, b.bin has
    // begun and c.bin is still waiting.
    dialog.onTaskBegin = [](TTestDownloader& d) {
      if (d.Label_CurrentTask.Caption() == "Downloading b.bin...") d.Button_Cancel.Click();
    };
    ok = dialog.Execute(message);
  }  // the dialog lets the cancelled worker finish
  EXPECT_FALSE(ok);
  EXPECT_EQ(message, "Transfer cancelled.");
  EXPECT_EQ(ReadFile("C:\\Downloads\\a.bin"), std::string(100000, 'a'));
  EXPECT_FALSE(win::FileExists("C:\\Downloads\\b.bin"));
  EXPECT_FALSE(win::FileExists("C:\\Downloads\\c.bin"));
}

// A reply that sends its head and then nothing until released; when its body is first asked for, Cancel
// is clicked on the main thread. The server's workers may still be inside the reply after the test's body
// has ended, so what they touch is shared with them and outlives the test.
class StalledReply {
 public:
  StalledReply(ws::test::LoopbackServer& server, const std::string& path, std::function<void()> cancel)
      : state_(std::make_shared<State>()) {
    state_->cancel = std::move(cancel);
    // The handler holds the shared state and not this object, since the server may call it after
    // the object is gone.
    server.On(path, [state = state_](const httplib::Request&, httplib::Response& response) {
      // The head promises 100000 bytes, but the provider never writes one, so the client is left
      // waiting for the body.
      response.set_content_provider(100000, "application/octet-stream",
                                    [state](std::size_t, std::size_t, httplib::DataSink&) {
                                      // The test's cancel is run only while the test still stands.
                                      app::EventLoop::Queue([state] {
                                        // The release also happens on the main thread, when the
                                        // test body ends, so it cannot slip in between this check
                                        // and the call. A click queued too late is dropped, as the
                                        // dialog it refers to may no longer exist.
                                        if (!state->Released()) state->cancel();
                                      });
                                      state->AwaitRelease();
                                      // False tells the HTTP library to break the reply off
                                      // instead of asking for more data.
                                      return false;
                                    });
    });
  }
  // Wakes a server worker still held in the reply; without this it would wait for good.
  ~StalledReply() { state_->Release(); }
  StalledReply(const StalledReply&) = delete;
  StalledReply& operator=(const StalledReply&) = delete;

 private:
  struct State {
    std::function<void()> cancel;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;

    bool Released() {
      std::lock_guard lock(mutex);
      return release;
    }
    void Release() {
      {
        // The lock ends with the inner block, before the notification, so that a woken thread does
        // not run straight into a held mutex.
        std::lock_guard lock(mutex);
        release = true;
      }
      released.notify_all();
    }
    void AwaitRelease() {
      std::unique_lock lock(mutex);
      // The condition covers wakeups without cause as well as a release that came before the wait
      // began.
      released.wait(lock, [this] { return release; });
    }
  };
  std::shared_ptr<State> state_;
};

TEST_F(TransferDialogTest, CancelBreaksOffADownloadWhoseServerStalls) {
  TTestDownloader* shown = nullptr;
  std::chrono::steady_clock::time_point cancelled;
  // Declared before the dialog and so destroyed after it: the reply is still stalled while the
  // dialog waits for its worker, and only the cancel can end that wait.
  StalledReply stalled(server, "/stalled.bin", [&] {
    cancelled = std::chrono::steady_clock::now();
    shown->Button_Cancel.Click();
  });
  std::string message;
  bool ok = true;
  {
    TTestDownloader dialog("Downloading");
    // Set before Execute, because the click arrives through this pointer while the dialog is
    // running.
    shown = &dialog;
    dialog.AddFile(server.Url("/stalled.bin"), "C:\\Downloads\\stalled.bin");
    ok = dialog.Execute(message);
  }  // the dialog waits for its worker to end
  // The client gives up on a silent server only after a minute; a cancel must not wait for that.
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(5));
  EXPECT_FALSE(ok);
  EXPECT_EQ(message, "Transfer cancelled.");
  EXPECT_FALSE(win::FileExists("C:\\Downloads\\stalled.bin"));
}

TEST_F(TransferDialogTest, ANotFoundReplyEndsTheQueueWithTheClientsText) {
  std::string message;
  TTestDownloader dialog("Downloading");
  dialog.AddFile(server.Url("/missing.bin"), "C:\\Downloads\\missing.bin");
  // Queued behind the failing file: it exists on the server, so its absence afterwards shows that
  // the queue stopped.
  dialog.AddFile(server.Url("/a.bin"), "C:\\Downloads\\a.bin");
  EXPECT_FALSE(dialog.Execute(message));
  EXPECT_NE(message.find("404 Not Found"), std::string::npos) << message;
  EXPECT_FALSE(win::FileExists("C:\\Downloads\\missing.bin"));
  EXPECT_FALSE(win::FileExists("C:\\Downloads\\a.bin"));
}

TEST_F(TransferDialogTest, NothingToDoOrNoFolderShowsNoDialog) {
  std::string message = "unchanged";
  {
    TTestDownloader dialog("Downloading");
    EXPECT_FALSE(dialog.Execute(message));
    EXPECT_EQ(message, "");
  }
  // A plain file takes the folder's name, so the Sub folder below it cannot be created. The
  // message names the folder, not the download.
  WriteFile("C:\\Blocked", "a file where the folder should be");
  TTestDownloader dialog("Downloading");
  dialog.AddFile(server.Url("/a.bin"), "C:\\Blocked\\Sub\\a.bin");
  EXPECT_FALSE(dialog.Execute(message));
  EXPECT_EQ(message, "Failed to create directory: C:\\Blocked\\Sub");
}

// A worker that is cancelled before it begins still reports its end, which closes the dialog.
class TIdleWorker : public TAbstractTaskThread {
 public:
  // Waits here, in the most derived destructor, because once it has finished a running thread
  // could no longer reach this class's DoTask or its members.
  ~TIdleWorker() override { WaitFor(); }
  std::string GetTaskDesc() override { return "Idle"; }
  std::string GetTaskProgressText() override { return ""; }
  bool worked = false;

 protected:
  void DoTask() override { worked = true; }
};

class TIdleRunner : public TTaskRunnerBaseForm {
  VCL_CLASS(TIdleRunner, TTaskRunnerBaseForm)

  using TTaskRunnerBaseForm::TTaskRunnerBaseForm;
  std::vector<std::pair<bool, std::string>> done;

 protected:
  // Leaves out the base handler: it only records the result and closes the dialog. ShowModal
  // therefore gives mrCancel after a success too, and the real outcome is in done.
  void TaskDone(TAbstractTaskThread*, bool Success, const std::string& Message) override {
    done.emplace_back(Success, Message);
    SetModalResult(vcl::mrCancel);
  }
};

VCL_DEFINE_CLASS(TIdleRunner) {}

TEST_F(TransferDialogTest, AWorkerCancelledBeforeItStartsEndsTheDialog) {
  TIdleRunner dialog("Idle");
  auto worker = std::make_unique<TIdleWorker>();
  // Taken before the pointer is moved away; it is read again below while the dialog still stands.
  TIdleWorker& idle = *worker;
  idle.Cancel();
  dialog.RunThread(std::move(worker));
  EXPECT_EQ(dialog.ShowModal(), vcl::mrCancel);
  EXPECT_FALSE(idle.worked);
  // Exactly one end is reported, as a failure without text.
  EXPECT_EQ(dialog.done, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
}

// Reports a task of the given total: its start, half of it, all of it.
class TCountingWorker : public TAbstractTaskThread {
 public:
  explicit TCountingWorker(std::int64_t total) : total_(total) {}
  // Waits for the thread before total_ and the overrides go away.
  ~TCountingWorker() override { WaitFor(); }
  std::string GetTaskDesc() override { return "Counting"; }
  std::string GetTaskProgressText() override { return ""; }

 protected:
  void DoTask() override {
    // The total has to be in place before the begin is reported, since the form sets up its bar
    // from that report.
    FTaskCountMax = total_;
    DoTaskBegin();
    // A total of 100000 reports 50000 and then 100000.
    for (std::int64_t done : {total_ / 2, total_}) {
      FTaskProgress = done;
      DoTaskProgress();
    }
  }

 private:
  std::int64_t total_;
};

// Records the task bar's range and position after every report.
class TBarRunner : public TIdleRunner {
  VCL_CLASS(TBarRunner, TIdleRunner)

  using TIdleRunner::TIdleRunner;
  std::vector<std::pair<int, int>> bar;

 protected:
  void TaskBegin(TAbstractTaskThread* Sender, std::int64_t Count) override {
    // The base moves the bar first; the values recorded are those after the report took effect.
    TIdleRunner::TaskBegin(Sender, Count);
    bar.emplace_back(Progress_Task.Max(), Progress_Task.Position());
  }
  void TaskProgress(TAbstractTaskThread* Sender, std::int64_t Count) override {
    TIdleRunner::TaskProgress(Sender, Count);
    bar.emplace_back(Progress_Task.Max(), Progress_Task.Position());
  }
};

VCL_DEFINE_CLASS(TBarRunner) {}

TEST_F(TransferDialogTest, AmountsBeyondTheBarsRangeMoveItInProportion) {
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  // Totals inside the 32-bit range, at its edge, one above it and far beyond it. The last, 2 to
  // the power of 62, would overflow 64 bits if it were simply multiplied by the bar's range.
  for (std::int64_t total : {std::int64_t{100000}, kLargest, kLargest + 1, std::int64_t{5} << 30, std::int64_t{1} << 62}) {
    TBarRunner dialog("Counting");
    dialog.RunThread(std::make_unique<TCountingWorker>(total));
    EXPECT_EQ(dialog.ShowModal(), vcl::mrCancel);
    // One begin and two progress reports. The assertion stops the test here because the entries
    // are indexed below.
    ASSERT_EQ(dialog.bar.size(), 3u) << total;
    const int max = dialog.bar[0].first;
    // Up to 2147483647 the bar counts in the task's own units. Above that its range is scaled down
    // but has to stay over 1073741823: a total of 2147483648 cut in half gives 1073741824, which
    // just passes.
    if (total <= kLargest)
      EXPECT_EQ(max, total);
    else
      EXPECT_GT(max, kLargest / 2) << total;  // as fine a bar as the range allows
    EXPECT_EQ(dialog.bar[0].second, 0) << total;
    // One step of slack allows for rounding when the amounts are scaled.
    EXPECT_NEAR(dialog.bar[1].second, max / 2, 1) << total;
    EXPECT_EQ(dialog.bar[2], std::make_pair(max, max)) << total;
  }
}

TEST_F(TransferDialogTest, CreatingTheDialogOffTheMainThreadRaises) {
  std::string error;
  // The exception is caught inside the thread, as one that left it would end the process. The join
  // makes the text complete before it is read.
  std::thread([&] {
    try {
      TIdleRunner dialog("Idle");
    } catch (const vcl::EThread& e) {
      error = e.what();
    }
  }).join();
  // rfind from position 0 tests for a beginning; the part after the dollar sign differs from run
  // to run and is not compared.
  EXPECT_EQ(error.rfind("Task Runner Base Form creation called from thread $", 0), 0u) << error;
  EXPECT_NE(error.find(", which is NOT the main thread."), std::string::npos);
}

}  // namespace
}  // namespace ws

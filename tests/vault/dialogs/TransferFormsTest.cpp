/*
 * Runs vault uploads, script uploads and downloads against a fake HTTP server and checks what the
 * user sees and what the transfer leaves behind. The server's handlers queue a look at the visible
 * transfer window onto the main event loop, while a recording subclass of the forms captures
 * descriptions and progress as the worker's events arrive. The tests drive the forms directly,
 * then the worker threads alone, then the three functions that open a dialog by themselves. Those
 * functions show a window only between StartVaultDialogs and StopVaultDialogs, so the teardown
 * stops them whatever a test did.
 */
#include "vault/dialogs/VaultTransferForms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "platform/app/EventLoop.h"
#include "platform/core/files/Files.h"
#include "platform/vcl/forms/TScreen.h"
#include "tests/vault/client/FakeVault.h"
#include "tests/vault/dialogs/VaultDialogTest.h"
#include "vault/client/UploadDownload.h"
#include "vault/dialogs/VaultDialogs.h"

namespace quenor::vault {
namespace {

// Larger than the client's progress step, so each transfer reports progress once on its way.
const std::string kData(300000, 'd');
// Success is the element the tests read back through GetSuccess. The same reply is served to
// cancelled transfers, so an empty result there comes from the cancel and not from a failing
// script.
const std::string kScriptReply =
    "<ExecuteScriptResult><Success>true</Success><TaskGUID>T-9</TaskGUID></ExecuteScriptResult>";

// Filled by the recording form but owned by the test, so it can still be read after the form has
// gone. The form holds a reference, so the record has to be declared before it.
struct TRecord {
  std::string desc;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;  // position, maximum
  std::string progressText;
  // An input, unlike the fields above: set it before Execute.
  bool cancelAtFirstProgress = false;
};

// Works with the upload, script and download forms alike, since it needs just their two task
// hooks, their labels, their progress bar and the cancel button. The hooks call the real form
// first and then read its controls, so the record holds what the user would see after the event.
template <class TForm>
class TRecording : public TForm {
 public:
  template <class... TArgs>
  explicit TRecording(TRecord& Record, TArgs&&... Args) : TForm(std::forward<TArgs>(Args)...), record(Record) {}

 protected:
  void TaskBegin(ws::TAbstractTaskThread* Sender, std::int64_t Count) override {
    TForm::TaskBegin(Sender, Count);
    // Keeps the first caption that is not empty; later tasks do not overwrite it.
    if (record.desc.empty()) record.desc = this->Label_CurrentTask.Caption();
  }
  void TaskProgress(ws::TAbstractTaskThread* Sender, std::int64_t Count) override {
    TForm::TaskProgress(Sender, Count);
    record.progress.emplace_back(this->Progress_Task.Position(), this->Progress_Task.Max());
    if (record.progressText.empty()) record.progressText = this->Label_TaskProgress.Caption();
    // The size is 1 right after the first entry and larger from then on, so the button is clicked
    // once, from inside a progress event while the transfer is still under way.
    if (record.cancelAtFirstProgress && record.progress.size() == 1) this->Button_Cancel.Click();
  }

 private:
  TRecord& record;
};

class TransferFormsTest : public test::VaultDialogTest {
 protected:
  void SetUp() override {
    VaultDialogTest::SetUp();
    // The source of the uploads below; the upload case compares the request body with these same
    // bytes.
    WriteFile("C:\\work\\Data.zip", kData);
    Answer("/vault/ReleaseItemRevision", "OK");
    Answer("/vault/ExecuteScript", kScriptReply);
    vault.Server.On("/files/data.zip", [this](const httplib::Request&, httplib::Response& response) {
      NoteTheWindow();
      response.set_content(kData, "application/octet-stream");
    });
  }
  void TearDown() override {
    // Runs for tests that never started the dialogs and for the one that already stopped them, so
    // stopping has to be harmless in both states.
    StopVaultDialogs();
    VaultDialogTest::TearDown();
  }
  // Requests to Path are answered Reply, each noting the title of the transfer window showing meanwhile.
  void Answer(const std::string& path, const std::string& reply) {
    // The reply is captured by value because the handler runs long after Answer has returned.
    vault.Server.On(path, [this, reply](const httplib::Request&, httplib::Response& response) {
      NoteTheWindow();
      response.set_content(reply, "text/plain");
    });
  }
  // From the server's thread: the main thread looks while the transfer runs, as the worker's end is
  // reported after this call.
  void NoteTheWindow() {
    app::EventLoop::Queue([this] {
      // Stays empty when no transfer form is visible, and that empty title is recorded too: it
      // proves that a request arrived without a window. With several visible forms the last one in
      // the screen's list would win.
      std::string shown;
      for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        if (auto* form = dynamic_cast<ws::TAbstractTransferForm*>(vcl::Screen().Forms(i)); form && form->Visible())
          shown = form->Caption();
      // Runs on the main thread, so the server's thread never touches the list and no lock is
      // needed.
      seen.push_back(shown);
    });
  }
  std::string Url(const std::string& path) const { return vault.Server.Url(path); }

  std::vector<std::string> seen;
  test::FakeVault vault;
};

// One table drives the three forms through the same checks, and the check function adds what
// differs: the bytes the server got, the parsed script result or the file on disk.
TEST_F(TransferFormsTest, EachFormShowsItsDescriptionAndProgressAndCompletes) {
  struct Case {
    const char* kind;
    // The form built here keeps a reference to the record it is given, which the loop declares
    // first so that it outlives the form.
    std::function<std::unique_ptr<ws::TAbstractTransferForm>(TRecord&)> make;
    std::function<void(ws::TAbstractTransferForm&)> check;
  };
  const Case cases[] = {
      {"upload",
       [&](TRecord& r) {
         auto form = std::make_unique<TRecording<TQuenorVaultUploadForm>>(r, "Releasing to Server",
                                                                          "Releasing item revision R-1...", 0);
         form->AddFile("C:\\work\\Data.zip", Url("/vault/ReleaseItemRevision"));
         return form;
       },
       [&](ws::TAbstractTransferForm&) { EXPECT_EQ(vault.Server.Requests().back().Body, kData); }},
      {"script",
       [&](TRecord& r) {
         auto form = std::make_unique<TRecording<TQuenorVaultUploadScriptForm>>(
             r, "Running Server Script", "Executing Server Actions Remotely...", 0);
         form->AddFile("C:\\work\\Data.zip", Url("/vault/ExecuteScript"));
         return form;
       },
       [](ws::TAbstractTransferForm& form) {
         const auto& result = dynamic_cast<TQuenorVaultUploadScriptForm&>(form).Result();
         // Leaves just this lambda, so a missing result fails the case without dereferencing null,
         // and the loop carries on.
         ASSERT_TRUE(result);
         EXPECT_TRUE(result->GetSuccess());
       }},
      {"download",
       [&](TRecord& r) {
         auto form = std::make_unique<TRecording<TQuenorVaultDownloadForm>>(r, "Downloading from Server",
                                                                            "Downloading R-1...");
         form->AddFile(Url("/files/data.zip"), "C:\\cache\\data.zip");
         return form;
       },
       [&](ws::TAbstractTransferForm&) { EXPECT_EQ(ReadFile("C:\\cache\\data.zip"), kData); }},
  };
  const std::string descriptions[] = {"Releasing item revision R-1...", "Executing Server Actions Remotely...",
                                      "Downloading R-1..."};
  // Steps along with the cases, so the descriptions above must stay in the order of the table.
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TRecord record;
    auto form = c.make(record);
    // Starts with a text so that the empty message expected below proves that a successful Execute
    // clears it.
    std::string message = "unchanged";
    EXPECT_TRUE(form->Execute(message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(record.desc, descriptions[index++]);
    ASSERT_FALSE(record.progress.empty());
    // The first report comes at 163840 of 300000 bytes, in both directions. A second step of that
    // size would end at 327680, past the end of the data.
    EXPECT_EQ(record.progress.front(), (std::pair<std::int64_t, std::int64_t>{163840, 300000}));
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a starts-with test that ignores the numbers after the word.
    EXPECT_EQ(record.progressText.rfind("Transferred ", 0), 0u) << record.progressText;
    EXPECT_EQ(form->Label_OverallProgress.Caption(), "1 of 1 files complete");
    c.check(*form);
  }
}

// Cancels both kinds of transfer halfway through and checks that nothing of them can be mistaken
// for a finished one.
TEST_F(TransferFormsTest, ACancelledTransferLeavesNoFileAndNoScriptResult) {
  {
    // The block destroys the form before the file is looked for. Execute can return while the
    // worker is still winding down, so a check made inside the block could come too early.
    TRecord record;
    record.cancelAtFirstProgress = true;
    TRecording<TQuenorVaultDownloadForm> form(record, "Downloading from Server", "Downloading R-1...");
    form.AddFile(Url("/files/data.zip"), "C:\\cache\\data.zip");
    std::string message;
    EXPECT_FALSE(form.Execute(message));
    EXPECT_EQ(message, "Transfer cancelled.");
  }  // the form lets its cancelled worker finish
  EXPECT_FALSE(win::FileExists("C:\\cache\\data.zip"));
  TRecord record;
  record.cancelAtFirstProgress = true;
  TRecording<TQuenorVaultUploadScriptForm> form(record, "Running Server Script", "Executing...", 0);
  form.AddFile("C:\\work\\Data.zip", Url("/vault/ExecuteScript"));
  std::string message;
  EXPECT_FALSE(form.Execute(message));
  EXPECT_EQ(message, "Transfer cancelled.");
  // The canned reply reports success, yet a cancelled run must not offer it as a result.
  EXPECT_FALSE(form.Result());
}

// The worker's HTTP client with other defaults than none, so that one left alone shows.
template <class TThread>
class TPosedDefaults : public TThread {
 public:
  template <class... TArgs>
  explicit TPosedDefaults(TArgs&&... Args) : TThread(std::forward<TArgs>(Args)...) {
    // Runs after the worker's own constructor, so these values replace whatever that set. A
    // time-out that shows up later was therefore applied when the thread ran.
    this->FHttp->ConnectTimeout = this->FHttp->SendTimeout = this->FHttp->ReadTimeout = 1234;
  }
  std::vector<int> TimeOuts() const {
    return {this->FHttp->ConnectTimeout, this->FHttp->SendTimeout, this->FHttp->ReadTimeout};
  }
};

// Runs the two upload workers without a form and compares the client's time-outs afterwards with
// the posed 1234.
TEST_F(TransferFormsTest, AWorkerSetsOnlyATimeOutThatIsNotZero) {
  struct Case {
    bool script;
    int timeOut;
    std::vector<int> timeOuts;  // connect, send, read
  };
  // Zero leaves all three at 1234. With 7000 the plain upload changes send and read but keeps its
  // connect time-out, giving 1234, 7000, 7000, while the script upload changes all three.
  for (const Case& c : {Case{false, 0, {1234, 1234, 1234}}, Case{false, 7000, {1234, 7000, 7000}},
                        Case{true, 0, {1234, 1234, 1234}}, Case{true, 7000, {7000, 7000, 7000}}}) {
    SCOPED_TRACE(std::to_string(c.script) + " " + std::to_string(c.timeOut));
    std::unique_ptr<ws::TAbstractTaskThread> thread;
    // TimeOuts exists on the posed class and not on the base that thread points to, so the call is
    // kept here while the concrete type is known. The raw pointer stays good after the move, which
    // hands over ownership and not the object.
    std::function<std::vector<int>()> timeOuts;
    if (c.script) {
      auto worker = std::make_unique<TPosedDefaults<TQuenorVaultUploadScriptThread>>(
          "d", "C:\\work\\Data.zip", Url("/vault/ExecuteScript"), c.timeOut);
      timeOuts = [w = worker.get()] { return w->TimeOuts(); };
      thread = std::move(worker);
    } else {
      auto worker = std::make_unique<TPosedDefaults<TQuenorVaultUploadThread>>(
          "d", "C:\\work\\Data.zip", Url("/vault/ReleaseItemRevision"), c.timeOut);
      timeOuts = [w = worker.get()] { return w->TimeOuts(); };
      thread = std::move(worker);
    }
    bool succeeded = false;
    // Writes to a local that is destroyed before the thread object, so the worker has to be done
    // before the loop body ends; the wait below sees to that.
    thread->OnTaskDone = [&](ws::TAbstractTaskThread*, bool success, const std::string&) { succeeded = success; };
    thread->Start();
    // Pumps the main loop while the worker runs, so that the window notes queued by the server's
    // handlers are carried out. WaitFor then joins the thread before its client is read.
    app::EventLoop::RunUntil([&] { return thread->Finished(); });
    thread->WaitFor();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(timeOuts(), c.timeOuts);
  }
}

// Follows the same dialog functions through a started and a stopped state, using the recorded
// window titles as evidence.
TEST_F(TransferFormsTest, TransfersAskedWithTheirDialogShowItOnlyBetweenStartAndStop) {
  StartVaultDialogs();
  std::string error = "unchanged";
  EXPECT_TRUE(UploadVaultFile(true, "C:\\work\\Data.zip", Url("/vault/ReleaseItemRevision"), "Releasing to Server",
                              "Releasing item revision R-1...", {}, 1200000, error))
      << error;
  EXPECT_EQ(error, "");
  const auto script = UploadVaultScript(true, "C:\\work\\Data.zip", Url("/vault/ExecuteScript"),
                                        "Running Server Script", "Executing Server Actions Remotely...", 0, {});
  EXPECT_TRUE(script->GetSuccess()) << script->GetMessage();
  EXPECT_TRUE(DownloadVaultFile(true, Url("/files/data.zip"), "C:\\cache\\data.zip", "Downloading from Server",
                                "Downloading R-1...", {}, error))
      << error;
  EXPECT_EQ(ReadFile("C:\\cache\\data.zip"), kData);
  // The fixture has no handler for this path, so the server answers 404. The error has to carry
  // that code, and no partial file may remain.
  EXPECT_FALSE(DownloadVaultFile(true, Url("/files/missing.zip"), "C:\\cache\\missing.zip", "Downloading from Server",
                                 "Downloading R-2...", {}, error));
  EXPECT_NE(error.find("404"), std::string::npos) << error;
  EXPECT_FALSE(win::FileExists("C:\\cache\\missing.zip"));
  // Three titles for four transfers: the missing file had no handler to note its window.
  EXPECT_EQ(seen, (std::vector<std::string>{"Releasing to Server", "Running Server Script", "Downloading from Server"}));

  StopVaultDialogs();
  seen.clear();
  // Still asks for a dialog, but after the stop the upload runs without one and succeeds all the
  // same.
  EXPECT_TRUE(UploadVaultFile(true, "C:\\work\\Data.zip", Url("/vault/ReleaseItemRevision"), "Releasing to Server",
                              "Releasing item revision R-1...", {}, 0, error));
  // Without a dialog nothing guarantees that the queued note has run by the time the upload
  // returns, so it is run here before the list is compared.
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace quenor::vault

#include "engine/locators/DownloadWorker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/installation/InstallationAnalyzer.h"
#include "engine/locators/HttpDownloadFile.h"
#include "engine/locators/OfflineFileLocator.h"
#include "platform/app/EventLoop.h"
#include "runtime/files/FSUtils.h"
#include "runtime/text/Format.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/EngineTestSupport.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

class FixtureManager : public TInstallationManager {
 public:
  // The workers call CreateFileLocator: they end before this object stops being a FixtureManager.
  ~FixtureManager() override { StopWorkers(); }
  rt::ComPtr<IFileLocator> CreateFileLocator() override {
    ++LocatorsMade;
    return rt::CreateInterfaced<FixtureLocator>(GetSchemaAnyNotEmpty().Settings().LocatorParams(), OnFetch);
  }
  void IgnoreUnknownAdditionalExtensions() { IgnoreLocatorErrorsForAdditionalExtensions = true; }
  std::function<void(std::string_view)> OnFetch;
  std::atomic<int> LocatorsMade{0};
};

FixturePackage Pkg(const std::string& name, std::size_t size) {
  return {name, "ID-" + name, {{"Application\\" + name + ".bin", std::string(size, static_cast<char>('a' + size % 26)), std::nullopt}}};
}

class DownloadWorkerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = std::make_unique<FixtureManager>();
    manager->SetTiming({[this] { return ticks; }, [](int) {}});
  }
  FixtureManager& fixture() { return static_cast<FixtureManager&>(*manager); }
  bool Download() {
    manager->StartDataDownload();
    manager->WaitForDataDownload();
    return !manager->DataDownloadFailed();
  }
  // An extension in the offline folder's index: "Build_3.zip" with its description.
  void WriteExtension(const std::string& hrid, const std::vector<std::pair<std::string, std::string>>& entries) {
    WriteFile("C:\\Setup\\Extensions.ini", "[Extensions]\r\n" + hrid + "=Ext\\" + hrid + "\r\n");
    WriteFile("C:\\Setup\\Ext\\" + hrid + "\\Build_3.info",
              "<Extensions><Item HRID=\"" + hrid + "\" Guid=\"{G}\"><Version>1.3</Version></Item></Extensions>");
    WriteZip("C:\\Setup\\Ext\\" + hrid + "\\Build_3.zip", entries);
  }
};

TEST_F(DownloadWorkerTest, FourWorkersFetchPackagesExtensionsAndPreferences) {
  auto connector = Connect();
  WriteExtension("q.ext", {{"ext.txt", "extension file"}});
  WriteFile("C:\\Setup\\Preferences\\PREF-1.QZVPrf", "prefs");
  manager->SetPreferencesId("PREF-1");
  std::string xml = ProductXml(
      "1.0", {Pkg("A", 1000), Pkg("B", 10), Pkg("C", 5000), Pkg("D", 70), Pkg("E", 3), {"Empty", "ID-Empty", {}}},
      "<feature name=\"Ext\" selected=\"true\"><extensions><extension hrid=\"q.ext\" "
      "compressedFilesSize=\"99\"/></extensions></feature>");
  Prepare("", xml);
  ASSERT_EQ(manager->Analyzer().PackagesToAdd().Count(), 6);

  ASSERT_TRUE(Download());
  EXPECT_EQ(fixture().LocatorsMade, 4);
  EXPECT_EQ(manager->DownloadingCount(), 0);
  {
    auto& released = manager->ReleasedFiles();
    EXPECT_EQ(released.size(), 6u);  // five packages and the extension, not the empty package
    EXPECT_FALSE(released.contains("ID-Empty"));
    EXPECT_EQ(released.at("ID-A"), std::string(kOfflineFolder) + "\\A_ID-A.cache");
    EXPECT_EQ(released.at("q.ext"), "C:\\Setup\\Ext\\q.ext\\Build_3.zip");
  }
  ASSERT_EQ(manager->Extensions().Count(), 1);
  EXPECT_EQ(manager->Extensions()[0]->Version, "1.3");
  EXPECT_EQ(manager->PreferencesFile(), "C:\\Setup\\Preferences\\PREF-1.QZVPrf");
  EXPECT_TRUE(manager->Analyzer().FilesToAdd().contains("[CommonSettings]\\Extensions\\q.ext\\ext.txt"));
  // Every package byte, the empty package's 22 and the extension's described size reach the wizard (this
  // locator reports no progress for preferences).
  app::EventLoop::ProcessMessages();
  std::int64_t packages = 0;
  for (const auto* package : manager->Analyzer().PackagesToAdd()) packages += package->CompressedFilesSize();
  EXPECT_EQ(connector->DownloadedBytes, packages + 99);
  EXPECT_TRUE(connector->CallsStartingWith("ShowError").empty());
}

// Each message names below the medium's words the file it means and what is wrong with it.
TEST_F(DownloadWorkerTest, ABrokenPackageIsRetriedAndThenFailsTheDownloadWithItsMessage) {
  const std::string archive = std::string(kOfflineFolder) + "\\A_ID-A.cache";
  struct Case {
    const char* title;
    std::function<void(std::string& xml)> breakIt;
    std::string message;
  } cases[] = {
      {"wrong digest",
       [](std::string& xml) { xml.replace(xml.find("md5=\"") + 5, 1, "Z"); },
       "Package \"A\" is corrupted. Please check the installation medium. If you have antivirus installed, disable "
       "it and retry.\r\n\r\n" + archive + " has the checksum "},
      {"wrong size",
       [](std::string& xml) { xml.replace(xml.find(" compressedFilesSize=\"") + 22, 0, "1"); },
       "Package \"A\" has invalid size. Please check the installation medium. If you have antivirus installed, "
       "disable it and retry.\r\n\r\n" + archive + " holds "},
      {"missing archive",
       [](std::string& xml) { xml.replace(xml.find("fileid=\"ID-A\""), 13, "fileid=\"ID-X\""); },
       "Cannot find package in directory \"C:\\Setup\\Quenor Cache\". Please make sure installation files are "
       "available and retry to continue.\r\n\r\nPackage \"A\" is not there: no file is named \"*_ID-X.cache\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TearDown();
    SetUp();
    auto connector = Connect();
    connector->Unattended = true;
    std::string xml = ProductXml("1.0", {Pkg("A", 300)});
    c.breakIt(xml);
    Prepare("", xml);
    EXPECT_FALSE(Download());
    // The first question and the five unattended retries all carry the message.
    auto questions = connector->CallsStartingWith("ConfirmRetry");
    ASSERT_EQ(questions.size(), 6u);
    EXPECT_THAT(questions.back(), StartsWith("ConfirmRetry(2): " + c.message));
    EXPECT_TRUE(manager->ReleasedFiles().empty());
  }
}

TEST_F(DownloadWorkerTest, OnceARetryIsDeclinedTheOtherWorkersFailuresAskNoMore) {
  auto connector = Connect();
  connector->Unattended = true;
  std::mutex lock;
  int declined = 0;
  rt::SetLogCallback([&](std::string_view line) {
    std::lock_guard guard(lock);
    if (line == "User selected do not retry") ++declined;
  });
  // Both packages missing from the offline folder: each worker would run through its own retries.
  std::string xml = ProductXml("1.0", {Pkg("A", 10), Pkg("B", 20)});
  for (const char* id : {"ID-A", "ID-B"}) xml.replace(xml.find(std::string("fileid=\"") + id), 13, "fileid=\"NONE\"");
  Prepare("", xml);
  EXPECT_FALSE(Download());
  rt::SetLogCallback({});
  EXPECT_EQ(declined, 1);
  EXPECT_LT(connector->CallsStartingWith("ConfirmRetry").size(), 12u);
}

// Every worker meets the proxy's question the person cancelled: none tries again or asks whether to, and
// the person is told once.
TEST_F(DownloadWorkerTest, ACancelledProxyQuestionEndsTheDownloadWithOneMessage) {
  auto connector = Connect();
  connector->Answer = [](std::string_view) { return true; };
  const std::string text = "The sign-in to the proxy server 127.0.0.1:3128 was cancelled.";
  std::mutex lock;
  std::map<std::string, int> fetches;
  fixture().OnFetch = [&](std::string_view id) {
    {
      std::lock_guard guard(lock);
      ++fetches[std::string(id)];
    }
    throw ws::EProxyLoginCancelled(text);
  };
  Prepare("", ProductXml("1.0", {Pkg("A", 10), Pkg("B", 20), Pkg("C", 30)}));
  EXPECT_FALSE(Download());
  app::EventLoop::ProcessMessages();
  for (const auto& [id, count] : fetches) EXPECT_EQ(count, 1) << id;
  EXPECT_TRUE(connector->CallsStartingWith("ConfirmRetry").empty());
  EXPECT_EQ(connector->CallsStartingWith("ShowError"),
            std::vector<std::string>{"ShowError: " + text +
                                     " The installation stops; start the installer again to sign in to the proxy "
                                     "server."});
}

// A package file the wall refused (its folder leads out of the machine) is no broken connection: the fetch
// is not tried again at once, and the person is asked with the refusal's own words.
TEST_F(DownloadWorkerTest, AFileTheDownloadCouldNotWriteIsToldAsItIs) {
  auto connector = Connect();
  connector->Answer = [](std::string_view) { return false; };
  const std::string refusal =
      "Cannot download into \"C:\\Cache\": it leads out of the machine, to /host. Remove the link \"C:\\Cache\".";
  std::atomic<int> fetches{0};
  fixture().OnFetch = [&](std::string_view) {
    ++fetches;
    throw EDownloadFileError(refusal);
  };
  Prepare("", ProductXml("1.0", {Pkg("A", 10)}));
  EXPECT_FALSE(Download());
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(connector->CallsStartingWith("ConfirmRetry"), std::vector<std::string>{"ConfirmRetry(2): " + refusal});
}

TEST_F(DownloadWorkerTest, ADigestInLowerCaseMatches) {
  auto connector = Connect();
  std::string xml = ProductXml("1.0", {Pkg("A", 300)});
  auto at = xml.find("md5=\"") + 5;
  for (auto i = at; i < at + 32; ++i) xml[i] = static_cast<char>(std::tolower(xml[i]));
  Prepare("", xml);
  EXPECT_TRUE(Download());
  EXPECT_TRUE(connector->CallsStartingWith("ConfirmRetry").empty());
}

TEST_F(DownloadWorkerTest, WithoutAConnectorAFailedDownloadIsOnlyFlagged) {
  std::string xml = ProductXml("1.0", {Pkg("A", 30)});
  xml.replace(xml.find("md5=\"") + 5, 1, "Z");
  Prepare("", xml);
  EXPECT_FALSE(Download());
}

TEST_F(DownloadWorkerTest, WorkersFailingTogetherShareOneQuestion) {
  auto connector = Connect();
  // The three fetches meet before any of them fails; the question takes long enough for the others to
  // give up on the question mutex and wait for its answer. The one fixed pause of the tests: the engine's
  // own bound on that mutex is a time (100 ms), and nothing outside shows a worker giving up on it. The
  // count below holds however the times fall (a worker that finds the question answered asks none); the
  // pause only has the giving-up path taken.
  std::mutex lock;
  std::condition_variable met;
  int arrived = 0;
  fixture().OnFetch = [&](std::string_view) {
    std::unique_lock guard(lock);
    ++arrived;
    met.notify_all();
    met.wait(guard, [&] { return arrived >= 3; });
  };
  connector->Answer = [](std::string_view) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return false;
  };
  std::string xml = ProductXml("1.0", {Pkg("A", 10), Pkg("B", 20), Pkg("C", 30)});
  for (const char* id : {"ID-A", "ID-B", "ID-C"}) xml.replace(xml.find(std::string("fileid=\"") + id), 13, "fileid=\"NONE\"");
  Prepare("", xml);
  EXPECT_FALSE(Download());
  EXPECT_EQ(connector->CallsStartingWith("ConfirmRetry").size(), 1u);
}

TEST_F(DownloadWorkerTest, AnswersYesRetriesTheSameItem) {
  auto connector = Connect();
  std::atomic<int> fetches{0};
  fixture().OnFetch = [&](std::string_view) {
    if (++fetches == 2) fs::copy_file(Host("C:\\Setup\\A.bak"), Host(std::string(kOfflineFolder) + "\\A_ID-A.cache"));
  };
  connector->Answer = [](std::string_view) { return true; };
  std::string xml = ProductXml("1.0", {Pkg("A", 10)});
  fs::rename(Host(std::string(kOfflineFolder) + "\\A_ID-A.cache"), Host("C:\\Setup\\A.bak"));
  Prepare("", xml);
  EXPECT_TRUE(Download());
  // A missing file is no failure of the locator: one question, and the second fetch finds it.
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(connector->CallsStartingWith("ConfirmRetry").size(), 1u);
}

TEST_F(DownloadWorkerTest, AnAdditionalExtensionTheLocatorDoesNotKnowIsSkippedOnlyWhenAllowed) {
  auto connector = Connect();
  manager->AdditionalExtensions()["q.unknown"] = "";
  Prepare("", ProductXml("1.0", {Pkg("A", 10)}));
  EXPECT_FALSE(Download());
  auto questions = connector->CallsStartingWith("ConfirmRetry");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            "ConfirmRetry(2): Unable to download extension \"q.unknown\". Possibly you do not have access rights for "
            "this version of extension, or your Internet connection is broken.\r\n\r\nError details: Cannot find "
            "extension \"q.unknown\".");

  TearDown();
  SetUp();
  fixture().IgnoreUnknownAdditionalExtensions();
  manager->AdditionalExtensions()["q.unknown"] = "";
  Prepare("", ProductXml("1.0", {Pkg("A", 10)}));
  EXPECT_TRUE(Download());
  EXPECT_EQ(manager->Extensions().Count(), 0);
}

TEST_F(DownloadWorkerTest, AnExtensionOfTheInstalledVersionIsNotFetched) {
  WriteExtension("q.ext", {{"ext.txt", "x"}});
  WriteFile("C:\\ProgramData\\Quenor Test\\Extensions\\ExtensionsRegistry.xml",
            "<Extensions><Item HRID=\"Q.EXT\" Guid=\"{G}\"><Version>1.3</Version></Item></Extensions>");
  Prepare("", ProductXml("1.0", {Pkg("A", 10)},
                         "<feature name=\"Ext\" selected=\"true\"><extensions><extension hrid=\"q.ext\"/>"
                         "</extensions></feature>"));
  EXPECT_TRUE(Download());
  EXPECT_EQ(manager->Extensions().Count(), 0);
  EXPECT_FALSE(manager->ReleasedFiles().contains("q.ext"));
}

TEST_F(DownloadWorkerTest, WorkersFetchingExtensionsTogetherFillTheSettingsTargetOnce) {
  std::string index = "[Extensions]\r\n";
  std::string extensions;
  for (int i = 0; i < 4; ++i) {
    std::string hrid = "q.ext" + std::to_string(i);
    index += hrid + "=Ext\\" + hrid + "\r\n";
    WriteFile("C:\\Setup\\Ext\\" + hrid + "\\Build_3.info",
              "<Extensions><Item HRID=\"" + hrid + "\" Guid=\"{G}\"><Version>1.3</Version></Item></Extensions>");
    WriteZip("C:\\Setup\\Ext\\" + hrid + "\\Build_3.zip", {{"ext.txt", hrid}});
    extensions += "<extension hrid=\"" + hrid + "\"/>";
  }
  WriteFile("C:\\Setup\\Extensions.ini", index);
  // Nothing before the downloads asks for the settings folder, and the four workers look their
  // extensions up together (the one with the package last): each then needs that folder at once.
  std::mutex lock;
  std::condition_variable met;
  int arrived = 0;
  fixture().OnFetch = [&](std::string_view) {
    std::unique_lock guard(lock);
    ++arrived;
    met.notify_all();
    met.wait(guard, [&] { return arrived >= 4; });
  };
  Prepare("", ProductXml("1.0", {Pkg("A", 10)},
                         "<feature name=\"Ext\" selected=\"true\"><extensions>" + extensions + "</extensions></feature>"));
  int fills = 0;
  rt::SetLogCallback([&](std::string_view line) {
    std::lock_guard guard(lock);
    if (line.starts_with("SetTargetLocations: [CommonSettings]")) ++fills;
  });
  bool downloaded = Download();
  rt::SetLogCallback({});
  EXPECT_TRUE(downloaded);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(manager->GetTargetLocations(TFileBase::CommonSettings), "C:\\ProgramData\\Quenor Test");
}

TEST_F(DownloadWorkerTest, CancelStopsTheWorkersAndTheyAreJoined) {
  Prepare("", ProductXml("1.0", {Pkg("A", 10), Pkg("B", 10)}));
  manager->SuspendInstallation();
  manager->StartDataDownload();
  EXPECT_TRUE(manager->DownloadInProgress());
  manager->CancelInstallation();
  manager->WaitForDataDownload();
  EXPECT_TRUE(manager->DataDownloadFailed());
  EXPECT_TRUE(manager->ReleasedFiles().empty());
  // The destructor joins whatever is left while workers are still running.
  manager->ResumeInstallation();
  manager->StartDataDownload();
  manager.reset();
}

// A cancel breaks off the fetch under way: the worker stops there, with no further attempt, no retry
// question and no error shown, though a question would be answered with a retry.
TEST_F(DownloadWorkerTest, ACancelledFetchIsNeitherRetriedNorReported) {
  auto connector = Connect();
  connector->Answer = [](std::string_view) { return true; };
  std::mutex lock;
  std::condition_variable changed;
  int fetches = 0;
  bool cancelled = false;
  fixture().OnFetch = [&](std::string_view id) {
    if (id != "ID-A") return;
    std::unique_lock guard(lock);
    ++fetches;
    changed.notify_all();
    changed.wait(guard, [&] { return cancelled; });
    throw rt::Exception("Request canceled");
  };
  int retries = 0;
  rt::SetLogCallback([&](std::string_view line) {
    std::lock_guard guard(lock);
    if (line.find("Retrying...") != std::string_view::npos) ++retries;
  });
  Prepare("", ProductXml("1.0", {Pkg("A", 10)}));
  manager->StartDataDownload();
  {
    std::unique_lock guard(lock);
    changed.wait(guard, [&] { return fetches == 1; });
  }
  manager->CancelInstallation();
  {
    std::lock_guard guard(lock);
    cancelled = true;
  }
  changed.notify_all();
  manager->WaitForDataDownload();
  app::EventLoop::ProcessMessages();
  rt::SetLogCallback({});
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(retries, 0);
  EXPECT_TRUE(connector->CallsStartingWith("ConfirmRetry").empty());
  EXPECT_TRUE(connector->CallsStartingWith("ShowError").empty());
  EXPECT_TRUE(manager->ReleasedFiles().empty());
}

}  // namespace
}  // namespace quenor::engine::test

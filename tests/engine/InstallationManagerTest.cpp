/*
 * Drives an installation manager through target folders, disk space, patch search, locators,
 * feature states, licence files and the reporting of worker errors. The fixture gives it a tick
 * counter as its clock, so its time moves when a test adds to ticks. Tests load description XML
 * into the manager's schemas, then judge it by return values, log lines and the calls a connector
 * records. Without a connector a failure comes out as an exception; with one, the connector's
 * answer decides.
 */
#include "engine/installation/InstallationManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/locators/FileLocator.h"
#include "engine/installation/InstallationAnalyzer.h"
#include "engine/shared/InstallerHelpers.h"
#include "engine/installation/NGenHelper.h"
#include "platform/app/EventLoop.h"
#include "runtime/text/Format.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/FakeProgram.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;

// Opens the worker-side reporters to the tests.
class OpenManager : public TInstallationManager {
 public:
  using TInstallationManager::HandleErrorMultithread;
  using TInstallationManager::HandleErrorRetryMultithread;
  using TInstallationManager::QueueProc;
  // The override below returns this, so a test can turn a tolerated licence failure into a raised
  // one on the same manager.
  bool EULARequired = false;

 protected:
  bool GetIsEULADownloadRequired() override { return EULARequired; }
};

class InstallationManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = std::make_unique<OpenManager>();
    // The first callback reads the ticks member at every call, so a later "ticks += 50" is seen at
    // once. The second does nothing, so a delay handed to it costs no real time.
    manager->SetTiming({[this] { return ticks; }, [](int) {}});
  }
  // The static cast relies on manager holding an OpenManager; a test that replaces the manager has
  // to create that type again.
  OpenManager& open() { return static_cast<OpenManager&>(*manager); }
};

TEST_F(InstallationManagerTest, TargetLocationsDefaultToTheProductFoldersAndLoseTheirTrailingBackslash) {
  // The default folders need a loaded description, so asking before one is there raises instead of
  // returning an empty path.
  EXPECT_EQ(MessageOf([&] { manager->GetTargetLocations(TFileBase::Programs); }), "No schemes loaded.");
  LoadDescription(manager->SchemaNew(), DescriptionXml("1.0", "<components><component name=\"C\"><packages/></component></components>"));
  std::vector<std::string> lines;
  rt::SetLogCallback([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(manager->GetTargetLocations(TFileBase::Programs), "C:\\Program Files\\Quenor Test");
  EXPECT_EQ(manager->GetTargetLocations(TFileBase::CommonSettings), "C:\\ProgramData\\Quenor Test");
  EXPECT_EQ(manager->GetTargetLocations(TFileBase::Documents), "C:\\Users\\Public\\Documents\\Quenor Test");
  manager->SetTargetLocations(TFileBase::Programs, "D:\\Apps\\Q\\");
  // The callback refers to the local list, so it is removed before that list can go out of scope.
  rt::SetLogCallback({});
  EXPECT_EQ(manager->GetTargetLocations(TFileBase::Programs), "D:\\Apps\\Q");
  // Merely reading a location stored its default, which is why the first logged line is a
  // SetTargetLocations that the test did not call.
  EXPECT_EQ(lines.front(), "SetTargetLocations: [Programs] = C:\\Program Files\\Quenor Test");
  EXPECT_EQ(lines.back(), "SetTargetLocations: [Programs] = D:\\Apps\\Q");

  manager->SetExtractedPath("E:\\X");
  // From here the bases lie below the extracted path under their package folder names, such as
  // "VornDocs" for Documents. This replaces even the Programs folder that was set by hand above.
  manager->PrepareExtractedFilesMode();
  EXPECT_EQ(manager->GetTargetLocations(TFileBase::Programs), "E:\\X\\Application");
  EXPECT_EQ(manager->GetTargetLocations(TFileBase::Documents), "E:\\X\\VornDocs");
}

TEST_F(InstallationManagerTest, DiskSpaceIsSummedPerDriveAndMustExceedTheNeed) {
  // The package takes 1 TiB packed and 1 PiB unpacked, so the check fails on any drive with less
  // room than that. The extra file of 1 byte has another base, which shows that sizes of different
  // bases on one drive are added up.
  std::string huge = rt::Format(
      "<features><feature name=\"M\" selected=\"true\"><components><component name=\"C\"><packages/></component></components></feature>"
      "</features><components><component name=\"C\"><packages><package name=\"P\"/></packages></component>"
      "</components><packages><package name=\"P\" fileid=\"P\" compressedFilesSize=\"%d\"><files>"
      "<file base=\"Programs\" path=\"a\" fileSize=\"%d\"/><file base=\"CommonSettings\" path=\"b\" fileSize=\"1\"/>"
      "</files></package></packages>",
      {std::int64_t{1} << 40, std::int64_t{1} << 50});
  Prepare("", DescriptionXml("1.0", huge));
  // Packages read where they lie take no room in the cache; downloaded ones do.
  for (const bool offline : {true, false}) {
    SCOPED_TRACE(offline ? "offline" : "downloaded");
    // Leaving the offline locator makes the packed size count as well, which adds 1 TiB to the
    // need on the second pass.
    if (!offline) manager->SchemaNew().Settings().SetLocatorType(TLocatorType::AppRegistry);
    std::vector<std::string> lines;
    rt::SetLogCallback([&](std::string_view line) { lines.emplace_back(line); });
    std::string error;
    EXPECT_FALSE(manager->IsEnoughDiskSpace(error));
    rt::SetLogCallback({});
    // With the room the machine's registry store may take.
    std::int64_t required = (offline ? 0 : std::int64_t{1} << 40) + (std::int64_t{1} << 50) + 1 + 4 * 1024 * 1024;
    // Cache, Programs, CommonSettings and the machine's own state all lie on drive C: one line, one message.
    std::vector<std::string> disks;
    for (const auto& line : lines)
      if (line.starts_with("Disk ")) disks.push_back(line);
    // An assertion that ends the test, because disks[0] is read next and must exist.
    ASSERT_EQ(disks.size(), 1u);
    // In the offline pass the number is 2^50 + 1 + 4194304 = 1125899911036929 bytes.
    EXPECT_TRUE(disks[0].starts_with(rt::Format("Disk C: %d bytes is required, ", {required}))) << disks[0];
    // The free space differs from machine to machine, so the text is compared on either side of
    // that figure.
    EXPECT_TRUE(error.starts_with(FormatByteSize(required) + " is required on disk C, and only ")) << error;
    EXPECT_TRUE(error.ends_with(" is available.\r\n"));
  }

  // A new manager drops the huge description, and the small product then needs a few bytes besides
  // the registry allowance.
  manager = std::make_unique<OpenManager>();
  Prepare("", ProductXml("1.0", {{"P", "P", {{"Application\\a", "1234", std::nullopt}}}}));
  // The text starts filled to show that a successful check clears it rather than leaving an old
  // message behind.
  std::string error = "left";
  EXPECT_TRUE(manager->IsEnoughDiskSpace(error));
  EXPECT_EQ(error, "");
}

TEST_F(InstallationManagerTest, CheckResultAsksOnlyForFailures) {
  EXPECT_TRUE(manager->CheckResult(true, "ignored"));
  // No connector exists yet, so the failure is raised with the given text. Once connected, the
  // answer to the retry question becomes the return value.
  EXPECT_EQ(MessageOf([&] { manager->CheckResult(false, "Step failed"); }), "Step failed");
  auto connector = Connect();
  connector->Answer = [](std::string_view) { return true; };
  EXPECT_TRUE(manager->CheckResult(false, "Step failed"));
  connector->Answer = [](std::string_view) { return false; };
  EXPECT_FALSE(manager->CheckResult(false, "Step failed"));
  EXPECT_TRUE(manager->CheckResult(true, "ignored"));
  // The list has one entry for each failure after connecting; the successful result in between the
  // failures and the end asked nothing.
  EXPECT_EQ(connector->Calls(), (std::vector<std::string>{"ConfirmRetry(0): Step failed", "ConfirmRetry(0): Step failed"}));
}

TEST_F(InstallationManagerTest, WithoutAConnectorTheReportersRaise) {
  std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("worker failed"));
  bool retry = true;
  std::int32_t count = 5;
  EXPECT_EQ(MessageOf([&] { open().HandleErrorMultithread(failure); }), "worker failed");
  EXPECT_EQ(MessageOf([&] { open().HandleErrorMultithread("text failure"); }), "text failure");
  EXPECT_EQ(MessageOf([&] { open().HandleErrorRetryMultithread(failure, retry, TExtraOption::xoNone); }), "worker failed");
  // A count of 5 does not put the failure off: with nobody to ask, the first call raises.
  EXPECT_EQ(MessageOf([&] { open().HandleErrorRetryMultithread(failure, retry, TExtraOption::xoNone, count); }),
            "worker failed");
}

TEST_F(InstallationManagerTest, ProgressIsQueuedAtMostOncePer100Ms) {
  int shown = 0;
  // Runs from the event loop and not from QueueProc itself, so the counter stays at 0 until
  // messages are processed.
  auto report = [&] { ++shown; };
  open().QueueProc(report);  // 1000 ms after the last queue time of 0
  ticks += 50;
  open().QueueProc(report);  // dropped
  ticks += 100;
  open().QueueProc(report);  // 150 ms after the first
  ticks += 100;
  open().QueueProc(report);  // exactly 100 ms: dropped
  app::EventLoop::ProcessMessages();
  // The four reports came at 0, 50, 150 and 250 ms. Those at 0 and 150 were queued; 50 was too
  // early, and 250 is just 100 after 150, which is not enough.
  EXPECT_EQ(shown, 2);
  // A cancel drops what is queued and not yet run.
  ticks += 1000;
  open().QueueProc(report);
  manager->CancelInstallation();
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(shown, 2);
}

TEST_F(InstallationManagerTest, TheRetryCountGoesBackToTheCaller) {
  auto connector = Connect();
  connector->Unattended = true;
  std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("fetch failed"));
  bool retry = false;
  std::int32_t count = 2;
  // An unattended retry uses up one of the count, 2 becoming 1. The change lands in the caller's
  // own variable, so it carries over to the caller's next attempt.
  open().HandleErrorRetryMultithread(failure, retry, TExtraOption::xoOfflineInstaller, count);
  EXPECT_TRUE(retry);
  EXPECT_EQ(count, 1);
  connector->Unattended = false;
  // The flag is still true from the call above, so a false afterwards shows that it was
  // overwritten.
  open().HandleErrorRetryMultithread(failure, retry, TExtraOption::xoNone);
  EXPECT_FALSE(retry);
}

TEST_F(InstallationManagerTest, APatchIsSearchedByProductAndVersionsWithBlanksReplaced) {
  auto connector = Connect();
  std::string oldXml = ProductXml("1.0 beta", {{"P", "P1", {{"Application\\a", "old", std::nullopt}}}});
  std::string newXml = ProductXml("2.0 beta", {{"P", "P2", {{"Application\\a", "new", std::nullopt}}}});
  LoadDescription(manager->SchemaOld(), oldXml);
  LoadDescription(manager->SchemaNew(), newXml);
  manager->SearchForPatch();  // no delta library: no search
  EXPECT_TRUE(connector->Calls().empty());

  manager->LoadXDelta(QUENOR_XDELTA_LIBRARY);
  // The file name joins product and both versions with hyphens in place of blanks, so "1.0 beta"
  // becomes "1.0-beta". The search goes by this name, so it has to match to the letter.
  WriteFile(std::string(kOfflineFolder) + "\\Patch-Quenor-Test-1.0-beta.1-2.0-beta.1",
            "<patch><packages><package name=\"P\" fileid=\"P2\" patchid=\"PATCH\" compressedFilesSize=\"5\"/>"
            "</packages></patch>");
  manager->SearchForPatch();
  EXPECT_EQ(connector->Calls(), std::vector<std::string>{"UpdateDownloadStatus: Searching for patch|"});
  EXPECT_TRUE(manager->SchemaPatch().Loaded());
  // The analyzer has taken the patch in: the package to add now carries the patch id "PATCH" where
  // the new description had "P2".
  EXPECT_EQ(manager->Analyzer().PackagesToAdd().FindByName("P")->FileId(), "PATCH");

  // Both schemas now hold "2.0 beta", so there is nothing to patch between and the patch loaded
  // before must not stay.
  LoadDescription(manager->SchemaOld(), newXml);
  manager->SearchForPatch();  // equal versions: the patch goes and nothing is asked
  EXPECT_FALSE(manager->SchemaPatch().Loaded());
  EXPECT_EQ(connector->Calls().size(), 1u);
}

TEST_F(InstallationManagerTest, LocatorsFollowTheDescription) {
  struct Case {
    const char* type;
    std::string message;
  } cases[] = {
      {"Vault", "Vault file locator is not supported"},
      {"Cache", "Network cache file locator is not supported"},
      {"Offline", ""},
  };
  for (const auto& c : cases) {
    std::string xml = DescriptionXml("1.0", "<components><component name=\"C\"><packages/></component></components>");
    // The 7 is the length of "Offline". Searching with the closing tag hits the locator type and
    // no other use of the word; if it were absent, replace would throw on the npos position.
    xml.replace(xml.find("Offline</locatorType>"), 7, c.type);
    manager = std::make_unique<OpenManager>();
    LoadDescription(manager->SchemaNew(), xml);
    // An unsupported type is refused when the locator is created, not when the description is
    // loaded.
    EXPECT_EQ(MessageOf([&] { manager->CreateFileLocator(); }), c.message) << c.type;
    // This holds for the refused types too: no sign-in is required, and SignIn still leaves the
    // manager signed in.
    EXPECT_FALSE(manager->GetSignInRequired());
    manager->SignIn();
    EXPECT_TRUE(manager->SignedIn());
  }
}

TEST_F(InstallationManagerTest, DeselectingAFeatureDeselectsItsChildrenAndSelectingSelectsItsParents) {
  auto features = [](bool top, bool child, bool grandchild) {
    return DescriptionXml(
        "1.0", rt::Format("<features><feature name=\"Top\" selected=\"%s\"><features><feature name=\"Child\" "
                          "selected=\"%s\"><features><feature name=\"Grand\" selected=\"%s\"/></features></feature>"
                          "</features></feature></features><components><component name=\"C\"><packages/></component></components>",
                          {top ? "true" : "false", child ? "true" : "false", grandchild ? "true" : "false"}));
  };
  TInstallationSchema source, target;
  LoadDescription(source, features(false, true, true));
  LoadDescription(target, features(true, true, true));
  // The states of the first tree are applied to the second, parents before children, so a later
  // child can undo what its parent did.
  TInstallationManager::SynchronizeFeatureStates(source.Features(), target.Features());
  // "Top" off switches its children off; "Child" on then switches "Top" back on.
  EXPECT_TRUE(target.Features().FindByName("Top")->Selected());
  EXPECT_TRUE(target.Features().FindByName("Grand")->Selected());

  LoadDescription(source, features(false, false, false));
  TInstallationManager::SynchronizeFeatureStates(source.Features(), target.Features());
  EXPECT_FALSE(target.Features().FindByName("Child")->Selected());
  EXPECT_FALSE(target.Features().FindByName("Grand")->Selected());

  // Only the deepest feature is on in the source. Selecting it pulls both of its ancestors on in
  // the target, although the source has them off.
  LoadDescription(source, features(false, false, true));
  TInstallationManager::SynchronizeFeatureStates(source.Features(), target.Features());
  EXPECT_TRUE(target.Features().FindByName("Top")->Selected());
  EXPECT_TRUE(target.Features().FindByName("Child")->Selected());
}

TEST_F(InstallationManagerTest, LicenceArchivesUnpackOnlyTheirTwoFolders) {
  WriteFile("C:\\EULA\\PDF\\old.pdf", "old");
  WriteFile("C:\\EULA\\Keep\\k.txt", "k");
  // Two entries lie in the licence folders, one of them in lower case; the other folder and the
  // file at the root must be left out.
  WriteZip("C:\\Setup\\eula.zip", {{"PDF/en.pdf", "pdf"}, {"rtf/en.rtf", "rtf"}, {"Other/x.txt", "x"}, {"readme.txt", "r"}});
  manager->ExtractEULAFiles("C:\\Setup\\eula.zip", "C:\\EULA");
  EXPECT_EQ(ReadFile("C:\\EULA\\PDF\\en.pdf"), "pdf");
  EXPECT_EQ(ReadFile("C:\\EULA\\rtf\\en.rtf"), "rtf");
  // The old file is gone, so the PDF folder is replaced and not merged, while "Keep" beside it
  // survives. Files put into the two licence folders by other means do not last through an
  // unpacking.
  EXPECT_FALSE(fs::exists(Host("C:\\EULA\\PDF\\old.pdf")));
  EXPECT_FALSE(fs::exists(Host("C:\\EULA\\Other")));
  EXPECT_FALSE(fs::exists(Host("C:\\EULA\\readme.txt")));
  EXPECT_EQ(ReadFile("C:\\EULA\\Keep\\k.txt"), "k");

  // The entry begins with an accepted folder and then climbs: two steps up from C:\EULA\PDF is
  // C:\, outside the target. The call must raise and leave nothing there.
  WriteZip("C:\\Setup\\evil.zip", {{"PDF/../../escaped.pdf", "x"}});
  EXPECT_NE(MessageOf([&] { manager->ExtractEULAFiles("C:\\Setup\\evil.zip", "C:\\EULA"); }), "");
  EXPECT_FALSE(fs::exists(Host("C:\\escaped.pdf")));
}

TEST_F(InstallationManagerTest, AFailedLicenceDownloadMattersOnlyWhenTheAgreementsAreRequired) {
  // No application-registry address: every attempt fails at once.
  LoadDescription(manager->SchemaNew(), DescriptionXml("1.0", "<components><component name=\"C\"><packages/></component></components>"));
  auto connector = Connect();
  manager->StartEULADownload("C:\\EULA");
  // Waits for the download thread to end. As the agreements are not required, the failure is kept
  // in EULADownloadError and does not raise.
  manager->EnsureEULADownloaded();
  EXPECT_FALSE(manager->IsEULADownloadInProgress());
  EXPECT_FALSE(manager->IsEULADownloaded());
  EXPECT_EQ(manager->EULADownloadError(), "AppRegistry service url not defined");
  // No second download is started; the failure already stored is what raises now, with its text
  // added after the general message.
  open().EULARequired = true;
  EXPECT_EQ(MessageOf([&] { manager->EnsureEULADownloaded(); }),
            "EULA download has failed, setup cannot proceed.\r\nError: AppRegistry service url not defined");
  // The wait shows its message only while the thread still runs.
  auto shown = connector->Calls();
  // Whether the thread is still running when the wait begins depends on timing, so no calls at all
  // is valid too. If the message was shown, it must also have been hidden.
  if (!shown.empty()) {
    EXPECT_EQ(shown, (std::vector<std::string>{"ShowMessage: Downloading product EULA...", "HideMessage"}));
  }
}

}  // namespace
}  // namespace quenor::engine::test

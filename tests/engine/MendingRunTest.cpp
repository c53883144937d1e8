// A run that mends its build: the files of the packages that stay are checked against those packages, size
// first, then content, and the install worker puts back each one missing or changed, recorded for the roll-back
// as every file it writes; a file found whole is neither written nor counted in the progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/installation/InstallationAnalyzer.h"
#include "engine/installation/WizardServices.h"
#include "platform/app/EventLoop.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/ProductTestSupport.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class TMendingManager : public TInstallationManager {
 public:
  bool MendsInstalledFiles() override { return true; }
};

FixturePackage Core() {
  return {"Core", "CORE-1",
          {{"Application\\a.dll", "A1", std::nullopt},
           {"Application\\b.txt", "bbbb", std::nullopt},
           {"Application\\Bin\\c.dll", "C1", std::nullopt},
           {"Application\\Bin\\Sub\\d.dll", "D1", std::nullopt}}};
}

FixturePackage Docs() { return {"Docs", "DOCS-1", {{"VornDocs\\Readme.txt", "readme", std::nullopt}}}; }

class MendingRunTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetWizardServices(&wizard_);
    description_ = ProductXml("1.0", {Core(), Docs()});
    Prepare("", description_);
    ASSERT_TRUE(DownloadAndInstall());
    app::EventLoop::ProcessMessages();
    manager = std::make_unique<TMendingManager>();
    manager->SetTiming({[this] { return ticks += 200; }, [](int) {}});
  }
  void TearDown() override {
    rt::SetLogCallback({});
    SetWizardServices(nullptr);
    EngineTest::TearDown();
  }
  // The run over the installed build, with its log lines.
  // Installed: the installed description, when it is not the new one.
  bool Mend(const std::string& Installed = {}) {
    rt::SetLogCallback([this](std::string_view line) { log_ += std::string(line) + "\n"; });
    Prepare(Installed.empty() ? description_ : Installed, description_);
    const bool done = DownloadAndInstall();
    app::EventLoop::ProcessMessages();
    return done;
  }
  static std::string Program(const std::string& relative) { return std::string(kPrograms) + "\\" + relative; }
  struct stat Identity(const std::string& windowsPath) const {
    struct stat st {};
    EXPECT_EQ(::stat(Host(windowsPath).c_str(), &st), 0) << windowsPath;
    return st;
  }

  RecordingWizard wizard_;
  std::string description_;
  std::string log_;
};

TEST_F(MendingRunTest, EachFileMissingOrChangedIsPutBackAndNoOther) {
  const struct {
    const char* File;
    const char* Damage;  // null: removed
    const char* Said;
  } damaged[] = {
      {"a.dll", nullptr, "missing"},
      {"b.txt", "bbb", "its size differs"},
      {"Bin\\c.dll", "C2", "its content differs"},
  };
  for (const auto& d : damaged) {
    if (d.Damage) WriteFile(Program(d.File), d.Damage);
    else fs::remove(Host(Program(d.File)));
  }
  const struct stat whole = Identity(Program("Bin\\Sub\\d.dll"));
  const struct stat readme = Identity("C:\\Users\\Public\\Documents\\Quenor Test\\Readme.txt");
  auto connector = Connect();

  ASSERT_TRUE(Mend()) << log_;
  auto& analyzer = manager->Analyzer();
  EXPECT_EQ(analyzer.PackagesToAdd().Count(), 0);
  EXPECT_EQ(analyzer.PackagesToCheck().Count(), 2);
  EXPECT_EQ(analyzer.FilesToPutBack(), 3);
  const std::map<std::string, std::string> content{{"a.dll", "A1"}, {"b.txt", "bbbb"}, {"Bin\\c.dll", "C1"}};
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.File);
    EXPECT_EQ(ReadFile(Program(d.File)), content.at(d.File));
    EXPECT_THAT(log_, HasSubstr("File to put back: " + Program(d.File) + " (" + d.Said + ")"));
  }
  // Whole files are not written again, nor their package opened to install.
  EXPECT_EQ(Identity(Program("Bin\\Sub\\d.dll")).st_ino, whole.st_ino);
  EXPECT_EQ(Identity(Program("Bin\\Sub\\d.dll")).st_mtim.tv_nsec, whole.st_mtim.tv_nsec);
  EXPECT_EQ(Identity("C:\\Users\\Public\\Documents\\Quenor Test\\Readme.txt").st_ino, readme.st_ino);
  EXPECT_THAT(log_, Not(HasSubstr("Installing package \"Docs\"")));
  // The digest of each file written is kept for the build's description.
  const TPackageFile::TContentDigest a1{0x27, 0xf2, 0x37, 0xe6, 0xb7, 0xf9, 0x65, 0x87,
                                        0xb6, 0x20, 0x2f, 0xf3, 0x60, 0x7a, 0xd8, 0x8a};
  EXPECT_EQ(manager->FileDigest(TFileBase::Programs, "A.DLL"), a1) << "found by its key, in any case";
  EXPECT_TRUE(manager->FileDigest(TFileBase::Programs, "Bin\\c.dll").has_value());
  // Found whole against its package, a file gains its digest too (a description kept none before).
  EXPECT_TRUE(manager->FileDigest(TFileBase::Programs, "Bin\\Sub\\d.dll").has_value());
  // The progress ends where it was announced to end: only what was put back counts.
  EXPECT_EQ(connector->LastInstallProgress, manager->InstallationProgressMax());
  EXPECT_EQ(manager->InstallationProgressMax(), 2 + 4 + 2);
}

TEST_F(MendingRunTest, ABuildFoundWholeIsCheckedAndNothingIsWritten) {
  ASSERT_TRUE(Mend()) << log_;
  EXPECT_EQ(manager->Analyzer().FilesToPutBack(), 0);
  EXPECT_THAT(log_, Not(HasSubstr("File to put back")));
  EXPECT_THAT(log_, Not(HasSubstr("Installing package \"")));
  EXPECT_THAT(log_, HasSubstr("Checking the installed files of package \"Core\""));

  // A run that does not mend its build neither fetches nor checks what stays.
  manager = std::make_unique<TInstallationManager>();
  fs::remove(Host(Program("a.dll")));
  Prepare(description_, description_);
  EXPECT_EQ(manager->Analyzer().PackagesToCheck().Count(), 0);
  EXPECT_EQ(manager->GetTotalDownloadSize(), 0);
}

// What the run put back goes again when it fails later, and what it could not write stays as it found it.
TEST_F(MendingRunTest, AMendThatFailsTakesBackWhatItPutBack) {
  fs::remove(Host(Program("a.dll")));
  const fs::path outside = Outside() / "c.dll";
  std::ofstream(outside) << "OUT";
  fs::remove(Host(Program("Bin\\c.dll")));
  fs::create_symlink(outside, Host(Program("Bin\\c.dll")));
  auto connector = Connect();

  EXPECT_FALSE(Mend());
  EXPECT_THAT(log_, HasSubstr("File to put back: " + Program("Bin\\c.dll") + " (a link stands in its place)"));
  EXPECT_THAT(log_, HasSubstr("Rollback installation"));
  EXPECT_FALSE(fs::exists(Host(Program("a.dll"))));
  EXPECT_TRUE(fs::is_symlink(Host(Program("Bin\\c.dll"))));
  EXPECT_EQ(quenor::test::ReadHostFile(outside), "OUT");
  EXPECT_EQ(ReadFile(Program("b.txt")), "bbbb");
}

// A package that stays may ship no more (an update's may come as a patch only): its files are then checked by
// their sizes and the digests the installed description keeps of them. A file missing, of another size or of
// other content fails the run, naming it and the package; one of the described size of which no digest was kept
// (a description written before the digests were) is named as not checked, never as whole.
TEST_F(MendingRunTest, WithoutItsPackageAFileIsCheckedByItsSizeAndItsDigest) {
  fs::remove(Host(std::string(kOfflineFolder) + "\\Docs_DOCS-1.cache"));
  const std::string readme = "C:\\Users\\Public\\Documents\\Quenor Test\\Readme.txt";
  std::string withDigest = description_;
  const std::string described = "path=\"Readme.txt\" fileSize=\"6\"";
  ASSERT_NE(withDigest.find(described), std::string::npos);
  // The digest of "readme", as the installing run kept it.
  withDigest.replace(withDigest.find(described), described.size(),
                     described + " md5=\"3905d7917f2b3429490b01cfb60d8f5b\"");
  const struct {
    const char* Name;
    bool Digest;          // the installed description keeps the file's digest
    const char* Readme;   // null: removed
    const char* Failure;  // null: the run succeeds
  } cases[] = {
      {"whole, no digest", false, "readme", nullptr},
      {"changed within its size, no digest", false, "README", nullptr},
      {"whole, with its digest", true, "readme", nullptr},
      {"changed within its size, with its digest", true, "README", "(its content differs)"},
      {"of another size", false, "read", "(its size differs)"},
      {"missing", true, nullptr, "(missing)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Readme) WriteFile(readme, c.Readme);
    else fs::remove(Host(readme));
    log_.clear();
    manager = std::make_unique<TMendingManager>();
    manager->SetTiming({[this] { return ticks += 200; }, [](int) {}});
    auto connector = Connect();
    EXPECT_EQ(Mend(c.Digest ? withDigest : std::string()), c.Failure == nullptr) << log_;
    const auto asked = connector->CallsStartingWith("ConfirmRetry");
    if (!c.Failure) {
      EXPECT_TRUE(asked.empty());
      EXPECT_THAT(log_, HasSubstr("Package \"Docs\" is not in \"" + std::string(kOfflineFolder) +
                                  "\": its installed files were checked by the digests kept of them"));
      EXPECT_EQ(manager->Analyzer().FilesNotChecked(),
                c.Digest ? std::vector<std::string>{} : std::vector<std::string>{readme});
      EXPECT_EQ(ReadFile(readme), c.Readme) << "a file not checked is left as it is";
      continue;
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_THAT(asked.front(), HasSubstr("Cannot put back " + readme + " " + c.Failure + ": package \"Docs\" (file "
                                         "identifier DOCS-1) is not in \"" + std::string(kOfflineFolder) + "\"."));
    EXPECT_TRUE(manager->DataDownloadFailed());
  }
}

}  // namespace
}  // namespace quenor::engine::test

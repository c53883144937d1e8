// The removal of a directory package, whose folder a user or another program may use as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/core/files/Files.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/Format.h"
#include "tests/engine/EngineTestSupport.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;

// Runs an installation over a made-up installed record and looks at what it leaves on disk. Each
// case writes the listed files, adds content the record does not name, then installs with an empty
// new description, so the recorded package is left to be removed. The file tree and the log then
// give the verdict. This list feeds both the record and the files on disk, which keeps the two in
// step.
const std::vector<std::string> kListed = {"Samples\\one.txt", "Samples\\Deep\\two.txt", "Samples\\Read only.txt"};

// An installed record of one feature whose directory package "Samples" names the files it installed.
std::string SamplesRecord() {
  // The recorded size of 1 differs from the 17 bytes the test writes, so the removal expected here
  // must not hang on a matching size.
  std::string files;
  for (const auto& path : kListed) files += "<file path=\"" + path + "\" fileSize=\"1\"/>";
  return DescriptionXml("1.0",
                        "<features><feature name=\"Samples\" selected=\"true\"><components><component name=\"S\"/>"
                        "</components></feature></features><components><component name=\"S\"><packages>"
                        "<package name=\"S\"/></packages></component></components><packages>"
                        "<package name=\"S\" fileid=\"F-S\" base=\"Programs\" path=\"Samples\"><files>" +
                            files + "</files></package></packages>");
}

class DirectoryPackageRemovalTest : public EngineTest {
 protected:
  // symlink_status looks at the link itself, so a link still counts as present when its target
  // cannot be reached.
  bool Exists(std::string_view path) { return fs::exists(fs::symlink_status(Host(path))); }
  std::string In(std::string_view relative) { return std::string(kPrograms) + "\\" + std::string(relative); }
};

// The build's own files go, a read-only one among them; what a user, another build or a link put in the
// folder stays, with the folders that hold it.
TEST_F(DirectoryPackageRemovalTest, OnlyTheFilesTheRecordNamesAndTheFoldersLeftEmptyGo) {
  struct TCase {
    const char* name;
    // Runs after the listed files are written and before the installation.
    std::function<void()> pose;
    std::vector<std::string> kept;
  };
  const TCase cases[] = {
      {"nothing else", [] {}, {}},
      {"a user's file and folder",
       [&] {
         WriteFile(In("Samples\\notes.txt"), "mine");
         WriteFile(In("Samples\\My Projects\\plan.txt"), "mine");
       },
       {In("Samples\\notes.txt"), In("Samples\\My Projects\\plan.txt")}},
      {"another build's file beside a listed one", [&] { WriteFile(In("Samples\\Deep\\Other build.txt"), "theirs"); },
       {In("Samples\\Deep\\Other build.txt")}},
      {"a user's read-only file",
       [&] {
         // Read-only like one of the listed files, yet this one must stay: the record decides, not
         // the attribute.
         WriteFile(In("Samples\\Kept.pdf"), "mine");
         ASSERT_TRUE(win::SetFileAttributes(In("Samples\\Kept.pdf"), win::FILE_ATTRIBUTE_READONLY));
       },
       {In("Samples\\Kept.pdf")}},
      {"a link to a folder", [&] { ASSERT_TRUE(win::CreateSymbolicLink(In("Samples\\Linked"), "C:\\Outside", true)); },
       {In("Samples\\Linked")}},
      {"a link to a file",
       [&] { ASSERT_TRUE(win::CreateSymbolicLink(In("Samples\\Linked.txt"), "C:\\Outside\\Victim.txt", false)); },
       {In("Samples\\Linked.txt")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh machine; the framework's own SetUp and TearDown pair up with the
    // first and last of these calls.
    TearDown();
    SetUp();
    for (const auto& relative : kListed) WriteFile(In(relative), "made by the build");
    ASSERT_TRUE(win::SetFileAttributes(In("Samples\\Read only.txt"), win::FILE_ATTRIBUTE_READONLY));
    // Lies behind both link cases, so a removal that followed a link would show here.
    WriteFile("C:\\Outside\\Victim.txt", "victim");
    c.pose();

    std::vector<std::string> lines;
    rt::SetLogCallback([&](std::string_view line) { lines.emplace_back(line); });
    Prepare(SamplesRecord(), "");
    EXPECT_TRUE(DownloadAndInstall());
    // The callback refers to lines, which ends with this iteration, so it has to be taken off
    // first.
    rt::SetLogCallback({});
    for (const auto& relative : kListed) EXPECT_FALSE(Exists(In(relative))) << relative;
    for (const auto& path : c.kept) EXPECT_TRUE(Exists(path)) << path;
    EXPECT_EQ(ReadFile("C:\\Outside\\Victim.txt"), "victim");
    // With kept empty, the folder must be gone and the message below absent; otherwise both must
    // be there.
    EXPECT_EQ(Exists(In("Samples")), !c.kept.empty());
    const std::string leaving = "Leaving folder " + In("Samples") + " in place: it holds files this run did not make";
    EXPECT_EQ(std::find(lines.begin(), lines.end(), leaving) != lines.end(), !c.kept.empty());
  }
}

}  // namespace
}  // namespace quenor::engine::test

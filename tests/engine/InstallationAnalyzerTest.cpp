#include "engine/installation/InstallationAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/schema/InstallationFileKeys.h"
#include "runtime/text/Format.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/EngineTestSupport.h"

namespace quenor::engine::test {
namespace {

std::string Package(const std::string& name, std::int64_t size, const std::string& md5, const std::string& files,
                     const std::string& extra = {}) {
  return rt::Format(
      "<package name=\"%s\" fileid=\"F-%s\" compressedFilesSize=\"%d\" uncompressedFilesSize=\"%d\" md5=\"%s\"%s>"
      "<files>%s</files></package>",
      {name, name, size, 2 * size, md5, extra, files});
}

std::string File(const std::string& path, std::int64_t size = 10) {
  return rt::Format("<file path=\"%s\" fileSize=\"%d\"/>", {path, size});
}

// A description whose feature "Main" holds one component per package.
std::string Product(const std::string& packages, const std::vector<std::string>& names,
                    const std::string& extensions = {}, bool withFeatures = true) {
  std::string featureComponents, components;
  for (const auto& name : names) {
    featureComponents += "<component name=\"" + name + "\"/>";
    components += "<component name=\"" + name + "\"><packages><package name=\"" + name + "\"/></packages></component>";
  }
  // A description needs one component at least.
  if (names.empty()) components = "<component name=\"None\"><packages/></component>";
  std::string features = withFeatures ? "<features><feature name=\"Main\" selected=\"true\"><components>" +
                                            featureComponents + "</components><extensions>" + extensions +
                                            "</extensions></feature></features>"
                                      : "";
  return DescriptionXml("1.0", features + "<components>" + components + "</components><packages>" + packages +
                                   "</packages>");
}

std::vector<std::string> Names(const TInstallationPackages& packages) {
  std::vector<std::string> names;
  for (const auto* package : packages) names.push_back(package->Name());
  return names;
}

std::vector<std::string> Hrids(const TInstallationExtensions& extensions) {
  std::vector<std::string> names;
  for (const auto* extension : extensions) names.push_back(extension->HRID());
  return names;
}

std::vector<std::string> Keys(const TAnalyzerFiles& files) {
  std::vector<std::string> keys;
  for (const auto& [key, file] : files) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

class InstallationAnalyzerTest : public EngineTest {
 protected:
  TInstallationAnalyzer& analyzer() { return manager->Analyzer(); }
};

TEST_F(InstallationAnalyzerTest, OldAndNewDescriptionsGiveWhatToAddAndRemove) {
  const std::string a = Package("A", 100, "AAAA", File("a.dll") + File("Common\\shared.dll"));
  const std::string b = Package("B", 300, "BBBB", File("b.dll", 7));
  const std::string c = Package("C", 200, "CCCC", File("c.dll"));
  struct Case {
    const char* title;
    std::string oldXml, newXml;
    std::vector<std::string> add, remove, filesToAdd, filesToRemove;
    std::int64_t download, install;
  } cases[] = {
      {"installation, largest package first", "", Product(a + b + c, {"A", "B", "C"}), {"B", "C", "A"}, {},
       {"[Programs]\\Common\\shared.dll", "[Programs]\\a.dll", "[Programs]\\b.dll", "[Programs]\\c.dll"}, {}, 600, 1200},
      {"identical builds", Product(a + b, {"A", "B"}), Product(a + b, {"A", "B"}), {}, {}, {}, {}, 0, 0},
      {"same size, other digest: removed and added, common files overwritten",
       Product(Package("A", 100, "AAAA", File("a.dll") + File("old.dll")), {"A"}),
       Product(Package("A", 100, "BBBB", File("a.dll") + File("new.dll")), {"A"}), {"A"}, {"A"},
       {"[Programs]\\a.dll", "[Programs]\\new.dll"}, {"[Programs]\\old.dll"}, 100, 200},
      {"uninstallation of a build without features", Product(a + c, {"A", "C"}, "", false), "", {}, {"A", "C"}, {},
       {"[Programs]\\Common\\shared.dll", "[Programs]\\a.dll", "[Programs]\\c.dll"}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    manager = std::make_unique<TInstallationManager>();
    Prepare(c.oldXml, c.newXml);
    EXPECT_EQ(Names(analyzer().PackagesToAdd()), c.add);
    EXPECT_EQ(Names(analyzer().PackagesToRemove()), c.remove);
    EXPECT_EQ(Keys(analyzer().FilesToAdd()), c.filesToAdd);
    EXPECT_EQ(Keys(analyzer().FilesToRemove()), c.filesToRemove);
    EXPECT_EQ(analyzer().TotalDownloadSize(), c.download);
    EXPECT_EQ(analyzer().TotalInstallSize(), c.install);
  }
}

TEST_F(InstallationAnalyzerTest, AFileListedInAnotherCaseIsKeptAndFoundByTheWorkersKey) {
  // Past 256 characters a key is hashed another way; both ways must fold alike.
  const std::string longFolder = std::string(300, 'd') + "\\";
  const std::string longFolderUpper = std::string(300, 'D') + "\\";
  struct Case {
    std::string oldPath, newPath;
  } cases[] = {
      {"Bin\\Core.DLL", "bin\\core.dll"},
      {"Library\\Part1\\Symbol7.SchLib", "LIBRARY\\part1\\SYMBOL7.schlib"},
      {longFolderUpper + "Deep.Txt", longFolder + "deep.txt"},
      {"\xc3\x84rger\\X.txt", "\xc3\x84rger\\x.TXT"},  // bytes beyond ASCII hash as they are
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newPath);
    manager = std::make_unique<TInstallationManager>();
    Prepare(Product(Package("A", 1, "1", File(c.oldPath) + File("gone.txt")), {"A"}),
            Product(Package("A", 1, "2", File(c.newPath)), {"A"}));
    EXPECT_EQ(Keys(analyzer().FilesToAdd()), std::vector<std::string>{FileKey(TFileBase::Programs, c.newPath)});
    EXPECT_EQ(Keys(analyzer().FilesToRemove()), std::vector<std::string>{"[Programs]\\gone.txt"});
    EXPECT_TRUE(analyzer().FilesToAdd().contains(FileKey(TFileBase::Programs, c.oldPath)));
  }
}

TEST_F(InstallationAnalyzerTest, SizesBeyond32BitsAddUp) {
  Prepare("", Product(Package("A", 3'000'000'000, "A", File("a.dll")) + Package("B", 3'000'000'000, "B", File("b")),
                      {"A", "B"}));
  EXPECT_EQ(analyzer().TotalDownloadSize(), 6'000'000'000);
  EXPECT_EQ(analyzer().TotalSize(), 12'000'000'000);
  EXPECT_EQ(manager->InstallationProgressMax(), 12'000'000'000);
}

TEST_F(InstallationAnalyzerTest, RunningTheAnalysisTwiceGivesTheSameLists) {
  Prepare(Product(Package("A", 1, "1", File("x") + File("gone")), {"A"}),
          Product(Package("A", 1, "2", File("x") + File("y")), {"A"}));
  auto add = Keys(analyzer().FilesToAdd());
  auto remove = Keys(analyzer().FilesToRemove());
  manager->PrepareInstallation();
  EXPECT_EQ(Keys(analyzer().FilesToAdd()), add);
  EXPECT_EQ(Keys(analyzer().FilesToRemove()), remove);
  EXPECT_EQ(Names(analyzer().PackagesToAdd()), std::vector<std::string>{"A"});
}

TEST_F(InstallationAnalyzerTest, APatchDescriptionReplacesIdentifierSizesAndDigest) {
  Prepare("", Product(Package("A", 100, "AAAA", File("a")) + Package("B", 50, "BBBB", File("b")), {"A", "B"}));
  WriteFile("C:\\Setup\\patch.xml",
            "<patch><packages><package name=\"A\" fileid=\"F-A\" patchid=\"P-A\" compressedFilesSize=\"7\" "
            "uncompressedFilesSize=\"9\" md5=\"PPPP\"/><package name=\"Missing\" fileid=\"X\" patchid=\"Y\"/>"
            "</packages></patch>");
  manager->SchemaPatch().LoadFromFile("C:\\Setup\\patch.xml");
  manager->PrepareInstallation();
  const TInstallationPackage* a = analyzer().PackagesToAdd().FindByName("A");
  EXPECT_EQ(a->FileId(), "P-A");
  EXPECT_EQ(a->CompressedFilesSize(), 7);
  EXPECT_EQ(a->UncompressedFilesSize(), 9);
  EXPECT_EQ(a->MD5(), "PPPP");
  EXPECT_EQ(analyzer().TotalDownloadSize(), 57);

  WriteFile("C:\\Setup\\patch.xml",
            "<patch><packages><package name=\"B\" fileid=\"F-other\" patchid=\"P-B\"/></packages></patch>");
  manager->SchemaPatch().LoadFromFile("C:\\Setup\\patch.xml");
  EXPECT_EQ(MessageOf([&] { manager->PrepareInstallation(); }), "Invalid patch package FileId");
}

class NoReinstallManager : public TInstallationManager {
 public:
  bool ReinstallExistingExtensions() override { return false; }
};

TEST_F(InstallationAnalyzerTest, ExtensionsInBothBuildsAreOnlyReinstalledWhenAsked) {
  const std::string oldXml = Product("", {}, "<extension hrid=\"q.kept\"/><extension hrid=\"q.old\"/>");
  const std::string newXml = Product(
      "", {}, "<extension hrid=\"q.kept\" compressedFilesSize=\"10\"/><extension hrid=\"q.new\" compressedFilesSize=\"0\"/>");
  Prepare(oldXml, newXml);
  EXPECT_EQ(Hrids(analyzer().ExtensionsToAdd()), (std::vector<std::string>{"q.kept", "q.new"}));
  EXPECT_EQ(Hrids(analyzer().ExtensionsToRemove()), std::vector<std::string>{"q.old"});
  EXPECT_EQ(analyzer().TotalDownloadSize(), 11);  // an extension of unknown size counts as one byte

  manager = std::make_unique<NoReinstallManager>();
  Prepare(oldXml, newXml);
  EXPECT_EQ(Hrids(analyzer().ExtensionsToAdd()), std::vector<std::string>{"q.new"});
  EXPECT_EQ(Hrids(analyzer().ExtensionsToRemove()), std::vector<std::string>{"q.old"});
}

TEST_F(InstallationAnalyzerTest, AdditionalExtensionsAreListedWithTheirVersion) {
  std::vector<std::string> lines;
  rt::SetLogCallback([&](std::string_view line) { lines.emplace_back(line); });
  manager->AdditionalExtensions()["q.pinned"] = "{VERSION-GUID}";
  manager->AdditionalExtensions()["q.latest"] = "";
  Prepare("", Product("", {}));
  rt::SetLogCallback({});
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  q.pinned (Version: {VERSION-GUID}, ApproxSize: 0)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  q.latest (Version: latest, ApproxSize: 0)"), lines.end());
  EXPECT_EQ(analyzer().TotalDownloadSize(), 2);
}

TEST_F(InstallationAnalyzerTest, ADirectoryPackageRemovesOnlyTheFilesItsRecordNamesAndMustStayInsideItsBase) {
  WriteFile(std::string(kPrograms) + "\\Samples\\one.txt", "1");
  WriteFile(std::string(kPrograms) + "\\Samples\\Deep\\two.txt", "2");
  WriteFile(std::string(kPrograms) + "\\Samples\\Deep\\mine.txt", "the user's");
  const std::string listed = Package("S", 1, "S", File("Samples\\one.txt") + File("Samples\\Deep\\two.txt"),
                                     " base=\"Programs\" path=\"Samples\"");
  Prepare(Product(listed, {"S"}), Product("", {}));
  EXPECT_EQ(Keys(analyzer().FilesToRemove()),
            (std::vector<std::string>{"[Programs]\\Samples\\Deep\\two.txt", "[Programs]\\Samples\\one.txt"}));
  // Without a file list the record names only the folder, which holds no file the build wrote.
  manager = std::make_unique<TInstallationManager>();
  const std::string samples = "<package name=\"S\" fileid=\"F-S\" base=\"Programs\" path=\"Samples\"/>";
  Prepare(Product(samples, {"S"}), Product("", {}));
  EXPECT_TRUE(analyzer().FilesToRemove().empty());

  // Installed by an older build, such a package is skipped and the rest goes; a new description is refused.
  WriteFile("C:\\Windows\\kept.dll", "system");
  for (const char* path : {"..\\..\\Windows", "C:\\Windows", "\\Windows", "."}) {
    SCOPED_TRACE(path);
    manager = std::make_unique<TInstallationManager>();
    std::string escaping = rt::Format("<package name=\"S\" fileid=\"F-S\" base=\"Programs\" path=\"%s\"/>", {path});
    Prepare(Product(escaping + Package("A", 1, "1", File("a.dll")), {"S", "A"}), Product("", {}));
    EXPECT_EQ(Keys(analyzer().FilesToRemove()), std::vector<std::string>{"[Programs]\\a.dll"});
    manager = std::make_unique<TInstallationManager>();
    EXPECT_EQ(MessageOf([&] { Prepare("", Product(escaping, {"S"})); }),
              rt::Format("Invalid path \"%s\" of package \"S\"", {path}));
  }
}

TEST_F(InstallationAnalyzerTest, AFileThatNamesItsBaseFolderIsRefusedAtLoadAndNothingAboveIsRemoved) {
  WriteFile(std::string(kPrograms) + "\\a.dll", "a");
  for (const char* path : {"", ".", ".\\"}) {
    SCOPED_TRACE(path);
    manager = std::make_unique<TInstallationManager>();
    std::string named = Product(Package("A", 1, "1", File("a.dll") + File(path)), {"A"});
    EXPECT_EQ(MessageOf([&] { Prepare(named, Product("", {})); }), rt::Format("Invalid path \"%s\"", {path}));
    manager = std::make_unique<TInstallationManager>();
    EXPECT_EQ(MessageOf([&] { Prepare("", named); }), rt::Format("Invalid path \"%s\"", {path}));
  }
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\a.dll"), "a");
}

TEST_F(InstallationAnalyzerTest, AListedFileThatLiesOutsideItsBaseIsRefusedBeforeItIsRemoved) {
  for (const char* path : {"..\\..\\Windows\\win.ini", "C:\\Windows\\win.ini", "\\Windows\\win.ini"}) {
    manager = std::make_unique<TInstallationManager>();
    std::string old = Product(Package("A", 1, "1", File("a.dll") + File(path)), {"A"});
    EXPECT_EQ(MessageOf([&] { Prepare(old, Product("", {})); }), rt::Format("Invalid path \"%s\"", {path}));
  }
}

TEST_F(InstallationAnalyzerTest, FolderLinksInsideInstalledFoldersAreNotWalkedForRemovals) {
  // What a link leads to is not the product's: removing the listed files would delete it.
  WriteFile("C:\\UserData\\mine.txt", "the user's");
  WriteFile(std::string(kPrograms) + "\\Samples\\one.txt", "1");
  std::string extensionFolder = "C:\\ProgramData\\Quenor Test\\Extensions\\q.ext";
  WriteFile(extensionFolder + "\\ext.dll", "x");
  std::filesystem::create_directory_symlink(Host("C:\\UserData"), Host(std::string(kPrograms) + "\\Samples\\Linked"));
  std::filesystem::create_directory_symlink(Host("C:\\UserData"), Host(extensionFolder + "\\Linked"));
  const std::string samples =
      Package("S", 1, "S", File("Samples\\one.txt"), " base=\"Programs\" path=\"Samples\"");
  Prepare(Product(samples, {"S"}, "<extension hrid=\"q.ext\"/>"), Product("", {}));
  EXPECT_EQ(Keys(analyzer().FilesToRemove()),
            (std::vector<std::string>{"[CommonSettings]\\Extensions\\q.ext\\ext.dll", "[Programs]\\Samples\\one.txt"}));
}

TEST_F(InstallationAnalyzerTest, AFetchedExtensionAddsItsFilesAndDropsThemFromTheRemovals) {
  Prepare("", Product("", {}));
  std::string folder = manager->GetTargetLocations(TFileBase::CommonSettings) + "\\Extensions\\q_$_002Fx";
  WriteFile(folder + "\\kept.txt", "old");
  WriteFile(folder + "\\stale.txt", "old");
  WriteZip("C:\\Setup\\ext.zip", {{"kept.txt", "12345"}, {"%DocumentTemplates%/board.dot", "abc"}, {"Sub/", ""}});
  TInstallationExtension extension;
  extension.SetHRID("q/x");
  std::int64_t before = analyzer().TotalInstallSize();
  analyzer().AnalyzeExtension(extension, "C:\\Setup\\ext.zip");
  EXPECT_EQ(Keys(analyzer().FilesToAdd()),
            (std::vector<std::string>{"[CommonSettings]\\Extensions\\q_$_002Fx\\kept.txt", "[Documents]\\Templates\\board.dot"}));
  EXPECT_EQ(Keys(analyzer().FilesToRemove()),
            std::vector<std::string>{"[CommonSettings]\\Extensions\\q_$_002Fx\\stale.txt"});
  EXPECT_EQ(analyzer().TotalInstallSize(), before + 8);

  WriteZip("C:\\Setup\\evil.zip", {{"../../escape.txt", "x"}});
  EXPECT_EQ(MessageOf([&] { analyzer().AnalyzeExtension(extension, "C:\\Setup\\evil.zip"); }),
            "Invalid path \"..\\..\\escape.txt\"");
}

}  // namespace
}  // namespace quenor::engine::test

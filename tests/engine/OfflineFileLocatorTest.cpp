/*
 * Exercises the lookup of packages and extensions in local folders, without any web service. A
 * test lays out a tree of files on an empty machine, creates the locator with a
 * semicolon-separated list of cache folders, and compares the path, record, null or error it
 * gives. Packages are found inside the cache folders by identifier or name. Extensions are found
 * through the Extensions.ini beside a cache folder, which leads to a folder of numbered archives
 * and their .info files.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/locators/OfflineFileLocator.h"
#include "runtime/files/ProductLayout.h"
#include "tests/support/MachineRootTest.h"
#include "webservices/proxies/ExtensionManagerService.h"
#include "webservices/xml/XMLElement.h"

namespace quenor::engine {
namespace {

using Tree = std::vector<std::pair<std::string, std::string>>;

class RecordingProgress : public rt::TInterfacedObject<IFileLocatorProgress> {
 public:
  // Asks for cancellation at every report. The search by name still returns its file, so the
  // locator does not let this flag discard a result.
  void OnProgress(bool& Cancel, std::int64_t Position, std::int64_t Total) override {
    Cancel = true;
    Calls.emplace_back(Position, Total);
  }
  bool Cancelled() override { return false; }
  std::vector<std::pair<std::int64_t, std::int64_t>> Calls;
};

// A product record as the ".info" file holds it, with one version per build text.
std::string ProductInfo(const std::string& hrid, std::vector<std::string> versions) {
  ws::TASR_Product product;
  product.HRID = hrid;
  product.Guid = "G-" + hrid;
  for (const auto& text : versions) {
    // Add returns a reference to the stored version, so the fields set here land in the product
    // itself.
    auto& version = product.Versions.Add();
    version.Version = text;
    version.Guid = "VG-" + text;
    version.PublisherName = "Quenor";
    version.PlatformVersion.Add("Win64", "24.1");
  }
  ws::TXMLElement root("ASR_Product");
  product.Serialize(root);
  return root.Value();
}

// The second form an .info file may take: a list of extensions instead of a product record. Its
// Guid is empty on purpose, since the reader has to supply one.
const char* const RegistryInfo =
    "<Extensions>\r\n  <Item HRID=\"quenor.legacy\" Guid=\"\">\r\n    <Version>3.0.0.7</Version>\r\n  </Item>\r\n"
    "</Extensions>\r\n";

class OfflineFileLocatorTest : public quenor::test::MachineRootTest {
 protected:
  // A new empty machine for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // A path with a trailing backslash makes an empty folder, needed where a cache folder must exist
  // without holding anything.
  void Make(const Tree& tree) {
    for (const auto& [path, content] : tree) {
      if (path.ends_with("\\"))
        std::filesystem::create_directories(Host(path));
      else
        WriteFile(path, content);
    }
  }
  // The found file's Windows path, "nil", or "!" and the error message.
  template <class Call>
  static std::string Outcome(Call call) {
    // Turning null and exceptions into text lets one table column hold every kind of result.
    try {
      auto file = call();
      return file ? file->GetFileName() : "nil";
    } catch (const std::exception& error) {
      return std::string("!") + error.what();
    }
  }
};

TEST_F(OfflineFileLocatorTest, ReleasedFilesByIdentifierAndName) {
  struct Case {
    const char* name;
    Tree tree;
    const char* folders;
    const char* fileId;
    std::string expected;
  };
  // A match needs the identifier between an underscore and ".cache": pkg_ID1.cache fits ID1,
  // p_XID1.cache does not. The count is made folder by folder, which is why the error says 2 and
  // not 3 although a third match lies in C:\B. Identifiers with a wildcard or a path are refused
  // before they can widen the search or leave the folder.
  const Case cases[] = {
      {"found in the second folder", {{"C:\\A\\", ""}, {"C:\\B\\pkg_ID1.cache", "data"}}, "C:\\A;C:\\B", "ID1",
       "C:\\B\\pkg_ID1.cache"},
      {"two matches in the first folder with any raise",
       {{"C:\\A\\x_ID1.cache", "1"}, {"C:\\A\\y_ID1.cache", "2"}, {"C:\\B\\z_ID1.cache", "3"}}, "C:\\A;C:\\B", "ID1",
       "!Wrong number of files found 2 for ID1"},
      {"empty and missing entries are skipped", {{"C:\\B\\p_ID1.cache", "x"}}, ";C:\\Missing;C:\\B", "ID1",
       "C:\\B\\p_ID1.cache"},
      {"names made on Windows in another case", {{"C:\\A\\PKG_id1.CACHE", "x"}}, "C:\\A", "ID1", "C:\\A\\PKG_id1.CACHE"},
      {"an identifier that is only a suffix does not match", {{"C:\\A\\p_XID1.cache", "x"}}, "C:\\A", "ID1", "nil"},
      {"nothing anywhere", {{"C:\\A\\", ""}}, "C:\\A", "ID1", "nil"},
      {"a wildcard in the identifier is refused", {{"C:\\A\\p_1.cache", "x"}}, "C:\\A", "*", "!Invalid file identifier \"*\""},
      {"a climbing identifier is refused", {{"C:\\A\\", ""}}, "C:\\A", "..\\x", "!Invalid file identifier \"..\\x\""},
  };
  for (const auto& c : cases) {
    Make(c.tree);
    auto locator = rt::CreateInterfaced<TOfflineFileLocator>(c.folders);
    EXPECT_EQ(Outcome([&] { return locator->GetReleasedFile(c.fileId); }), c.expected) << c.name;
    // Removes this row's files, or they would add matches to the next row, which uses the same
    // folders.
    Fresh();
  }
}

TEST_F(OfflineFileLocatorTest, FilesByNameReportProgressOnce) {
  Make({{"C:\\A\\", ""}, {"C:\\B\\Patch-Studio-1-2", "12345"}});
  auto locator = rt::CreateInterfaced<TOfflineFileLocator>("C:\\A;C:\\B");
  auto progress = rt::CreateInterfaced<RecordingProgress>();
  locator->SetProgress(progress);
  EXPECT_EQ(Outcome([&] { return locator->FindReleasedFile("Patch-Studio-1-2"); }), "C:\\B\\Patch-Studio-1-2");
  EXPECT_EQ(Outcome([&] { return locator->FindReleasedFile("Patch-Studio-1-3"); }), "nil");
  // "12345" is five bytes, so the single report is 5 of 5. The second search finds nothing and
  // reports nothing.
  EXPECT_EQ(progress->Calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{5, 5}}));
  // Questions that local folders cannot answer get an empty or null result, while availability is
  // always affirmed, whatever the identifier.
  EXPECT_EQ(locator->GetReleasedFileId("Patch-Studio-1-2"), "");
  EXPECT_EQ(locator->GetPreferences("P1"), nullptr);
  EXPECT_EQ(locator->GetExtensionByVersionGuid("VG"), nullptr);
  EXPECT_TRUE(locator->IsExtensionAvailable("anything"));
}

TEST_F(OfflineFileLocatorTest, LastExtensionFromTheFolderTrees) {
  struct Case {
    const char* name;
    Tree tree;
    const char* folders;
    std::string expectedVersion;  // "nil" or "!" and the message
  };
  const std::string info10 = ProductInfo("Router", {"1.0.0.9", "1.0.0.10"});
  // The folder value in the index is either absolute or relative to the index's own folder:
  // Ext\Router under C:\Setup means C:\Setup\Ext\Router. Builds are compared as numbers, since as
  // text Build_9 would sort after Build_10. A cache folder whose archive lacks its .info file is
  // passed over for the next one, but an .info file that is there and has neither form ends the
  // search with an error.
  const Case cases[] = {
      {"highest build archive wins over others",
       {{"C:\\Setup\\Extensions.ini", "[Extensions]\r\nRouter=Ext\\Router\r\n"},
        {"C:\\Setup\\Ext\\Router\\Build_9.zip", "z"},
        {"C:\\Setup\\Ext\\Router\\Build_10.zip", "z"},
        {"C:\\Setup\\Ext\\Router\\Other.zip", "z"},
        {"C:\\Setup\\Ext\\Router\\Build_9.info", ProductInfo("Router", {"1.0.0.9"})},
        {"C:\\Setup\\Ext\\Router\\Build_10.info", info10},
        {"C:\\Setup\\Quenor Cache\\", ""}},
       "C:\\Setup\\Quenor Cache\\", "1.0.0.10"},
      {"a single archive of another name",
       {{"C:\\Setup\\Extensions.ini", "[Extensions]\r\nRouter=C:\\Elsewhere\r\n"},
        {"C:\\Elsewhere\\Pack.zip", "z"},
        {"C:\\Elsewhere\\Pack.info", ProductInfo("Router", {"2.0.0.1"})},
        {"C:\\Setup\\Quenor Cache\\", ""}},
       "C:\\Setup\\Quenor Cache", "2.0.0.1"},
      {"a missing info file sends the search to the next cache folder",
       {{"C:\\One\\Extensions.ini", "[Extensions]\r\nRouter=R\r\n"},
        {"C:\\One\\R\\Build_5.zip", "z"},
        {"C:\\One\\Cache\\", ""},
        {"C:\\Two\\Extensions.ini", "[Extensions]\r\nOther=O\r\nRouter=R\r\n"},
        {"C:\\Two\\R\\Build_3.zip", "z"},
        {"C:\\Two\\R\\Build_3.info", ProductInfo("Router", {"1.0.0.3"})},
        {"C:\\Two\\Cache\\", ""}},
       "C:\\One\\Cache;C:\\Two\\Cache", "1.0.0.3"},
      {"names made on Windows in other cases",
       {{"C:\\Setup\\extensions.ini", "[Extensions]\r\nRouter=ext\\router\r\n"},
        {"C:\\Setup\\Ext\\Router\\build_10.ZIP", "z"},
        {"C:\\Setup\\Ext\\Router\\BUILD_2.zip", "z"},
        {"C:\\Setup\\Ext\\Router\\Build_10.info", info10},
        {"C:\\Setup\\Cache\\", ""}},
       "C:\\Setup\\Cache", "1.0.0.10"},
      {"an info file that is an extensions registry",
       {{"C:\\Setup\\Extensions.ini", "[Extensions]\r\nRouter=R\r\n"},
        {"C:\\Setup\\R\\Build_7.zip", "z"},
        {"C:\\Setup\\R\\Build_7.info", RegistryInfo},
        {"C:\\Setup\\Cache\\", ""}},
       "C:\\Setup\\Cache", "3.0.0.7"},
      {"an info file that is neither form",
       {{"C:\\Setup\\Extensions.ini", "[Extensions]\r\nRouter=R\r\n"},
        {"C:\\Setup\\R\\Build_7.zip", "z"},
        {"C:\\Setup\\R\\Build_7.info", "<Extensions/>"},
        {"C:\\Setup\\Cache\\", ""}},
       "C:\\Setup\\Cache", "!Cannot find extension information."},
      {"no index beside the cache folder", {{"C:\\Setup\\Cache\\", ""}}, "C:\\Setup\\Cache", "nil"},
  };
  // Every row asks for the same identifier, Router; only the tree and the list of folders differ.
  for (const auto& c : cases) {
    Make(c.tree);
    auto locator = rt::CreateInterfaced<TOfflineFileLocator>(c.folders);
    std::string outcome;
    try {
      auto extension = locator->GetLastExtension("Router");
      outcome = extension ? extension->Version : "nil";
    } catch (const std::exception& error) {
      outcome = std::string("!") + error.what();
    }
    EXPECT_EQ(outcome, c.expectedVersion) << c.name;
    Fresh();
  }
}

TEST_F(OfflineFileLocatorTest, ARelativeCacheFolderLiesBesideTheSetupProgram) {
  // Descriptions name the folder as "Quenor Cache"; the current folder is anywhere.
  Make({{"C:\\Setup\\Extensions.ini", "[Extensions]\r\nRouter=Ext\\Router\r\n"},
        {"C:\\Setup\\Ext\\Router\\Build_4.zip", "z"},
        {"C:\\Setup\\Ext\\Router\\Build_4.info", ProductInfo("Router", {"1.0.0.4"})},
        {"C:\\Setup\\Quenor Cache\\Core_CORE-1.cache", "package"}});
  // The module path is shared by the whole process. The destructor puts it back on every way out,
  // including the early return of a failed ASSERT, so later tests do not inherit this one.
  struct Restore {
    std::string real = rt::GetModulePath();
    ~Restore() { rt::SetModulePathForTesting(real); }
  } restore;
  // The program file need not exist; its folder is what counts. "Quenor Cache" becomes
  // C:\Setup\Quenor Cache, and the index is then looked for in C:\Setup.
  rt::SetModulePathForTesting("C:\\Setup\\QuenorInstaller.exe");
  auto locator = rt::CreateInterfaced<TOfflineFileLocator>("Quenor Cache");
  auto extension = locator->GetLastExtension("Router");
  ASSERT_TRUE(extension);
  EXPECT_EQ(extension->Version, "1.0.0.4");
  auto package = locator->GetReleasedFile("CORE-1");
  ASSERT_TRUE(package);
  EXPECT_EQ(package->GetFileName(), "C:\\Setup\\Quenor Cache\\Core_CORE-1.cache");
}

TEST_F(OfflineFileLocatorTest, ProductInfoBecomesAnExtensionRecordWithIcons) {
  Make({{"C:\\Setup\\Extensions.ini", "[Extensions]\r\nRouter=R\r\n"},
        {"C:\\Setup\\R\\Build_10.info", ProductInfo("Router", {"1.0.0.9", "1.0.0.10"})},
        {"C:\\Setup\\R\\smallicon.png", "PNG-S"},
        {"C:\\Setup\\Cache\\", ""}});
  auto locator = rt::CreateInterfaced<TOfflineFileLocator>("C:\\Setup\\Cache");
  // No archive lies in this folder, so the record is read from the .info file without one. The
  // file holds builds 9 and 10, and the version asked for picks the second.
  auto extension = locator->GetExtension("Router", "1.0.0.10");
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->HRID, "Router");
  EXPECT_EQ(extension->Guid, "G-Router");
  EXPECT_EQ(extension->VersionGuid, "VG-1.0.0.10");
  EXPECT_EQ(extension->CreatedBy, "Quenor");
  EXPECT_EQ(extension->ReadMe, "");
  EXPECT_EQ(extension->PlatformVersions.GetVersion("Win64"), "24.1");
  // The small icon is taken from the file beside the .info file. A missing large icon leaves its
  // bytes empty and is no error.
  EXPECT_EQ(std::string(extension->SmallImageBinary.begin(), extension->SmallImageBinary.end()), "PNG-S");
  EXPECT_TRUE(extension->LargeImageBinary.empty());
  // A well-formed version that is not there gives null, while one without a build part raises, so
  // callers have to deal with both.
  EXPECT_EQ(locator->GetExtension("Router", "1.0.0.11"), nullptr);
  EXPECT_THROW(locator->GetExtension("Router", "1.0"), rt::Exception);
}

TEST_F(OfflineFileLocatorTest, RegistryInfoWithoutGuidGetsANewOneEachRead) {
  WriteFile("C:\\R\\Build_7.info", RegistryInfo);
  auto first = TOfflineFileLocator::ReadExtensionInfo("C:\\R\\Build_7.info");
  auto second = TOfflineFileLocator::ReadExtensionInfo("C:\\R\\Build_7.info");
  EXPECT_EQ(first->HRID, "quenor.legacy");
  // 36 characters are 32 digits and four hyphens, the form without braces. Two reads of one file
  // give different values, so this Guid cannot serve to recognize the same extension again.
  EXPECT_EQ(first->Guid.size(), 36u);
  EXPECT_NE(first->Guid.front(), '{');
  EXPECT_NE(first->Guid, second->Guid);
}

TEST_F(OfflineFileLocatorTest, ExtensionArchiveByBuildElseData) {
  Make({{"C:\\Setup\\Extensions.ini", "[Extensions]\r\nRouter=R\r\n"},
        {"C:\\Setup\\R\\Build_45.zip", "z"},
        {"C:\\Setup\\R\\data.zip", "z"},
        {"C:\\Setup\\Cache\\", ""}});
  auto locator = rt::CreateInterfaced<TOfflineFileLocator>("C:\\Setup\\Cache");
  TProductExtension extension;
  extension.HRID = "Router";
  extension.Version = "1.2.3.45";
  EXPECT_EQ(Outcome([&] { return locator->GetReleasedExtension(extension); }), "C:\\Setup\\R\\Build_45.zip");
  extension.Version = "1.2.3.46";
  // No Build_46.zip exists, so the general archive is used. The name comes back as the locator
  // spells it, Data.zip, although the file on disk is data.zip.
  EXPECT_EQ(Outcome([&] { return locator->GetReleasedExtension(extension); }), "C:\\Setup\\R\\Data.zip");
  extension.Version = "1.2.3";
  extension.HRID = "Unknown";
  // An identifier missing from the index gives null and no error, even with a version that has
  // three parts.
  EXPECT_EQ(Outcome([&] { return locator->GetReleasedExtension(extension); }), "nil");
  extension.HRID = "Router";
  extension.Version = "none";
  // The general archive is there, yet a version without a build number raises instead of falling
  // back to it.
  EXPECT_EQ(Outcome([&] { return locator->GetReleasedExtension(extension); }), "!Build ID not found");
}

}  // namespace
}  // namespace quenor::engine

/*
 * Checks the in-memory installation description: derived settings, name lookups, the feature tree,
 * selection from folders on disk, list ownership, copying and clearing. Most tests hand an XML
 * body to the fixture's Load, which writes it under the machine root and reads it into the one
 * schema member, then query that schema. Because that member lives through the whole test, a
 * second load also shows what an earlier one leaves behind. The list test and part of the settings
 * test build their objects directly, without a file.
 */
#include <gtest/gtest.h>

#include "engine/schema/InstallationSchema.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

class SchemaModelTest : public quenor::test::MachineRootTest {
 protected:
  // The same path and the same schema serve each call, so a later body overwrites the file while
  // the schema keeps its settings. The default source is the stricter one: it refuses package
  // folders that an installed record may still carry.
  void Load(const std::string& body, TDescriptionSource source = TDescriptionSource::NewDescription) {
    WriteFile("C:\\in\\d.xml", "<installation>" + body + "</installation>");
    schema.LoadFromFile("C:\\in\\d.xml", {}, source);
  }
  TInstallationSchema schema;
};

TEST_F(SchemaModelTest, DerivedSettings) {
  Load("<settings><productVersion>21.3</productVersion><productBuild>42</productBuild></settings>");
  // This reference is taken once and read again after the second Load, so loading has to update
  // the settings object in place rather than replace it.
  const TInstallationSettings& settings = schema.Settings();
  // The full version is the version, a dot and the build: "21.3" and 42 give "21.3.42". Major and
  // minor come from splitting "21.3" at its dot.
  EXPECT_EQ(settings.GetProductFullVersion(), "21.3.42");
  EXPECT_EQ(settings.GetProductVersionMajor(), 21);
  EXPECT_EQ(settings.GetProductVersionMinor(), 3);
  // Without a urlInfoAbout element both links fall back to MakerWebSiteUrl. Once the element is
  // given, the help link follows it, as the second load shows.
  EXPECT_EQ(settings.GetURLInfoAbout(), MakerWebSiteUrl);
  EXPECT_EQ(settings.GetHelpLink(), MakerWebSiteUrl);
  Load("<settings><urlInfoAbout>https://about</urlInfoAbout></settings>");
  EXPECT_EQ(settings.GetHelpLink(), "https://about");
  EXPECT_EQ(settings.GetProductFullVersion(), "21.3.42") << "a load keeps the settings its file does not carry";

  TInstallationSettings fresh;
  fresh.SetProductBuild(0);
  // The dot does not depend on a version being set, so build 0 alone gives ".0".
  EXPECT_EQ(fresh.GetProductFullVersion(), ".0");
  EXPECT_TRUE(fresh.DownloadEULA());
  EXPECT_TRUE(fresh.AllowSelectFeatures());
  EXPECT_EQ(fresh.LocatorType(), TLocatorType::Vault);
  EXPECT_EQ(fresh.WindowsPlatform(), TWindowsPlatform::Win32);
}

TEST_F(SchemaModelTest, LookUpsFoldOnlyAsciiLetters) {
  Load(
      "<components><component name=\"pcb\"><packages/></component><component name=\"\xC3\xA9t\xC3\xA9\"><packages/>"
      "</component></components><packages><package name=\"Dup\" filename=\"first\"/>"
      "<package name=\"dup\" filename=\"second\"/></packages>");
  EXPECT_EQ(schema.Components().FindByName("PCB"), schema.Components()[0]);
  // In UTF-8 the stored name is "été" and the one sought is "ÉTÉ". The t folds, but the bytes A9
  // and 89 stay different, so the lookup ends with null.
  EXPECT_EQ(schema.Components().FindByName("\xC3\x89T\xC3\x89"), nullptr);
  // Names that are equal but for case do not stop a load. The lookup returns the earlier package
  // in file order, so "second" cannot be reached by name.
  EXPECT_EQ(schema.Packages().FindByName("DUP")->FileName(), "first");
  EXPECT_EQ(schema.Packages().FindByName("none"), nullptr);
}

TEST_F(SchemaModelTest, FeatureTreeSearchAndEnumeration) {
  Load(
      "<features><feature name=\"A\"><features><feature name=\"A1\"><features><feature name=\"X\" "
      "description=\"deep\"/></features></feature><feature name=\"A2\"/></features></feature>"
      "<feature name=\"X\" description=\"top\"/><feature name=\"B\"><features><feature name=\"B1\"/></features>"
      "</feature></features>");
  std::vector<std::string> order;
  schema.Features().Enumerate([&](TInstallationFeature& feature) { order.push_back(feature.Name()); });
  // A feature is visited before its children, and its whole subtree before its next sibling. That
  // is why the nested X comes between A1 and A2, ahead of the top-level X.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "X", "A2", "X", "B", "B1"}));
  EXPECT_EQ(schema.Features().FindByName("x")->Description(), "deep") << "depth first";
  EXPECT_EQ(schema.Features().FindByName("B1")->ParentFeature()->Name(), "B");
  // A top-level feature has a null parent, so code that walks upwards must test for it.
  EXPECT_EQ(schema.Features().FindByName("B")->ParentFeature(), nullptr);
  EXPECT_EQ(schema.Features().FindByName("C"), nullptr);
}

TEST_F(SchemaModelTest, UpdateFeaturesSelectedFromTheFoldersOnDisk) {
  // Lib starts unselected and Gone starts selected, the opposite of what the disk will say, so
  // both results prove that the flag was really changed. Plain has neither base nor path, hence no
  // folder to look for.
  Load(
      "<packages><package name=\"Lib\" base=\"Documents\" path=\"Library\"/>"
      "<package name=\"Gone\" base=\"Documents\" path=\"Gone\"/><package name=\"Abs\" base=\"Programs\" "
      "path=\"C:\\Elsewhere\\Abs\"/><package name=\"Plain\"/></packages><components>"
      "<component name=\"Lib\"><packages><package name=\"Lib\"/></packages></component>"
      "<component name=\"Gone\"><packages><package name=\"Gone\"/></packages></component>"
      "<component name=\"Abs\"><packages><package name=\"Abs\"/></packages></component>"
      "<component name=\"Plain\"><packages><package name=\"Plain\"/></packages></component></components>"
      "<features><feature name=\"Lib\"><components><component name=\"Lib\"/></components></feature>"
      "<feature name=\"Gone\" selected=\"true\"><components><component name=\"Gone\"/></components></feature>"
      "<feature name=\"Abs\"><components><component name=\"Abs\"/></components></feature>"
      "<feature name=\"Plain\" selected=\"true\"><components><component name=\"Plain\"/></components></feature>"
      "</features>",
      // A new description may not name a rooted folder; an installed build's record still may.
      TDescriptionSource::InstalledRecord);
  WriteFile("C:\\Docs\\Library\\x.txt", "x");
  WriteFile("C:\\Elsewhere\\Abs\\y.txt", "y");
  TFileBasePaths paths;
  paths[static_cast<int>(TFileBase::Programs)] = "C:\\Programs";
  // This base ends in a backslash and the Programs one does not; joining "Library" to it must
  // still find C:\Docs\Library.
  paths[static_cast<int>(TFileBase::Documents)] = "C:\\Docs\\";
  schema.Features().UpdateFeaturesSelected(paths);
  auto selected = [&](const char* name) { return schema.Features().FindByName(name)->Selected(); };
  EXPECT_TRUE(selected("Lib"));
  EXPECT_FALSE(selected("Gone"));
  EXPECT_TRUE(selected("Abs")) << "a rooted path stands for itself";
  EXPECT_TRUE(selected("Plain")) << "plain packages keep the selection";
}

TEST_F(SchemaModelTest, UpdateFeaturesSelectedRefusesMixedFeatures) {
  const std::string packages =
      "<packages><package name=\"Dir\" base=\"Documents\" path=\"D\"/><package name=\"Dir2\" base=\"Documents\" "
      "path=\"E\"/><package name=\"Plain\"/></packages>";
  // The first two rows differ only in order, so the refusal may not depend on which kind comes
  // first. The last row names one package twice and still counts as several: references are
  // counted, not distinct packages.
  struct Case {
    const char* packageNames;
    const char* message;
  } cases[] = {
      {"<package name=\"Dir\"/><package name=\"Plain\"/>",
       "Feature \"F\" contains directory and non directory packages"},
      {"<package name=\"Plain\"/><package name=\"Dir\"/>",
       "Feature \"F\" contains directory and non directory packages"},
      {"<package name=\"Dir\"/><package name=\"Dir2\"/>", "Feature \"F\" contains several directory packages"},
      {"<package name=\"Dir\"/><package name=\"Dir\"/>", "Feature \"F\" contains several directory packages"},
  };
  for (const auto& test : cases) {
    // The schema is reused between rows, so a load must replace the old lists. Were the first
    // row's feature F still there, its message would also turn up in the later rows.
    Load(packages + "<components><component name=\"C\"><packages>" + test.packageNames +
         "</packages></component></components><features><feature name=\"F\"><components><component "
         "name=\"C\"/></components></feature></features>");
    // No base folders are given: the mix is refused whatever lies on disk.
    EXPECT_EQ(test::MessageOf([&] { schema.Features().UpdateFeaturesSelected(TFileBasePaths{}); }), test.message)
        << test.packageNames;
  }
}

TEST_F(SchemaModelTest, ListsOwnOrReferTheirItems) {
  TInstallationPackages packages;
  TInstallationPackage* first = packages.Add(std::make_unique<TInstallationPackage>());
  // On the heap, as a list's items are: optimised, GCC 12 takes the erase Remove never reaches for one that
  // deletes a local.
  const auto outside = std::make_unique<TInstallationPackage>();
  EXPECT_EQ(packages.Remove(outside.get()), -1);
  EXPECT_EQ(packages.Count(), 1);
  // This list takes plain pointers and only refers to packages, while the list above takes a
  // unique_ptr and owns them. The same pointer may therefore stand here twice.
  TComponentPackages references;
  references.Add(first);
  references.Add(first);
  // Remove returns the index it took the item from and drops only the first match, so one of the
  // two references stays.
  EXPECT_EQ(references.Remove(first), 0);
  EXPECT_EQ(references.Count(), 1);
  // The owning list destroys the package here. From now on neither first nor the reference left in
  // the other list may be followed.
  EXPECT_EQ(packages.Remove(first), 0);
  EXPECT_THROW(packages.GetItems(0), std::out_of_range);
  EXPECT_THROW(references.Delete(5), std::out_of_range);

  TInstallationExtensions extensions;
  for (int size : {3, 1, 2}) extensions.Add(std::make_unique<TInstallationExtension>())->SetCompressedFilesSize(size);
  // The comparison returns a signed difference, negative when a belongs before b, so 3, 1, 2
  // becomes 1, 2, 3.
  extensions.Sort([](const TInstallationExtension* a, const TInstallationExtension* b) {
    return static_cast<int>(a->CompressedFilesSize() - b->CompressedFilesSize());
  });
  EXPECT_EQ(extensions[0]->CompressedFilesSize(), 1);
  EXPECT_EQ(extensions[2]->CompressedFilesSize(), 3);
}

TEST_F(SchemaModelTest, CopiesTakeWhatTheAnalyserNeeds) {
  Load(
      "<packages><package name=\"P\" filename=\"p.zip\" fileid=\"id\" base=\"Windows\" path=\"W\" "
      "uncompressedFilesSize=\"5000000000\" compressedFilesSize=\"7\" md5=\"AB\"/></packages>");
  TInstallationPackage copy(*schema.Packages()[0]);
  EXPECT_EQ(copy.Name(), "P");
  EXPECT_EQ(copy.Path(), "W");
  EXPECT_EQ(copy.Base(), TFileBase::Windows);
  // Five thousand million does not fit in 32 bits, so the size must stay 64 bits wide from the
  // attribute through the copy.
  EXPECT_EQ(copy.UncompressedFilesSize(), 5000000000LL);
  EXPECT_EQ(copy.MD5(), "AB");
  EXPECT_EQ(copy.Files().Count(), 0);
  copy.AddUncompressedFileSize(1);
  EXPECT_EQ(copy.UncompressedFilesSize(), 5000000001LL);
}

TEST_F(SchemaModelTest, ClearKeepsSettingsButEmptiesLists) {
  Load(
      "<settings><productName>Quenor</productName><platforms><platform name=\"A\" version=\"1\"/></platforms>"
      "</settings><packages><package name=\"P\"/></packages>");
  EXPECT_TRUE(schema.Loaded());
  // Clear resets the loaded flag and empties the lists, including the platforms held inside the
  // settings, but leaves plain settings such as the product name.
  schema.Clear();
  EXPECT_FALSE(schema.Loaded());
  EXPECT_EQ(schema.Settings().ProductName(), "Quenor");
  EXPECT_EQ(schema.Settings().Platforms().Count(), 0);
  EXPECT_EQ(schema.Packages().Count(), 0);
}

}  // namespace
}  // namespace quenor::engine

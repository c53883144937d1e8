/*
 * Checks that the extension registry survives being saved and loaded, reads looser XML than it
 * writes, and reports bad input with exact messages. Most tests go through files at fixed paths
 * inside the test's machine root and compare extensions as one line of text. Fields which that
 * line leaves out are checked separately, because saving or copying treats them differently.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/locators/ExtensionRegistry.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ScopedCommaLocale.h"

namespace quenor::engine {
namespace {

class ExtensionRegistryTest : public quenor::test::MachineRootTest {
 protected:
  // The registry is kept between calls, so a count checked after a later call also shows that
  // loading drops what an earlier load had read.
  std::string LoadError(const std::string& text) {
    WriteFile("C:\\Ext\\ExtensionsRegistry.xml", text);
    return test::MessageOf([&] { registry.LoadFromFile("C:\\Ext\\ExtensionsRegistry.xml"); });
  }
  TExtensionRegistry registry;
};

// The values are picked to strain the format: an ampersand, angle brackets, a line break,
// fractional dates, an image ending in a zero byte, a size beyond 32 bits, and platforms added out
// of alphabetical order.
std::unique_ptr<TProductExtension> Router() {
  auto e = std::make_unique<TProductExtension>();
  e->HRID = "quenor.router";
  e->Guid = "{6F1C2B6A-0000-4000-8000-000000000001}";
  e->Path = "C:\\ProgramData\\Quenor\\Extensions\\Router";
  e->Status = "Installed";
  e->VaultGuid = "{V}";
  e->CreatedBy = "Quenor & Partners";
  e->CategoryGuid = "{C}";
  e->CategoryName = "Routing";
  e->ReadMe = "Read <me>";
  e->Help = "https://help.quenor.com/router";
  e->Requirements = "None";
  e->Title = "Router";
  e->ShortDescription = "Routes boards";
  e->LongDescription = "Routes boards\nautomatically";
  e->SmallImage = "small.png";
  e->LargeImage = "large.png";
  e->SmallImageBinary = {0x89, 'P', 'N', 'G'};
  e->LargeImageBinary = {0x89, 'P', 'N', 'G', 0};
  e->Version = "2.1";
  e->VersionGuid = "{VG}";
  e->ReleasedDate = 45000.5;
  e->ReleaseNotes = "Faster";
  e->InstalledDate = 45001.25;
  e->URL = "https://download/router.zip";
  e->PlatformVersions.SetVersion("Win64", "24.1");
  e->PlatformVersions.SetVersion("Win32", "23.0");
  e->UncompressedFilesSize = 5000000000LL;
  return e;
}

// Leaves out the URL, the image bytes and the uncompressed size. Dates are printed in the current
// locale, which does no harm while both sides of a comparison are dumped under the same one.
std::string DumpExtension(const TProductExtension& e) {
  std::string text = e.HRID + "|" + e.Guid + "|" + e.Path + "|" + e.Status + "|" + e.VaultGuid + "|" + e.CreatedBy +
                     "|" + e.CategoryGuid + "|" + e.CategoryName + "|" + e.ReadMe + "|" + e.Help + "|" +
                     e.Requirements + "|" + e.Title + "|" + e.ShortDescription + "|" + e.LongDescription + "|" +
                     e.SmallImage + "|" + e.LargeImage + "|" + e.Version + "|" + e.VersionGuid + "|" +
                     std::to_string(e.ReleasedDate) + "|" + e.ReleaseNotes + "|" + std::to_string(e.InstalledDate);
  for (const auto& [platform, version] : e.PlatformVersions.Items()) text += "|" + platform + "=" + version;
  return text;
}

TEST_F(ExtensionRegistryTest, RoundTripUnderACommaLocale) {
  quenor::test::ScopedCommaLocale locale(Root() / "locale");
  if (!locale.Active()) GTEST_SKIP() << "localedef cannot make a test locale here";

  // Puts a file into the extension's folder so that the folder exists when saving writes the
  // images there.
  WriteFile("C:\\ProgramData\\Quenor\\Extensions\\Router\\files.txt", "x");
  std::filesystem::create_directories(Host("C:\\Ext"));
  registry.AddExtension(Router());
  // With only its HRID set, this one shows that empty fields come back empty.
  auto empty = std::make_unique<TProductExtension>();
  empty->HRID = "quenor.empty";
  registry.AddExtension(std::move(empty));
  registry.SaveToFile("C:\\Ext\\ExtensionsRegistry.xml");
  EXPECT_EQ(ReadFile("C:\\Ext\\ExtensionsRegistry.xml"),
            quenor::test::ReadHostFile(test::DataFile("ExtensionsRegistry.golden.xml")));
  EXPECT_EQ(ReadFile("C:\\ProgramData\\Quenor\\Extensions\\Router\\.SmallImage.png"), "\x89PNG");
  // The length is given because the bytes end in a zero, at which a plain literal would be cut to
  // four.
  EXPECT_EQ(ReadFile("C:\\ProgramData\\Quenor\\Extensions\\Router\\.LargeImage.png"), std::string("\x89PNG\0", 5));

  TExtensionRegistry reread;
  reread.LoadFromFile("C:\\Ext\\ExtensionsRegistry.xml");
  ASSERT_EQ(reread.Extensions().Count(), 2);
  EXPECT_EQ(DumpExtension(*reread.Extensions()[0]), DumpExtension(*registry.Extensions()[0]));
  EXPECT_EQ(DumpExtension(*reread.Extensions()[1]), DumpExtension(*registry.Extensions()[1]));
  // The URL and the image bytes do not come back from the registry file. The images live on as
  // files in the extension's folder.
  EXPECT_EQ(reread.Extensions()[0]->URL, "");
  EXPECT_TRUE(reread.Extensions()[0]->SmallImageBinary.empty());
  // Router() sets Win64 first, yet Win32 comes back at index 0.
  EXPECT_EQ(reread.Extensions()[0]->PlatformVersions.GetPlatform(0), "Win32");
}

TEST_F(ExtensionRegistryTest, ReadsWhatOthersWrite) {
  // Item and field names match in either case, the later of two titles wins, and unknown fields
  // are skipped. Base64 may be broken by a line end, 4.5E4 reads as 45000, and comments are
  // accepted before the document element and among the platforms.
  ASSERT_EQ(LoadError("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- registry --><Extensions>"
                      "<ITEM HRID=\"a\" Guid=\"g\"><title>T</title><Title>Later</Title><Unknown>u</Unknown>"
                      "<SmallImageBinary>iVBO\r\nRw==</SmallImageBinary><ReleasedDate>4.5E4</ReleasedDate>"
                      "<Version/><PlatformVersions><!-- none --><Win64 BuildNumber=\"24\"/></PlatformVersions>"
                      "</ITEM></Extensions>"),
            "");
  ASSERT_EQ(registry.Extensions().Count(), 1);
  const TProductExtension& e = *registry.Extensions()[0];
  EXPECT_EQ(e.Title, "Later");
  EXPECT_EQ(e.SmallImageBinary, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
  EXPECT_DOUBLE_EQ(e.ReleasedDate, 45000);
  EXPECT_EQ(e.Version, "");
  EXPECT_EQ(e.PlatformVersions.GetVersion("Win64"), "24");
  // Platform names, unlike item and field names, are case-sensitive, and an unknown one gives an
  // empty version.
  EXPECT_EQ(e.PlatformVersions.GetVersion("win64"), "");

  // A document element in the wrong case is no error: the load succeeds, reads no items, and the
  // item from the load above is gone.
  EXPECT_EQ(LoadError("<extensions><Item HRID=\"a\" Guid=\"g\"/></extensions>"), "");
  EXPECT_EQ(registry.Extensions().Count(), 0) << "the document element is matched exactly";
}

// The unclosed element is 12 characters long, hence column 12 in its message. A comment directly
// under the document element is refused as a node, unlike one among the platforms. A decimal comma
// is refused too.
TEST_F(ExtensionRegistryTest, FailuresGiveTheirMessages) {
  struct Case {
    std::string document;
    std::string message;
  } cases[] = {
      {"<Extensions>",
       "Cannot load extensions registry from C:\\Ext\\ExtensionsRegistry.xml: not XML at line 1, column 12: Start-end "
       "tags mismatch"},
      {"<Extensions><!-- c --></Extensions>", "Invalid node name \"#comment\""},
      {"<Extensions><Entry HRID=\"a\" Guid=\"g\"/></Extensions>", "Invalid node name \"Entry\""},
      {"<Extensions><Item Guid=\"g\"/></Extensions>", "Missing attribute \"HRID\" in node \"Item\""},
      {"<Extensions><Item HRID=\"a\"/></Extensions>", "Missing attribute \"Guid\" in node \"Item\""},
      {"<Extensions><Item HRID=\"a\" Guid=\"g\"><PlatformVersions><Win64/></PlatformVersions></Item></Extensions>",
       "Missing attribute \"BuildNumber\" in node \"Win64\""},
      {"<Extensions><Item HRID=\"a\" Guid=\"g\"><DateInstalled>45000,5</DateInstalled></Item></Extensions>",
       "'45000,5' is not a valid floating point value"},
  };
  for (const auto& test : cases) EXPECT_EQ(LoadError(test.document), test.message) << test.document;
  EXPECT_EQ(LoadError("<Extensions><Item HRID=\"a\" Guid=\"g\"/><Bad/></Extensions>"), "Invalid node name \"Bad\"");
  EXPECT_EQ(registry.Extensions().Count(), 1) << "what was read before the failure stays";
  // Loads directly, since LoadError() would create the file first.
  EXPECT_EQ(test::MessageOf([&] { registry.LoadFromFile("C:\\Ext\\none.xml"); }),
            "Cannot find extensions registry file C:\\Ext\\none.xml");
}

// Platform names become element names in the file, so a space, a leading digit, an empty name and
// a markup character are each refused. The old file must still hold its text afterwards, which
// shows that the check comes before the file is touched.
TEST_F(ExtensionRegistryTest, PlatformNamesThatAreNoXmlNamesAreRefusedBeforeWriting) {
  WriteFile("C:\\Ext\\ExtensionsRegistry.xml", "previous");
  for (const char* name : {"Win 64", "64bit", "", "a<b"}) {
    auto e = std::make_unique<TProductExtension>();
    e->HRID = "x";
    e->PlatformVersions.SetVersion(name, "1");
    // A new registry for each name, so that a refused extension from an earlier round cannot cause
    // the failure.
    TExtensionRegistry bad;
    bad.AddExtension(std::move(e));
    EXPECT_EQ(test::MessageOf([&] { bad.SaveToFile("C:\\Ext\\ExtensionsRegistry.xml"); }),
              "Invalid platform name \"" + std::string(name) + "\" of extension \"x\"");
    EXPECT_EQ(ReadFile("C:\\Ext\\ExtensionsRegistry.xml"), "previous");
  }
}

// The HRID is matched without regard to case: the upper-case one replaces the router instead of
// adding a second entry, and other spellings still find and remove it.
TEST_F(ExtensionRegistryTest, FindAddReplaceAndRemove) {
  registry.AddExtension(Router());
  auto other = std::make_unique<TProductExtension>();
  other->HRID = "QUENOR.ROUTER";
  other->Version = "3.0";
  registry.AddOrReplaceExtension(std::move(other));
  ASSERT_EQ(registry.Extensions().Count(), 1);
  EXPECT_EQ(registry.FindExtension("Quenor.Router")->Version, "3.0");
  EXPECT_EQ(test::MessageOf([&] { registry.RemoveExtension("quenor.sim"); }), "Extension \"quenor.sim\" not found");
  registry.RemoveExtension("quenor.router");
  EXPECT_EQ(registry.Extensions().Count(), 0);

  auto original = Router();
  // A copy takes the URL and the image bytes along, but its uncompressed size is 0 where the
  // original has 5000000000.
  TProductExtension copy(*original);
  EXPECT_EQ(DumpExtension(copy), DumpExtension(*original));
  EXPECT_EQ(copy.LargeImageBinary, original->LargeImageBinary);
  EXPECT_EQ(copy.URL, original->URL);
  EXPECT_EQ(copy.UncompressedFilesSize, 0);
}

}  // namespace
}  // namespace quenor::engine

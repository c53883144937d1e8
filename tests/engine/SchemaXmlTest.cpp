/*
 * Checks how installation and patch descriptions are read from XML and written back. Golden tests
 * load a source file, save it, compare the text with a stored result, then read the saved file
 * again and compare dumps of both objects. Table tests feed small faulty documents to the readers
 * and compare the exact failure message, so a change of wording shows up here. The remaining tests
 * fix what a load keeps, skips or refuses: earlier settings, partly read lists, deep nesting,
 * integer forms, file digests and entities. The fixture writes its input files under the machine
 * root, and tests that save write to a folder made in SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/locators/ExtensionRegistry.h"
#include "engine/schema/InstallationConfig.h"
#include "engine/schema/InstallationPatch.h"
#include "engine/schema/InstallationSchema.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

using test::DataFile;
using test::DumpPatch;
using test::DumpSchema;
using quenor::test::ReadHostFile;

class SchemaXmlTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    // The tests that save write below this folder, so it is made before any of them runs.
    std::filesystem::create_directories(Host("C:\\out"));
  }
  // Loads a description given as text; the failure message, or empty when it loads.
  std::string LoadError(const std::string& text, TInstallationSchema& schema) {
    // The path is the same for each description because some messages quote it, and the expected
    // texts spell it out.
    WriteFile("C:\\in\\Installation.Release", text);
    return test::MessageOf([&] { schema.LoadFromFile("C:\\in\\Installation.Release"); });
  }
  // For tests that need only the message: the schema is dropped on return, so nothing read by one
  // call can affect the next.
  std::string LoadError(const std::string& text) {
    TInstallationSchema schema;
    return LoadError(text, schema);
  }
  // A failed ASSERT returns from this helper only, not from the test that called it; the test goes
  // on with whatever the schema holds.
  void Load(const std::string& text, TInstallationSchema& schema) { ASSERT_EQ(LoadError(text, schema), ""); }
};

TEST_F(SchemaXmlTest, FullDescriptionSavesAsGoldenAndReadsBackEqual) {
  TInstallationSchema source;
  source.LoadFromFile(DataFile("FullDescription.source.xml"));
  ASSERT_TRUE(source.Loaded());
  source.SaveToFile("C:\\out\\Installation.Release");
  std::string written = ReadFile("C:\\out\\Installation.Release");
  EXPECT_EQ(written, ReadHostFile(DataFile("FullDescription.golden.xml")));

  TInstallationSchema reread;
  reread.LoadFromFile("C:\\out\\Installation.Release");
  // The dumps compare the two objects rather than their text, so a value lost in both writing and
  // reading would show as a difference from the source.
  EXPECT_EQ(DumpSchema(reread), DumpSchema(source));
  // Saving what was just read must give the same bytes again, so repeated load and save cycles do
  // not make the file drift.
  reread.SaveToFile("C:\\out\\again.xml");
  EXPECT_EQ(ReadFile("C:\\out\\again.xml"), written);
}

TEST_F(SchemaXmlTest, FullDescriptionReadsEveryShape) {
  TInstallationSchema schema;
  schema.LoadFromFile(DataFile("FullDescription.source.xml"));
  const TInstallationSettings& settings = schema.Settings();
  EXPECT_EQ(settings.LocatorType(), TLocatorType::AppRegistry);
  EXPECT_EQ(settings.WindowsPlatform(), TWindowsPlatform::Win64);
  EXPECT_DOUBLE_EQ(settings.ReleaseDate(), 45000.5);
  EXPECT_TRUE(settings.HasPreferences());
  EXPECT_FALSE(settings.AllowSelectFeatures());
  ASSERT_EQ(settings.Platforms().Count(), 2);
  // The ampersand arrives decoded: a reader of the settings sees the plain character, not its XML
  // escape.
  EXPECT_EQ(settings.Platforms()[1]->Version(), "3 & up");

  TInstallationPackage* binaries = schema.Packages().FindByName("binaries");
  ASSERT_NE(binaries, nullptr);
  // This is 2^32 + 1, which cut to 32 bits would read as 1. The uncompressed size below would
  // shrink to 2147483648 in the same way.
  EXPECT_EQ(binaries->CompressedFilesSize(), 4294967297LL);
  EXPECT_EQ(binaries->UncompressedFilesSize(), 6442450944LL);
  std::vector<std::string> paths;
  // Joining base and path into one string lets a single comparison check order, base folder and
  // nesting. Directories are flattened into the path, as in "Bin\Plugins\b.dll".
  for (const TPackageFile* file : binaries->Files())
    paths.push_back(std::string(FileBaseToText(file->Base())) + ":" + file->Path());
  EXPECT_EQ(paths,
            (std::vector<std::string>{"Programs:QStudio.exe", "Programs:Bin\\a.dll", "Programs:Bin\\Plugins\\b.dll",
                                      "Documents:Settings.ini", "CommonSettings:Defaults.xml"}));
  // Exactly 2^32, so a file size kept in 32 bits would come out as 0.
  EXPECT_EQ(binaries->Files()[0]->Size(), 4294967296LL);

  TInstallationPackage* examples = schema.Packages().FindByName("ExampleProjects");
  // Stops the test unless there is exactly one entry, since the next lines index it.
  ASSERT_EQ(examples->Files().Count(), 1);
  EXPECT_EQ(examples->Files()[0]->Base(), TFileBase::UserDocuments);
  EXPECT_EQ(examples->Files()[0]->Path(), "Quenor\\Examples");

  TInstallationFeature* core = schema.Features().FindByName("Core");
  EXPECT_TRUE(core->Selected()) << "a required feature is selected";
  TInstallationFeature* sample = schema.Features().FindByName("examples");
  EXPECT_EQ(sample->ParentFeature(), core);
  EXPECT_TRUE(sample->Hidden());
  // The pointers themselves are compared: a feature refers to the schema's own component, and a
  // component to the schema's own package, not to copies.
  EXPECT_EQ(core->Components()[0], schema.Components().FindByName("Main"));
  EXPECT_EQ(schema.Components().FindByName("Main")->Packages()[1], schema.Packages().FindByName("Shared"));
}

TEST_F(SchemaXmlTest, PatchDescriptionSavesAsGoldenAndReadsBackEqual) {
  TInstallationPatch source;
  source.LoadFromFile(DataFile("Patch.source.xml"));
  ASSERT_TRUE(source.Loaded());
  ASSERT_EQ(source.Packages().Count(), 3) << "two packages elements append";
  source.SaveToFile("C:\\out\\patch.xml");
  EXPECT_EQ(ReadFile("C:\\out\\patch.xml"), ReadHostFile(DataFile("Patch.golden.xml")));

  TInstallationPatch reread;
  reread.LoadFromFile("C:\\out\\patch.xml");
  EXPECT_EQ(DumpPatch(reread), DumpPatch(source));
  // 2^32 again, this time after a save and a second read, so the writer must not shorten it
  // either.
  EXPECT_EQ(reread.Packages()[0]->CompressedFilesSize(), 4294967296LL);
}

TEST_F(SchemaXmlTest, EmptyDescriptionWritesEveryPart) {
  TInstallationSchema schema;
  // Saving needs no load first: a schema as constructed already gives a complete document.
  schema.SaveToFile("C:\\out\\empty.xml");
  EXPECT_EQ(ReadFile("C:\\out\\empty.xml"), ReadHostFile(DataFile("EmptyDescription.golden.xml")));
}

TEST_F(SchemaXmlTest, MalformedDocumentsGiveTheReaderMessages) {
  // Wraps a body in the root element, so most rows show only the part that is at fault.
  auto doc = [](const std::string& body) { return "<installation>" + body + "</installation>"; };
  const std::string settings = "<settings><productName>P</productName></settings>";
  // Node names are case sensitive, so <Installation/> is not the root and <Packages/> in a
  // component counts as missing. Blank content is the same as none, but a comment or stray text is
  // a node and is refused as "#comment" or "#text". A message about a file entry gives its full
  // path when it has one: directory "Bin" and file "Core.dll" are reported as "Bin\Core.dll".
  // Without a path, only the package and the attribute are named.
  struct Case {
    std::string document;
    std::string message;
  } cases[] = {
      {"<installation",
       "Cannot load schema from C:\\in\\Installation.Release: not XML at line 1, column 13: Error parsing start "
       "element tag"},
      {"<Installation/>", "Cannot find \"installation\" node"},
      {doc("<setup/>"), "Unknown node \"setup\" in parent node \"installation\""},
      {doc("<!-- note -->"), "Unknown node \"#comment\" in parent node \"installation\""},
      {doc("<components/>"), "Cannot find \"components\" node"},
      {doc("<components>  </components>"), "Cannot find \"components\" node"},
      {doc("<components><!-- c --></components>"), "Invalid node name \"#comment\""},
      {doc("<components><component name=\"A\"><packages><pkg name=\"x\"/></packages></component></components>"),
       "Invalid node name \"pkg\""},
      {doc("<components><component name=\"A\"><Packages/></component></components>"),
       "Missing node \"packages\" in parent node \"component\""},
      {doc("<components><component><packages/></component></components>"),
       "Missing attribute \"name\" in node \"component\""},
      {doc("<components><component name=\"A\"><packages><package name=\"P\"/></packages></component></components>"),
       "Unknown referenced package name \"P\""},
      {doc("<packages><file/></packages>"), "Invalid node name \"file\""},
      {doc("<packages>text</packages>"), "Invalid node name \"#text\""},
      {doc("<packages><package name=\"P\"><content/></package></packages>"), "Invalid node name \"content\""},
      {doc("<packages><package name=\"P\" path=\"x\"/></packages>"), "Missing attribute \"base\" in node \"package\""},
      {doc("<packages><package name=\"P\" path=\"x\" base=\"Desktop\"/></packages>"),
       "Invalid file base attribute \"Desktop\""},
      {doc("<packages><package name=\"P\"><files><file size=\"1\"/></files></package></packages>"),
       "Unknown attribute name size (element \"file\" of package \"P\", attribute \"size\")"},
      {doc("<packages><package name=\"P\"><files><folder/></files></package></packages>"),
       "Invalid node name \"folder\""},
      {doc("<packages><package name=\"P\"><files><directory><file/></directory></files></package></packages>"),
       "Missing attribute \"path\" in node \"directory\""},
      // One file among tens of thousands: the one at fault is named, with its attribute.
      {doc("<packages><package name=\"P\"><files><file fileSize=\"big\"/></files></package></packages>"),
       "'big' is not a valid integer value (element \"file\" of package \"P\", attribute \"fileSize\")"},
      {doc("<packages><package name=\"Program\"><files><directory path=\"Bin\"><file path=\"Core.dll\" fileSize=\"1e30\"/>"
           "</directory></files></package></packages>"),
       "'1e30' is not a valid integer value (element \"file\" for \"Bin\\Core.dll\" of package \"Program\", attribute "
       "\"fileSize\")"},
      {doc("<packages><package name=\"P\"><files><file path=\"x\" md5=\"12AB\"/></files></package></packages>"),
       "'12AB' is not an MD5 digest of 32 hexadecimal digits (element \"file\" for \"x\" of package \"P\", "
       "attribute \"md5\")"},
      {doc("<packages><package name=\"P\" compressedFilesSize=\"1.5\"/></packages>"),
       "'1.5' is not a valid integer value (element \"package\" named \"P\")"},
      {doc("<settings><productBuild>x</productBuild></settings>"), "'x' is not a valid integer value"},
      {doc("<settings><hasPreferences>yes</hasPreferences></settings>"), "'yes' is not a valid boolean value"},
      {doc("<settings><releaseDate>45000,5</releaseDate></settings>"), "'45000,5' is not a valid floating point value"},
      {doc("<settings><locatorType>Web</locatorType></settings>"), "Invalid locator type: Web"},
      {doc("<settings><windowsPlatform>arm</windowsPlatform></settings>"), "Invalid Windows platform: arm"},
      {doc("<settings><platforms><os name=\"a\" version=\"1\"/></platforms></settings>"), "Invalid node name \"os\""},
      {doc("<settings><platforms><platform name=\"a\"/></platforms></settings>"),
       "Missing attribute \"version\" in node \"platform\""},
      {doc("<features><group/></features>"), "Invalid node name \"group\" in parent node \"features\""},
      {doc("<features><feature name=\"F\"><items/></feature></features>"),
       "Invalid node name \"items\" in parent node \"feature\""},
      {doc("<features><feature name=\"F\"><components><!----></components></feature></features>"),
       "Invalid node name \"#comment\" in parent node \"components\""},
      {doc("<features><feature name=\"F\"><components><component name=\"C\"/></components></feature></features>"),
       "Unknown referenced component name \"C\""},
      {doc("<features><feature name=\"F\"><extensions><ext hrid=\"x\"/></extensions></feature></features>"),
       "Invalid node name \"ext\""},
      {doc("<features><feature name=\"F\"><extensions><extension/></extensions></feature></features>"),
       "Missing attribute \"hrid\" in node \"extension\""},
      {doc("<features><feature name=\"F\" hidden=\"maybe\"/></features>"), "'maybe' is not a valid boolean value"},
      {doc(settings + "<features><feature/></features>"), "Missing attribute \"name\" in node \"feature\""},
      // Removing a file that names its base folder would look at the folder above it.
      {doc("<packages><package name=\"P\"><files><file path=\"\"/></files></package></packages>"), "Invalid path \"\""},
      {doc("<packages><package name=\"P\"><files><file fileSize=\"1\"/></files></package></packages>"),
       "Invalid path \"\""},
      {doc("<packages><package name=\"P\"><files><file path=\".\"/></files></package></packages>"),
       "Invalid path \".\""},
      {doc("<packages><package name=\"P\"><files><directory path=\".\"><file path=\"\"/></directory></files>"
           "</package></packages>"),
       "Invalid path \".\\\""},
      // A directory package's folder must lie below its base.
      {doc("<packages><package name=\"P\" base=\"Programs\" path=\"..\\..\\Windows\"/></packages>"),
       "Invalid path \"..\\..\\Windows\" of package \"P\""},
      {doc("<packages><package name=\"P\" base=\"Programs\" path=\"C:\\Windows\\System32\"/></packages>"),
       "Invalid path \"C:\\Windows\\System32\" of package \"P\""},
      {doc("<packages><package name=\"P\" base=\"Programs\" path=\"\\Windows\"/></packages>"),
       "Invalid path \"\\Windows\" of package \"P\""},
      {doc("<packages><package name=\"P\" base=\"Programs\" path=\".\"/></packages>"),
       "Invalid path \".\" of package \"P\""},
  };
  // Each row gets a fresh schema through the one-argument LoadError, so the order of the rows does
  // not matter.
  for (const auto& test : cases) EXPECT_EQ(LoadError(test.document), test.message) << test.document;
  EXPECT_EQ(LoadError(""),
            "Cannot load schema from C:\\in\\Installation.Release: not XML at line 1, column 1: No document element "
            "found");

  TInstallationSchema schema;
  // A file that does not exist has its own message, distinct from the one for a file that is there
  // but is not XML.
  EXPECT_EQ(test::MessageOf([&] { schema.LoadFromFile("C:\\in\\missing.release"); }),
            "Cannot find schema file C:\\in\\missing.release");
}

TEST_F(SchemaXmlTest, AnInstalledRecordKeepsADirectoryPackageWithAnInvalidFolder) {
  // An older build wrote it; refusing it here would leave the product impossible to remove.
  WriteFile("C:\\in\\Installation.Release",
            "<installation><packages><package name=\"P\" base=\"Programs\" path=\"C:\\Windows\"/></packages>"
            "</installation>");
  TInstallationSchema schema;
  // The source is what makes the difference: the same rooted folder is refused for a new
  // description in the table of malformed documents.
  schema.LoadFromFile("C:\\in\\Installation.Release", {}, TDescriptionSource::InstalledRecord);
  ASSERT_TRUE(schema.Loaded());
  // The package is kept but still marked: code that acts on its folder can ask HasValidPath,
  // because a successful load of an installed record does not vouch for the path.
  EXPECT_FALSE(schema.Packages()[0]->HasValidPath());
  // A file naming its base folder is refused in either.
  WriteFile("C:\\in\\Installation.Release",
            "<installation><packages><package name=\"P\"><files><file path=\".\"/></files></package></packages>"
            "</installation>");
  EXPECT_EQ(test::MessageOf([&] {
              schema.LoadFromFile("C:\\in\\Installation.Release", {}, TDescriptionSource::InstalledRecord);
            }),
            "Invalid path \".\"");
}

TEST_F(SchemaXmlTest, EveryReaderRefusesDeepNestingNamingTheFileAndTheDepth) {
  // Writes all opening tags and then all closing tags, so the text is well formed and the depth is
  // its only fault. With depth 2, "<b>" and "</b>" give "<b><b></b></b>".
  auto nested = [](const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  // One unit opens two elements, feature and features, so 50000 units nest as deep as the 100000
  // single elements used in the other documents.
  const std::string features = "<installation><features>" +
                               nested("<feature name=\"F\"><features>", "</features></feature>", 50000) +
                               "</features></installation>";
  const std::string directories = "<installation><packages><package name=\"P\"><files>" +
                                  nested("<directory path=\"d\">", "</directory>", 100000) +
                                  "</files></package></packages></installation>";
  const std::string config = "<installationConfiguration><settings><UITYPE>" + nested("<b>", "</b>", 100000) +
                             "</UITYPE></settings></installationConfiguration>";
  const std::string registry = "<Extensions><Item>" + nested("<x>", "</x>", 100000) + "</Item></Extensions>";
  // "p" is no node the patch reader knows, yet the expected message is about depth. The depth
  // check therefore has to come before the check of node names.
  const std::string patch = "<patch><packages>" + nested("<p>", "</p>", 100000) + "</packages></patch>";
  struct Case {
    // Held by reference, so the large texts are not copied into the table; the strings above must
    // outlive it.
    const std::string& text;
    // Each row builds its own kind of reader as a temporary, which lets one loop drive four
    // classes with the same check.
    std::function<void(const std::string&)> load;
    std::string prefix;
  } cases[] = {
      {features, [](const std::string& f) { TInstallationSchema().LoadFromFile(f); }, "Cannot load schema from "},
      {directories, [](const std::string& f) { TInstallationSchema().LoadFromFile(f); }, "Cannot load schema from "},
      {config, [](const std::string& f) { TInstallationConfiguration().LoadFromFile(f); }, "Cannot load config from "},
      {registry, [](const std::string& f) { TExtensionRegistry().LoadFromFile(f); },
       "Cannot load extensions registry from "},
      {patch, [](const std::string& f) { TInstallationPatch().LoadFromFile(f); }, "Cannot load schema from "},
  };
  for (const auto& c : cases) {
    WriteFile("C:\\in\\deep.xml", c.text);
    // The limit and the wording are shared; only the prefix tells which reader refused. The patch
    // reader uses the schema's prefix.
    EXPECT_EQ(test::MessageOf([&] { c.load("C:\\in\\deep.xml"); }),
              c.prefix + "C:\\in\\deep.xml: elements nested deeper than 256 levels");
  }
}

TEST_F(SchemaXmlTest, MalformedPatchDescriptionsGiveTheReaderMessages) {
  // The reader looks for the root by name, so a well-formed installation document is reported as
  // having no "patch" node, not as having an unknown one.
  struct Case {
    std::string document;
    std::string message;
  } cases[] = {
      {"<patch><files/></patch>", "Unknown node \"files\" in parent node \"patch\""},
      {"<patch><packages/></patch>", "Cannot find \"packages\" node"},
      {"<patch><packages><pack name=\"a\"/></packages></patch>", "Invalid node name \"pack\""},
      {"<patch><packages><package/></packages></patch>", "Missing attribute \"name\" in node \"package\""},
      {"<installation/>", "Cannot find \"patch\" node"},
  };
  for (const auto& test : cases) {
    WriteFile("C:\\in\\patch.xml", test.document);
    TInstallationPatch patch;
    EXPECT_EQ(test::MessageOf([&] { patch.LoadFromFile("C:\\in\\patch.xml"); }), test.message) << test.document;
    // A refused patch must not pass for a loaded one, whatever was read before the fault.
    EXPECT_FALSE(patch.Loaded());
  }
}

TEST_F(SchemaXmlTest, FailedLoadKeepsWhatWasReadBefore) {
  TInstallationSchema schema;
  // The fault comes last on purpose: the settings and two packages are already in the schema when
  // the reader meets <bad/>.
  std::string error = LoadError(
      "<installation><settings><productName>Kept</productName></settings>"
      "<packages><package name=\"A\"/><package name=\"B\"/><bad/></packages></installation>",
      schema);
  EXPECT_EQ(error, "Invalid node name \"bad\"");
  // A failed load is not rolled back. The lists may look filled, so Loaded is what tells a
  // complete description from a partial one.
  EXPECT_FALSE(schema.Loaded());
  EXPECT_EQ(schema.Settings().ProductName(), "Kept");
  EXPECT_EQ(schema.Packages().Count(), 2);
}

TEST_F(SchemaXmlTest, SettingsKeepTheirValueWhenAnElementIsEmpty) {
  TInstallationSchema schema;
  Load(
      "<installation><settings><branches>main</branches><productName>One</productName>"
      "<platforms><platform name=\"A\" version=\"1\"/></platforms></settings></installation>",
      schema);
  // Loads into the same schema, so a value that this text does not really give has to come from
  // the first load.
  Load(
      "<installation><settings><branches></branches><productName><!--Two--></productName>"
      "<productVersion>  </productVersion></settings></installation>",
      schema);
  // An empty element does not erase a value: branches was "main" and stays so.
  EXPECT_EQ(schema.Settings().Branches(), "main");
  EXPECT_EQ(schema.Settings().ProductName(), "Two") << "a comment's text is the value";
  // Neither load gives more than blanks for the version, and blanks are not stored as a value.
  EXPECT_EQ(schema.Settings().ProductVersion(), "");
  EXPECT_EQ(schema.Settings().Platforms().Count(), 0) << "a load clears the platforms";
}

TEST_F(SchemaXmlTest, SkippedPartsAreNotRead) {
  // The packages element holds a <junk/> node, which would fail the load if that part were read.
  const std::string text =
      "<installation><components><component name=\"C\"><packages/></component></components>"
      "<packages><package name=\"P\"/><junk/></packages>"
      "<features><feature name=\"F\"><components><component name=\"C\"/></components></feature></features>"
      "</installation>";
  WriteFile("C:\\in\\skip.xml", text);
  TInstallationSchema schema;
  schema.LoadFromFile("C:\\in\\skip.xml", {TInstallationSchema::TSkipLoadingItem::Packages});
  EXPECT_TRUE(schema.Loaded());
  // The file lists a package P, so the zero comes from skipping. The features are still read, and
  // F can resolve C because the components were not skipped.
  EXPECT_EQ(schema.Packages().Count(), 0);
  EXPECT_EQ(schema.Features().Count(), 1);

  EXPECT_THROW(schema.LoadFromFile("C:\\in\\skip.xml", {TInstallationSchema::TSkipLoadingItem::Components}),
               std::exception)
      << "the feature's component reference cannot resolve";
}

TEST_F(SchemaXmlTest, FileListsOfPackages) {
  TInstallationSchema schema;
  Load(
      "<installation><packages><package name=\"Dir\" base=\"Documents\" path=\"D\"><files><file path=\"x\"/></files>"
      "</package><package name=\"Spelled\"><Files base=\"Windows\"><directory path=\"A\"><directory path=\"B\">"
      "<file/><file path=\"x\"/></directory></directory></Files></package></packages></installation>",
      schema);
  // Lists a package's entries in file order as "base:path;". The lookup is not checked for null,
  // so the name must exist in the loaded description.
  auto entries = [&](const char* package) {
    std::string text;
    for (const TPackageFile* file : schema.Packages().FindByName(package)->Files())
      text += std::string(FileBaseToText(file->Base())) + ":" + file->Path() + ";";
    return text;
  };
  // The package lies in Documents, but its entry reads Programs: a file that names no base gets
  // Programs, not the base of its package.
  EXPECT_EQ(entries("Dir"), "Programs:x;") << "a directory package with a file list has only those entries";
  // A file without a path inside directories stands for the directory itself, with a closing
  // backslash: "A" and "B" give "A\B\". Outside any directory the same element would have an empty
  // path and be refused.
  EXPECT_EQ(entries("Spelled"), "Programs:A\\B\\;Programs:A\\B\\x;")
      << "\"Files\" is read, but its base is not applied";
}

// The digest of a file's content that the installing run keeps: written in upper case after the size and the
// time, read in either case; a file without one (an installed description written before) keeps none.
TEST_F(SchemaXmlTest, FileDigestsReadAndWriteBackAndMayBeAbsent) {
  TInstallationSchema schema;
  Load("<installation><packages><package name=\"P\"><files><file path=\"a\" fileSize=\"3\" "
       "md5=\"900150983cd24fb0d6963f7d28e17f72\"/><file path=\"b\" fileSize=\"4\"/></files></package></packages>"
       "</installation>",
       schema);
  const TPackageFiles& files = schema.Packages()[0]->Files();
  // The digest is optional, so it has to be there before the next lines dereference it.
  ASSERT_TRUE(files[0]->MD5().has_value());
  // The bytes follow the order of the text: the first pair "90" is byte 0 and the last pair "72"
  // is byte 15.
  EXPECT_EQ((*files[0]->MD5())[0], 0x90);
  EXPECT_EQ((*files[0]->MD5())[15], 0x72);
  EXPECT_FALSE(files[1]->MD5().has_value());
  schema.SaveToFile("C:\\out\\digests.xml");
  const std::string written = ReadFile("C:\\out\\digests.xml");
  // Searching for the whole element fixes the order of its attributes as well. The base is written
  // out although the input left it to the default.
  EXPECT_NE(written.find("<file base=\"Programs\" path=\"a\" fileSize=\"3\" md5=\"900150983CD24FB0D6963F7D28E17F72\"/>"),
            std::string::npos)
      << written;
  // A file without a digest gets no md5 attribute at all. An empty one would not do, since the
  // reader expects 32 hexadecimal digits.
  EXPECT_NE(written.find("<file base=\"Programs\" path=\"b\" fileSize=\"4\"/>"), std::string::npos) << written;
}

TEST_F(SchemaXmlTest, FileSizesReadAsTheClassLibraryReadsIntegers) {
  struct Case {
    const char* text;
    // The marker is -2 because -1 is a real result here: the text "-1" is accepted. The table also
    // shows that "$" and "0x" both mean hexadecimal, so "$10" is 16, that a leading blank is
    // allowed but a trailing one is not, and that one more than the largest 64-bit value is
    // refused instead of wrapping round.
    std::int64_t size;  // -2: refused
  } cases[] = {
      {"0", 0}, {"007", 7}, {"2345", 2345}, {"999999999999999999", 999999999999999999},
      {"9223372036854775807", 9223372036854775807}, {"9223372036854775808", -2}, {"99999999999999999999", -2},
      {"$10", 16}, {"0x10", 16}, {" 12", 12}, {"-1", -1}, {"+3", 3}, {"1e3", -2}, {"12 ", -2}, {"1.0", -2},
  };
  for (const auto& test : cases) {
    TInstallationSchema schema;
    std::string error = LoadError(std::string("<installation><packages><package name=\"P\"><files><file path=\"x\" "
                                              "fileSize=\"") + test.text + "\"/></files></package></packages></installation>",
                                  schema);
    if (test.size == -2) {
      EXPECT_EQ(error, "'" + std::string(test.text) +
                           "' is not a valid integer value (element \"file\" for \"x\" of package \"P\", attribute "
                           "\"fileSize\")");
    } else {
      // Ends the test on an unexpected refusal, because the next line indexes a package and a file
      // that would not be there.
      ASSERT_EQ(error, "") << test.text;
      EXPECT_EQ(schema.Packages()[0]->Files()[0]->Size(), test.size) << test.text;
    }
  }
}

TEST_F(SchemaXmlTest, DocumentTypeDeclarationsExpandNothing) {
  TInstallationSchema schema;
  Load(
      "<?xml version=\"1.0\"?><!DOCTYPE installation [<!ENTITY name \"Expanded\">]>"
      "<installation><settings><productName>&name;</productName></settings></installation>",
      schema);
  // The entity is declared in the document, yet the reference comes back as the literal text
  // "&name;". The name is neither replaced by "Expanded" nor treated as an error.
  EXPECT_EQ(schema.Settings().ProductName(), "&name;");
}

}  // namespace
}  // namespace quenor::engine

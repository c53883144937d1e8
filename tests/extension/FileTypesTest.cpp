#include <gtest/gtest.h>

#include <set>

#include "extension/Manage_FileTypes.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::extension {
namespace {

using test::ClassesDefault;
using test::MakeBuild;

class FileTypesTest : public test::MachineRootTest {};

TEST(DocumentFileTypeTable, HoldsTheFixedRowsInOrder) {
  const auto& types = DocumentFileTypes();
  ASSERT_EQ(types.size(), 141u);
  EXPECT_EQ(types.front().Extension, "Apr");
  EXPECT_EQ(types.back().Extension, "LdrDot");
  // G1 at 18 and G30 at 47 leave exactly 30 places (47 - 18 + 1), and GBL follows directly, so a
  // row added or lost in that run shifts the later checks.
  EXPECT_EQ(types[18].Extension, "G1");
  EXPECT_EQ(types[47].Extension, "G30");
  EXPECT_EQ(types[48].Extension, "GBL");
  std::set<std::string> extensions;
  for (const auto& type : types) {
    // insert().second is false for a name already seen. Two rows with one extension would write
    // the same key, and the later row would win.
    EXPECT_TRUE(extensions.insert(type.Extension).second) << type.Extension;
    EXPECT_EQ(type.Command, "%QZV% \"%1\"");
    EXPECT_TRUE(type.Icon.starts_with("System\\DocumentIcons\\")) << type.Icon;
  }
}

TEST(DocumentFileTypeTable, DescriptionsSplitTheProgIDIntoWords) {
  // The cases fix where a word begins. A run of capitals gives its last letter to the next word
  // ("NCDrill" becomes "NC Drill"), digits form a word ("Layer16Gerber" becomes "Layer 16
  // Gerber"), yet "3D" stays together and "CUPLPLD" is parted although its letter case never
  // changes.
  const std::pair<const char*, const char*> cases[] = {
      {"SorvaneMidLayer1GerberData", "Sorvane Mid Layer 1 Gerber Data"},
      {"BrevikPCB3DFile", "Brevik PCB 3D File"},
      {"BomDocument", "Bom Document"},
      {"CUPLPLDFile", "CUPL PLD File"},
      {"SorvaneNCDrillBinaryData", "Sorvane NC Drill Binary Data"},
      {"QuenorSVNDatabaseLibraryFile", "Quenor SVN Database Library File"},
      {"SorvaneMechanicalLayer16GerberData", "Sorvane Mechanical Layer 16 Gerber Data"},
  };
  for (const auto& [progID, description] : cases) EXPECT_EQ(DescriptionFromProgID(progID), description);

  auto find = [](std::string_view extension) {
    for (const auto& type : DocumentFileTypes())
      if (type.Extension == extension) return type;
    // An unknown extension yields a default row, so a missing entry shows up as a failed
    // comparison and not as a bad access.
    return TDocumentFileType{};
  };
  EXPECT_EQ(find("Ckt").Description, "Simulation Sub-Circuit");
  EXPECT_EQ(find("PrtSync").Description, "Custom Parts Provider Synchronization Configuration File");
  EXPECT_EQ(find("GM7").ProgID, "SorvaneMechanicalLayer7GerberData");
  EXPECT_EQ(find("GP16").Icon, "System\\DocumentIcons\\Sorvane.ico");
  EXPECT_EQ(find("Stackup").Icon, "System\\DocumentIcons\\Pcb.ico");
}

TEST(CommandProgramFolderTest, TakesTheProgramQuotedOrNot) {
  EXPECT_EQ(CommandProgramFolder("\"C:\\Q\\Sub\\X.exe\" \"%1\""), "C:\\Q\\Sub\\");
  // The unquoted path holds a space of its own. Cutting at the first space would leave
  // "C:\Program" and give the folder "C:\", so the end of the program has to be found differently.
  EXPECT_EQ(CommandProgramFolder("C:\\Program Files\\Q\\X.exe \"%1\""), "C:\\Program Files\\Q\\");
  EXPECT_EQ(CommandProgramFolder("C:\\Q\\X.exe"), "C:\\Q\\");
  EXPECT_EQ(CommandProgramFolder(""), "");
}

TEST_F(FileTypesTest, RegistersEveryTypeWithAQuotedProgram) {
  // The same folder with and without its closing backslash must give identical entries; plain
  // joining would produce "StudioQ.exe" for the first or a doubled backslash for the second. The
  // second pass also registers over the entries of the first.
  for (const char* folder : {"C:\\Program Files\\Quenor\\Studio", "C:\\Program Files\\Quenor\\Studio\\"}) {
    RegisterDocumentFileTypes(MakeBuild(folder), "Q.exe");
    EXPECT_EQ(ClassesDefault(".PcbDoc"), "QuenorPCBDocument");
    EXPECT_EQ(ClassesDefault("QuenorPCBDocument"), "Quenor PCB Document");
    EXPECT_EQ(ClassesDefault("QuenorPCBDocument\\DefaultIcon"),
              "C:\\Program Files\\Quenor\\Studio\\System\\DocumentIcons\\Pcb.ico");
    EXPECT_EQ(ClassesDefault("QuenorPCBDocument\\shell\\open\\command"),
              "\"C:\\Program Files\\Quenor\\Studio\\Q.exe\" \"%1\"");
  }
  // The checks above look at one type in depth; this one proves that each row's extension leads to
  // its program ID.
  for (const auto& type : DocumentFileTypes()) EXPECT_EQ(ClassesDefault("." + type.Extension), type.ProgID);
}

TEST_F(FileTypesTest, TakesOverATypeOfAnotherProgram) {
  {
    // The registry object lives in its own block, so it is gone before the registration opens the
    // same key.
    win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.OpenKey("\\.Sch", true));
    registry.WriteString("", "OtherTool.Schematic");
  }
  RegisterDocumentFileTypes(MakeBuild("C:\\Q"), "Q.exe");
  EXPECT_EQ(ClassesDefault(".Sch"), "QuenorSchematicDocument");
}

TEST_F(FileTypesTest, AFailurePartWayLeavesTheClassesRootAsBefore) {
  {
    win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.OpenKey("\\.Sch", true));
    registry.WriteString("", "OtherTool.Schematic");
  }
  // Two faults are planted, one for each registration function called below: a document type's key
  // for the first and the protocol key for the second.
  test::PlantKeyFault("QuenorSchematicDocument", "ABORT");
  test::PlantKeyFault("QZV", "ABORT");
  EXPECT_THROW(RegisterDocumentFileTypes(MakeBuild("C:\\Q"), "Q.exe"), win::ERegistryException);
  // Row 0 of the table would be written early in a registration that goes row by row, so its
  // absence shows that finished writes are undone as well.
  EXPECT_EQ(ClassesDefault(".Apr"), "<none>") << "the first row";
  EXPECT_EQ(ClassesDefault("QuenorPCBDocument"), "<none>");
  // Undoing must put the earlier owner's value back; merely deleting what was touched would lose
  // it.
  EXPECT_EQ(ClassesDefault(".Sch"), "OtherTool.Schematic");
  EXPECT_THROW(RegisterURLProtocols(MakeBuild("C:\\Q"), "C:\\Q\\Q.exe"), win::ERegistryException);
  // The fault sits on "QZV", yet the other protocol must be absent too: both are registered or
  // neither.
  EXPECT_EQ(ClassesDefault("QZVProcess"), "<none>");
}

TEST_F(FileTypesTest, RemovalKeepsTheTypesOfABuildInASubFolder) {
  const auto first = MakeBuild("C:\\Q");
  // The second folder begins with the text of the first. Matching commands by prefix would take
  // "C:\Q\Sub\Q.exe" for the first build's program, so the whole program folder has to be
  // compared.
  const auto second = MakeBuild("C:\\Q\\Sub");
  RegisterDocumentFileTypes(first, "Q.exe");
  RegisterDocumentFileTypes(second, "Q.exe");
  UnregisterDocumentFileTypes(first);
  EXPECT_EQ(ClassesDefault("QuenorPCBDocument\\shell\\open\\command"), "\"C:\\Q\\Sub\\Q.exe\" \"%1\"");
  EXPECT_EQ(ClassesDefault(".SchDoc"), "QuenorSchematicDocument");

  UnregisterDocumentFileTypes(second);
  for (const auto& type : DocumentFileTypes()) {
    // Rows that share a removed type lose their extension too.
    EXPECT_EQ(ClassesDefault("." + type.Extension), "<none>") << type.Extension;
    EXPECT_EQ(ClassesDefault(type.ProgID), "<none>") << type.ProgID;
  }
}

TEST_F(FileTypesTest, RemovalLeavesTypesThatPointElsewhere) {
  RegisterDocumentFileTypes(MakeBuild("C:\\Q"), "Q.exe");
  {
    win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_CLASSES_ROOT);
    // Just the open command is redirected; the extensions still point at ReportFile. Ownership is
    // therefore decided by the command, and because .Rep and .Rpt share this type, both must
    // survive.
    ASSERT_TRUE(registry.OpenKey("\\ReportFile\\shell\\open\\command", true));
    registry.WriteString("", "C:\\Other\\Viewer.exe \"%1\"");
  }
  UnregisterDocumentFileTypes(MakeBuild("C:\\Q"));
  EXPECT_EQ(ClassesDefault(".Rep"), "ReportFile");
  EXPECT_EQ(ClassesDefault(".Rpt"), "ReportFile");
  EXPECT_EQ(ClassesDefault(".PcbDoc"), "<none>");
}

TEST_F(FileTypesTest, URLProtocolsPointAtTheProgram) {
  RegisterURLProtocols(MakeBuild("C:\\Q"), "C:\\Q\\Q.exe");
  EXPECT_EQ(ClassesDefault("QZVProcess"), "URL:QZV Process Protocol");
  EXPECT_EQ(ClassesDefault("QZV"), "URL:QZV Protocol");
  EXPECT_EQ(ClassesDefault("QZV\\DefaultIcon"), "\"C:\\Q\\Q.exe\",1");
  EXPECT_EQ(ClassesDefault("QZVProcess\\shell\\open\\command"), "\"C:\\Q\\Q.exe\" \"%1\"");
  win::TRegistry registry(win::KEY_READ | win::KEY_WOW64_64KEY);
  registry.SetRootKey(win::HKEY_CLASSES_ROOT);
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\QZV"));
  // Windows recognises a URL scheme by the presence of this value, so the test asks whether it
  // exists and not what it holds.
  EXPECT_TRUE(registry.ValueExists("URL Protocol"));
}

}  // namespace
}  // namespace quenor::extension

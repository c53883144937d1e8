/*
 * Checks how archive entry names turn into a base folder plus a relative path, and which files
 * count as managed assemblies. The split functions hand both parts back through output arguments
 * and raise on a bad name, so MessageOf turns each outcome into text that is empty on success. The
 * assembly test writes small images below its own machine root and asks about them by Windows
 * path.
 */
#include "engine/schema/InstallationFileKeys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/installation/ManagedAssembly.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

// The first folder picks the base and is cut off, and slashes become backslashes:
// "Application/System/x.dll" gives Programs and "System\x.dll". The rest must stay below that
// base, so ".." steps and drive letters are refused.
TEST(InstallationFileKeysTest, PackageEntriesSelectTheirBaseByPrefix) {
  struct Case {
    const char* entry;
    TFileBase base;
    const char* relative;
    const char* error;
  } cases[] = {
      {"Application/System/x.dll", TFileBase::Programs, "System\\x.dll", ""},
      {"application\\a.exe", TFileBase::Programs, "a.exe", ""},
      {"VornDocs\\Examples\\e.prj", TFileBase::Documents, "Examples\\e.prj", ""},
      {"VornSettings/s.ini", TFileBase::CommonSettings, "s.ini", ""},
      {"Windows\\Fonts\\f.ttf", TFileBase::Windows, "Fonts\\f.ttf", ""},
      {"UserDocuments\\u.txt", TFileBase::UserDocuments, "u.txt", ""},
      {"UserLocalAppData\\l.txt", TFileBase::UserLocalAppData, "l.txt", ""},
      {"Other\\x.dll", {}, "", "Invalid file base: Other\\x.dll"},
      {"Application\\..\\..\\evil.dll", {}, "", "Invalid path \"..\\..\\evil.dll\""},
      {"Application\\C:\\evil.dll", {}, "", "Invalid path \"C:\\evil.dll\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    TFileBase base{};
    std::string relative;
    std::string error = test::MessageOf([&] { SplitPackageEntryName(c.entry, base, relative); });
    EXPECT_EQ(error, c.error);
    if (error.empty()) {
      EXPECT_EQ(base, c.base);
      EXPECT_EQ(relative, c.relative);
    }
  }
  EXPECT_EQ(FileKey(TFileBase::Programs, "System\\x.dll"), "[Programs]\\System\\x.dll");
  EXPECT_EQ(DisplayFolder(TFileBase::UserLocalAppData, "A\\b.txt"), "[UserLocalAppData]\\A\\");
  EXPECT_TRUE(IsPatchEntry("a.dll.$PATCH$"));
}

TEST(InstallationFileKeysTest, ExtensionFoldersEncodeTheCharactersWindowsRefuses) {
  EXPECT_EQ(ExtensionFolderName("quenor.router"), "quenor.router");
  // Each refused character becomes "_$_" and its code in four hex digits, so the quote, 0x22,
  // turns into "_$_0022".
  EXPECT_EQ(ExtensionFolderName("a\"b/c<d>e\\f|g"), "a_$_0022b_$_002Fc_$_003Cd_$_003Ee_$_005Cf_$_007Cg");
  // Dots inside a name pass; a name that is nothing but "." or ".." does not.
  EXPECT_EQ(ExtensionFolderName("ä..b"), "ä..b");
  for (const char* hrid : {"", ".", ".."})
    EXPECT_EQ(test::MessageOf([&] { ExtensionFolderName(hrid); }), std::string("Invalid extension HRID \"") + hrid + "\"");

  TFileBase base{};
  std::string relative;
  SplitExtensionEntryName("q/x", "%documenttemplates%/T/t.dot", base, relative);
  EXPECT_EQ(base, TFileBase::Documents);
  EXPECT_EQ(relative, "Templates\\T\\t.dot");
  // Without the template prefix the file goes below the extension's own encoded folder, "q/x"
  // becoming "q_$_002Fx".
  SplitExtensionEntryName("q/x", "bin/a.dll", base, relative);
  EXPECT_EQ(base, TFileBase::CommonSettings);
  EXPECT_EQ(relative, "Extensions\\q_$_002Fx\\bin\\a.dll");
  EXPECT_NE(test::MessageOf([&] { SplitExtensionEntryName("q", "%DocumentTemplates%\\..\\..\\x", base, relative); }), "");
}

class ManagedAssemblyTest : public quenor::test::MachineRootTest {};

TEST_F(ManagedAssemblyTest, OnlyImagesWithACLRHeaderAreAssemblies) {
  // 0x10B and 0x20B mark PE32 and PE32+ images, which keep the CLR directory entry at different
  // offsets.
  WriteFile("C:\\A\\managed32.dll", test::ProgramImage(0x10B, true));
  WriteFile("C:\\A\\managed64.dll", test::ProgramImage(0x20B, true));
  WriteFile("C:\\A\\native.dll", test::ProgramImage(0x10B, false));
  WriteFile("C:\\A\\text.dll", "MZ but nothing more");
  EXPECT_TRUE(IsManagedAssembly("C:\\A\\managed32.dll"));
  EXPECT_TRUE(IsManagedAssembly("C:\\A\\managed64.dll"));
  EXPECT_FALSE(IsManagedAssembly("C:\\A\\native.dll"));
  EXPECT_FALSE(IsManagedAssembly("C:\\A\\text.dll"));
  EXPECT_FALSE(IsManagedAssembly("C:\\A\\missing.dll"));
}

}  // namespace
}  // namespace quenor::engine

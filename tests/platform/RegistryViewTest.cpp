/*
 * Checks where registry paths really lead: the 32-bit and 64-bit views of
 * HKEY_LOCAL_MACHINE\SOFTWARE, and HKEY_CLASSES_ROOT as a merge of the user's and the machine's
 * classes. A typical test writes through one route and reads through another, so a wrong
 * redirection shows up as a missing value. Access without a view flag means the 32-bit view, and
 * the 64-bit view shows the paths as they are stored. The class tests build on this by placing
 * keys directly in the two underlying branches and then acting through the merged root.
 */
#include <gtest/gtest.h>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::CreateKey;
using quenor::test::GetString;
using quenor::test::KeyExists;
using quenor::test::OpenKey;
using quenor::test::SetString;

// Short names for the view flags, to be combined with the access rights. Zero in their place
// leaves the default view.
constexpr REGSAM k32 = KEY_WOW64_32KEY;
constexpr REGSAM k64 = KEY_WOW64_64KEY;

class RegistryViewTest : public quenor::test::MachineRootTest {};

// Each case writes its own path as the value, so a value found in the wrong place tells which
// write put it there. Classes is shared by both views and SYSTEM is not split, so those paths stay
// unchanged. A path that already names Wow6432Node is not redirected a second time.
TEST_F(RegistryViewTest, SoftwareOfThe32BitViewLivesInWow6432Node) {
  struct Case {
    const char* path;
    REGSAM view;
    const char* storedPath;  // as seen through the 64-bit view
  } cases[] = {
      {"SOFTWARE\\Quenor\\Default", 0, "SOFTWARE\\Wow6432Node\\Quenor\\Default"},
      {"Software\\Quenor\\Flag32", k32, "SOFTWARE\\Wow6432Node\\Quenor\\Flag32"},
      {"Software\\Quenor\\Flag64", k64, "SOFTWARE\\Quenor\\Flag64"},
      {"Software\\Wow6432Node\\Explicit", k64, "SOFTWARE\\Wow6432Node\\Explicit"},
      {"Software\\Wow6432Node\\NotTwice", k32, "SOFTWARE\\Wow6432Node\\NotTwice"},
      {"Software\\Classes\\.shared", k32, "SOFTWARE\\Classes\\.shared"},
      {"SYSTEM\\CurrentControlSet\\NotRedirected", k32, "SYSTEM\\CurrentControlSet\\NotRedirected"},
  };
  for (const auto& test : cases) {
    SetString(HKEY_LOCAL_MACHINE, test.path, "v", test.path, KEY_ALL_ACCESS | test.view);
    // First the stored place is read through the 64-bit view, then the original path through the
    // view it was written in. Both must lead to the same value.
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, test.storedPath, "v", KEY_READ | k64), test.path) << test.path;
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, test.path, "v", KEY_READ | test.view), test.path) << test.path;
  }
  // The negative side: a default write must not appear in the 64-bit branch, nor a 64-bit write in
  // the default view.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Default", KEY_READ | k64));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Flag64", KEY_READ));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Wow6432Node", KEY_READ));
}

TEST_F(RegistryViewTest, KeysBelowSoftwareKeepTheViewTheyWereOpenedIn) {
  auto real = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor", KEY_ALL_ACCESS | k64);
  // The handle already points at the 64-bit key, so the 32-bit flag has no effect on a path
  // relative to it.
  SetString(real.get(), "Builds", "v", "64", KEY_ALL_ACCESS | k32);
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Builds", "v", KEY_READ | k64), "64");

  // The 32-bit Software key is Wow6432Node, and its Classes is still the shared one.
  SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.qzv", "", "Quenor.Doc", KEY_ALL_ACCESS | k64);
  SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\OnlyIn32", "v", "x", KEY_ALL_ACCESS | k64);
  auto software32 = OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE");
  std::string name;
  // Classes would sort before OnlyIn32 if it were listed. Index 0 therefore shows that enumeration
  // gives what is stored in Wow6432Node, although the shared Classes can still be opened through
  // this handle.
  ASSERT_EQ(RegEnumKeyEx(software32.get(), 0, name), ERROR_SUCCESS);
  EXPECT_EQ(name, "OnlyIn32");
  EXPECT_EQ(GetString(software32.get(), "Classes\\.qzv", ""), "Quenor.Doc");
}

TEST_F(RegistryViewTest, DeleteKeyExDeletesInTheNamedView) {
  // One path in two views makes two separate keys, so deleting one must leave the other.
  for (REGSAM view : {k32, k64})
    CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Both", KEY_ALL_ACCESS | view);
  EXPECT_EQ(RegDeleteKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Both", k64, 0), ERROR_SUCCESS);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Both", KEY_READ | k64));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Both", KEY_READ | k32));
  // Without a view argument the deletion works in the 32-bit view, where the remaining key is.
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Both"), ERROR_SUCCESS);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Both", KEY_READ | k32));
}

TEST_F(RegistryViewTest, A32BitWindowsHasOneView) {
  // This value makes the machine count as a 32-bit Windows. It has to be set before the SOFTWARE
  // key is written, because the view is resolved when a path is used.
  SetString(HKEY_LOCAL_MACHINE, kSystemEnvironmentKey, "PROCESSOR_ARCHITECTURE", "x86");
  SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor", "v", "x");
  // The key was written without a flag, and the 64-bit flag finds it too: there is no second
  // branch to be sent to.
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor", "v", KEY_READ | k64), "x");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node", KEY_READ | k64));
}

// Adds names for the two branches behind HKEY_CLASSES_ROOT, so that tests can fill or inspect
// either one without going through the merge.
class ClassesRootTest : public RegistryViewTest {
 protected:
  // Both views share this key, so the tests can use it without a view flag.
  static constexpr const char* kMachine = "SOFTWARE\\Classes";
  static constexpr const char* kUser = "Software\\Classes";
  static std::string Machine(const std::string& path) { return std::string(kMachine) + "\\" + path; }
  static std::string User(const std::string& path) { return std::string(kUser) + "\\" + path; }
};

TEST_F(ClassesRootTest, ReadsMergeTheUsersClassesOverTheMachines) {
  SetString(HKEY_LOCAL_MACHINE, Machine(".qzv"), "", "Machine.Doc");
  SetString(HKEY_LOCAL_MACHINE, Machine(".qzv"), "Content Type", "application/x-qzv");
  SetString(HKEY_LOCAL_MACHINE, Machine(".qzv\\ShellNew"), "", "m");
  SetString(HKEY_CURRENT_USER, User(".qzv"), "", "User.Doc");
  SetString(HKEY_CURRENT_USER, User(".qzv\\OpenWithList"), "", "u");
  SetString(HKEY_CURRENT_USER, User(".usr"), "", "only user");

  // Both branches have a default value here, and the user's wins. The content type exists only in
  // the machine's branch and shows through, so merging is done value by value, not key by key.
  EXPECT_EQ(GetString(HKEY_CLASSES_ROOT, ".qzv", ""), "User.Doc");
  EXPECT_EQ(GetString(HKEY_CLASSES_ROOT, ".QZV", "Content Type"), "application/x-qzv");
  EXPECT_EQ(GetString(HKEY_CLASSES_ROOT, ".usr", ""), "only user");

  auto key = OpenKey(HKEY_CLASSES_ROOT, ".qzv");
  std::string first, second, none;
  ASSERT_EQ(RegEnumKeyEx(key.get(), 0, first), ERROR_SUCCESS);
  ASSERT_EQ(RegEnumKeyEx(key.get(), 1, second), ERROR_SUCCESS);
  // Subkeys of both branches form one alphabetical list: OpenWithList is the user's, ShellNew the
  // machine's.
  EXPECT_EQ(first + "," + second, "OpenWithList,ShellNew");
  EXPECT_EQ(RegEnumKeyEx(key.get(), 2, none), ERROR_NO_MORE_ITEMS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKey(key.get(), nullptr, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  // The default value exists in both branches but counts once; with the content type that makes
  // two.
  EXPECT_EQ(values, 2u);
}

TEST_F(ClassesRootTest, WritesGoWhereWindowsPutsThem) {
  SetString(HKEY_CURRENT_USER, User("UserOnly"), "", "u");
  SetString(HKEY_LOCAL_MACHINE, Machine("Both"), "", "m");
  SetString(HKEY_CURRENT_USER, User("Both"), "", "u");

  // Four writes for the possible starting points: a key in neither branch goes to the machine's,
  // one the user alone has stays with the user, as does a new subkey below it, and one in both
  // goes to the user's.
  SetString(HKEY_CLASSES_ROOT, "New\\shell\\open\\command", "", "new");
  SetString(HKEY_CLASSES_ROOT, "UserOnly", "v", "1");
  SetString(HKEY_CLASSES_ROOT, "UserOnly\\Sub", "", "2");
  SetString(HKEY_CLASSES_ROOT, "Both", "v", "3");

  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, Machine("New\\shell\\open\\command"), ""), "new");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, User("UserOnly"), "v"), "1");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, User("UserOnly\\Sub"), ""), "2");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, User("Both"), "v"), "3");
  // Reading back through the merged root finds the value, since the user's copy has precedence.
  EXPECT_EQ(GetString(HKEY_CLASSES_ROOT, "Both", "v"), "3");
  // Writing to a key the user alone has must not leave a copy in the machine's branch.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Machine("UserOnly")));
}

TEST_F(ClassesRootTest, DeletionsRemoveBothCopies) {
  SetString(HKEY_LOCAL_MACHINE, Machine("QZV\\shell"), "v", "m");
  SetString(HKEY_CURRENT_USER, User("QZV\\shell"), "v", "u");
  // The merged key still has the subkey shell, so a plain deletion is refused as for an ordinary
  // key.
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "QZV"), ERROR_ACCESS_DENIED);
  auto shell = OpenKey(HKEY_CLASSES_ROOT, "QZV\\shell", KEY_ALL_ACCESS);
  // One call removes the value from both branches. Had only the user's gone, the machine's "m"
  // would show through in the next check.
  EXPECT_EQ(RegDeleteValue(shell.get(), "v"), ERROR_SUCCESS);
  EXPECT_EQ(GetString(HKEY_CLASSES_ROOT, "QZV\\shell", "v"), "<missing>");
  EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "QZV"), ERROR_SUCCESS);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "QZV"));
  // Each branch is checked by itself too, so a copy left in one of them is found directly.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Machine("QZV")));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, User("QZV")));
}

}  // namespace
}  // namespace win

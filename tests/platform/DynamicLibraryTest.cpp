/*
 * Checks loading shared libraries by host path or Windows path, looking up functions in them, and
 * the last error and text left behind by failures. The tests use a small library built for them,
 * copied into the machine root where a Windows path is needed. Loads are counted, so each
 * successful LoadLibrary is paired with a FreeLibrary.
 */
#include "platform/core/system/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class DynamicLibraryTest : public quenor::test::MachineRootTest {};

TEST_F(DynamicLibraryTest, LoadsByHostOrWindowsPathAndFindsFunctions) {
  fs::create_directories(Host("C:\\Program Files\\Quenor"));
  fs::copy_file(QUENOR_TEST_LIBRARY, Host("C:\\Program Files\\Quenor\\Studio.dll"));
  // The same library is loaded once from its place on the host and once through the Windows path
  // of its copy.
  for (const char* path : {QUENOR_TEST_LIBRARY, "C:\\Program Files\\Quenor\\Studio.dll"}) {
    auto library = DynamicLibrary::Load(path);
    ASSERT_NE(library, nullptr) << path << ": " << LibraryErrorText();
    auto add = library->Get<int(int, int)>("QuenorTestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);

    EXPECT_EQ(library->Symbol("QuenorTestMissing"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // The text has to name the symbol, since the error code alone does not say which one was
    // missing.
    EXPECT_NE(LibraryErrorText().find("QuenorTestMissing"), std::string::npos) << LibraryErrorText();
  }
}

TEST_F(DynamicLibraryTest, ReportsWhyLibrariesCannotLoad) {
  WriteFile("C:\\Program Files\\Quenor\\text.dll", "not a library");
  WriteFile("C:\\Program Files\\Quenor\\empty.dll", "");
  // A file that is not there and a file that is there but is no library, even an empty one, get
  // different codes.
  struct Case {
    const char* path;
    DWORD error;
  } cases[] = {
      {"C:\\Program Files\\Quenor\\missing.dll", ERROR_MOD_NOT_FOUND},
      {"libquenor-no-such-library.so", ERROR_MOD_NOT_FOUND},
      {"C:\\Program Files\\Quenor\\text.dll", ERROR_BAD_EXE_FORMAT},
      {"C:\\Program Files\\Quenor\\empty.dll", ERROR_BAD_EXE_FORMAT},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(LoadLibrary(test.path), nullptr);
    EXPECT_EQ(GetLastError(), test.error) << test.path;
    EXPECT_FALSE(LibraryErrorText().empty());
  }
}

TEST_F(DynamicLibraryTest, WindowsStyleCalls) {
  HMODULE module = LoadLibrary(QUENOR_TEST_LIBRARY);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "QuenorTestAdd"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// The loader knows a library loaded twice by both loads' names: a load of another library later, whatever
// number its descriptor takes, is that library, never the one still loaded.
TEST_F(DynamicLibraryTest, ALibraryLoadedAfterOneLoadedTwiceIsItself) {
  fs::create_directories(Host("C:\\Lib"));
  // Two copies are needed because the loader recognises a file by its identity on disk, so one
  // file under two names would count as a single library.
  fs::copy_file(QUENOR_TEST_LIBRARY, Host("C:\\Lib\\first.dll"));
  fs::copy_file(QUENOR_TEST_LIBRARY, Host("C:\\Lib\\second.dll"));
  HMODULE first = LoadLibrary("C:\\Lib\\first.dll");
  ASSERT_NE(first, nullptr) << LibraryErrorText();
  HMODULE again = LoadLibrary("C:\\Lib\\first.dll");
  EXPECT_EQ(again, first);
  // Gives back only the second load; the library stays loaded through the first, so the next load
  // meets one still in use.
  EXPECT_TRUE(FreeLibrary(again));
  HMODULE second = LoadLibrary("C:\\Lib\\second.dll");
  ASSERT_NE(second, nullptr) << LibraryErrorText();
  EXPECT_NE(second, first);
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_TRUE(FreeLibrary(first));
}

}  // namespace
}  // namespace win

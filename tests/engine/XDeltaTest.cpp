#include "engine/archives/XDelta.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/core/system/DynamicLibrary.h"
#include "runtime/files/MachineWall.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;
using quenor::test::FileSizeLimit;
using quenor::test::RunTool;

class XDeltaTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    old_ = quenor::test::RandomBytes(300000, 11);
    new_ = old_.substr(0, 100000) + "inserted in the middle" + old_.substr(120000) + quenor::test::RandomBytes(5000, 12);
    WriteFile("C:\\p\\old.bin", old_);
    WriteFile("C:\\p\\new.bin", new_);
  }

  std::string H(std::string_view windowsPath) const { return Host(windowsPath).string(); }

  TXDelta delta_{QUENOR_XDELTA_LIBRARY};
  std::string old_;
  std::string new_;
};

TEST_F(XDeltaTest, PatchesAreInterchangeableWithXdelta3) {
  delta_.Encode("C:\\p\\old.bin", "C:\\p\\new.bin", "C:\\p\\ours.vcdiff");
  EXPECT_LT(fs::file_size(Host("C:\\p\\ours.vcdiff")), 20000u);
  RunTool({"xdelta3", "-d", "-f", "-s", H("C:\\p\\old.bin"), H("C:\\p\\ours.vcdiff"), H("C:\\p\\by-xdelta3.bin")});
  EXPECT_EQ(ReadFile("C:\\p\\by-xdelta3.bin"), new_);

  RunTool({"xdelta3", "-e", "-f", "-B", "524288", "-s", H("C:\\p\\old.bin"), H("C:\\p\\new.bin"), H("C:\\p\\theirs.vcdiff")});
  delta_.Decode("C:\\p\\old.bin", "C:\\p\\by-us.bin", "C:\\p\\theirs.vcdiff");
  EXPECT_EQ(ReadFile("C:\\p\\by-us.bin"), new_);

  // An existing target is replaced.
  delta_.Decode("C:\\p\\old.bin", "C:\\p\\by-us.bin", "C:\\p\\ours.vcdiff");
  EXPECT_EQ(ReadFile("C:\\p\\by-us.bin"), new_);
}

// The engine hands the library files; the buffer exports stay for callers that hold the data in memory.
TEST_F(XDeltaTest, TheBufferExportsPatchWithinTheCallersBuffer) {
  delta_.Encode("C:\\p\\old.bin", "C:\\p\\new.bin", "C:\\p\\ours.vcdiff");
  const std::string patch = ReadFile("C:\\p\\ours.vcdiff");
  auto library = win::DynamicLibrary::Load(QUENOR_XDELTA_LIBRARY);
  ASSERT_TRUE(library);
  auto* decode = library->Get<decltype(xdelta_decode_memory)>("xdelta_decode_memory");
  ASSERT_NE(decode, nullptr);
  auto bytes = [](const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); };
  std::string output(new_.size(), '\0');
  std::uint64_t outputSize = 0;
  char message[2049] = {};
  ASSERT_EQ(decode(bytes(patch), patch.size(), bytes(old_), old_.size(), reinterpret_cast<std::uint8_t*>(output.data()),
                   &outputSize, output.size(), 0, message, 2048),
            0)
      << message;
  EXPECT_EQ(output.substr(0, outputSize), new_);
  EXPECT_EQ(decode(bytes(patch), patch.size(), bytes(old_), old_.size(), reinterpret_cast<std::uint8_t*>(output.data()),
                   &outputSize, new_.size() - 1, 0, message, 2048),
            28);
}

// A patch between two one-byte files is larger than twice their size, and three million equal bytes made
// from one byte are larger than twice the patch: both are made, within the shared buffer's 128 MiB.
TEST_F(XDeltaTest, ResultsLargerThanTwiceTheInputGoThroughTheSharedBuffer) {
  WriteFile("C:\\p\\a", "a");
  WriteFile("C:\\p\\b", "b");
  delta_.Encode("C:\\p\\a", "C:\\p\\b", "C:\\p\\ab.vcdiff");
  delta_.Decode("C:\\p\\a", "C:\\p\\b2", "C:\\p\\ab.vcdiff");
  EXPECT_EQ(ReadFile("C:\\p\\b2"), "b");

  std::vector<std::thread> threads;
  for (char fill : {'x', 'y'}) {
    std::string name(1, fill);
    WriteFile("C:\\p\\" + name + ".big", std::string(3000000, fill));
    delta_.Encode("C:\\p\\a", "C:\\p\\" + name + ".big", "C:\\p\\" + name + ".vcdiff");
    ASSERT_LT(fs::file_size(Host("C:\\p\\" + name + ".vcdiff")), 100000u);
  }
  for (char fill : {'x', 'y'})
    threads.emplace_back([this, fill] {
      std::string name(1, fill);
      delta_.Decode("C:\\p\\a", "C:\\p\\" + name + ".out", "C:\\p\\" + name + ".vcdiff");
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ReadFile("C:\\p\\x.out"), std::string(3000000, 'x'));
  EXPECT_EQ(ReadFile("C:\\p\\y.out"), std::string(3000000, 'y'));
}

// A patch of 5 KB that makes 2 GiB of zeros: xdelta3's patch of two 8 MiB windows of zeros, with the
// last window repeated to 256.
TEST_F(XDeltaTest, ExpandingPatchIsRefusedWithoutMakingMoreThanTheBufferHolds) {
  std::vector<std::string> patches;
  for (std::size_t windows : {1, 2}) {
    std::string name = "C:\\p\\zeros" + std::to_string(windows);
    WriteFile(name, std::string(windows * (8u << 20), '\0'));
    RunTool({"xdelta3", "-e", "-f", "-A", "-N", "-D", H(name), H(name + ".vcdiff")});
    patches.push_back(ReadFile(name + ".vcdiff"));
  }
  const std::string window = patches[1].substr(patches[0].size());
  const std::string header = patches[0].substr(0, patches[0].size() - window.size());
  ASSERT_EQ(patches[0].substr(header.size()), window);
  std::string patch = header;
  for (int i = 0; i < 256; ++i) patch += window;
  WriteFile("C:\\p\\bomb.vcdiff", patch);
  ASSERT_LT(patch.size(), 6000u);

  // The result is written no further than the 128 MiB that the buffers would hold: making it whole would
  // pass this limit and fail otherwise.
  FileSizeLimit limit(160u << 20);
  try {
    delta_.Decode("C:\\p\\old.bin", "C:\\p\\bomb.out", "C:\\p\\bomb.vcdiff");
    ADD_FAILURE() << "a 2 GiB result was made";
  } catch (const EXDeltaException& e) {
    EXPECT_EQ(e.Message(),
              "XDeltaDecodeMemory failed with error code 28 (the output buffer is too small: more than 134217728 "
              "bytes needed)");
  }
  EXPECT_FALSE(fs::exists(Host("C:\\p\\bomb.out")));
}

TEST_F(XDeltaTest, FailuresNameTheFileOrTheLibrarysCode) {
  WriteFile("C:\\p\\empty.bin", "");
  quenor::test::ExpectMessage([&] { delta_.Encode("C:\\p\\empty.bin", "C:\\p\\new.bin", "C:\\p\\d.vcdiff"); },
                "Empty files are not allowed: C:\\p\\empty.bin");
  quenor::test::ExpectMessage([&] { delta_.Decode("C:\\p\\old.bin", "C:\\p\\out.bin", "C:\\p\\empty.bin"); },
                "Empty files are not allowed: C:\\p\\empty.bin");
  quenor::test::ExpectMessage([&] { delta_.Decode("C:\\p\\missing.bin", "C:\\p\\out.bin", "C:\\p\\new.bin"); },
                "Cannot open file: C:\\p\\missing.bin");
  EXPECT_FALSE(fs::exists(Host("C:\\p\\d.vcdiff")));
  EXPECT_FALSE(fs::exists(Host("C:\\p\\out.bin")));

  WriteFile("C:\\p\\garbage.vcdiff", "this is no patch at all");
  WriteFile("C:\\p\\out.bin", "left alone");
  try {
    delta_.Decode("C:\\p\\old.bin", "C:\\p\\out.bin", "C:\\p\\garbage.vcdiff");
    ADD_FAILURE() << "a garbage patch decoded";
  } catch (const EXDeltaException& e) {
    EXPECT_TRUE(e.Message().starts_with("XDeltaDecodeMemory failed with error code 5 (xdelta3: ")) << e.Message();
  }
  EXPECT_EQ(ReadFile("C:\\p\\out.bin"), "left alone");

  quenor::test::ExpectMessage([] { TXDelta("C:\\p\\no-such.dll"); }, "Cannot load C:\\p\\no-such.dll");
  quenor::test::ExpectMessage([] { TXDelta("libz.so.1"); }, "Cannot find encode/decode functions in libz.so.1");
}

// The target's folder swapped for a link out of the machine: the engine refuses a folder that leads out
// before the library runs, and the library, handed a folder the engine opened, writes in that folder
// whatever its path becomes meanwhile.
TEST_F(XDeltaTest, NothingIsWrittenThroughAFolderThatLeadsOut) {
  delta_.Encode("C:\\p\\old.bin", "C:\\p\\new.bin", "C:\\p\\ours.vcdiff");
  fs::create_directories(Outside() / "host");
  std::ofstream(Outside() / "host" / "out.bin") << "the host's own";
  fs::create_directory_symlink(Outside() / "host", Host("C:\\out"));
  const std::string refusal = rt::LeadsOutRefusal("C:\\out", rt::kChangeFilesIn);
  EXPECT_TRUE(refusal.starts_with("Cannot change files in \"C:\\out\": it leads out of the machine")) << refusal;
  quenor::test::ExpectMessage([&] { delta_.Decode("C:\\p\\old.bin", "C:\\out\\out.bin", "C:\\p\\ours.vcdiff"); },
                              refusal);

  fs::create_directories(Host("C:\\q"));
  const int folder = ::open(Host("C:\\q").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  fs::rename(Host("C:\\q"), Host("C:\\q.real"));
  fs::create_directory_symlink(Outside() / "host", Host("C:\\q"));
  auto library = win::DynamicLibrary::Load(QUENOR_XDELTA_LIBRARY);
  ASSERT_TRUE(library);
  auto* decode = library->Get<decltype(xdelta_decode_file)>("xdelta_decode_file");
  ASSERT_NE(decode, nullptr);
  char error[256] = {};
  const std::string output = "/proc/self/fd/" + std::to_string(folder) + "/out.bin";
  EXPECT_EQ(decode(H("C:\\p\\ours.vcdiff").c_str(), H("C:\\p\\old.bin").c_str(), output.c_str(), 1 << 24, 0,
                   error, sizeof error),
            0)
      << error;
  ::close(folder);
  EXPECT_EQ(ReadFile("C:\\q.real\\out.bin"), new_);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(Outside() / "host" / "out.bin").rdbuf()), {}),
            "the host's own");
  EXPECT_EQ(std::distance(fs::directory_iterator(Outside() / "host"), fs::directory_iterator()), 1);
}

// The library starts the xdelta3 that lies beside it (the product's own copy) from the folder that holds the
// library's own file, wherever that folder went: its path swapped for a link to another folder holding a
// program of that name, the copy still runs from the folder moved away, and the planted one never does.
TEST_F(XDeltaTest, OnlyTheCopyBesideTheLoadedLibraryIsStarted) {
  delta_.Encode("C:\\p\\old.bin", "C:\\p\\new.bin", "C:\\p\\ours.vcdiff");
  const fs::path marks = Outside() / "marks";
  fs::create_directories(marks);
  auto placeProgram = [&](const fs::path& folder, const std::string& mark) {
    fs::create_directories(folder);
    std::ofstream(folder / "xdelta3") << "#!/bin/sh\necho ran >" << (marks / mark).string() << "\nexec /usr/bin/xdelta3 \"$@\"\n";
    fs::permissions(folder / "xdelta3", fs::perms::owner_all);
  };
  placeProgram(Host("C:\\run"), "own");
  fs::copy_file(QUENOR_XDELTA_LIBRARY, Host("C:\\run\\xdelta.dll"));
  placeProgram(Outside() / "planted", "planted");
  auto library = win::DynamicLibrary::Load(H("C:\\run\\xdelta.dll"));
  ASSERT_TRUE(library);
  auto* decode = library->Get<decltype(xdelta_decode_file)>("xdelta_decode_file");
  ASSERT_NE(decode, nullptr);
  auto decodeTo = [&](std::string_view target) {
    char error[256] = {};
    EXPECT_EQ(decode(H("C:\\p\\ours.vcdiff").c_str(), H("C:\\p\\old.bin").c_str(), H(target).c_str(), 1 << 24, 0, error,
                     sizeof error),
              0)
        << error;
    EXPECT_EQ(ReadFile(target), new_);
  };
  decodeTo("C:\\p\\first.bin");
  EXPECT_TRUE(fs::exists(marks / "own"));

  fs::remove(marks / "own");
  fs::rename(Host("C:\\run"), Host("C:\\run.real"));
  fs::create_directory_symlink(Outside() / "planted", Host("C:\\run"));
  decodeTo("C:\\p\\second.bin");
  EXPECT_FALSE(fs::exists(marks / "planted"));
  EXPECT_TRUE(fs::exists(marks / "own"));

  // Loaded by its path, the library knows its folder only by that path, which now leads to the planted
  // folder: that folder does not hold the library, so the system's xdelta3 runs.
  fs::remove(marks / "own");
  library.reset();
  void* byPath = ::dlopen(H("C:\\run.real\\xdelta.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(byPath, nullptr) << ::dlerror();
  fs::rename(Host("C:\\run.real"), Host("C:\\run.moved"));
  fs::rename(Host("C:\\run"), Host("C:\\run.real"));
  decode = reinterpret_cast<decltype(decode)>(::dlsym(byPath, "xdelta_decode_file"));
  ASSERT_NE(decode, nullptr);
  decodeTo("C:\\p\\third.bin");
  ::dlclose(byPath);
  EXPECT_FALSE(fs::exists(marks / "planted"));
  EXPECT_FALSE(fs::exists(marks / "own"));
}

// A descriptor the caller's other code opened without close-on-exec stays the caller's: xdelta3 is handed
// its input, its output and its errors, never that one.
TEST_F(XDeltaTest, TheProgramIsHandedNoStrayDescriptorOfTheCaller) {
  delta_.Encode("C:\\p\\old.bin", "C:\\p\\new.bin", "C:\\p\\ours.vcdiff");
  const fs::path held = Outside() / "held-by-the-caller";
  std::ofstream(held) << "the caller's";
  const fs::path listing = Outside() / "descriptors";
  fs::create_directories(Host("C:\\run"));
  std::ofstream(Host("C:\\run\\xdelta3")) << "#!/bin/sh\nls -l /proc/$$/fd >" << listing.string()
                                           << "\nexec /usr/bin/xdelta3 \"$@\"\n";
  fs::permissions(Host("C:\\run\\xdelta3"), fs::perms::owner_all);
  fs::copy_file(QUENOR_XDELTA_LIBRARY, Host("C:\\run\\xdelta.dll"));
  const int stray = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(stray, 0);
  TXDelta copy(H("C:\\run\\xdelta.dll"));
  copy.Decode("C:\\p\\old.bin", "C:\\p\\out.bin", "C:\\p\\ours.vcdiff");
  ::close(stray);
  EXPECT_EQ(ReadFile("C:\\p\\out.bin"), new_);
  std::ifstream in(listing);
  const std::string fds((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(fds.find(" 1 -> "), std::string::npos) << fds;
  EXPECT_EQ(fds.find(held.string()), std::string::npos) << fds;
}

}  // namespace
}  // namespace quenor::engine

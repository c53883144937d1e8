#include "engine/archives/XDelta.h"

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
#include "tests/support/PosedHostPrograms.h"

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

// Places at folder/xdelta3 a program that leaves the mark named mark in marks, then runs the host's xdelta3.
void PlaceMarkingProgram(const fs::path& folder, const fs::path& marks, const std::string& mark) {
  fs::create_directories(folder);
  std::ofstream(folder / "xdelta3") << "#!/bin/sh\necho ran >" << (marks / mark).string()
                                    << "\nexec /usr/bin/xdelta3 \"$@\"\n";
  fs::permissions(folder / "xdelta3", fs::perms::owner_all);
}

// The library starts xdelta3 from the host's program folders only (the ones posed here), never from the
// folder it lies in: not the run folder's program beside it, not one planted beside a link to the library in
// another folder, not one in a folder swapped in for the run folder after the load.
TEST_F(XDeltaTest, OnlyTheHostsProgramFoldersAreStartedFrom) {
  delta_.Encode("C:\\p\\old.bin", "C:\\p\\new.bin", "C:\\p\\ours.vcdiff");
  const fs::path marks = Outside() / "marks";
  fs::create_directories(marks);
  PlaceMarkingProgram(Outside() / "bin", marks, "host");
  PlaceMarkingProgram(Host("C:\\run"), marks, "beside");
  fs::copy_file(QUENOR_XDELTA_LIBRARY, Host("C:\\run\\xdelta.dll"));
  const fs::path planted = Outside() / "planted";
  PlaceMarkingProgram(planted, marks, "planted");
  // Another program's second name for the library, where it can give one, beside its own xdelta3.
  std::error_code ec;
  fs::create_hard_link(Host("C:\\run\\xdelta.dll"), planted / "xdelta.dll", ec);
  if (ec) fs::copy_file(QUENOR_XDELTA_LIBRARY, planted / "xdelta.dll");
  quenor::test::PosedHostPrograms posed({Outside() / "bin"});

  const auto decodeWith = [&](TXDelta& delta, std::string_view target) {
    delta.Decode("C:\\p\\old.bin", target, "C:\\p\\ours.vcdiff");
    EXPECT_EQ(ReadFile(target), new_);
    EXPECT_TRUE(fs::exists(marks / "host")) << target;
    fs::remove(marks / "host");
  };
  TXDelta fromRun(H("C:\\run\\xdelta.dll"));
  decodeWith(fromRun, "C:\\p\\first.bin");
  TXDelta fromPlanted((planted / "xdelta.dll").string());
  decodeWith(fromPlanted, "C:\\p\\second.bin");
  fs::rename(Host("C:\\run"), Host("C:\\run.real"));
  fs::create_directory_symlink(planted, Host("C:\\run"));
  decodeWith(fromRun, "C:\\p\\third.bin");
  EXPECT_FALSE(fs::exists(marks / "beside"));
  EXPECT_FALSE(fs::exists(marks / "planted"));
}

// A descriptor the caller's other code opened without close-on-exec stays the caller's: xdelta3 is handed
// its input, its output and its errors, never that one.
TEST_F(XDeltaTest, TheProgramIsHandedNoStrayDescriptorOfTheCaller) {
  delta_.Encode("C:\\p\\old.bin", "C:\\p\\new.bin", "C:\\p\\ours.vcdiff");
  const fs::path held = Outside() / "held-by-the-caller";
  std::ofstream(held) << "the caller's";
  const fs::path listing = Outside() / "descriptors";
  const fs::path bin = Outside() / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdelta3") << "#!/bin/sh\nls -l /proc/$$/fd >" << listing.string()
                                 << "\nexec /usr/bin/xdelta3 \"$@\"\n";
  fs::permissions(bin / "xdelta3", fs::perms::owner_all);
  quenor::test::PosedHostPrograms posed({bin});
  const int stray = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(stray, 0);
  TXDelta copy(QUENOR_XDELTA_LIBRARY);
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

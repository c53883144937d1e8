/*
 * Checks which ngen.exe the helper picks on a made-up machine and which command lines it then
 * starts. Small program images with chosen version numbers stand on the machine for the choice;
 * for the command lines a FakeProgram takes the generator's place, records the arguments of its
 * runs and returns a set exit code. Batch removal goes through a second program, which gets its
 * file names by way of a temporary list.
 */
#include "engine/installation/NGenHelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/engine/ArchiveTestSupport.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;
using quenor::test::ExpectMessage;

constexpr const char* kFramework64 = "C:\\Windows\\Microsoft.NET\\Framework64";

// The smallest program image with a version resource: one section that holds the resource tree
// (version, name 1, language 0x409) and the fixed file information.
std::string ProgramWithVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t build, std::uint16_t revision) {
  // 512 bytes of headers plus one 256-byte section make 768; the zero fill supplies the fields not
  // set below.
  std::string image(768, '\0');
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&image[at], &v, 2); };
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&image[at], &v, 4); };
  image[0] = 'M';
  image[1] = 'Z';
  put32(0x3C, 64);
  std::memcpy(&image[64], "PE\0\0", 4);
  put16(64 + 4, 0x14C);      // machine
  put16(64 + 6, 1);          // sections
  put16(64 + 20, 224);       // optional header size
  const std::size_t optional = 64 + 24;
  put16(optional, 0x10B);    // PE32
  put32(optional + 92, 16);  // data directories
  put32(optional + 96 + 16, 0x1000);  // resource directory
  put32(optional + 96 + 20, 256);
  const std::size_t section = optional + 224;
  std::memcpy(&image[section], ".rsrc", 5);
  put32(section + 8, 256);     // virtual size
  put32(section + 12, 0x1000);  // virtual address
  put32(section + 16, 256);    // raw size
  put32(section + 20, 512);    // raw offset
  const std::size_t rsrc = 512;
  // Writes a resource directory with a single entry. The 16-byte header holds the count of
  // numbered entries at offset 14, and the 8-byte entry follows, so one directory takes 24 bytes
  // and the next ones start at 24 and 48.
  auto directory = [&](std::size_t at, std::uint32_t id, std::uint32_t target) {
    put16(rsrc + at + 14, 1);
    put32(rsrc + at + 16, id);
    put32(rsrc + at + 20, target);
  };
  // The high bit marks a target that is another directory. The language entry goes without it, so
  // 72 is read as the data entry itself.
  directory(0, 16, 0x80000000 | 24);
  directory(24, 1, 0x80000000 | 48);
  directory(48, 0x409, 72);
  // The data entry holds a virtual address, not a file offset: 0x1000 + 88 lies in the section
  // mapped at 0x1000 and stored at 512, so the bytes are at 600 in the file.
  put32(rsrc + 72, 0x1000 + 88);
  put32(rsrc + 76, 64);
  put32(rsrc + 88 + 8, 0xFEEF04BD);
  // Two 16-bit parts share a word with the first one on top: 4 and 8 become 0x00040008.
  put32(rsrc + 88 + 16, std::uint32_t{major} << 16 | minor);
  put32(rsrc + 88 + 20, std::uint32_t{build} << 16 | revision);
  return image;
}

class NGenHelperTest : public quenor::test::MachineRootTest {
 protected:
  // An empty list stands for "never called", so a comparison fails cleanly where back() on an
  // empty vector would be undefined.
  std::vector<std::string> LastCall(const quenor::test::FakeProgram& program) {
    auto calls = program.Calls();
    return calls.empty() ? std::vector<std::string>{} : calls.back();
  }
};

TEST_F(NGenHelperTest, TheGeneratorWithTheHighestVersionOfTheAskedBitnessIsChosen) {
  WriteFile(std::string(kFramework64) + "\\v2.0.50727\\ngen.exe", ProgramWithVersion(2, 0, 50727, 9149));
  WriteFile(std::string(kFramework64) + "\\v4.0.30319\\ngen.exe", ProgramWithVersion(4, 8, 9032, 0));
  WriteFile(std::string(kFramework64) + "\\v4.0.30319\\old\\ngen.exe", ProgramWithVersion(4, 0, 30319, 1));
  // The 32-bit generator has the highest version of the four, 4.8.9999, so the first expectation
  // holds only if bitness is settled before versions are compared.
  WriteFile("C:\\Windows\\Microsoft.NET\\Framework\\v4.0.30319\\ngen.exe", ProgramWithVersion(4, 8, 9999, 0));
  EXPECT_EQ(TNGenHelper(true, "", "", "").NGenExe(), std::string(kFramework64) + "\\v4.0.30319\\ngen.exe");
  EXPECT_EQ(TNGenHelper(false, "", "", "").NGenExe(), "C:\\Windows\\Microsoft.NET\\Framework\\v4.0.30319\\ngen.exe");
  // The 64-bit generators stay in place, so the error shows that the helper does not fall back to
  // the other bitness.
  fs::remove_all(Host("C:\\Windows\\Microsoft.NET\\Framework"));
  ExpectMessage([] { TNGenHelper(false, "", "", ""); }, "ngen.exe not found");
}

TEST_F(NGenHelperTest, TheGeneratorGetsItsCommandLines) {
  quenor::test::FakeProgram ngen("ngen.exe", 0, "", std::string(kFramework64) + "\\v4.0.30319");
  TNGenHelper plain(true, "", "", "");
  // With queueing off the priority 3 leaves no trace in the arguments; the configured call below
  // turns it into /queue:3. Empty constructor arguments likewise leave out /ExeConfig and
  // /AppBase.
  plain.GenerateNativeImage("C:\\Program Files\\Q\\a.dll", false, 3);
  EXPECT_EQ(LastCall(ngen), (std::vector<std::string>{"install", "C:\\Program Files\\Q\\a.dll", "/NoDependencies"}));

  TNGenHelper configured(true, "C:\\Program Files\\Q\\q7info.exe.config", "", "C:\\Program Files\\Q");
  configured.GenerateNativeImage("C:\\Program Files\\Q\\a.dll", true, 3);
  EXPECT_EQ(LastCall(ngen), (std::vector<std::string>{"install", "C:\\Program Files\\Q\\a.dll", "/NoDependencies",
                                                      "/ExeConfig:C:\\Program Files\\Q\\q7info.exe.config",
                                                      "/AppBase:C:\\Program Files\\Q", "/queue:3"}));
  configured.RemoveNativeImage("C:\\Q\\b.dll");
  EXPECT_EQ(LastCall(ngen), (std::vector<std::string>{"uninstall", "C:\\Q\\b.dll"}));
  configured.ServicePause();
  EXPECT_EQ(LastCall(ngen), (std::vector<std::string>{"queue", "pause"}));
  configured.ServiceContinue();
  EXPECT_EQ(LastCall(ngen), (std::vector<std::string>{"queue", "continue"}));

  ngen.SetExitCode(5);
  ExpectMessage([&] { configured.RemoveNativeImage("C:\\Q\\b.dll"); }, "ngen.exe failed with exit code 5");
  // This is the seventh run, after two installs, two uninstalls, the pause and the continue; the
  // wait below counts up to it.
  configured.ExecuteQueuedItems(false);  // not waited for: no code, no failure
  // The run goes on alone; the test waits for it before its machine goes.
  ASSERT_GE(ngen.AwaitCalls(7).size(), 7u);
  EXPECT_EQ(LastCall(ngen), (std::vector<std::string>{"executeQueuedItems"}));
}

TEST_F(NGenHelperTest, BatchRemovalNeedsItsProgramAndDeletesItsList) {
  quenor::test::FakeProgram ngen("ngen.exe", 0, "", std::string(kFramework64) + "\\v4.0.30319");
  quenor::test::FakeProgram plimsar("Plimsar.exe", 0, "", "C:\\Payload");
  EXPECT_FALSE(TNGenHelper(true, "", "", "").BatchRemoveAvailable());
  EXPECT_FALSE(TNGenHelper(true, "", "C:\\Payload\\Missing.exe", "").BatchRemoveAvailable());
  TNGenHelper helper(true, "", "C:\\Payload\\Plimsar.exe", "");
  ASSERT_TRUE(helper.BatchRemoveAvailable());

  helper.BatchRemoveNativeImages(win::TStringList{"C:\\Q\\a.dll", "C:\\Q\\b.dll"});
  ASSERT_EQ(plimsar.Calls().size(), 1u);
  ASSERT_EQ(plimsar.Calls()[0].size(), 1u);
  // The program's single argument is the path of the list, not the assemblies. The file is already
  // gone when the call returns.
  std::string list = plimsar.Calls()[0][0];
  EXPECT_TRUE(list.ends_with(".tmp")) << list;
  EXPECT_FALSE(fs::exists(Host(list)));

  plimsar.SetExitCode(2);
  ExpectMessage([&] { helper.BatchRemoveNativeImages(win::TStringList{"C:\\Q\\a.dll"}); },
                "Plimsar.exe failed with exit code 2");
  // Index 1 is the failed second run: its list must be deleted although the call ended in an
  // exception.
  EXPECT_FALSE(fs::exists(Host(plimsar.Calls()[1][0])));
}

}  // namespace
}  // namespace quenor::engine

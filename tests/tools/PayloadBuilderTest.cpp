/*
 * Builds an executable from /bin/true and a small folder, then checks the result in two ways: as a
 * program that still exits with 0, and as an archive that begins right where the original image
 * ends. The archive part is cut off at that offset and unpacked with 7za, which must be startable
 * by that name.
 */
#include "tools/PayloadBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/process/Process.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::tools {
namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void Write(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Gives -1 both when the program can't be started and when it has no exit code, so a comparison
// with 0 fails in either case.
int RunProgram(const std::vector<std::string>& arguments, const fs::path& workFolder = {}) {
  win::ProcessOptions options;
  options.workFolder = workFolder.string();
  options.output = win::StreamTarget::Capture;
  auto process = win::Process::Start(arguments, options);
  if (!process) return -1;
  process->Wait();
  return static_cast<int>(process->ExitCode().value_or(-1));
}

class PayloadBuilderTest : public test::MachineRootTest {};

TEST_F(PayloadBuilderTest, TheProgramStillRunsAndCarriesTheFolderAsA7zArchiveAfterItsImage) {
  fs::path content = Root() / "payload";
  Write(content / "Installation.Release", "<installation/>");
  Write(content / "Theme" / "Theme.ini", "[Theme]");
  for (const TPayloadPacking packing : {TPayloadPacking::Thorough, TPayloadPacking::Fast}) {
    SCOPED_TRACE(packing == TPayloadPacking::Fast ? "fast" : "thorough");
    fs::path output = Root() / "QuenorInstaller";
    BuildPayloadExecutable("/bin/true", content, output, packing);

    std::string image = ReadBytes("/bin/true");
    std::string built = ReadBytes(output);
    ASSERT_GT(built.size(), image.size());
    EXPECT_EQ(built.substr(0, image.size()), image);
    EXPECT_EQ(built.substr(image.size(), 6), std::string("7z\xBC\xAF\x27\x1C", 6));
    EXPECT_EQ(RunProgram({output.string()}), 0);

    Write(Root() / "tail.7z", built.substr(image.size()));
    // Files unpacked in the first round would otherwise satisfy the checks of the second.
    fs::remove_all(Root() / "out");
    ASSERT_EQ(RunProgram({"7za", "x", "-bd", "-y", "-o" + (Root() / "out").string(), (Root() / "tail.7z").string()}), 0);
    EXPECT_EQ(ReadBytes(Root() / "out" / "Installation.Release"), "<installation/>");
    EXPECT_EQ(ReadBytes(Root() / "out" / "Theme" / "Theme.ini"), "[Theme]");
    // The archive made beside the output on the way must not stay behind.
    EXPECT_FALSE(fs::exists(Root() / "QuenorInstaller.payload.7z"));
  }
}

TEST_F(PayloadBuilderTest, AMissingFolderIsAnError) {
  EXPECT_THROW(BuildPayloadExecutable("/bin/true", Root() / "missing", Root() / "out"), std::runtime_error);
  // A failed build must not leave a partial output.
  EXPECT_FALSE(fs::exists(Root() / "out"));
}

}  // namespace
}  // namespace quenor::tools

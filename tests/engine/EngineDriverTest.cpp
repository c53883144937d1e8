// The demo product's setup files run as programs: install, update, modify, then the Uninstall entry's
// own command line, with the emulated registry read back through the registry tool after each step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/core/process/CommandLine.h"
#include "platform/core/process/Process.h"
#include "platform/core/files/WinPath.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds setup files for a demo product, runs them as child processes and compares exit codes,
// output, exported registry text and installed files. The steps of the long test depend on their
// order: the install registers an id, the update and modify runs name that id, and the uninstall
// takes its command line from the registry. The short test hands the driver an id that no
// installation registered.
constexpr const char* kBuilds = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds";
constexpr const char* kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

struct TRun {
  int exitCode = -1;
  std::string output;
};

class EngineDriverTest : public quenor::test::MachineRootTest {
 protected:
  TRun Run(const std::vector<std::string>& arguments) {
    win::ProcessOptions options;
    options.output = win::StreamTarget::Capture;
    // Errors join the captured output, so the text shown with a failed check holds both.
    options.errorOutput = win::StreamTarget::Output;
    // Lets Qt programs run on a machine without a display.
    options.environment["QT_QPA_PLATFORM"] = "offscreen";
    auto process = win::Process::Start(arguments, options);
    EXPECT_TRUE(process) << arguments.front();
    // EXPECT_TRUE does not leave the function, so a failed start returns here with the exit code
    // still -1.
    if (!process) return {};
    process->Wait();
    return {static_cast<int>(process->ExitCode().value_or(99)), process->Output()};
  }
  // The setup files run the driver of this build through a small launcher, which keeps them small.
  std::string MakeProduct(const std::string& version) {
    const fs::path launcher = Root() / "launcher";
    // The script passes its own path, $0, as the setup file and forwards its arguments:
    // "QuenorInstaller.exe -Update" runs the driver with -DebugSetup:<that path> -Update. Through
    // exec the driver's exit code becomes the script's. The temporary stream closes at the end of
    // this statement, so the file is complete before it is used.
    std::ofstream(launcher) << "#!/bin/sh\nexec '" << QUENOR_ENGINE_DRIVER << "' \"-DebugSetup:$0\" \"$@\"\n";
    fs::permissions(launcher, fs::perms::owner_all);
    // One folder per version keeps earlier setups in place; the modify step finds its setup again
    // by this path.
    const fs::path folder = Root() / ("product-" + version);
    TRun made = Run({QUENOR_DEMO_PRODUCT, folder.string(), "-Version:" + version,
                     "-Extension:" + std::string(QUENOR_TINY_EXTENSION_2), "-Driver:" + launcher.string()});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    return (folder / "QuenorInstaller.exe").string();
  }
  std::string Export(const char* key) { return Run({QUENOR_MACHINE_REG, "export", key}).output; }
};

TEST_F(EngineDriverTest, InstallUpdateModifyAndUninstallThroughTheEntry) {
  TRun install = Run({MakeProduct("24.1.0.100")});
  ASSERT_EQ(install.exitCode, 0) << install.output;
  EXPECT_THAT(install.output, HasSubstr("UpdateInstallStatus: Registering installation"));
  std::smatch match;
  const std::string builds = Export(kBuilds);
  ASSERT_TRUE(std::regex_search(builds, match, std::regex("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\"")));
  // Copied out because match refers into builds and is filled anew for the uninstall string.
  const std::string id = match[1];
  EXPECT_THAT(builds, HasSubstr("\"FullBuild\"=\"24.1.0.100\""));
  EXPECT_THAT(builds, HasSubstr("\"Installed\"=\"True\""));
  std::string entry = Export(kUninstall);
  EXPECT_THAT(entry, HasSubstr("\"DisplayName\"=\"Quenor Studio 24\""));
  EXPECT_THAT(entry, HasSubstr("\"DisplayVersion\"=\"24.1.0.100\""));
  EXPECT_THAT(entry, HasSubstr("\"Publisher\"=\"Quenor\""));
  EXPECT_THAT(entry, HasSubstr("-Modify -UniqueID:\\\"" + id + "\\\""));

  TRun update = Run({MakeProduct("24.2.0.200"), "-Update", "-UniqueID:" + id});
  ASSERT_EQ(update.exitCode, 0) << update.output;
  EXPECT_THAT(Export(kBuilds), HasSubstr("\"FullBuild\"=\"24.2.0.200\""));
  EXPECT_THAT(Export(kUninstall), HasSubstr("\"DisplayVersion\"=\"24.2.0.200\""));
  EXPECT_EQ(ReadFile("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe"), "Quenor Studio 24.2.0.200\n");

  TRun modify = Run({(Root() / "product-24.2.0.200" / "QuenorInstaller.exe").string(), "-Modify", "-UniqueID:" + id});
  ASSERT_EQ(modify.exitCode, 0) << modify.output;
  EXPECT_THAT(Export(kBuilds), HasSubstr("\"FullBuild\"=\"24.2.0.200\""));

  // The entry's own command line, with its Windows path, starts the installed uninstaller copy.
  entry = Export(kUninstall);
  // The greedy group runs to the last quote on the line, so escaped quotes inside the value do not
  // end it early.
  ASSERT_TRUE(std::regex_search(entry, match, std::regex("\"UninstallString\"=\"(.*)\"\r?\n")));
  // Undoes the export's escaping: \" becomes a plain quote and C:\\Program Files becomes
  // C:\Program Files.
  std::string commandLine = std::regex_replace(std::string(match[1]), std::regex("\\\\(.)"), "$1");
  auto arguments = win::SplitCommandLine(commandLine);
  ASSERT_EQ(arguments.size(), 3u) << commandLine;
  // The process starts on the host, which needs the host's path for the program.
  arguments[0] = win::ToHostPath(arguments[0]).string();
  TRun uninstall = Run(arguments);
  ASSERT_EQ(uninstall.exitCode, 0) << uninstall.output;
  EXPECT_THAT(Export(kUninstall), Not(HasSubstr(id)));
  EXPECT_FALSE(fs::exists(Host("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe")));
}

TEST_F(EngineDriverTest, AnUnknownBuildIsNotFound) {
  // MakeProduct only builds the setup; nothing is installed before the uninstall is asked for.
  TRun run = Run({QUENOR_ENGINE_DRIVER, "-DebugSetup:" + MakeProduct("24.1.0.100"), "-Uninstall",
                  "-UniqueID:{00000000-0000-0000-0000-000000000000}"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.output, HasSubstr("Product not found."));
}

}  // namespace
}  // namespace quenor::engine::test

/*
 * Runs whole installations and looks at what they ask of the native image generator. Packages are
 * built from small managed and unmanaged images, installed through the manager, and the fake
 * ngen.exe and Plimsar.exe record the calls that result. The settings given to the manager before
 * a run decide whether images are generated, and whether they are removed singly or in one batch.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/text/Format.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/FakeProgram.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;

using Calls = std::vector<std::vector<std::string>>;

const std::string kFramework = "C:\\Windows\\Microsoft.NET\\Framework64\\v4.0.30319";

// Every package carries a configuration file and an unmanaged DLL beside the managed names asked
// for. The DLL must never turn up in a generator call, which the exact call list in the first test
// checks.
FixturePackage Assemblies(const std::string& id, const std::vector<std::string>& managed) {
  FixturePackage package{"Core", id, {{"Application\\QTest.exe.config", "<configuration/>", std::nullopt},
                                      {"Application\\native.dll", ProgramImage(0x20B, false), std::nullopt}}};
  for (const auto& name : managed) package.files.push_back({"Application\\" + name, ProgramImage(0x20B, true), std::nullopt});
  return package;
}

class NGenWorkerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteFile("C:\\Payload\\q7info.exe", "config source");
  }
  // Settings made on the earlier manager, such as switched-off generation, end with it. Timing has
  // to be set again on the new one: the clock reads the test's ticks and the sleep returns at
  // once.
  void NewEngine() {
    manager = std::make_unique<TInstallationManager>();
    manager->SetTiming({[this] { return ticks; }, [](int) {}});
  }
  std::string Programs(const std::string& name) { return std::string(kPrograms) + "\\" + name; }
};

TEST_F(NGenWorkerTest, NewAssembliesAreQueuedForGenerationWithTheConfigurationCopy) {
  quenor::test::FakeProgram ngen("ngen.exe", 0, "", kFramework);
  manager->SetNGenFiles("C:\\Payload\\q7info.exe", "");
  manager->SetWaitForNGenUpdate(true);
  Prepare("", ProductXml("1.0", {Assemblies("C1", {"Managed.dll"})}));
  ASSERT_TRUE(DownloadAndInstall());
  // The list is compared at once, without AwaitCalls, so the final executeQueuedItems run must
  // have recorded itself before the installation returns.
  EXPECT_EQ(ngen.Calls(), (Calls{{"queue", "pause"},
                                 {"install", Programs("Managed.dll"), "/NoDependencies",
                                  "/ExeConfig:" + Programs("q7info.exe"), "/queue:1"},
                                 {"queue", "continue"},
                                 {"executeQueuedItems"}}));
  // The source program is copied under its own name, while the configuration next to it comes from
  // the product's QTest.exe.config.
  EXPECT_EQ(ReadFile(Programs("q7info.exe")), "config source");
  EXPECT_EQ(ReadFile(Programs("q7info.exe.config")), "<configuration/>");
  EXPECT_FALSE(fs::exists(Host(Programs("$backup$"))));
}

TEST_F(NGenWorkerTest, WithoutAConfigurationSourceNothingIsGeneratedAndTheInstallationSucceeds) {
  quenor::test::FakeProgram ngen("ngen.exe", 0, "", kFramework);
  manager->SetNGenFiles("C:\\Payload\\missing.exe", "");
  Prepare("", ProductXml("1.0", {Assemblies("C1", {"Managed.dll"})}));
  EXPECT_TRUE(DownloadAndInstall());
  // Not even the queue is paused when there is nothing to generate with.
  EXPECT_TRUE(ngen.Calls().empty());
  EXPECT_FALSE(fs::exists(Host(Programs("q7info.exe"))));
}

TEST_F(NGenWorkerTest, RemovedAssembliesLoseTheirImagesOneByOneOrInOneBatch) {
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch removal" : "one by one");
    // Gives each round its own machine and manager, so files and calls of the first round cannot
    // reach the second.
    TearDown();
    SetUp();
    quenor::test::FakeProgram plimsar("Plimsar.exe", 0, "", "C:\\Payload");
    std::string v1 = ProductXml("1.0", {Assemblies("C1", {"One.dll", "Two.dll"})});
    // The first version goes in with generation off and before the fake generator exists, so its
    // record below holds just the calls of the update.
    manager->SetNGenEnabled(false);
    Prepare("", v1);
    ASSERT_TRUE(DownloadAndInstall());

    quenor::test::FakeProgram ngen("ngen.exe", 0, "", kFramework);
    NewEngine();
    // No configuration source: removals still run.
    manager->SetNGenFiles("", batch ? "C:\\Payload\\Plimsar.exe" : "");
    Prepare(v1, ProductXml("2.0", {Assemblies("C2", {})}));
    EXPECT_TRUE(DownloadAndInstall());
    auto calls = ngen.Calls();
    auto removals = std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c[0] == "uninstall"; });
    // Two managed files vanish with C1: two uninstall calls one by one, or none and a single
    // Plimsar.exe run in a batch. The queue is paused and continued around both.
    EXPECT_EQ(removals, batch ? 0 : 2);
    EXPECT_EQ(plimsar.Calls().size(), batch ? 1u : 0u);
    EXPECT_EQ(calls.front(), (std::vector<std::string>{"queue", "pause"}));
    EXPECT_EQ(calls.back(), (std::vector<std::string>{"queue", "continue"}));
    EXPECT_FALSE(fs::exists(Host(Programs("One.dll"))));
  }
}

}  // namespace
}  // namespace quenor::engine::test

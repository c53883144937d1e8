// The real installer program run without a window into failures that take every road: a refusal at the
// start, the folders the install page refuses, a folder the system cannot make, a sign-in the portal or a
// proxy refuses, downloads a proxy refuses once its password changed after the sign-in. Each run ends with a failing exit code and tells its reason once on the console's error
// stream as "ERROR: <reason>", and in the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/core/settings/InternetOptions.h"
#include "platform/core/settings/TRegistry.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/TinyProxy.h"
#include "tests/webservices/LoopbackProxy.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/OnlineProduct.h"
#include "tests/wizard/ProductPlaces.h"
#include "wizard/download/Downloader_Preferences.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using quenor::test::RunProgram;
using quenor::test::TProgramRun;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kSignedInAs = "ann@example.com";

struct TFailureCase {
  const char* Name;
  // Poses the failure on the machine and answers the program's arguments.
  std::function<std::vector<std::string>()> Pose;
  // The reason told: how it starts and how it ends.
  std::string Starts;
  std::string Ends;
};

class UnattendedFailuresTest : public quenor::test::MachineRootTest {
 protected:
  std::string Log() const { return fs::exists(Host(kInstallerLog)) ? ReadFile(kInstallerLog) : std::string(); }

  // The online product's setup, signing in as given on its command line.
  static std::vector<std::string> OnlineRun() {
    return {OnlineProduct().Setup(), "-UI:None", std::string("-User:") + kSignedInAs, "-Password:s3cret"};
  }

  // The proxy's user name and password as a windowed run stored them.
  static void StoreProxyLogin(const std::string& UserName, const std::string& Password) {
    auto preferences = TDownloaderPreferences::GetPreferences();
    SafeCallCheck(preferences->SetProxyServerUsername(UserName));
    SafeCallCheck(preferences->SetProxyServerPassword(Password));
    SafeCallCheck(preferences->SetProxyAuthentification(true));
    SafeCallCheck(preferences->Save());
    TDownloaderPreferences::ReleasePreferences();
  }

  // The machine's Internet options name the proxy.
  static void UseProxy(const std::string& Address) {
    win::TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(win::kInternetSettingsKey, true));
    registry.WriteInteger("ProxyEnable", 1);
    registry.WriteString("ProxyServer", Address);
  }
};

// The lines of the output that tell an error.
std::vector<std::string> ErrorLines(const std::string& Output) {
  std::vector<std::string> lines;
  std::istringstream in(Output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("ERROR: ")) lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
  return lines;
}

TEST_F(UnattendedFailuresTest, EachFailureTellsItsReasonOnceOnTheConsole) {
  const std::string longName = "C:\\" + std::string(256, 'n');
  std::unique_ptr<quenor::test::TinyProxy> proxy;
  if (quenor::test::TinyProxy::Installed()) proxy = std::make_unique<quenor::test::TinyProxy>("ann", "pr0xy-pass");
  auto& online = OnlineProduct();
  // It takes the stored password for the sign-in and refuses it from the first file on.
  ws::test::LoopbackProxy changing("ann", "pr0xy-pass");
  const TFailureCase cases[] = {
      {"refused-at-the-start",
       [] { return std::vector<std::string>{DemoSetup(1), "-UI:None", "-Programs:Relative\\P"}; },
       "Cannot install into \"Relative\\P\": it is not a full path with a drive or a network share.", ""},
      {"programs-folder-not-empty",
       [this] {
         WriteFile(std::string(kDefaultPrograms) + "\\Left.txt", "left by someone");
         return std::vector<std::string>{DemoSetup(1), "-UI:None"};
       },
       kNotEmpty, ""},
      {"documents-folder-not-empty",
       [this] {
         WriteFile(std::string(kDefaultDocuments) + "\\Notes\\Left.txt", "left by someone");
         return std::vector<std::string>{DemoSetup(1), "-UI:None"};
       },
       "Selected documents install location is not empty. Modify the path to install this product.", ""},
      {"name-too-long",
       [&] { return std::vector<std::string>{DemoSetup(1), "-UI:None", "-Programs:" + longName}; },
       "Cannot create directory " + longName + ": ", "The filename or extension is too long."},
      {"sign-in-refused-by-the-portal",
       [&] {
         online.Registry.Fail("Login", "The user name or password is incorrect.");
         return OnlineRun();
       },
       "Error from ", "The user name or password is incorrect."},
      {"sign-in-refused-by-the-proxy",
       [&] {
         UseProxy(proxy->Address());
         return OnlineRun();
       },
       "Error from ", "asks for a user name and password, and none were given (407 Proxy Authentication Required)"},
      {"the-proxy-refuses-the-downloads",
       [&] {
         online.Registry.AnswerText("Login", "S-1");
         StoreProxyLogin("ann", "pr0xy-pass");
         changing.ChangePasswordAt(online.Vault.Server.Url("/files/"), "n3w-pass");
         UseProxy(changing.Address());
         return OnlineRun();
       },
       "The proxy server " + changing.Address() + " refused the user name or password (407 Proxy Authentication "
       "Required)", ""},
  };
  const bool proxied = proxy && proxy->Running();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (std::string_view(c.Name).ends_with("by-the-proxy") && !proxied) continue;
    fs::remove(Host(kInstallerLog));
    const TProgramRun run = RunProgram(c.Pose());
    EXPECT_NE(run.ExitCode, 0) << run.Output;
    const auto told = ErrorLines(run.Output);
    EXPECT_THAT(told, ElementsAre(AllOf(StartsWith("ERROR: " + c.Starts), EndsWith(c.Ends)))) << run.Output;
    if (!told.empty()) {
      EXPECT_THAT(Log(), HasSubstr(told.front()));
      // One line: a reason that ends with a line break of its own leaves no empty line after it.
      EXPECT_THAT(run.Output, HasSubstr(told.front() + "\n"));
      EXPECT_THAT(Log(), Not(HasSubstr(told.front() + "\r\n\r\n")));
    }
    EXPECT_FALSE(fs::exists(Host(std::string(kDefaultPrograms) + "\\QuenorStudio.exe")));
    fs::remove_all(Host(kDefaultPrograms));
    fs::remove_all(Host(kDefaultDocuments));
  }
  online.Registry.AnswerText("Login", "S-1");
  if (!proxied) GTEST_SKIP() << "No proxy refused a sign-in: " << quenor::test::TinyProxy::kProgram << " is missing";
}

}  // namespace
}  // namespace quenor::wizard::test

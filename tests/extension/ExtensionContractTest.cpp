/*
 * Checks what the extension promises its installer, apart from the work of the steps: how a build
 * is selected, how questions are asked, what reaches the log, and that failures come back as
 * false. Each test starts with no build selected, and those that need one register it first.
 * Messages shown and lines logged are kept apart by the recording installer, so a test can tell
 * which of the two a failure reached.
 */
#include <gtest/gtest.h>

#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/extension/ExtensionTestSupport.h"

namespace quenor::extension {
namespace {

using test::MakeBuild;

class ExtensionContractTest : public test::ExtensionTest {};

TEST_F(ExtensionContractTest, SetVariablesFindsOnlyARegisteredBuild) {
  EXPECT_FALSE(SetVariables("{UNKNOWN}"));
  ASSERT_EQ(installer_->shown.size(), 1u);
  EXPECT_TRUE(installer_->shown[0].starts_with("Error: Installation not registered. (")) << installer_->shown[0];
  // An unknown build is reported to the user only; nothing is logged.
  EXPECT_TRUE(installer_->log.empty());

  Register(MakeBuild("C:\\Program Files\\Quenor\\Studio 24"));
  EXPECT_TRUE(SetVariables("{Studio 24}"));
  // The lookup is exact: another case is another build.
  EXPECT_FALSE(SetVariables("{studio 24}"));
}

TEST_F(ExtensionContractTest, QueryRetryOrIgnoreAsksAtMostTwice) {
  // Here ignoreAll is the value passed in and ignoreAllAfter what the call leaves in it.
  struct Case {
    bool ignoreAll;
    std::deque<bool> answers;
    bool result;
    bool ignoreAllAfter;
    std::size_t questions;
  };
  // With answers {false, true} the retry is declined and ignoring accepted: the result is true and
  // ignoreAll becomes true. Passed in as true, as in the first case, it answers true with no
  // question.
  const Case cases[] = {
      {true, {}, true, true, 0},
      {false, {true}, true, false, 1},
      {false, {false, true}, true, true, 2},
      {false, {false, false}, false, false, 2},
  };
  for (const auto& c : cases) {
    // Cleared for each case, since the number of messages is compared below.
    installer_->shown.clear();
    installer_->answers = c.answers;
    bool ignoreAll = c.ignoreAll;
    EXPECT_EQ(extension_->QueryRetryOrIgnore(ignoreAll, "It failed.\r\nTwice."), c.result);
    EXPECT_EQ(ignoreAll, c.ignoreAllAfter);
    ASSERT_EQ(installer_->shown.size(), c.questions);
    if (c.questions > 0) {
      EXPECT_EQ(installer_->shown[0], "Query: It failed.\r\nTwice.\r\n\r\nDo you want to retry?");
    }
    if (c.questions > 1) {
      EXPECT_EQ(installer_->shown[1], "Query: Do you want to ignore the error and continue installation?");
    }
  }
}

TEST_F(ExtensionContractTest, ServiceAddressAndLoggerLines) {
  win::TWideString url;
  extension_->GetGlobalServiceURL(url.Out());
  EXPECT_EQ(url.Utf8(), "https://appregistry.quenor.com/AppRegistryWebService.asmx");

  rt::Log("a line of the shared helpers");
  EXPECT_EQ(installer_->log.back(), "a line of the shared helpers");
  try {
    // Really thrown, because LogLastExceptionError is given only a place name and must take the
    // exception from the running catch block.
    throw rt::EConvertError("bad\r\nvalue");
  } catch (...) {
    extension_->LogLastExceptionError("TQuenorStudioExt.AfterInstall");
  }
  EXPECT_EQ(installer_->log.back(), "TQuenorStudioExt.AfterInstall|EConvertError|<clRed>bad\r\nvalue<endcolor>");

  // Once the object is gone the logger no longer reaches it.
  const auto lines = installer_->log.size();
  extension_.Reset();
  rt::Log("after the release");
  EXPECT_EQ(installer_->log.size(), lines);
}

TEST_F(ExtensionContractTest, WhatEscapesAStepIsLoggedAndAnswersFalse) {
  // Makes the error box itself throw. That exception escapes the step's own reporting, and the
  // outer layer, logging as TInstallerExtension, turns it into false.
  installer_->failShowError = true;
  EXPECT_FALSE(extension_->AfterInstall());
  EXPECT_FALSE(SetVariables("{UNKNOWN}"));
  EXPECT_TRUE(installer_->Logged("TInstallerExtension.AfterInstall|runtime_error|<clRed>the error box is gone<endcolor>"));
  EXPECT_TRUE(installer_->Logged("TInstallerExtension.SetVariables|runtime_error|<clRed>the error box is gone<endcolor>"));
}

TEST_F(ExtensionContractTest, NoInstallerNoObject) {
  EXPECT_THROW(rt::CreateInterfaced<TQuenorStudioExt>(nullptr), rt::Exception);
}

// SetVariables is not called here. Four steps need a build and show one message each, hence the
// count of 4; BeforeInstall succeeds without one.
TEST_F(ExtensionContractTest, StepsWithoutABuildFailAndShowWhy) {
  EXPECT_FALSE(extension_->AfterInstall());
  EXPECT_FALSE(extension_->BeforeUninstall());
  EXPECT_FALSE(extension_->AfterUninstall());
  EXPECT_FALSE(extension_->RemovePreferences(true));
  EXPECT_TRUE(extension_->BeforeInstall());
  EXPECT_EQ(installer_->shown.size(), 4u);
  EXPECT_TRUE(installer_->LoggedStarting("TQuenorStudioExt.AfterUninstall|Exception|<clRed>"));
}

}  // namespace
}  // namespace quenor::extension

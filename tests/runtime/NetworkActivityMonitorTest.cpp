/*
 * Exercises the gate that decides whether a network area may be used, first by the allowed areas
 * and then by tickets held per thread. AllowActivity takes a ticket when it succeeds and
 * FinishActivity gives the latest one back, so the two must be paired on the same thread;
 * RunProcedure does both around a call. The allowed areas and the dialog routine live outside the
 * fixture, so tests that change them put them back. The last tests cover the shared gate object
 * and an analytics monitor that collects nothing.
 */
#include "runtime/host/NetworkActivityMonitor.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/system/LastError.h"
#include "runtime/diagnostics/AnalyticsMonitor.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

using enum TAllowedNetworkArea;

class NetworkActivityMonitorTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    // Messages are recorded instead of shown. The routine captures this, so TearDown replaces it
    // before the fixture is destroyed.
    CreateMessageDialogProc = [this](const TMessageDialogRequest& request) {
      warnings_.push_back(request.message);
      return mrOk;
    };
  }
  void TearDown() override {
    CreateMessageDialogProc = HeadlessMessageDialog;
    MachineRootTest::TearDown();
  }

  ComPtr<TNetworkActivityManager> gate_ = CreateInterfaced<TNetworkActivityManager>();
  std::vector<std::string> warnings_;
};

// The second argument asks for silence: the first refusal of anaVestrel leaves warnings_ empty,
// while the same question with false adds a message. A set is worded differently from a single
// area, hence two texts.
TEST_F(NetworkActivityMonitorTest, WithoutAHostOnlyVestrelIsRefused) {
  for (auto area : {anaQuenorPortal, anaQuenorCloud, anaQuenorVault, anaBrowser, anaSuppliers, anaGlobalUpdService,
                    anaCrashReports, anaPublishing, anaProductImprovement})
    EXPECT_TRUE(gate_->AllowedInPreferences(area, true)) << GetNetworkAreaName(area);
  EXPECT_FALSE(gate_->AllowedInPreferences(anaVestrel, true));
  EXPECT_TRUE(warnings_.empty());

  EXPECT_FALSE(gate_->AllowedInPreferences(anaVestrel, false));
  EXPECT_FALSE(gate_->AllowedInPreferences(TAllowedNetworkAreas{anaVestrel}, false));
  EXPECT_EQ(warnings_, (std::vector<std::string>{
                           "Network activity \"Vestrel Firmware\" is disabled in Preferences.\r\n"
                           "To change please go to Preferences|System|Network activity.",
                           "Network activities \"Vestrel Firmware\" or \"\" are disabled in Preferences.\r\n"
                           "To change please go to Preferences|System|Network activity."}));
}

TEST_F(NetworkActivityMonitorTest, ASetGetsOneTicketForItsFirstAllowedMember) {
  // One allowed member is enough for a set: anaVestrel is refused, anaQuenorVault is not, and the
  // count is one, not two. A refused set leaves no ticket, so it needs no FinishActivity.
  EXPECT_TRUE(gate_->AllowActivity(TAllowedNetworkAreas{anaVestrel, anaQuenorVault}));
  EXPECT_EQ(gate_->TicketCount(), 1u);
  EXPECT_TRUE(gate_->CheckIsAllowedRaise(true));
  gate_->FinishActivity();
  EXPECT_FALSE(gate_->AllowActivity(TAllowedNetworkAreas{anaVestrel}));
  EXPECT_EQ(gate_->TicketCount(), 0u);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(NetworkActivityMonitorTest, TicketsNestPerThread) {
  ASSERT_TRUE(gate_->AllowActivity(anaQuenorPortal, false));
  ASSERT_TRUE(gate_->AllowActivity(anaQuenorCloud, false));
  // This thread holds no ticket although the main thread holds two. With false the check answers
  // through its result and the last error; with true it raises.
  std::thread other([&] {
    EXPECT_THROW(gate_->FinishActivity(), Exception) << "another thread's tickets are not this thread's";
    EXPECT_FALSE(gate_->CheckIsAllowedRaise(false));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    EXPECT_THROW(gate_->CheckIsAllowedRaise(true), ENetworkAccessDenied);
  });
  // Joining first keeps both tickets held while the other thread looks. After two returns the
  // third FinishActivity has nothing to remove and raises.
  other.join();
  gate_->FinishActivity();
  gate_->FinishActivity();
  EXPECT_EQ(gate_->TicketCount(), 0u);
  try {
    gate_->FinishActivity();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "TNetworkActivityManager.RemoveTicket: Unable To Remove Latest Ticket");
  }
}

TEST_F(NetworkActivityMonitorTest, RunProcedureGivesTheTicketBackAlsoWhenTheProcedureRaises) {
  int calls = 0;
  EXPECT_TRUE(gate_->RunProcedure([&] { ++calls; }, anaQuenorVault));
  EXPECT_THROW(gate_->RunProcedure([] { throw ENetworkAccessDenied(); }, anaQuenorVault), ENetworkAccessDenied);
  // A refused area means the procedure is not run, so calls stays at 1, and this refusal is the
  // source of the single warning.
  EXPECT_FALSE(gate_->RunProcedure([&] { ++calls; }, anaVestrel));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gate_->TicketCount(), 0u);
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_THROW(gate_->RunProcedure(nullptr, anaQuenorVault), Exception);
}

TEST_F(NetworkActivityMonitorTest, AnAreaTheSettingRefusesIsRefusedUntilItIsAllowedAgain) {
  const std::uint16_t allowed = GetCurrentAllowedNetworkAreas();
  // Clears just the portal's bit. A set that also holds anaQuenorVault still passes, since its
  // other member remains allowed.
  SetCurrentAllowedNetworkAreas(allowed & ~TAllowedNetworkAreas{anaQuenorPortal}.Mask());
  EXPECT_FALSE(gate_->AllowActivity(TAllowedNetworkAreas{anaQuenorPortal}));
  EXPECT_TRUE(gate_->AllowActivity(TAllowedNetworkAreas{anaQuenorPortal, anaQuenorVault}));
  gate_->FinishActivity();
  SetCurrentAllowedNetworkAreas(allowed);
  EXPECT_TRUE(gate_->AllowedInPreferences(anaQuenorPortal, true));
  EXPECT_TRUE(warnings_.empty());
}

TEST(NetworkActivityGateTest, IsOneObjectForTheProcess) {
  auto gate = GetNetworkActivityMonitor();
  EXPECT_EQ(gate, GetNetworkActivityMonitor());
  EXPECT_TRUE(gate.As<IAgileObject>());
  EXPECT_STREQ(ENetworkAccessDenied().what(), "NetworkActivity: Access Denied.");
  EXPECT_EQ(GetNetworkAreaName(anaQuenorVault), "Data Management Server");
  // 1983 is 2047 - 64, so bit 6 is the only one of the low eleven bits that is clear.
  EXPECT_EQ(TAllowedNetworkAreas::FromMask(1983).Contains(anaVestrel), false);
}

TEST(AnalyticsMonitorTest, TheDummyCollectsNothingAndAnswersEveryInterface) {
  auto monitor = GetAnalyticsMonitor();
  EXPECT_FALSE(monitor->IsCollecting());
  monitor->RecordValue("Dialogs", "TForm");
  EXPECT_TRUE(monitor.As<IAnalyticsMonitor2>());
  EXPECT_TRUE(monitor.As<IAnalyticsMonitorInfo>());
  EXPECT_TRUE(monitor.As<IAnalyticsMonitorManager>());
  EXPECT_EQ(monitor, GetAnalyticsMonitor());
}

}  // namespace
}  // namespace rt

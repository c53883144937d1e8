// How operations fail: what they empty, what they keep, and what never reaches the server.
#include "runtime/host/NetworkActivityMonitor.h"
#include "tests/vault/proxy/VaultServer.h"

namespace vault::proxy::test {
namespace {

using VaultFailuresTest = VaultServerTest;

TEST_F(VaultFailuresTest, ReservationsMustAnswerEveryRequestedHRID) {
  Reply("ReserveItemHRIDs", "<Results><item><Result>rsReserved</Result><HRID>pkg-1</HRID></item>"
                            "<item><Result>rsAlreadyTaken</Result><HRID>Other</HRID></item></Results>");
  // Letter case aside, statuses and results not asked for are not looked at.
  TReservationResults reserved{New<TReservationResult>()};
  proxy.ReserveItemHRIDs("S", {"PKG-1"}, reserved);
  EXPECT_EQ(reserved.size(), 3u);

  reserved.clear();
  try {
    proxy.ReserveItemHRIDs("S", {"PKG-1", "PKG-2"}, reserved);
    FAIL() << "no exception";
  } catch (const rt::Exception& error) {
    EXPECT_STREQ(error.what(), "Invalid reservation item HRIDs response");
  }
  EXPECT_TRUE(reserved.empty());

  // Nothing asked, nothing to miss.
  proxy.ReserveItemHRIDs("S", {}, reserved);
  EXPECT_EQ(reserved.size(), 2u);
}

TEST_F(VaultFailuresTest, ARecordOfAnotherKindFailsBeforeAnythingIsSent) {
  Reply("AddVQZ_Folders", "<MethodResult/>");
  const TVaultInterfaceList records{New<TVQZ_Folder>(), New<TVQZ_Item>()};
  EXPECT_THROW(proxy.AddVQZ_Folders("S", {}, records), rt::EIntfCastError);
  EXPECT_EQ(RequestCount(), 0u);

  // An empty list still sends an empty element and reads the result.
  auto result = proxy.AddVQZ_Folders("S", {}, {});
  EXPECT_NE(LastRequest().find("<Records />"), std::string::npos);
  EXPECT_NE(LastRequest().find("<Options />"), std::string::npos);
  EXPECT_TRUE(result);
}

TEST_F(VaultFailuresTest, ARaisingCallbackEmptiesAPage) {
  Reply("GetVQZ_Items", "<Records><item><GUID>I</GUID></item></Records><MethodResult><Success>false</Success>"
                        "</MethodResult>");
  proxy.SetValidateWebResultProc([](const rt::ComPtr<IVQZ_Result>& result) {
    if (WireOf<TVQZ_Result>(result).fSuccess != 1) throw rt::Exception("refused");
  });
  rt::ComPtr<IVQZ_GetResult> page;
  TVaultInterfaceList records;
  EXPECT_THROW(proxy.GetVQZ_Items("S", {}, "", "", page, records), rt::Exception);
  EXPECT_FALSE(page);
  EXPECT_TRUE(records.empty());

  // Identity-service outcomes reach the callback as a result of their own.
  Reply("ISGetACLEntries", "<QueryResult><Success>false</Success><Message>No rights</Message></QueryResult>");
  std::string seen;
  proxy.SetValidateWebResultProc([&](const rt::ComPtr<IVQZ_Result>& result) {
    seen = WireOf<TVQZ_Result>(result).fMessage;
    EXPECT_EQ(result->GetClassName(), "TVQZ_Result");
  });
  auto acl = proxy.ISGetACLEntries("SID", "O");
  EXPECT_EQ(seen, "No rights");
  EXPECT_EQ(WireOf<TTISACLEntriesResult>(acl).fMessage, "No rights");
}

TEST_F(VaultFailuresTest, WhereUsedAndLogoutFailuresClearNothing) {
  Fault("GetWhereUsedByItem");
  rt::ComPtr<IVQZ_Result> result = New<TVQZ_Result>();
  TVaultInterfaceList items{New<TVQZ_Item>()}, relations{New<TVQZ_WhereUsedRelation>()};
  std::int32_t total = 9;
  bool accessible = true;
  EXPECT_ANY_THROW(proxy.GetWhereUsedByItem("S", {}, "I", 0, 10, result, items, relations, total, accessible));
  EXPECT_TRUE(result);
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(relations.size(), 1u);
  EXPECT_EQ(total, 9);
  EXPECT_TRUE(accessible);

  // A reply without relations and count gives an empty relation list and keeps the count.
  Reply("GetWhereUsedByItem", "<XqvItems/>");
  proxy.GetWhereUsedByItem("S", {}, "I", 0, 10, result, items, relations, total, accessible);
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(relations.empty());
  EXPECT_EQ(total, 9);

  Fault("ISVaultLogout");
  EXPECT_ANY_THROW(proxy.ISVaultLogout("SID"));
}

// A proxy whose calls belong to an area the gate refuses.
class RefusedProxy : public TQuenorVaultServiceSoapIntf {
 public:
  rt::TAllowedNetworkAreas GetNetworkAreas() override { return {rt::TAllowedNetworkArea::anaVestrel}; }
};

TEST_F(VaultFailuresTest, ARefusingGateSendsNothingAndEmptiesTheResults) {
  Reply("GetVQZ_VaultRecord", "<Vault/>");
  RefusedProxy refused;
  refused.URL = proxy.URL;
  rt::ComPtr<IVQZ_Vault> vaultRecord = New<TVQZ_Vault>();
  rt::ComPtr<IVQZ_Result> result = New<TVQZ_Result>();
  EXPECT_THROW(refused.GetVQZ_VaultRecord("S", vaultRecord, result), rt::ENetworkAccessDenied);
  EXPECT_EQ(RequestCount(), 0u);
  EXPECT_FALSE(vaultRecord);
  EXPECT_FALSE(result);
}

TEST_F(VaultFailuresTest, APasswordTravelsOnlyInTheBody) {
  Fault("ISVaultLogin");
  try {
    proxy.ISVaultLogin("SID-1", "ann", "pw-secret");
    FAIL() << "no exception";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()).find("pw-secret"), std::string::npos);
    EXPECT_EQ(std::string(error.what()).find("SID-1"), std::string::npos);
  }
  const auto requests = server.Requests();
  const auto& request = requests.back();
  EXPECT_NE(request.Body.find("<Password>pw-secret</Password>"), std::string::npos);
  for (const auto& [name, value] : request.Headers) EXPECT_EQ(value.find("pw-secret"), std::string::npos) << name;
}

TEST_F(VaultFailuresTest, AMissingCountIsZero) {
  Reply("GetVQZ_ItemCount", "<MethodResult><Success>true</Success></MethodResult>");
  rt::ComPtr<IVQZ_GetResult> result;
  EXPECT_EQ(proxy.GetVQZ_ItemCount("S", {}, "", result), 0);
  EXPECT_EQ(WireOf<TVQZ_GetResult>(result).fSuccess, 1);
}

}  // namespace
}  // namespace vault::proxy::test

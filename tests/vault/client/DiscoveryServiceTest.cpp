#include <gtest/gtest.h>

#include "tests/vault/client/FakeVault.h"
#include "vault/client/DiscoveryService.h"

namespace quenor::vault::discovery {
namespace {

using quenor::vault::test::Envelope;

TEST(DiscoveryServiceTest, TheLastSearchEndPointWins) {
  ws::test::LoopbackServer server;
  server.On("/discovery", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(
        Envelope("<GetServicesEndPointsResponse><GetServicesEndPointsResult>"
                 "<EndPointInfo><ServiceKind>SEARCHBASE</ServiceKind>"
                 "<ServiceUrl>http://one/?cls=soap</ServiceUrl></EndPointInfo>"
                 "<EndPointInfo><ServiceKind>VAULT</ServiceKind><ServiceUrl>http://vault</ServiceUrl></EndPointInfo>"
                 "<EndPointInfo><ServiceKind>searchbase</ServiceKind>"
                 "<ServiceUrl>http://two/search?CLS=SOAP</ServiceUrl></EndPointInfo>"
                 "</GetServicesEndPointsResult></GetServicesEndPointsResponse>"),
        "text/xml");
  });
  std::string url, error;
  ASSERT_TRUE(DiscoverSearchServiceURL(server.Url("/discovery"), url, error)) << error;
  EXPECT_EQ(url, "http://two/search");
  const auto request = server.Requests().back();
  EXPECT_NE(request.Body.find("<productName"), std::string::npos);
  EXPECT_EQ(request.Header("SOAPAction"), "http://services.quenor.com/GetServicesEndPoints");

  EXPECT_FALSE(DiscoverSearchServiceURL(ws::test::LoopbackServer::RefusingUrl("/discovery"), url, error));
  EXPECT_FALSE(error.empty());
}

TEST(DiscoveryServiceTest, EndPointsCloneAndIndexChecks) {
  auto list = rt::CreateInterfaced<TArrayOfEndPointInfo>();
  auto endPoint = rt::CreateInterfaced<TEndPointInfo>();
  EXPECT_EQ(endPoint->GetServiceKind(), "");
  endPoint->SetServiceKind("SEARCHBASE");
  list->Add(endPoint);
  auto copy = list->Clone().Cast<IArrayOfEndPointInfo>();
  ASSERT_EQ(copy->Count(), 1);
  EXPECT_NE(copy->Get(0), rt::ComPtr<IEndPointInfo>(endPoint));
  EXPECT_EQ(copy->Get(0)->GetServiceKind(), "SEARCHBASE");
  EXPECT_THROW(copy->Get(1), rt::Exception);
  EXPECT_EQ(copy->GetClassName(), "TArrayOfEndPointInfo");
}

}  // namespace
}  // namespace quenor::vault::discovery

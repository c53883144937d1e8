/*
 * Calls the application-registry proxy over loopback HTTP and checks what it sends and what it
 * returns. A test scripts the reply of an operation, calls the proxy, then looks at the recorded
 * request, the returned value or both. The script must come before the call, because the fake
 * answers an operation it has no reply for with a fault. Object results stay in the proxy's
 * GarbageCollector, so they are used while the proxy lives or are taken over first.
 */
#include <gtest/gtest.h>

#include "tests/webservices/FakeAppRegistry.h"
#include "tests/webservices/GoldenFile.h"
#include "webservices/proxies/AppRegistryWebServiceSoapIntf.h"
#include "webservices/soap/PortalServiceError.h"
#include "webservices/soap/QuenorServices.h"

namespace ws {
namespace {

class AppRegistryProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    proxy.URL = registry.Url();
    proxy.CompressResponse = true;
  }
  // Expects exactly one recorded call of the operation, so it has to run before a test calls the
  // same operation again. EXPECT_EQ does not stop the test, hence the empty string when nothing
  // was recorded instead of indexing an empty list.
  std::string OnlyRequest(const std::string& operation) {
    const auto requests = registry.Requests(operation);
    EXPECT_EQ(requests.size(), 1u) << operation;
    return requests.empty() ? std::string() : requests[0];
  }

  // Built before the proxy and destroyed after it, so the server is there for as long as the proxy
  // exists.
  test::FakeAppRegistry registry;
  TAppRegistryWebServiceSoapIntf proxy{rt::TAllowedNetworkArea::anaQuenorVault};
};

TEST_F(AppRegistryProxyTest, LoginSendsGoldenRequestAndReturnsTheSession) {
  registry.AnswerText("Login", "S-42");
  // The less-than sign in the password makes the golden request cover how markup characters in a
  // parameter are written.
  EXPECT_EQ(proxy.Login("ann", "pa<ss", false), "S-42");
  test::ExpectGolden(OnlyRequest("Login"), "LoginRequest.xml");
  const auto requests = registry.Server.Requests();
  EXPECT_EQ(requests[0].Header("SOAPAction"), std::string(QuenorServicesNamespace) + "Login");

  // No result element: an empty session identifier, no failure.
  registry.AnswerText("Login", "");
  EXPECT_EQ(proxy.Login("ann", "x", true), "");
}

TEST_F(AppRegistryProxyTest, EngineOperationsWriteTheirParametersInOrder) {
  TASR_Product product;
  product.Guid = "P-1";
  product.HRID = "Router";
  registry.Answer("GetProductByHRID", product);
  EXPECT_EQ(proxy.GetProductByHRID("S-1", "Router").Guid, "P-1");
  test::ExpectGolden(OnlyRequest("GetProductByHRID"), "GetProductByHRIDRequest.xml");

  TArrayOfString hrids;
  TASR_PlatformVersion platforms;
  platforms.Add("Quenor Studio", "21.3");
  TArrayOfASR_Product products;
  products.Add().HRID = "Router";
  registry.Answer("GetProductsByHrids", products);
  auto& found = proxy.GetProductsByHrids("S-1", &hrids, &platforms, TASR_TargetPlatform::p64bit, nullptr);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.Items(0).HRID, "Router");
  // The nil filter is left out; the empty HRID list is an empty element.
  test::ExpectGolden(OnlyRequest("GetProductsByHrids"), "GetProductsByHridsRequest.xml");

  TASR_ProductFilter filter;
  filter.IncludeDev = 1;
  filter.Branches.string_1 = {"main", "beta"};
  TASR_ProductVersion last;
  last.Guid = "V-9";
  registry.Answer("GetProductLastVersion", last);
  EXPECT_EQ(proxy.GetProductLastVersion("S-1", "P-1", &platforms, TASR_TargetPlatform::p32bit, &filter).Guid, "V-9");
  test::ExpectGolden(OnlyRequest("GetProductLastVersion"), "GetProductLastVersionRequest.xml");

  registry.AnswerText("GetVaultServiceUrl", "http://vault.example/vault/");
  EXPECT_EQ(proxy.GetVaultServiceUrl("S-1"), "http://vault.example/vault/");

  // The reply has no result, but it still has to be scripted: without an entry the fake would
  // answer with status 500 and a fault.
  registry.AnswerText("InstallationStatus", "");
  proxy.InstallationStatus("S-1", true, "V-9", "installed");
  test::ExpectGolden(OnlyRequest("InstallationStatus"), "InstallationStatusRequest.xml");
}

TEST_F(AppRegistryProxyTest, EulaLinksGoWithoutSession) {
  TArrayOfASR_EULA links;
  links.Add().Name = "EULA.ZIP";
  registry.Answer("GetEulaLinks", links);
  EXPECT_EQ(proxy.GetEulaLinks("Quenor Studio", "21.3.42").Items(0).Name, "EULA.ZIP");
  test::ExpectGolden(OnlyRequest("GetEulaLinks"), "GetEulaLinksAppRegistryRequest.xml");
}

TEST_F(AppRegistryProxyTest, MissingResultElements) {
  // The same missing element shows up in three ways: a null pointer, an object whose Guid is
  // NilString, and false.
  registry.AnswerText("GetProductVersionDetailsByVersion", "");
  EXPECT_EQ(proxy.GetProductVersionDetailsByVersion("S-1", "P-1", "1.0"), nullptr);
  registry.AnswerText("GetProductVersionByVersion", "");
  EXPECT_EQ(proxy.GetProductVersionByVersion("S-1", "P-1", nullptr).Guid, NilString);
  registry.AnswerText("CheckProductExists", "");
  EXPECT_FALSE(proxy.CheckProductExists("S-1", "P-1"));
}

TEST_F(AppRegistryProxyTest, FaultRaisesServiceError) {
  registry.Fail("InstallationStatus", "Session expired");
  try {
    proxy.InstallationStatus("S-1", true, "V-9", "installed");
    FAIL() << "no error";
  } catch (const EPortalServiceError& error) {
    // The fake sends the fault code as soap:Server; the proxy reports it without the prefix. The
    // message gains a line end that the fake did not send.
    EXPECT_EQ(error.ErrorCode, "Server");
    EXPECT_EQ(error.ServiceMessage, "Session expired\r\n");
  }
  // The failed call left the proxy ready for the next one.
  registry.AnswerText("GetVaultServiceUrl", "u");
  EXPECT_EQ(proxy.GetVaultServiceUrl("S-1"), "u");
}

TEST_F(AppRegistryProxyTest, ResultsTakenOverByTheCallerLeaveTheProxy) {
  TASR_Product product;
  // One script serves both calls below, since the fake keeps a reply until another replaces it.
  registry.Answer("GetProductByHRID", product);
  auto& kept = proxy.GetProductByHRID("S-1", "a");
  auto& taken = proxy.GetProductByHRID("S-1", "b");
  auto owned = proxy.UnRegisterObject(taken);
  ASSERT_NE(owned, nullptr);
  // The owned pointer now keeps the object alive, so the reference may still be passed. An object
  // the proxy no longer holds yields null, and the collector is down from two objects to one.
  EXPECT_EQ(proxy.UnRegisterObject(taken), nullptr);
  EXPECT_EQ(proxy.GarbageCollector.size(), 1u);
  EXPECT_EQ(proxy.GarbageCollector[0].get(), &kept);
}

TEST_F(AppRegistryProxyTest, TrackingDataReadsAllThreeOutValues) {
  // Answer can build only the one result element, while this reply carries TotalCount and
  // GroupCounts beside it. The handler set here takes the place of the one FakeAppRegistry
  // installed for the path.
  registry.Server.On(test::FakeAppRegistry::ServicePath, [](const httplib::Request&, httplib::Response& response) {
    response.set_content(
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<GetTrackingDataResponse><GetTrackingDataResult><ASR_UpdateTracking><Action>installed</Action>"
        "</ASR_UpdateTracking></GetTrackingDataResult><TotalCount>7</TotalCount><GroupCounts>"
        "<XMLKeyValuePairOfStringInt32><Key>k</Key><Value>3</Value></XMLKeyValuePairOfStringInt32></GroupCounts>"
        "</GetTrackingDataResponse></soap:Body></soap:Envelope>",
        "text/xml");
  });
  TArrayOfASR_UpdateTracking* rows = nullptr;
  TArrayOfXMLKeyValuePairOfStringInt32* counts = nullptr;
  std::int32_t total = 0;
  proxy.GetTrackingData("S-1", nullptr, nullptr, "Action", 0, 10, rows, total, counts);
  ASSERT_TRUE(rows && counts);
  EXPECT_EQ(rows->Items(0).Action, "installed");
  EXPECT_EQ(total, 7);
  EXPECT_EQ(counts->Items(0).Value, 3);
  // Both lists are objects the proxy collects; the total is a plain integer and adds nothing,
  // hence two.
  EXPECT_EQ(proxy.GarbageCollector.size(), 2u);
}

}  // namespace
}  // namespace ws

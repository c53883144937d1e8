#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "runtime/diagnostics/Logger.h"
#include "runtime/host/NetworkActivityMonitor.h"
#include "tests/webservices/LoopbackServer.h"
#include "tests/webservices/TestProxy.h"
#include "webservices/http/Decompression.h"
#include "webservices/http/ReplySizeLimit.h"
#include "webservices/soap/PortalServiceError.h"
#include "webservices/soap/SoapClient.h"
#include "webservices/soap/SoapDocument.h"
#include "webservices/xml/XmlNesting.h"
#include "webservices/xml/XmlNodeCount.h"

namespace ws {
namespace {

using test::LoopbackServer;

std::string ReadGolden(const std::string& name) {
  std::ifstream file(std::string(QUENOR_WEBSERVICES_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

const char* const GoodReply =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
    "<GetEulaLinksResponse xmlns=\"urn:quenor:test\"><GetEulaLinksResult>"
    "<Title>Licence &amp; terms</Title><Enabled>true</Enabled><Kind>tkSecond</Kind>"
    "<Item><Name>first</Name><Count>1</Count></Item><Item><Name><![CDATA[a<b]]></Name></Item>"
    "</GetEulaLinksResult></GetEulaLinksResponse></soap:Body></soap:Envelope>";

std::string FaultReply(const std::string& faultString) {
  return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
         faultString + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
}

void ExpectGoodRecord(const test::TTestRecord& record) {
  EXPECT_EQ(record.Title, "Licence & terms");
  EXPECT_EQ(record.Enabled, 1);
  EXPECT_EQ(record.Kind, test::TTestKind::tkSecond);
  ASSERT_EQ(record.Items.Count(), 2);
  EXPECT_EQ(static_cast<test::TTestItem&>(record.Items.Items(1)).Name, "a<b");
}

class SoapClientTest : public ::testing::Test {
 protected:
  void Reply(const std::string& path, int status, const std::string& body, const std::string& encoding = {}) {
    server.On(path, [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      // The server compresses text replies itself when asked; bodies compressed here are sent as bytes.
      if (!encoding.empty()) response.set_header("Content-Encoding", encoding);
      response.set_content(body, encoding.empty() ? "text/xml; charset=utf-8" : "application/octet-stream");
    });
  }
  // The call's failure.
  EPortalServiceError CallError() {
    try {
      proxy.GetEulaLinks("p", "en");
    } catch (const EPortalServiceError& error) {
      return error;
    }
    ADD_FAILURE() << "the call succeeded";
    return EPortalServiceError("", "", "", 0);
  }

  LoopbackServer server;
  test::TTestProxy proxy;
};

TEST_F(SoapClientTest, RequestTextHeadersAndResult) {
  Reply("/service", 200, GoodReply);
  proxy.URL = server.Url("/service");
  proxy.SessionID = "S-1";
  const test::TTestRecord& record = proxy.GetEulaLinks("Quenor Studio & Tools", "");

  ExpectGoodRecord(record);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Method, "POST");
  EXPECT_EQ(requests[0].Body, ReadGolden("GetEulaLinksRequest.xml"));
  EXPECT_EQ(requests[0].Header("SOAPAction"), "urn:quenor:test/GetEulaLinks");
  EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml; charset=\"utf-8\"");
  EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(requests[0].Body.size()));
  EXPECT_FALSE(requests[0].HasHeader("Accept-Encoding"));
  EXPECT_EQ(proxy.Method, nullptr);
  EXPECT_EQ(rt::GetNetworkActivityMonitor()->CheckIsAllowedRaise(false), false);  // the ticket was given back
}

TEST_F(SoapClientTest, RefusedFirstAddressFallsThroughToTheSecond) {
  Reply("/service", 200, GoodReply);
  proxy.URL = LoopbackServer::RefusingUrl("/service") + "\r\n" + server.Url("/service");
  ExpectGoodRecord(proxy.GetEulaLinks("p", "en"));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(SoapClientTest, CompressedRepliesAreReadIntoObjects) {
  Reply("/gzip", 200, LoopbackServer::Gzip(GoodReply), "GZIP");
  Reply("/deflate", 200, LoopbackServer::Deflate(GoodReply), "deflate");
  Reply("/server", 200, GoodReply);
  proxy.CompressResponse = true;
  for (const std::string path : {"/gzip", "/deflate", "/server"}) {
    proxy.URL = server.Url(path);
    ExpectGoodRecord(proxy.GetEulaLinks("p", "en"));
  }
  EXPECT_EQ(server.Requests()[0].Header("Accept-Encoding"), "deflate, gzip");
}

TEST_F(SoapClientTest, BrokenCompressionEndsTheCallAtOnce) {
  Reply("/broken", 200, "not compressed at all", "gzip");
  Reply("/service", 200, GoodReply);
  proxy.URL = server.Url("/broken") + "\n" + server.Url("/service");
  try {
    proxy.GetEulaLinks("p", "en");
    ADD_FAILURE() << "the call succeeded";
  } catch (const EPortalServiceError&) {
    ADD_FAILURE() << "a decompression failure counted as a failed address";
  } catch (const rt::Exception& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Decompression error: ")) << error.what();
  }
  EXPECT_EQ(server.Requests().size(), 1u);
}

// Bytes that do not compress, so a compressed body is as large as its text.
std::string Incompressible(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  return bytes;
}

TEST_F(SoapClientTest, RepliesLargerThanTheLimitAreRefusedAndTheNextAddressIsTried) {
  EXPECT_EQ(MaxReplySize(), 256 << 20);
  // The limit is lowered so the test stays small.
  constexpr std::size_t limit = 64 << 10;
  SetMaxReplySize(limit);
  struct Restore {
    ~Restore() { SetMaxReplySize(DefaultMaxReplySize); }
  } restore;
  const std::string tooLarge = "The reply is larger than 65536 bytes";
  const std::string inflatesTooFar = "Decompression error: the reply inflates to more than 65536 bytes";
  // 4 MiB of one byte compress to a few KiB.
  const std::string bomb(4 << 20, '<');
  const struct {
    const char* name;
    std::string body;
    std::string encoding;
    bool announced;
    std::string error;  // empty: read
  } cases[] = {
      {"plain, announced", std::string(GoodReply) + std::string(limit + 1 - std::strlen(GoodReply), ' '), "", true,
       tooLarge},
      {"plain, unannounced", std::string(GoodReply) + std::string(limit + 1 - std::strlen(GoodReply), ' '), "", false,
       tooLarge},
      {"plain, at the limit", std::string(GoodReply) + std::string(limit - std::strlen(GoodReply), ' '), "", false, ""},
      {"gzip, received bytes past the limit", LoopbackServer::Gzip(Incompressible(limit + 1)), "gzip", false,
       tooLarge},
      {"gzip, inflating past the limit", LoopbackServer::Gzip(bomb), "gzip", true, inflatesTooFar},
      {"deflate, inflating past the limit", LoopbackServer::Deflate(bomb), "deflate", false, inflatesTooFar},
  };
  Reply("/service", 200, GoodReply);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.error == inflatesTooFar) {
      ASSERT_LT(c.body.size(), limit);
    }
    // The server may still be writing when the client has given up: its handler owns what it sends.
    server.On("/large", [body = c.body, encoding = c.encoding, announced = c.announced](const httplib::Request&,
                                                                                          httplib::Response& response) {
      if (!encoding.empty()) response.set_header("Content-Encoding", encoding);
      if (announced) {
        response.set_content(body, "application/octet-stream");
        return;
      }
      // Chunks carry no length ahead, so the body is found too large only while it is read.
      response.set_chunked_content_provider("application/octet-stream", [body](std::size_t, httplib::DataSink& sink) {
        sink.write(body.data(), body.size());
        sink.done();
        return true;
      });
    });
    proxy.CompressResponse = !c.encoding.empty();
    proxy.URL = server.Url("/large");
    if (c.error.empty()) {
      ExpectGoodRecord(proxy.GetEulaLinks("p", "en"));
      continue;
    }
    const auto error = CallError();
    EXPECT_EQ(std::string(error.what()), "Error from " + server.Url("").substr(7) + " : " + c.error + "\r\n");
    EXPECT_EQ(error.ReplyCode, 0);
    proxy.URL = server.Url("/large") + "\n" + server.Url("/service");
    ExpectGoodRecord(proxy.GetEulaLinks("p", "en"));
  }
  // Within the limit the same data still inflates.
  EXPECT_EQ(DecompressReply(LoopbackServer::Gzip(std::string(limit, '<'))).size(), limit);
}

// A reply of Depth nested elements below the SOAP body; Closed false leaves it malformed, so the own
// parser reads it.
std::string DeepReply(int Depth, bool Closed) {
  std::string text = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                     "<soap:Body>";
  for (int i = 0; i < Depth; ++i) text += "<a>";
  if (Closed)
    for (int i = 0; i < Depth; ++i) text += "</a>";
  return text + "</soap:Body></soap:Envelope>";
}

TEST_F(SoapClientTest, DeeplyNestedRepliesAreRefusedWithTheirDepth) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "well-formed" : "malformed, read by the own parser");
    Reply("/deep", 200, DeepReply(100000, closed));
    proxy.URL = server.Url("/deep");
    const auto error = CallError();
    const std::string what = closed ? "Reply" : "XML elements";
    EXPECT_EQ(std::string(error.what()),
              "Error from " + server.Url("").substr(7) + " : " + what + " nested deeper than 1000 levels\r\n");
  }
  // Real replies nest a few levels; a thousand still read.
  TSoapDocument reply;
  ParseSoapReply(DeepReply(MaxReplyNesting - 3, true), reply);
  EXPECT_THROW(ParseSoapReply(DeepReply(MaxReplyNesting, true), reply), EXmlNestingError);
}

// Empty elements enough to pass the node limit by one, a few kilobytes when compressed; Closed false
// leaves it malformed, so the own parser would read it.
std::string NodeBomb(bool Closed) {
  std::string elements = "<a/>";
  while (elements.size() < 4 * MaxReplyNodes) elements += elements;
  elements.resize(4 * MaxReplyNodes);
  return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><r>" +
         elements + (Closed ? "</r></soap:Body></soap:Envelope>" : "</soap:Body>");
}

TEST_F(SoapClientTest, RepliesOfMoreNodesThanTheLimitAreRefusedUnparsedAndTheNextAddressIsTried) {
  Reply("/service", 200, GoodReply);
  const std::string bomb = LoopbackServer::Gzip(NodeBomb(true));
  ASSERT_LT(bomb.size(), 64u * 1024);
  Reply("/bomb", 200, bomb, "gzip");
  proxy.CompressResponse = true;
  // The address names the service; its user information never shows, whatever it holds.
  proxy.URL = "http://u:QZ|SECRET4@" + server.Url("/bomb").substr(7);
  const auto error = CallError();
  EXPECT_EQ(std::string(error.what()),
            "Error from ***@" + server.Url("").substr(7) + " : Reply holds more than 2000000 XML nodes\r\n");
  EXPECT_EQ(error.ReplyCode, 0);
  proxy.URL = server.Url("/bomb") + "\n" + server.Url("/service");
  ExpectGoodRecord(proxy.GetEulaLinks("p", "en"));
  // Neither parser builds anything of it, the own one included.
  TSoapDocument reply;
  EXPECT_THROW(ParseSoapReply(NodeBomb(false), reply), EXmlNodeCountError);
}

TEST(XmlNodeCountTest, CountsAtLeastTheNodesOfEitherParser) {
  const struct {
    const char* text;
    std::int64_t most;
  } cases[] = {
      {"", 0},
      {"<a/>", 1},
      {"<a>text</a>", 2},
      {"<a>\r\n  <b x=\"1\" y='2'/>\r\n</a>", 4},
      {"<?xml version=\"1.0\"?><a><!-- c --><![CDATA[x]]>t<b>u</b></a>", 8},
      // What a value or a section holds only adds to the count.
      {"<a x=\"a=b>c\">=</a>", 4},
      {"text before<a/>after", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(MostXmlNodes(c.text), c.most) << c.text;
  EXPECT_THROW(CheckXmlNodeCount("Reply", "<a/><a/>", 1), EXmlNodeCountError);
  EXPECT_NO_THROW(CheckXmlNodeCount("Reply", "<a/><a/>", 2));
}

TEST_F(SoapClientTest, CancelFromAnotherThreadEndsTheCallInFlightAndEveryLaterOne) {
  // The server's thread may still be returning from the handler when the test ends: it owns what it uses.
  auto arrived = std::make_shared<std::promise<void>>();
  std::future<void> hasArrived = arrived->get_future();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server.On("/slow", [arrived, released](const httplib::Request&, httplib::Response& response) {
    arrived->set_value();
    released.wait();
    response.set_content(GoodReply, "text/xml");
  });
  Reply("/service", 200, GoodReply);
  // The second address would answer: a cancelled call must not move on to it.
  proxy.URL = server.Url("/slow") + "\n" + server.Url("/service");
  std::string failure;
  std::thread call([&] {
    try {
      proxy.GetEulaLinks("p", "en");
    } catch (const EPortalServiceError& error) {
      failure = error.what();
    }
  });
  hasArrived.wait();
  proxy.Cancel();
  call.join();
  release.set_value();
  EXPECT_EQ(failure, "Request canceled");

  proxy.URL = server.Url("/service");
  EXPECT_STREQ(CallError().what(), "Request canceled");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(SoapClientTest, SoapFaultGivesItsCodeAndText) {
  Reply("/fault", 500, FaultReply("Login failed"));
  proxy.URL = server.Url("/fault");
  const auto error = CallError();
  EXPECT_EQ(error.ErrorCode, "Server");
  EXPECT_EQ(error.ReplyCode, 0);
  EXPECT_EQ(std::string(error.what()), "Error from " + server.Url("").substr(7) + " : Login failed\r\n");
  EXPECT_EQ(error.ServiceMessage, "Login failed\r\n");
}

TEST_F(SoapClientTest, ServiceErrorsNeverShowTheAddressUserInformation) {
  Reply("/fault", 500, FaultReply("Login failed"));
  const std::string refused = LoopbackServer::RefusingUrl("/service");
  proxy.URL = "http://ann:s3cret@" + refused.substr(7) + "\r\nhttp://ann:p%40ss@" + server.Url("/fault").substr(7) +
              "\r\nhttp://ann:QZ|SECRET4@" + server.Url("/fault").substr(7);
  const std::string message = CallError().what();
  EXPECT_TRUE(message.starts_with("Error from ***@" + refused.substr(7, refused.find('/', 7) - 7) + " : ")) << message;
  EXPECT_TRUE(message.ends_with("\r\nError from ***@" + server.Url("").substr(7) + " : Login failed\r\nError from ***@" +
                                server.Url("").substr(7) + " : Login failed\r\n"))
      << message;
  EXPECT_EQ(message.find("ann"), std::string::npos) << message;
  EXPECT_EQ(message.find("SECRET4"), std::string::npos) << message;
}

// Addresses the transport refuses outright, a password in each: neither the failure nor the log shows it.
TEST_F(SoapClientTest, RefusedAddressesShowNoPassword) {
  const std::string host = server.Url("").substr(7);
  const struct {
    std::string address;
    std::string shown;  // what the failure names
  } cases[] = {
      {"http:ann:s3cret@" + host + "/service", "***@" + host},
      {"ann:s3cret@" + host + "/service", "***@" + host},
      {"http://ann:s3 cret@" + host + "/service", "***@" + host},
      {"ftp://ann:s3cret@s3cret@" + host + "/service", "***@" + host},
      // A parser takes "ann:s3cret" for the host and a port: the whole of the password goes all the same.
      {"http://ann:s3cret/S1@" + host + "/service", "***@" + host},
      {"http://" + host + "/service?user=ann&password=s3cret", host},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    std::vector<std::string> logged;
    rt::SetLogCallback([&](std::string_view line) { logged.emplace_back(line); });
    proxy.URL = c.address;
    const std::string message = CallError().what();
    rt::SetLogCallback({});
    EXPECT_TRUE(message.starts_with("Error from " + c.shown + " : ")) << message;
    logged.push_back(message);
    for (const auto& line : logged) EXPECT_EQ(line.find("cret"), std::string::npos) << line;
  }
}

TEST_F(SoapClientTest, LongFaultTextsAreCut) {
  Reply("/fault", 200, FaultReply(std::string(400, 'f')));
  proxy.URL = server.Url("/fault");
  const std::string message = CallError().what();
  EXPECT_TRUE(message.ends_with(" : " + std::string(300, 'f') + "...\r\n")) << message;
}

TEST_F(SoapClientTest, HttpFailuresAndRepliesThatAreNotSoap) {
  Reply("/html", 200, "<html>maintenance</html>");
  proxy.URL = server.Url("/missing") + "\r\n" + server.Url("/html");
  const auto error = CallError();
  const std::string message = error.what();
  EXPECT_NE(message.find(" : 404 Not Found\r\nError from "), std::string::npos) << message;
  EXPECT_TRUE(message.ends_with(" : <html>maintenance</html>\r\n")) << message;
  // The last address's codes are kept.
  EXPECT_EQ(error.ReplyCode, 0);

  proxy.URL = server.Url("/missing");
  EXPECT_EQ(CallError().ReplyCode, 404);
}

TEST_F(SoapClientTest, ByteOrderMarkAndOwnParserFallback) {
  // Blanks and a byte-order mark before the declaration; an unquoted attribute the XML parser rejects.
  Reply("/bom", 200,
        "  \xEF\xBB\xBF<?xml version=\"1.0\"?><soap:Envelope x=1><soap:Body><GetEulaLinksResponse>"
        "<GetEulaLinksResult><Title>own</Title></GetEulaLinksResult></GetEulaLinksResponse></soap:Body>"
        "</soap:Envelope>");
  proxy.URL = server.Url("/bom");
  EXPECT_EQ(proxy.GetEulaLinks("p", "en").Title, "own");
}

TEST_F(SoapClientTest, AReplyIsNeverReadThroughAnEarlierAddresssReply) {
  Reply("/fault", 500,
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<GetEulaLinksResponse><GetEulaLinksResult><Title>stale</Title></GetEulaLinksResult>"
        "</GetEulaLinksResponse><soap:Fault><faultstring>busy</faultstring></soap:Fault></soap:Body>"
        "</soap:Envelope>");
  Reply("/service", 200, GoodReply);
  proxy.URL = server.Url("/fault") + "\r\n" + server.Url("/service");
  ExpectGoodRecord(proxy.GetEulaLinks("p", "en"));
}

TEST_F(SoapClientTest, MissingMessageElementLeavesDefaults) {
  Reply("/empty", 200, "<?xml version=\"1.0\"?><soap:Envelope><soap:Body/></soap:Envelope>");
  proxy.URL = server.Url("/empty");
  const auto& record = proxy.GetEulaLinks("p", "en");
  EXPECT_EQ(record.Title, std::string(NilString));
  EXPECT_EQ(record.Items.Count(), 0);
}

TEST_F(SoapClientTest, RefusingGateSendsNothing) {
  Reply("/service", 200, GoodReply);
  test::TTestProxy vestrel(rt::TAllowedNetworkArea::anaVestrel);
  vestrel.URL = server.Url("/service");
  EXPECT_THROW(vestrel.GetEulaLinks("p", "en"), rt::ENetworkAccessDenied);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(vestrel.Method, nullptr);
}

TEST_F(SoapClientTest, EmptyAddressIsAnErrorNotTheBuiltInServer) {
  EXPECT_THROW(proxy.GetEulaLinks("p", "en"), EPortalServiceError);
  proxy.URL = "\r\n";
  const auto error = CallError();
  EXPECT_STREQ(error.what(), "");
}

TEST_F(SoapClientTest, SecureModeRewritesOnlyTheScheme) {
  struct Case {
    TSoapClientSSLMode mode;
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {TSoapClientSSLMode::smSSLRequired, "HTTP://Host/Path", "https://Host/Path"},
      {TSoapClientSSLMode::smSSLDisabled, "HTTPS://Host/Path", "http://Host/Path"},
      {TSoapClientSSLMode::smSSLDefault, "HTTP://Host/Path", "HTTP://Host/Path"},
      {TSoapClientSSLMode::smSSLRequired, "https://Host/Path", "https://Host/Path"},
  };
  for (const auto& c : cases) {
    proxy.SSLMode = c.mode;
    proxy.URL = c.url;
    proxy.BeginInvoke("", "Op", "OpResponse", "", TSOAPStyle::ssDocumentWrapped);
    EXPECT_EQ(proxy.Method->ServiceURL, c.expected);
    proxy.EndInvoke();
  }
}

TEST_F(SoapClientTest, ResultsStayWithTheClientUntilTaken) {
  Reply("/service", 200, GoodReply);
  proxy.URL = server.Url("/service");
  auto& kept = proxy.GetEulaLinks("p", "en");
  auto& taken = proxy.GetEulaLinks("p", "en");
  bool keptFreed = false;
  kept.OnDestroy = [&](TSerializable&) { keptFreed = true; };
  auto owned = proxy.UnRegisterObject(taken);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(proxy.GarbageCollector.size(), 1u);
  EXPECT_EQ(proxy.UnRegisterObject(*owned), nullptr);
  proxy.GarbageCollector.clear();
  EXPECT_TRUE(keptFreed);
}

}  // namespace
}  // namespace ws
